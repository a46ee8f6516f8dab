// The log editor's inventory pane and drag and drop on its table, inside
// the main window on the demo station with a small inventory built here: the
// four views and the cart filter, sorting by a heading, the colours, the
// column widths per view, the pop-up commands, the reload of an inventory
// file written since it was loaded, a cart dropped onto the table and a spot
// dragged within it (each equal to what the core alone does, and undone),
// and the scrolling while a row is dragged over the table's edges.
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "DemoEditorHome.h"
#include "UiTestSupport.h"
#include "demo/DemoStation.h"
#include "files/CartInventory.h"
#include "files/StationFiles.h"
#include "logeditor/InventoryView.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/LogItemOperations.h"
#include "logeditor/LogItems.h"
#include "logeditor/ui/InventoryFilterModel.h"
#include "logeditor/ui/InventoryList.h"
#include "logeditor/ui/InventoryPane.h"
#include "logeditor/ui/InventoryTableModel.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "logeditor/ui/LogTableDragDrop.h"
#include "logeditor/ui/LogTableModel.h"
#include "logeditor/ui/SpotDialog.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/CartCategories.h"
#include "settings/Colors.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "settings/Stations.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"
#include "support/TestSupport.h"

using namespace tolvane;
using tolvane::uitest::MessageScript;

namespace {

const DateTime kDemoDay = EncodeDate(2026, 3, 8);

// The date field of an inventory record for a day.
int32_t DayField(DateTime day) {
  return static_cast<int32_t>((static_cast<long long>(day) - 25569) * 86400 + 28800 + 3600);
}

InventoryRecord Cart(const char* cart, const char* desc, int auxHundredths, DateTime beg,
                     DateTime end) {
  InventoryRecord r = EmptyInvRec();
  std::memcpy(r.Cart, cart, std::strlen(cart));
  std::memcpy(r.Description, desc, std::strlen(desc));
  std::memcpy(r.LogLength, "00030", 5);
  r.Length = auxHundredths + 150;
  r.AuxMark = auxHundredths;
  r.BegDate = DayField(beg);
  r.EndDate = DayField(end);
  return r;
}

void WriteInventory(const std::string& path, const std::vector<InventoryRecord>& recs) {
  std::string bytes(recs.size() * kInvRecSize, '\0');
  for (std::size_t i = 0; i < recs.size(); ++i)
    InvRecToBytes(recs[i], reinterpret_cast<unsigned char*>(&bytes[i * kInvRecSize]));
  test::WriteBytes(path, bytes);
}

// The records as the file holds them (type, time, data, line end).
std::string Image(const LogRecords& recs) {
  std::string out;
  for (const LogRecord& r : recs) out.append(&r.RecType, offsetof(LogRecord, ResFlag));
  return out;
}

// The carts of a view, in list order.
std::vector<std::string> ListedCarts(const InventoryPane& pane) {
  std::vector<std::string> carts;
  const QAbstractItemModel* m = pane.List()->model();
  for (int r = 0; r < m->rowCount(); ++r)
    carts.push_back(FromQ(m->index(r, icCart).data().toString()));
  return carts;
}

// A drag entering, moving over and dropped on `target` at `pos`.
void DragTo(QWidget* target, const QPoint& pos, const QMimeData* mime, Qt::DropAction action,
            bool drop = true) {
  QDragEnterEvent enter(pos, action, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(pos, action, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  if (!drop) return;
  QDropEvent dropped(QPointF(pos), action, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
}

}  // namespace

class LogInventoryPaneTest : public QObject {
  Q_OBJECT

 private:
  uitest::DemoEditorHome demo_;
  std::string inv_;  // the small inventory
  DateTime today_ = 0;

  PickerStation DemoStation() const { return demo_.DemoStation(); }

  // Valid on the demo days and today: C001, 7002, ID01; expired before the
  // demo days: C002; not yet valid: 7001.
  std::vector<InventoryRecord> SmallInventory() const {
    const DateTime always = EncodeDate(2020, 1, 1);
    return {Cart("7001", "Spring promo", 3050, today_ + 10, EncodeDate(2035, 12, 31)),
            Cart("7002", "Morning show promo", 1500, always, EncodeDate(2034, 12, 31)),
            Cart("C001", "Acme hardware", 6000, always, EncodeDate(2033, 12, 31)),
            Cart("C002", "Bygone sale", 2950, always, EncodeDate(2025, 12, 31)),
            Cart("ID01", "Legal ID", 1000, always, EncodeDate(2032, 12, 31))};
  }

  LogEditorWindow* Open(DateTime day = kDemoDay, bool ownInventory = true) {
    LogEditorWindow* w = demo_.Open(day);
    if (w == nullptr) return nullptr;
    if (ownInventory && !w->Inventory()->LoadInventory(inv_)) return nullptr;
    QCoreApplication::processEvents();
    return w;
  }

  void CloseAll() { demo_.CloseAll(); }

  // The core alone on the same day with the same inventory.
  void OpenCore(LogEditor& core, DateTime day) {
    QVERIFY(OpenStationLog(core, DemoStation(), day).Ok);
    QVERIFY(LoadInventoryFile(core, inv_).Ok);
  }

  // A point inside the row of `record` on the table's viewport.
  static QPoint RowPoint(LogEditorWindow* w, int record) {
    QTableView* t = w->Table();
    const QModelIndex i = w->Model()->index(LogTableModel::RowOfRecord(record), 1);
    t->scrollTo(i);
    const QRect r = t->visualRect(i);
    return r.center();
  }

  // The first spot record from `from` on; -1 when none.
  static int SpotAt(const LogEditor& ed, int from) {
    for (int r = from; r < ed.Count(); ++r)
      if (CanDragRow(ed, r)) return r;
    return -1;
  }

  QMimeData* CartMime(LogEditorWindow* w, const std::string& cart) {
    InventoryPane* pane = w->Inventory();
    pane->SetView(ivAllCarts);
    if (!pane->SelectCart(cart)) return nullptr;
    return pane->List()->model()->mimeData({pane->List()->currentIndex()});
  }

 private slots:
  void initTestCase() {
    std::string message;
    QVERIFY2(demo_.Start(message), message.c_str());
    today_ = static_cast<DateTime>(static_cast<long long>(Now()));
    inv_ = JoinPath(demo_.Home().path().toStdString(), "CMINV77.DAT");
    WriteInventory(inv_, SmallInventory());
    QVERIFY(Stations && Stations->Count() == 1);
  }

  void cleanupTestCase() {
    demo_.Stop();
  }

  void cleanup() {
    CloseAll();
    WriteInventory(inv_, SmallInventory());
  }

  // Each view lists its carts; the cart filter shows for the user filters
  // only and narrows them to the chosen category's masks.
  void viewsListTheirCarts() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    InventoryPane* pane = w->Inventory();
    QCOMPARE(pane->title(), QString(" Inventory View "));
    QCOMPARE(pane->ViewSelector()->count(), kInventoryViewCount);
    QCOMPARE(pane->ViewSelector()->itemText(ivUserFilters), QString("User Filters"));
    const auto index = [&](const std::string& name) {
      const auto& e = pane->Carts().Entries();
      return static_cast<int>(std::find(e.begin(), e.end(), name) - e.begin());
    };
    struct Case {
      int View;
      const char* Category;  // chosen before the view, for the user filters
      std::vector<std::string> Carts;
    };
    const std::vector<Case> cases = {
        {ivAllCarts, nullptr, {"7001", "7002", "C001", "C002", "ID01"}},
        {ivExpiredCarts, nullptr, {"C002"}},
        {ivFutureCarts, nullptr, {"7001"}},
        {ivUserFilters, "Promos", {"7001", "7002"}},
        {ivUserFilters, "Commercials", {"C001", "C002"}},
        {ivUserFilters, "PSAs and Jingles", {}},
    };
    for (const Case& c : cases) {
      if (c.Category) pane->ChooseCartFilter(index(c.Category));
      pane->SetView(c.View);
      QCOMPARE(ListedCarts(*pane), c.Carts);
      QCOMPARE(pane->CartFilterSelector()->isVisibleTo(pane), c.View == ivUserFilters);
    }
    // The chosen category's masks are the editor's user masks.
    QCOMPARE(w->Editor().UserMasks, (std::vector<std::string>{"S###", "J###"}));

    // After the preferences changed the categories are read again and the
    // first is chosen.
    QVERIFY(CategoryList);
    CartCategory legal;
    legal.Name = "Aaa legal";
    legal.Masks = "ID##";
    CategoryList->Add(legal);
    CategoryList->SortByName();
    w->UpdateConfiguration();
    QCOMPARE(pane->Carts().Entries().front(), std::string("Aaa legal"));
    QCOMPARE(pane->CartFilterSelector()->currentText(), QString("Aaa legal"));
    QCOMPARE(ListedCarts(*pane), std::vector<std::string>{"ID01"});
    CategoryList->Delete(CategoryList->IndexOf("Aaa legal"));
    w->UpdateConfiguration();
    QCOMPARE(ListedCarts(*pane), (std::vector<std::string>{"C001", "C002"}));
  }

  // Clicking a heading sorts by it, a second click reverses; "Log Length"
  // does not sort. Not-yet-valid carts are bold green, expired ones bold red.
  void sortAndColours() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    InventoryPane* pane = w->Inventory();
    QHeaderView* head = pane->List()->header();
    struct Click {
      int Column;
      std::vector<std::string> Carts;
    };
    const std::vector<Click> clicks = {
        {icDescription, {"C001", "C002", "ID01", "7002", "7001"}},
        {icDescription, {"7001", "7002", "ID01", "C002", "C001"}},
        {icLogLength, {"7001", "7002", "ID01", "C002", "C001"}},
        {icAuxMark, {"ID01", "7002", "C002", "7001", "C001"}},
        {icEndDate, {"C002", "ID01", "C001", "7002", "7001"}},
        {icCart, {"7001", "7002", "C001", "C002", "ID01"}},
    };
    for (const Click& c : clicks) {
      emit head->sectionClicked(c.Column);
      QCOMPARE(ListedCarts(*pane), c.Carts);
      QVERIFY(head->sortIndicatorSection() != icLogLength);
    }
    QCOMPARE(pane->SortColumn(), int(icCart));

    // Typing searches the sorted column.
    pane->SortBy(icDescription);
    pane->List()->keyboardSearch("MOR");
    QCOMPARE(pane->CurrentCart(), std::string("7002"));
    pane->SortBy(icCart);

    const QAbstractItemModel* m = pane->List()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      const std::string cart = FromQ(m->index(r, icCart).data().toString());
      const QVariant fg = m->index(r, icDescription).data(Qt::ForegroundRole);
      const QVariant font = m->index(r, icDescription).data(Qt::FontRole);
      if (cart == "7001") {
        QCOMPARE(fg.value<QColor>(), QColorOf(clGreen));
      } else if (cart == "C002") {
        QCOMPARE(fg.value<QColor>(), QColorOf(clRed));
      } else {
        QVERIFY(!fg.isValid());
        QVERIFY(!font.isValid());
        continue;
      }
      QVERIFY(font.value<QFont>().bold());
    }
    QCOMPARE(m->index(0, icBegDate).data().toString(),
             Q(CartInventory::InvDayText(SmallInventory()[0].BegDate)));
  }

  // Column widths are kept per view and in "LogEditInv." + view name; the
  // sort column in "InvSortCol"; a new window reads both.
  void widthsAndSortColumnAreKept() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    InventoryPane* pane = w->Inventory();
    pane->SetView(ivAllCarts);
    pane->List()->setColumnWidth(icDescription, 123);
    pane->SetView(ivExpiredCarts);
    QCOMPARE(pane->List()->columnWidth(icDescription), InventoryColumnDefaultWidth(icDescription));
    pane->SetView(ivAllCarts);
    QCOMPARE(pane->List()->columnWidth(icDescription), 123);
    pane->SortBy(icEndDate);
    w->SaveLayout();
    IniFile ini(demo_.Ini());
    QCOMPARE(ReadInt(ini, keys::InvSortCol), int(icEndDate));
    QCOMPARE(ini.ReadInteger("LogEditInv.AllCarts", "1", 0), 123);
    QCOMPARE(ini.ReadInteger("LogEditInv.ExpCarts", "1", 0),
             InventoryColumnDefaultWidth(icDescription));
    CloseAll();

    LogEditorWindow* again = Open();
    QVERIFY(again);
    QCOMPARE(again->Inventory()->SortColumn(), int(icEndDate));
    QCOMPARE(again->Inventory()->List()->columnWidth(icDescription), 123);
    again->Inventory()->SortBy(icCart);
    again->SaveLayout();
  }

  // "Load Inventory" asks for the file in "Select Inventory File"; "Print
  // Inventory" of an empty view says so, of a full one focuses the first
  // cart and hands the view over for printing.
  void popupCommands() {
    LogEditorWindow* w = Open(kDemoDay, false);
    QVERIFY(w);
    InventoryPane* pane = w->Inventory();
    QVERIFY(pane->List()->model()->rowCount() > 0);  // the station's own inventory
    uitest::OnNextModal([this](QWidget* dlg) {
      auto* files = qobject_cast<QFileDialog*>(dlg);
      QVERIFY(files);
      QCOMPARE(files->windowTitle(), QString("Select Inventory File"));
      uitest::ChooseFile(files, Q(inv_));
      static_cast<QDialog*>(files)->accept();
    });
    pane->LoadAction()->trigger();
    QCOMPARE(w->Editor().Session.InvFile, inv_);
    QVERIFY(w->Editor().Session.UseInv);
    QCOMPARE(pane->List()->model()->rowCount(), 5);

    QSignalSpy print(pane, &InventoryPane::PrintInventoryRequested);
    pane->SetView(ivUserFilters);
    pane->ChooseCartFilter(0);
    pane->List()->setCurrentIndex(QModelIndex());
    {
      // The window answers the request with the print dialog "Print
      // Inventory Report"; cancelled here.
      MessageScript none;
      QString caption;
      uitest::OnNextModal([&caption](QWidget* dlg) {
        caption = dlg->windowTitle();
        static_cast<QDialog*>(dlg)->reject();
      });
      pane->PrintAction()->trigger();
      QCOMPARE(none.Requests().size(), std::size_t(0));
      QCOMPARE(caption, QString("Print Inventory Report"));
    }
    QCOMPARE(print.count(), 1);
    QCOMPARE(print.at(0).at(0).toInt(), int(ivUserFilters));
    QCOMPARE(print.at(0).at(1).toString(), Q(pane->Carts().Text()));
    QVERIFY(pane->List()->currentIndex().isValid());

    const auto& entries = pane->Carts().Entries();
    const auto psas = std::find(entries.begin(), entries.end(), "PSAs and Jingles");
    QVERIFY(psas != entries.end());
    pane->ChooseCartFilter(static_cast<int>(psas - entries.begin()));  // no such carts
    {
      MessageScript empty;
      pane->PrintAction()->trigger();
      QCOMPARE(empty.Texts(), (std::vector<std::string>{kInventoryNothingToPrint}));
    }
    QCOMPARE(print.count(), 1);
  }

  // A file that cannot be loaded leaves the log without inventory: the
  // list empties, the totals follow, and the user is told why.
  void unloadableInventory() {
    const std::string shortFile = JoinPath(demo_.Home().path().toStdString(), "CMINV88.DAT");
    test::WriteBytes(shortFile, "too short");
    struct Case {
      std::string File;
      std::string Why;
    };
    const std::vector<Case> cases = {
        {JoinPath(demo_.Home().path().toStdString(), "CMINV99.DAT"), " does not exist."},
        {shortFile, ""},
    };
    for (const Case& c : cases) {
      LogEditorWindow* w = Open();
      QVERIFY(w);
      InventoryPane* pane = w->Inventory();
      QCOMPARE(pane->List()->model()->rowCount(), 5);
      QSignalSpy loaded(pane, &InventoryPane::InventoryLoaded);
      MessageScript shown;
      QVERIFY(!pane->LoadInventory(c.File));
      QCOMPARE(loaded.count(), 1);
      QVERIFY(!loaded.at(0).at(0).toBool());
      QCOMPARE(pane->List()->model()->rowCount(), 0);
      QVERIFY(!w->Editor().Session.UseInv);
      QVERIFY(!w->Editor().InventoryLoaded());
      QCOMPARE(shown.Requests().size(), std::size_t(1));
      QVERIFY(shown.Texts()[0].rfind("Inventory file: " + c.File, 0) == 0);
      QVERIFY(shown.Texts()[0].find(c.Why) != std::string::npos);
      CloseAll();
    }
  }

  // The periodic check reloads a file written since it was loaded (keeping
  // the focused cart and redrawing the totals), and leaves an unchanged one.
  void changedFileIsReloaded() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    InventoryPane* pane = w->Inventory();
    QCOMPARE(pane->CheckTimer()->interval(), 30000);
    QVERIFY(pane->CheckTimer()->isActive());
    QVERIFY(pane->SelectCart("C001"));
    QSignalSpy resets(pane->Model(), &QAbstractItemModel::modelReset);
    pane->CheckInventoryFile();
    QCOMPARE(resets.count(), 0);

    std::vector<InventoryRecord> more = SmallInventory();
    more.push_back(Cart("C003", "Corner bakery", 3000, EncodeDate(2020, 1, 1),
                        EncodeDate(2035, 1, 1)));
    WriteInventory(inv_, more);
    {
      QFile f(Q(inv_));
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                            QFileDevice::FileModificationTime));
    }
    QSignalSpy loaded(pane, &InventoryPane::InventoryLoaded);
    pane->CheckInventoryFile();
    QCOMPARE(loaded.count(), 1);
    QVERIFY(loaded.at(0).at(0).toBool());
    QCOMPARE(pane->List()->model()->rowCount(), 6);
    QCOMPARE(w->Editor().Inventory().size(), std::size_t(6));
    QCOMPARE(pane->CurrentCart(), std::string("C001"));
    pane->CheckInventoryFile();  // now it is the loaded one
    QCOMPARE(loaded.count(), 1);
  }

  // The selected cart reads when the list does not have the focus: its row
  // stands out from the others and its text from the row's background.
  void selectedCartIsReadable() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    InventoryPane* pane = w->Inventory();
    pane->SetView(ivAllCarts);
    pane->SortBy(icCart);
    QVERIFY(pane->SelectCart("C001"));
    w->Table()->setFocus();
    QCoreApplication::processEvents();
    QTreeView* list = pane->List();
    QVERIFY(!list->hasFocus());
    const QImage image = list->viewport()->grab().toImage();
    const auto rowRect = [list](int row) {
      const QAbstractItemModel* m = list->model();
      return list->visualRect(m->index(row, icCart)) | list->visualRect(m->index(row, icDescription));
    };
    // The colour most of a rectangle has, and how many of its pixels stand
    // apart from a colour.
    const auto background = [&image](const QRect& r) {
      std::map<QRgb, int> counts;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[image.pixel(x, y)];
      return std::max_element(counts.begin(), counts.end(),
                              [](const auto& a, const auto& b) { return a.second < b.second; })
          ->first;
    };
    const auto inked = [&image](const QRect& r, QRgb bg) {
      int n = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
          if (std::abs(qGray(image.pixel(x, y)) - qGray(bg)) > 80) ++n;
      return n;
    };
    const int selected = list->currentIndex().row();
    const QRect mine = rowRect(selected);
    const QRect other = rowRect(selected == 0 ? 1 : 0);
    QVERIFY(image.rect().contains(mine) && image.rect().contains(other));
    const QRgb selectedBg = background(mine);
    QVERIFY(selectedBg != background(other));  // the selection shows
    QVERIFY2(inked(mine, selectedBg) > 20, "the selected cart's text does not show");
  }

  // The spot dialog's inventory part: "&Show Inv" is enabled by the
  // window's inventory and opens the list below the fields; a cart taken
  // from the list fills cart, description and length; typing C102 over
  // C125 fills C102's description and length when the cart field is left,
  // after pointing out that C102 is not valid on the log's date. The
  // records stored carry those values.
  void spotDialogInventoryPart() {
    const std::string file = JoinPath(demo_.Home().path().toStdString(), "CMINV12.DAT");
    const DateTime always = EncodeDate(2020, 1, 1);
    const std::vector<InventoryRecord> carts = {
        Cart("C125", "Corner bakery", 3000, always, EncodeDate(2035, 1, 1)),
        Cart("C102", "Harbor marina", 4550, always, kDemoDay - 1)};
    WriteInventory(file, carts);
    LogEditorWindow* w = Open(kDemoDay, false);
    QVERIFY(w);
    QVERIFY(w->Inventory()->LoadInventory(file));
    int spot = SpotAt(w->Editor(), 1);
    while (spot > 0 && DataField(w->Editor().Records()[static_cast<std::size_t>(spot)],
                                 logfield::kSpotCartNo) == "****") {
      spot = SpotAt(w->Editor(), spot + 1);
    }
    QVERIFY(spot > 0);
    w->SetCurrentRecord(spot);
    const auto stored = [w, spot] {
      const LogRecord& r = w->Editor().Records()[static_cast<std::size_t>(spot)];
      return std::vector<std::string>{DataField(r, logfield::kSpotCartNo), Trim(DataField(r, logfield::kSpotDescription)),
                                      DataField(r, logfield::kSpotLength)};
    };

    bool seen = false;
    uitest::OnNextModal([&](QWidget* d) {
      auto* dlg = qobject_cast<SpotDialog*>(d);
      QVERIFY(dlg);
      seen = true;
      QVERIFY(dlg->ShowInvButton()->isEnabled());
      QVERIFY(!dlg->InventoryShown());
      const int before = dlg->height();
      dlg->ShowInvButton()->click();
      QVERIFY(dlg->InventoryShown());
      QCOMPARE(dlg->ShowInvButton()->text(), QString("&Hide Inv"));
      QVERIFY(dlg->height() > before);
      QVERIFY(dlg->Inventory()->SelectCart("C125"));
      QTest::keyClick(dlg->Inventory()->List(), Qt::Key_Return);
      QCOMPARE(dlg->CartField()->text(), QString("C125"));
      QCOMPARE(dlg->DescriptionField()->text(), QString("Corner bakery"));
      QCOMPARE(dlg->LengthField()->time(), QTime(0, 0, 30));
      dlg->accept();
    });
    {
      MessageScript none;
      w->EditAction()->trigger();
      QVERIFY2(none.Requests().empty(), none.Texts().empty() ? "" : none.Texts()[0].c_str());
    }
    QVERIFY(seen);
    QCOMPARE(stored(), (std::vector<std::string>{"C125", "Corner bakery", "00030"}));

    seen = false;
    uitest::OnNextModal([&](QWidget* d) {
      auto* dlg = qobject_cast<SpotDialog*>(d);
      QVERIFY(dlg);
      seen = true;
      QCOMPARE(dlg->CartField()->text(), QString("C125"));
      QCOMPARE(dlg->DescriptionField()->text(), QString("Corner bakery"));
      dlg->CartField()->selectAll();
      QTest::keyClicks(dlg->CartField(), "c102");
      QTest::keyClick(dlg->CartField(), Qt::Key_Return);
      QCOMPARE(dlg->CartField()->text(), QString("c102"));  // the typed cart stays
      QCOMPARE(dlg->DescriptionField()->text(), QString("Harbor marina"));
      QCOMPARE(dlg->LengthField()->time(), QTime(0, 0, 45));
      dlg->accept();
    });
    {
      MessageScript warned;
      w->EditAction()->trigger();
      QCOMPARE(warned.Texts(), std::vector<std::string>{CartNotValidText(carts[1], kDemoDay, "")});
    }
    QVERIFY(seen);
    QCOMPARE(stored(), (std::vector<std::string>{"C102", "Harbor marina", "00045"}));
  }

  // Opening another day refills the list and keeps the focused cart.
  void openKeepsFocusedCart() {
    LogEditorWindow* w = Open(kDemoDay, false);
    QVERIFY(w);
    InventoryPane* pane = w->Inventory();
    const std::string cart = FromQ(pane->List()->model()->index(3, icCart).data().toString());
    QVERIFY(pane->SelectCart(cart));
    {
      MessageScript ok;
      QVERIFY(w->OpenDay(DemoStation(), kDemoDay - 1));
    }
    QCOMPARE(pane->CurrentCart(), cart);
    QCOMPARE(pane->List()->model()->rowCount(), static_cast<int>(w->Editor().Inventory().size()));
  }

  // Carts dropped on the table are inserted as the core inserts them: a
  // valid cart at once, an expired one after the question (No leaves the
  // log alone); every drop is undone on its own.
  void dropInventoryCart() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    LogEditor core;
    OpenCore(core, kDemoDay);
    QVERIFY(Image(core.Records()) == Image(w->Editor().Records()));
    const std::string original = Image(w->Editor().Records());
    const int target = SpotAt(w->Editor(), 3);
    QVERIFY(target > 0);

    struct Case {
      const char* Cart;
      int Answer;  // to the question, when asked
      bool Asked;
      bool Inserted;
    };
    const std::vector<Case> cases = {
        {"C001", mrYes, false, true},
        {"C002", mrNo, true, false},
        {"C002", mrYes, true, true},
    };
    const std::vector<InventoryRecord> inv = SmallInventory();
    for (const Case& c : cases) {
      std::unique_ptr<QMimeData> mime(CartMime(w, c.Cart));
      QVERIFY(mime);
      const std::optional<InventoryRecord> cart = CartFromMime(mime.get());
      QVERIFY(cart);
      QCOMPARE(InvCart(*cart), std::string(c.Cart));
      MessageScript answers({c.Answer});
      DragTo(w->Table()->viewport(), RowPoint(w, target), mime.get(), Qt::CopyAction);
      QCOMPARE(answers.Requests().size(), std::size_t(c.Asked ? 1 : 0));
      if (c.Asked) {
        QVERIFY(answers.Texts()[0].find("Drop it anyway?") != std::string::npos);
        QVERIFY(answers.Texts()[0].find(c.Cart) != std::string::npos);
      }
      QCOMPARE(w->Editor().IsModified(), c.Inserted);
      if (!c.Inserted) {
        QVERIFY(Image(w->Editor().Records()) == original);
        continue;
      }
      QVERIFY(DropCart(core, *cart, target).Changed);
      QVERIFY(Image(w->Editor().Records()) == Image(core.Records()));
      QCOMPARE(w->CurrentRecord(), target);
      QCOMPARE(w->Model()->rowCount(), w->Editor().Count() - 1);
      QVERIFY(w->UndoAction()->isEnabled());
      w->UndoAction()->trigger();
      QVERIFY(Image(w->Editor().Records()) == original);
      core.Undo();
    }

    // Below the last row: appended at the end (a new log has room below).
    std::unique_ptr<QMimeData> mime(CartMime(w, "ID01"));
    QVERIFY(mime);
    const InventoryRecord id = *CartFromMime(mime.get());
    {
      MessageScript yes({}, mrYes);
      QVERIFY(w->NewDay(DemoStation(), kDemoDay + 40));
    }
    LogEditor fresh;
    QVERIFY(NewLog(fresh, DemoStation(), kDemoDay + 40).Ok);
    QTableView* t = w->Table();
    for (int n = 1; n <= 2; ++n) {
      DragTo(t->viewport(), QPoint(5, t->viewport()->height() - 5), mime.get(), Qt::CopyAction);
      QVERIFY(DropCart(fresh, id, fresh.Count()).Changed);
      QCOMPARE(w->Editor().Count(), 1 + n);
      QVERIFY(Image(w->Editor().Records()) == Image(fresh.Records()));
      QCOMPARE(w->CurrentRecord(), n);
    }
  }

  // A spot dragged within the table moves as the core moves it; a drop on
  // the headings is refused with its message; a row of another window's
  // table is not taken. Undo puts it back.
  void dragSpotWithinTable() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    LogEditor core;
    OpenCore(core, kDemoDay);
    const std::string original = Image(w->Editor().Records());
    const int source = SpotAt(w->Editor(), 2);
    const int target = SpotAt(w->Editor(), source + 3);
    QVERIFY(source > 0 && target > source);
    LogTableDragDrop* dd = w->DragDrop();
    std::unique_ptr<QMimeData> mime(dd->RowMime(source));

    {
      MessageScript info;
      DragTo(w->Table()->horizontalHeader()->viewport(), QPoint(10, 5), mime.get(),
             Qt::MoveAction);
      QCOMPARE(info.Texts(),
               (std::vector<std::string>{"You cannot drop the item on the headings."}));
      QCOMPARE(dd->ScrollDirection(), 0);
    }
    QVERIFY(Image(w->Editor().Records()) == original);

    QTableView otherTable;
    LogTableDragDrop other(&otherTable, w->Editor());
    std::unique_ptr<QMimeData> foreign(other.RowMime(source));
    QVERIFY(!dd->Accepts(foreign.get()));
    QVERIFY(!dd->Drop(foreign.get(), target));
    QVERIFY(Image(w->Editor().Records()) == original);

    {
      MessageScript none;
      DragTo(w->Table()->viewport(), RowPoint(w, target), mime.get(), Qt::MoveAction);
      QCOMPARE(none.Requests().size(), std::size_t(0));
    }
    const EditOutcome moved = MoveSpot(core, source, target);
    QVERIFY(moved.Changed);
    QVERIFY(Image(w->Editor().Records()) != original);
    QVERIFY(Image(w->Editor().Records()) == Image(core.Records()));
    QCOMPARE(w->CurrentRecord(), moved.CurrentRow);
    QVERIFY(w->Editor().IsModified());
    w->UndoAction()->trigger();
    QVERIFY(Image(w->Editor().Records()) == original);
    QVERIFY(!w->Editor().IsModified());
    w->RedoAction()->trigger();
    QVERIFY(Image(w->Editor().Records()) == Image(core.Records()));
  }

  // While a row is dragged over the headings the table scrolls up, over its
  // bottom edge or the main window's status bar down, one row per 75 ms
  // tick; elsewhere and after leaving it stops.
  void edgeScrolling() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    QTableView* t = w->Table();
    LogTableDragDrop* dd = w->DragDrop();
    QCOMPARE(dd->ScrollTimer()->interval(), 75);
    QScrollBar* bar = t->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    std::unique_ptr<QMimeData> mime(dd->RowMime(SpotAt(w->Editor(), 1)));

    t->scrollToTop();
    DragTo(t->viewport(), QPoint(5, t->viewport()->height() - 2), mime.get(), Qt::MoveAction,
           false);
    QCOMPARE(dd->ScrollDirection(), 1);
    QVERIFY(dd->ScrollTimer()->isActive());
    QTRY_VERIFY(bar->value() >= 2);

    DragTo(t->viewport(), QPoint(5, t->viewport()->height() / 2), mime.get(), Qt::MoveAction,
           false);
    QCOMPARE(dd->ScrollDirection(), 0);
    QVERIFY(!dd->ScrollTimer()->isActive());

    const int before = bar->value();
    DragTo(t->horizontalHeader()->viewport(), QPoint(10, 5), mime.get(), Qt::MoveAction, false);
    QCOMPARE(dd->ScrollDirection(), -1);
    QTRY_VERIFY(bar->value() < before);
    QDragLeaveEvent leave;
    QApplication::sendEvent(t->horizontalHeader()->viewport(), &leave);
    QCOMPARE(dd->ScrollDirection(), 0);
    QVERIFY(!dd->ScrollTimer()->isActive());

    // The status bar scrolls for this table's own rows only.
    QWidget* status = demo_.Main().statusBar();
    std::unique_ptr<QMimeData> cart(CartMime(w, "C001"));
    DragTo(status, QPoint(10, 5), cart.get(), Qt::CopyAction, false);
    QCOMPARE(dd->ScrollDirection(), 0);
    DragTo(status, QPoint(10, 5), mime.get(), Qt::MoveAction, false);
    QCOMPARE(dd->ScrollDirection(), 1);
    QVERIFY(dd->ScrollTimer()->isActive());
    const int atStatus = bar->value();
    QTRY_VERIFY(bar->value() > atStatus);
    QApplication::sendEvent(status, &leave);
    QCOMPARE(dd->ScrollDirection(), 0);
  }
};

int RunLogInventoryPaneTests(int argc, char** argv) {
  LogInventoryPaneTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "LogInventoryPaneTest.moc"
