// Printing the log editor's log: the demo day laid out on several pages
// (a new page only when less than half an inch is left), the title, print
// time and heading lines, the pen of each kind of line, the commands that
// reach the printing (File menu, table pop-up, main toolbar) and the
// message when there is nothing to print.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

#include "DemoEditorHome.h"
#include "UiTestSupport.h"
#include "demo/DemoStation.h"
#include "files/StationFiles.h"
#include "logeditor/InventoryView.h"
#include "logeditor/LogPrintout.h"
#include "logeditor/ui/InventoryPrinter.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "logeditor/ui/LogPrinter.h"
#include "platform/Files.h"
#include "settings/Stations.h"
#include "shell/ui/LinePrinter.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"
#include "shell/ui/ReportPrinter.h"

using namespace tolvane;
using tolvane::uitest::MessageScript;
using tolvane::uitest::OnNextModal;

namespace {

const DateTime kDemoDay = EncodeDate(2026, 3, 8);

std::unique_ptr<QPrinter> PdfPrinter(const QString& file) {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->setOutputFormat(QPrinter::PdfFormat);
  p->setOutputFileName(file);
  p->setPageSize(QPageSize(QPageSize::Letter));
  return p;
}

// The page objects of a PDF file Qt wrote (uncompressed object headers).
int PdfPageCount(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = f.readAll();
  static const QRegularExpression page("/Type\\s*/Page(?!s)");
  int n = 0;
  auto it = page.globalMatch(QString::fromLatin1(bytes));
  while (it.hasNext()) {
    it.next();
    ++n;
  }
  return n;
}

}  // namespace

class LogPrintTest : public QObject {
  Q_OBJECT

 private:
  uitest::DemoEditorHome demo_;

  PickerStation DemoStation() const { return demo_.DemoStation(); }

  LogEditorWindow* Open(DateTime day = kDemoDay) { return demo_.Open(day); }

  void CloseAll() { demo_.CloseAll(); }

 private slots:
  void initTestCase() {
    std::string message;
    QVERIFY2(demo_.Start(message, false), message.c_str());
  }


  void cleanupTestCase() {
    demo_.Stop();
    SetDefaultPrinterFactory({});
  }


  void cleanup() {
    SetDefaultPrinterFactory({});
    CloseAll();
  }

  // The demo day fills several pages: every item printed once, in order;
  // a page ends only when the next line would leave less than half an inch,
  // and the PDF holds as many pages as were laid out.
  void demoDayPrintsOnPages() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    const QString pdf = demo_.Home().filePath("log.pdf");
    std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
    LogPrinter log(BuildLogPrintout(w->Editor()), Now());
    std::vector<int> announced;
    std::string error;
    const int pages = log.Print(*printer, [&](int page) { announced.push_back(page); }, error);
    QVERIFY2(pages > 1, error.c_str());
    QCOMPARE(static_cast<int>(log.Pages().size()), pages);
    QCOMPARE(static_cast<int>(announced.size()), pages);
    QCOMPARE(announced.back(), pages);
    QCOMPARE(static_cast<int>(log.Printout().Lines.size()), w->Editor().Count() - 1);

    int next = 0;
    for (std::size_t i = 0; i < log.Pages().size(); ++i) {
      const LogPrintPage& page = log.Pages()[i];
      QCOMPARE(page.First, next);
      QVERIFY(page.Count > 0);
      next += page.Count;
      // The last line still started with half an inch to spare...
      QVERIFY(page.RoomLeft + log.LineHeight() >= log.MinRoom());
      // ... and the page ended because less than that was left.
      if (i + 1 < log.Pages().size()) QVERIFY(page.RoomLeft < log.MinRoom());
    }
    QCOMPARE(next, static_cast<int>(log.Printout().Lines.size()));
    printer.reset();  // finishes the file
    QCOMPARE(PdfPageCount(pdf), pages);
  }

  // The title names the station and the day; the print time reads
  // "m/d/yy h:nn:ss am/pm"; the two heading lines have their tab stops.
  void titleTimeAndHeadings() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    const struct {
      DateTime When;
      const char* Text;
    } times[] = {
        {EncodeDateTime(2026, 3, 8, 14, 5, 9), "3/8/26 2:05:09 pm"},
        {EncodeDateTime(2026, 11, 21, 0, 0, 0), "11/21/26 12:00:00 am"},
        {EncodeDateTime(2027, 1, 2, 11, 59, 59), "1/2/27 11:59:59 am"},
    };
    for (const auto& t : times) {
      LogPrinter log(BuildLogPrintout(w->Editor()), t.When);
      QCOMPARE(log.PrintTimeText(), std::string(t.Text));
    }
    LogPrinter log(BuildLogPrintout(w->Editor()), Now());
    QCOMPARE(log.Printout().Title, "Log: " + w->Editor().Session.StnName + " for Sun Mar 08, 2026");
    QVERIFY(!w->Editor().Session.StnName.empty());
    const std::vector<std::string> headings = {
        "\t\tLine\tDir\t\t\t\tType\tRelay\tProd",
        "\tTime\tType\tType\tCart\tDescription\tLength\tCode\tCust#\tCode"};
    QCOMPARE(log.Printout().Headings, headings);
  }

  // Each line's pen follows its record's kind; the demo day has all four.
  void penPerKind() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    const std::map<int, LogPrintPen> expected = {
        {rkDirective, {QColor(0, 0, 255), true}},
        {rkLogNote, {QColor(255, 0, 0), true}},
        {rkProgTitle, {QColor(0, 128, 0), true}},
    };
    const LogPrintPen plain{QColor(0, 0, 0), false};
    const LogPrintout printout = BuildLogPrintout(w->Editor());
    std::map<int, int> seen;
    const LogRecords& recs = w->Editor().Records();
    for (int i = 1; i < w->Editor().Count(); ++i) {
      const int kind = StationLog::GetRecKind(recs[static_cast<std::size_t>(i)]);
      const auto e = expected.find(kind);
      const LogPrintPen want = e == expected.end() ? plain : e->second;
      const LogPrintPen got =
          LogPrintPenOf(printout.Lines[static_cast<std::size_t>(i - 1)].Style);
      QCOMPARE(got.Colour, want.Colour);
      QCOMPARE(got.Bold, want.Bold);
      ++seen[e == expected.end() ? -1 : kind];
    }
    QCOMPARE(seen.size(), expected.size() + 1);
  }

  // Without items the log is not printed: the same message from the File
  // menu's command and the table's pop-up, for a window without a log and
  // for a new empty log; the main toolbar's button is disabled.
  void nothingToPrint() {
    auto* w = new LogEditorWindow;
    demo_.Main().AddChild(w, "Log: ");
    QAction* popup = w->TablePopup()->findChild<QAction*>("popPrintLog");
    QVERIFY(popup);
    QCOMPARE(popup->text(), QString("Print Log"));
    const DateTime emptyDay = EncodeDate(2030, 1, 1);
    QVERIFY(!FileExists(
        LogFileName(DemoStation().LogFolder, DemoStation().Number, emptyDay)));
    for (int round = 0; round < 2; ++round) {
      if (round == 1) {
        MessageScript yes({}, mrYes);
        QVERIFY(w->NewDay(DemoStation(), emptyDay));
        QVERIFY(!w->Editor().HasItems());
      }
      QVERIFY(!demo_.Main().Action("ActionPrintLogOrAudit")->isEnabled());
      // The open File menu greys the item; once closed, Ctrl+P answers.
      QMenu* file = w->MenuBar()->actions().at(0)->menu();
      emit file->aboutToShow();
      QVERIFY(!w->PrintAction()->isEnabled());
      emit file->aboutToHide();
      MessageScript script;
      w->PrintAction()->trigger();
      popup->trigger();
      QCOMPARE(script.Requests().size(), std::size_t{2});
      for (const MessageRequest& r : script.Requests()) {
        QCOMPARE(r.Text, std::string("There is nothing to print."));
        QCOMPARE(int(r.Kind), int(mtInformation));
      }
    }
  }

  // "Print Log" stands in the File menu with Ctrl+P before the window's
  // close command; with a log it is enabled there and in the pop-up, and the
  // main toolbar's button prints the active editor.
  void commandsWithALog() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    QCOMPARE(w->PrintAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QMenu* file = w->MenuBar()->actions().at(0)->menu();
    QVERIFY(file);
    const QList<QAction*> items = file->actions();
    const int at = static_cast<int>(items.indexOf(w->PrintAction()));
    QVERIFY(at > 0);
    QVERIFY(items[at - 1]->isSeparator());
    QCOMPARE(items[at + 1], w->ValidateAction());
    QVERIFY(items[at + 2]->isSeparator());
    QCOMPARE(items[at + 3]->text(), QString("Close Window"));
    emit file->aboutToShow();
    QVERIFY(w->PrintAction()->isEnabled());
    w->UpdateTablePopup();
    QVERIFY(w->TablePopup()->findChild<QAction*>("popPrintLog")->isEnabled());
    QVERIFY(demo_.Main().Action("ActionPrintLogOrAudit")->isEnabled());

    // The toolbar's button opens the print setup dialog of this log.
    QString caption;
    OnNextModal([&caption](QWidget* modal) {
      caption = modal->windowTitle();
      static_cast<QDialog*>(modal)->reject();
    });
    demo_.Main().Action("ActionPrintLogOrAudit")->trigger();
    QCOMPARE(caption, QString("Tolvane Log Print Setup"));
  }

  // The setup dialog's preview shows the log's pages; its "Print" on the
  // default printer prints them.
  void previewAndPrint() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    QString previewTitle;
    int previewPages = 0;
    OnNextModal([&](QWidget* modal) {
      auto* setup = qobject_cast<ReportPrintDialog*>(modal);
      QVERIFY(setup);
      OnNextModal([&](QWidget* next) {
        auto* preview = qobject_cast<PrintPreviewDialog*>(next);
        if (preview) {
          previewTitle = preview->windowTitle();
          previewPages = preview->Pages();
        }
        static_cast<QDialog*>(next)->reject();
      }, modal);
      setup->Choose(ReportPrintDialog::Choice::Preview);
    });
    QCOMPARE(RunLogPrint(w, w->Editor()), 0);
    QCOMPARE(previewTitle, QString("Tolvane Log Print Preview"));
    QVERIFY(previewPages > 1);

    const QString pdf = demo_.Home().filePath("printed.pdf");
    SetDefaultPrinterFactory([pdf] { return PdfPrinter(pdf); });
    OnNextModal([](QWidget* modal) {
      auto* setup = qobject_cast<ReportPrintDialog*>(modal);
      QVERIFY(setup);
      setup->PrinterCombo()->setCurrentIndex(0);  // the default printer
      setup->Choose(ReportPrintDialog::Choice::Print);
    });
    MessageScript none;
    const int pages = RunLogPrint(w, w->Editor());
    QVERIFY(pages > 1);
    QVERIFY(none.Requests().empty());
    QCOMPARE(PdfPageCount(pdf), pages);
  }

  // A printer that cannot start the job prints nothing and says why.
  void printFailureIsShown() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    std::unique_ptr<QPrinter> printer =
        PdfPrinter(demo_.Home().filePath("no such folder/log.pdf"));
    MessageScript script;
    QCOMPARE(PrintLogWithStatus(w, *printer, w->Editor()), 0);
    QCOMPARE(script.Requests().size(), std::size_t{1});
    QCOMPARE(script.Requests()[0].Text,
             std::string("Unable to print the log.\r\nUnable to start the print job."));
    QCOMPARE(int(script.Requests()[0].Kind), int(mtError));
  }

  // The inventory list's printout: its heading per view, the file, program
  // and page in the footer, one row per cart shown; the status texts while
  // and after printing; no printing without carts.
  void inventoryPrintout() {
    InventoryPrintSource source;
    for (int i = 0; i < 120; ++i) {
      InventoryRecord rec = EmptyInvRec();
      const std::string cart = std::to_string(1000 + i);
      const std::string text = "Cart number " + std::to_string(i);
      std::copy(cart.begin(), cart.end(), rec.Cart);
      std::copy(text.begin(), text.end(), rec.Description);
      source.Records.push_back(rec);
    }
    source.InvFile = "/data/CMINV01.DAT";
    const struct {
      int View;
      const char* Filter;
      const char* Heading;
    } views[] = {
        {ivAllCarts, "", "[ All Carts ]"},
        {ivExpiredCarts, "", "[ Expired Carts ]"},
        {ivFutureCarts, "", "[ Future Carts ]"},
        {ivUserFilters, "SPOTS 1*", "[ User Filters - SPOTS 1* ]"},
    };
    for (const auto& v : views) {
      source.View = v.View;
      source.Filter = v.Filter;
      const ReportPrintJob job = InventoryPrintJob(source, EncodeDateTime(2026, 3, 8, 15, 4, 0));
      QVERIFY(job.Header.size() >= 2);
      QCOMPARE(job.Header[0].Left, std::string("Inventory Report"));
      QCOMPARE(job.Header[0].Right, std::string("03/08/2026 3:04 PM"));
      QCOMPARE(job.Header[1].Centre, std::string(v.Heading));
      QCOMPARE(job.Footer.back().Left, std::string("File: /data/CMINV01.DAT"));
      QCOMPARE(job.Footer.back().Centre, std::string("Tolvane"));
      QCOMPARE(job.Footer.back().PagePrefix, std::string("Page: "));
      QCOMPARE(job.Rows.size(), source.Records.size());
      QCOMPARE(job.Rows[7].Cells.at(0), std::string("1007"));
      QCOMPARE(job.Rows[7].Cells.at(1), std::string("Cart number 7"));
    }

    const QString pdf = demo_.Home().filePath("inventory.pdf");
    std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
    std::vector<std::string> status;
    const int pages =
        PrintInventoryTo(*printer, source, [&](const std::string& s) { status.push_back(s); });
    QVERIFY(pages > 1);
    std::vector<std::string> expected;
    for (int p = 1; p <= pages; ++p) expected.push_back("Printing Inv page " + std::to_string(p));
    expected.push_back("Print inventory complete.");
    QCOMPARE(status, expected);
    printer.reset();
    QCOMPARE(PdfPageCount(pdf), pages);

    MessageScript script;
    RunInventoryPrint(demo_.MainPtr(), InventoryPrintSource{}, {});
    QCOMPARE(script.Texts(), std::vector<std::string>{"There are no items to print"});
    QCOMPARE(int(script.Requests().at(0).Kind), int(mtInformation));
  }
};

int RunLogPrintTests(int argc, char** argv) {
  LogPrintTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "LogPrintTest.moc"
