// The log editor's menus inside the main window on the demo station: one menu
// bar (the active child's menus take their places in the main window's bar
// and go again, for the editor and a report window alike), the items of each
// menu in their order with their keys, what the Help and View items do, and
// Utilities ▸ "Update Spot Records" against the core's update.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QWhatsThis>
#include <QtTest>
#include <cstddef>
#include <string>
#include <vector>

#include "DemoEditorHome.h"
#include "UiTestSupport.h"
#include "diagnostics/DiagnosticLog.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/LogItemOperations.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "platform/Text.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"
#include "validation/ui/ValidationWindow.h"

using namespace tolvane;
using tolvane::uitest::MessageScript;

namespace {

const DateTime kDemoDay = EncodeDate(2026, 3, 8);

using Texts = std::vector<std::string>;

// A menu's items as texts: "-" for a separator, a submenu's title with " >".
Texts MenuTexts(const QMenu* menu) {
  Texts out;
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      out.emplace_back("-");
    } else if (a->menu()) {
      out.push_back(FromQ(a->text()) + " >");
    } else {
      out.push_back(FromQ(a->text()));
    }
  }
  return out;
}

Texts BarTexts(const QMenuBar* bar) {
  Texts out;
  for (const QAction* a : bar->actions()) out.push_back(FromQ(a->text()));
  return out;
}

// The item (or submenu) titled `text` in `menu`.
QAction* Item(const QMenu* menu, const char* text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

QMenu* BarMenu(const QMenuBar* bar, const char* title) {
  for (QAction* a : bar->actions()) {
    if (a->text() == title) return a->menu();
  }
  return nullptr;
}

// Every shown menu bar inside the main window.
int VisibleMenuBars(QWidget* main) {
  int n = 0;
  for (QMenuBar* b : main->findChildren<QMenuBar*>()) {
    if (b->isVisible()) ++n;
  }
  return n;
}

// The help window when it is open.
HelpWindow* OpenHelp() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* h = qobject_cast<HelpWindow*>(w); h && h->isVisible()) return h;
  }
  return nullptr;
}

// The records as the file holds them (type, time, data, line end).
std::string Image(const LogRecords& recs) {
  std::string out;
  for (const LogRecord& r : recs) out.append(&r.RecType, offsetof(LogRecord, ResFlag));
  return out;
}

// Spoils the length and description of every third spot, as edits would.
void SpoilSpots(LogEditor& ed) {
  ed.Change("Spoil", [](LogRecords& recs) {
    int n = 0;
    for (std::size_t i = 1; i < recs.size(); ++i) {
      if (!IsSpotRecord(recs[i]) || DataField(recs[i], 4, 4) == "****") continue;
      if (n++ % 3 != 0) continue;
      SetDataField(recs[i], 8, 24, FixedWidth("SPOILED", 24));
      SetDataField(recs[i], 34, 5, "00001");
    }
  });
}

}  // namespace

class LogEditorMenusWindowTest : public QObject {
  Q_OBJECT

 private:
  uitest::DemoEditorHome demo_;

  LogEditorWindow* Open(DateTime day = kDemoDay) { return demo_.Open(day); }
  QMenuBar* Bar() const { return demo_.Main().menuBar(); }

 private slots:
  void initTestCase() {
    std::string message;
    QVERIFY2(demo_.Start(message), message.c_str());
  }
  void cleanupTestCase() { demo_.Stop(); }
  void cleanup() { demo_.CloseAll(); }

  // While an editor is the active child its menus are the main window's:
  // one bar, the editor's File, Edit, View, Utilities and Help in the places
  // of the main window's, Windows kept. Another editor brings its own; when
  // the last closes the main window's own menus come back.
  void oneMenuBar() {
    const Texts own = BarTexts(Bar());
    QCOMPARE(own, (Texts{"&File", "&Edit", "&View", "&Windows", "&Help"}));
    QMenu* ownFile = BarMenu(Bar(), "&File");
    QMenu* ownWindows = BarMenu(Bar(), "&Windows");

    LogEditorWindow* a = Open();
    QVERIFY(a);
    QCOMPARE(BarTexts(Bar()), (Texts{"&File", "&Edit", "&View", "&Utilities", "&Windows", "&Help"}));
    QCOMPARE(VisibleMenuBars(&demo_.Main()), 1);
    for (const char* title : {"&File", "&Edit", "&View", "&Utilities", "&Help"}) {
      QVERIFY2(a->Menus().contains(BarMenu(Bar(), title)), title);
    }
    QCOMPARE(BarMenu(Bar(), "&Windows"), ownWindows);

    LogEditorWindow* b = Open(kDemoDay - 1);
    QVERIFY(b && b != a);
    QCOMPARE(BarMenu(Bar(), "&File"), b->Menus().front());
    QCOMPARE(VisibleMenuBars(&demo_.Main()), 1);
    demo_.Main().MdiArea()->setActiveSubWindow(a->SubWindow());
    QCOMPARE(BarMenu(Bar(), "&File"), a->Menus().front());

    demo_.CloseAll();
    QCoreApplication::processEvents();
    QCOMPARE(BarTexts(Bar()), own);
    QCOMPARE(BarMenu(Bar(), "&File"), ownFile);
    QVERIFY(Item(ownFile, "Open Log"));
  }

  // A report window's menus merge the same way: the validation window's
  // File, Edit, Options and Help with the main window's View and Windows.
  void reportWindowMenusMerge() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    w->ValidateCurrentLog();
    auto* v = qobject_cast<ValidationWindow*>(demo_.Main().ActiveChild());
    QVERIFY(v);
    QCOMPARE(BarTexts(Bar()),
             (Texts{"&File", "&Edit", "&Options", "&View", "&Windows", "&Help"}));
    QCOMPARE(BarMenu(Bar(), "&File"), v->Menus().front());
    QCOMPARE(VisibleMenuBars(&demo_.Main()), 1);
    v->SubWindow()->close();
    QCoreApplication::processEvents();
    QCOMPARE(demo_.Main().ActiveChild(), static_cast<ChildWindow*>(w));
    QCOMPARE(BarMenu(Bar(), "&File"), w->Menus().front());
  }

  // Each menu's items in their order, with their keys.
  void menuItemsInOrder() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    const QList<QMenu*> menus = w->Menus();
    QCOMPARE(menus.size(), 5);
    QCOMPARE(MenuTexts(menus[0]),
             (Texts{"Open Log in New Window", "New Log in New Window",
                    "Open Log Template in New Window", "Validate Log in New Window",
                    "Audit Report in New Window", "New Multi-Day Audit Report",
                    "Reconcile Log in New Window", "-", "&Open Log File", "&New Log (Create)", "-",
                    "&Save Log", "Save Log &As...", "-", "Manual Log File Open", "-",
                    "Emergency Logs >", "Log Templates >", "-", "Print Log", "Validate Log", "-",
                    "Close Window", "-", "E&xit"}));
    Texts edit = MenuTexts(menus[1]);
    QVERIFY(edit.size() >= 12);
    QCOMPARE(Texts(edit.begin(), edit.begin() + 12),
             (Texts{"Find", "Find Again", "-", "&Preferences", "-", "Copy Spot Record",
                    "Paste Spot Record", "Clear Spot Clipboard", "-", "&Add Log Item",
                    "Edi&t Log Item", "&Delete Log Item"}));
    QCOMPARE(MenuTexts(menus[2]),
             (Texts{"&Spot Times >", "Cart Status Displayed", "Show Log Time as AM/PM", "-",
                    "Save Current Column Settings", "Restore Default Column Settings", "-",
                    "Show Toolbar", "Tabbed Windows"}));
    QCOMPARE(MenuTexts(Item(menus[2], "&Spot Times")->menu()),
             (Texts{"None", "Log Times", "Estimated Air Times"}));
    QCOMPARE(MenuTexts(menus[3]), (Texts{"Update Spot Records >"}));
    QCOMPARE(MenuTexts(Item(menus[3], "Update Spot Records")->menu()),
             (Texts{"Cart Length Only", "Description Only", "Cart Length and Description"}));
    QCOMPARE(MenuTexts(menus[4]),
             (Texts{"Help", "What's &New", "KeyBoard Shortcuts Help", "-", "What's This ?", "-",
                    "Extended Event Logging", "TroubleShooting >", "-", "Reset Display Defaults",
                    "-", "&About"}));
    QCOMPARE(MenuTexts(Item(menus[4], "TroubleShooting")->menu()),
             (Texts{"View Application Event Log", "View Log Source File",
                    "View Edit Session Properties", "-", "TroubleShooting Help"}));

    const std::pair<QAction*, const char*> keys[] = {
        {Item(menus[1], "Find"), "F11"},
        {Item(menus[1], "Find Again"), "F12"},
        {Item(menus[1], "Copy Spot Record"), "Ctrl+F3"},
        {Item(menus[1], "Paste Spot Record"), "Ctrl+Ins"},
        {Item(menus[0], "&Open Log File"), "Ctrl+O"},
        {Item(menus[0], "Print Log"), "Ctrl+P"},
        {Item(menus[0], "Validate Log"), "Ctrl+V"},
        {Item(menus[0], "E&xit"), "Ctrl+X"},
        {Item(menus[4], "Help"), "F1"},
    };
    for (const auto& [action, key] : keys) {
      QVERIFY2(action, key);
      QCOMPARE(action->shortcut().toString(), QString(key));
    }
  }

  // The Help items open the help window at their topics, enter the
  // context-help mode and switch the extended event logging; the View
  // items switch the main window's toolbar and tabs, checked as they are.
  void helpAndViewItemsAct() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    QMenu* view = w->Menus()[2];
    QMenu* help = w->Menus()[4];
    QMenu* trouble = Item(help, "TroubleShooting")->menu();
    const std::pair<QAction*, const char*> pages[] = {
        {Item(help, "Help"), "index.html"},
        {Item(help, "What's &New"), "whatsnew.html"},
        {Item(help, "KeyBoard Shortcuts Help"), "logeditor.html#keys"},
        {Item(trouble, "TroubleShooting Help"), "troubleshooting.html"},
    };
    for (const auto& [action, page] : pages) {
      QVERIFY2(action, page);
      action->trigger();
      HelpWindow* h = OpenHelp();
      QVERIFY2(h, page);
      QVERIFY2(h->Browser()->source().toString().endsWith(page),
               qPrintable(h->Browser()->source().toString()));
      h->close();
      QCoreApplication::processEvents();
    }

    Item(help, "What's This ?")->trigger();
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QWhatsThis::leaveWhatsThisMode();

    const bool logging = ExtendedLogging;
    emit help->aboutToShow();
    QAction* extended = Item(help, "Extended Event Logging");
    QCOMPARE(extended->isChecked(), logging);
    extended->trigger();
    QCOMPARE(static_cast<bool>(ExtendedLogging), !logging);
    emit help->aboutToShow();
    QCOMPARE(extended->isChecked(), !logging);
    extended->trigger();
    QCOMPARE(static_cast<bool>(ExtendedLogging), logging);

    QToolBar* toolbar = demo_.Main().Toolbar();
    QAction* show = Item(view, "Show Toolbar");
    emit view->aboutToShow();
    QVERIFY(show->isChecked() == !toolbar->isHidden());
    show->trigger();
    QVERIFY(toolbar->isHidden());
    emit view->aboutToShow();
    QVERIFY(!show->isChecked());
    show->trigger();
    QVERIFY(!toolbar->isHidden());

    QAction* tabs = Item(view, "Tabbed Windows");
    tabs->trigger();
    QCOMPARE(demo_.Main().MdiArea()->viewMode(), QMdiArea::TabbedView);
    emit view->aboutToShow();
    QVERIFY(tabs->isChecked());
    tabs->trigger();
    QCOMPARE(demo_.Main().MdiArea()->viewMode(), QMdiArea::SubWindowView);
  }

  // Utilities ▸ "Update Spot Records": its three items take lengths,
  // descriptions or both from the inventory exactly as the core does, each
  // one undoable step; without items or inventory they are disabled.
  void updateSpotRecords() {
    struct Case {
      const char* Item;
      bool Lengths;
      bool Descriptions;
    };
    const Case cases[] = {{"Cart Length Only", true, false},
                          {"Description Only", false, true},
                          {"Cart Length and Description", true, true}};
    LogEditorWindow* w = Open();
    QVERIFY(w);
    QVERIFY(w->Editor().InventoryLoaded());
    QMenu* utilities = w->Menus()[3];
    QMenu* update = Item(utilities, "Update Spot Records")->menu();
    SpoilSpots(w->Editor());
    const std::string spoiled = Image(w->Editor().Records());
    for (const Case& c : cases) {
      emit utilities->aboutToShow();
      QAction* item = Item(update, c.Item);
      QVERIFY2(item && item->isEnabled(), c.Item);
      item->trigger();
      LogEditor core;
      QVERIFY(OpenStationLog(core, demo_.DemoStation(), kDemoDay).Ok);
      SpoilSpots(core);
      QVERIFY(UpdateSpotRecords(core, c.Lengths, c.Descriptions).Changed);
      QVERIFY2(Image(w->Editor().Records()) == Image(core.Records()), c.Item);
      QVERIFY(Image(w->Editor().Records()) != spoiled);
      QCOMPARE(demo_.Main().StatusPanel(0)->text(), QString("Spot records updated."));
      w->Undo();
      QVERIFY(Image(w->Editor().Records()) == spoiled);
    }

    // A new log without items: nothing to update.
    w->Undo();
    QVERIFY(!w->Editor().IsModified());
    const DateTime empty = kDemoDay + 50;
    {
      MessageScript yes({mrYes});
      QVERIFY(w->OpenDay(demo_.DemoStation(), empty));
    }
    emit utilities->aboutToShow();
    for (const Case& c : cases) QVERIFY(!Item(update, c.Item)->isEnabled());
  }
};

int RunLogEditorMenusWindowTests(int argc, char** argv) {
  LogEditorMenusWindowTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "LogEditorMenusWindowTest.moc"
