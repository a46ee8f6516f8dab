/*
 * Shows one audit file of a station in an MDI child window, in single-day or multi-day form, as a
 * sortable tree of report rows with group headings. OpenAuditFile loads the raw records into recs_
 * and builds the day's zone rule. FillRows turns those records into rows_ under the current
 * settings, and ShowView picks the built-in or user view, builds its columns, hands the filtered
 * row indices to AuditRowsModel behind a sort proxy, and restores widths, sort and the focused
 * row. Menu commands are QActions kept by caption in commands_, and the context menu and
 * UpdateCommands look them up by caption. Layout changes go back into the shared user views
 * through StoreViewLayout, and Finish saves them once, whether the window is closed or destroyed.
 */
#include "audit/ui/AuditReportWindow.h"

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "audit/ReportFiles.h"
#include "audit/ReportTemplates.h"
#include "audit/ui/AuditJumpDialog.h"
#include "audit/ui/AuditRowsModel.h"
#include "audit/ui/AuditTextPrompt.h"
#include "audit/ui/CalculatedFieldsDialog.h"
#include "audit/ui/ReportFormatDialog.h"
#include "audit/ui/SwitcherStatusWindow.h"
#include "audit/ui/TemplateMaintenanceDialog.h"
#include "audit/ui/TransactionFilterDialog.h"
#include "audit/ui/ViewLayoutDialog.h"
#include "diagnostics/DiagnosticLog.h"
#include "files/FileKind.h"
#include "files/StationFiles.h"
#include "files/ui/StationDatePicker.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "settings/SettingsKeys.h"
#include "settings/Stations.h"
#include "settings/TimeZones.h"
#include "shell/ShellState.h"
#include "shell/ui/IniBinding.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

// ---------------------------------------------------------------------------
// Stations

bool AuditStationAt(int index, AuditStation& station) {
  // Returns false for a missing station list or an index out of range, leaving station untouched
  // in that case.
  if (!Stations || index < 0 || index >= Stations->Count()) return false;
  const Station& r = Stations->At(index);
  // Name, call letters, number and log folder come through the picker's conversion, while the zone
  // key and DST flag are taken straight from the record.
  const PickerStation p = PickerStationFromRecord(r);
  station.GUID = p.GUID;
  station.Name = p.Name;
  station.CallLetters = p.CallLetters;
  station.Number = p.Number;
  station.LogFolder = p.LogFolder;
  station.ZoneKey = r.TimeZoneName;
  station.ObserveDST = r.ObserveDST;
  return true;
}

int AuditStationIndexByGUID(const std::string& guid) {
  // An empty GUID never matches; otherwise the first station whose GUID matches is returned,
  // compared with SameText.
  if (!Stations || guid.empty()) return -1;
  for (int i = 0; i < Stations->Count(); ++i) {
    if (SameText(Stations->At(i).GUID, guid)) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Save dialogs

namespace {

// "Audit Reports (*.RPT)|*.RPT|..." as Qt name filters.
QStringList QtFilters(const std::string& filter) {
  QStringList out;
  const std::vector<std::string> parts = SplitText(filter, '|');
  // The filter alternates description and pattern, and only the even-indexed descriptions are
  // kept, since Qt reads the pattern from the parentheses. For example, "A (*.RPT)|*.RPT|B
  // (*.TXT)|*.TXT" gives "A (*.RPT)" and "B (*.TXT)". A trailing unpaired part is dropped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) out << Q(parts[i]);
  return out;
}

}  // namespace

AuditSaveDialogs StandardAuditSaveDialogs(QWidget* parent) {
  AuditSaveDialogs d;
  // The choice is written back only on accept; on cancel it stays as read and the lambda returns
  // false.
  d.ChooseFormat = [parent](AdtFileTypeChoice& choice, bool multiDay) {
    ReportFormatDialog dlg(multiDay, parent);
    dlg.SetChoice(choice);
    if (dlg.exec() != QDialog::Accepted) return false;
    choice = dlg.Choice();
    return true;
  };
  d.ChooseFile = [parent](const std::string& title, const std::string& folder,
                          const std::string& defaultName, std::string& file) {
    QFileDialog dlg(parent, Q(title), Q(folder));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = QtFilters(kAdtSaveFilter);
    dlg.setNameFilters(filters);
    const std::string ext = ExtractFileExt(defaultName);
    // Drops the extension's first character, so ".rpt" gives "rpt". It is upper-cased below to
    // match the filter patterns, and the last filter containing it is the one selected.
    const std::string suffix = ext.empty() ? std::string() : ext.substr(1);
    for (const QString& f : filters) {
      if (!suffix.empty() && f.contains("*." + Q(UpperCase(suffix)))) dlg.selectNameFilter(f);
    }
    dlg.selectFile(Q(defaultName));
    // Cancel, or an accept with no file, returns false and leaves file unchanged.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    file = FromQ(dlg.selectedFiles().front());
    return true;
  };
  d.ChooseFolder = [parent](std::string& folder) {
    const QString chosen =
        QFileDialog::getExistingDirectory(parent, kAdtDailyFolderTitle, Q(folder));
    // An empty result means the user cancelled, and the folder is left as it was.
    if (chosen.isEmpty()) return false;
    folder = FromQ(chosen);
    return true;
  };
  return d;
}

// ---------------------------------------------------------------------------
// Construction

namespace {

// Design widths of the report fields, in characters.
int FieldChars(int field, bool multiDayTimes) {
  // Widths in characters used when a view gives no stored width. Time columns are 17 characters
  // when the picture is long (more than 8 characters, see ShowView) and 9 otherwise. Any other
  // field, including -1 for calculated fields, gets 12.
  switch (field) {
    case acRealTime:
    case acLogTime: return multiDayTimes ? 17 : 9;
    case acAction: return 9;
    case acFunction: return 11;
    case acSeq: return 4;
    case acCartNo: return 8;
    case acDesc: return 24;
    case acLength: return 8;
    case acAgency: return 11;
    case acCustNo: return 8;
    case acChannel: return 4;
    case acStatus: return 13;
    case acHourField: return 5;
    case acDateField: return 11;
    default: return 12;
  }
}

int FieldIndex(const std::string& name) {
  // Exact, case-sensitive match against the stock field names. A result of -1 tells ShowView that
  // the name is a calculated field.
  for (int i = 0; i <= kAuditFieldCount; ++i) {
    if (name == AuditFieldNames()[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}

}  // namespace

// The plain constructor always makes a single-day audit window.
AuditReportWindow::AuditReportWindow(QWidget* parent)
    : AuditReportWindow(ChildKind::ckAuditReport, "frmAuditRV", false, parent) {}

AuditReportWindow::AuditReportWindow(ChildKind kind, const std::string& className, bool multiDay,
                                     QWidget* parent)
    : ChildWindow(kind, className, parent),
      multiDay_(multiDay),
      cartFilter_(multiDay ? CartFilterKind::cfMultiDayAudit : CartFilterKind::cfAuditReport,
                  WindowName()) {
  // Menus.
  QMenuBar* topMenus = MenuBar();
  QMenu* file = topMenus->addMenu("&File");
  // Both captions run ActionOpen, which picks a station and date and loads one file.
  if (!multiDay_) {
    AddCommand(file, "Open Audit File", [this] { ActionOpen(); });
  } else {
    AddCommand(file, "Generate Another Report", [this] { ActionOpen(); });
  }
  file->addSeparator();
  // Each pair is a caption here and an action name in the main window. Clicking looks the action
  // up again, so a missing main window or action does nothing.
  const std::pair<const char*, const char*> forwarded[] = {
      {"New Audit Report in New Window", "ActionNewAudit"},
      {"New Multi-Day Audit Report in New Window", "ActionNewMultiDay"},
      {"Open Log in New Window", "ActionOpenLog"},
      {"New Log in New Window", "ActionNewLog"},
      {"Validate Log in New Window", "ActionValidateNew"},
      {"Reconcile Log in New Window", "ActionReconcileNew"}};
  for (const auto& [caption, action] : forwarded) {
    const std::string name = action;
    AddCommand(file, caption, [name] {
      if (frmMDIMain && frmMDIMain->Action(name)) frmMDIMain->Action(name)->trigger();
    });
  }
  // Each time the File menu opens, every forwarded command is shown only while the main window's
  // own action is visible.
  connect(file, &QMenu::aboutToShow, this, [this, forwarded] {
    for (const auto& [caption, action] : forwarded) {
      QAction* main = frmMDIMain ? frmMDIMain->Action(action) : nullptr;
      Command(caption)->setVisible(main && main->isVisible());
    }
  });
  file->addSeparator();
  AddCommand(file, "Print Report", [this] { PrintReport(false); });
  AddCommand(file, "Print Selected Records Only", [this] { PrintReport(true); });
  AddCommand(file, "Save Report to File", [this] { ActionSave(); });
  file->addSeparator();
  // Inside an MDI area the subwindow is closed so that the frame goes too; otherwise the widget
  // itself closes.
  AddCommand(file, "Close", [this] {
    if (SubWindow()) {
      SubWindow()->close();
    } else {
      close();
    }
  });

  QMenu* edit = topMenus->addMenu("&Edit");
  // AddCommand scopes shortcuts to this window and its children, so several report windows can all
  // use Copy, F2 and F5.
  AddCommand(edit, "Copy Selected Records to Clipboard", [this] { CopySelectedRows(); },
             QKeySequence::Copy);
  AddCommand(edit, "Jump to a Time", [this] { AskJumpToTime(); }, QKeySequence(Qt::Key_F2));
  if (!multiDay_) {
    // Refresh and transaction filters exist only in single-day windows, and the code that reaches
    // them checks multiDay_ or looks them up by caption.
    AddCommand(edit, "Refresh Data", [this] { RefreshAudit(); }, QKeySequence(Qt::Key_F5));
    edit->addSeparator();
    AddCommand(edit, "Select Transaction Filters", [this] { SelectTransactionFilters(); });
  }
  edit->addSeparator();
  AddCommand(edit, "Preferences", [] {
    if (frmMDIMain) frmMDIMain->DoPrefs();
  });

  QMenu* templates = topMenus->addMenu("&Templates");
  AddCommand(templates, "Report Template Maintenance", [this] { TemplateMaintenance(); },
             QKeySequence("Ctrl+M"));
  if (!multiDay_) {
    // This caption is the command's key in commands_, and the context menu maps its own "Save
    // Current Settings as a Template" label onto it.
    AddCommand(templates, "Save Curent Settings as a Template", [this] { SaveSettingsAsTemplate(); },
               QKeySequence("Ctrl+T"));
  }

  QMenu* view = topMenus->addMenu("&View");
  AddCommand(view, "Create New Layout", [this] { CreateLayout(); });
  editLayout_ = AddCommand(view, "Edit Current Layout", [this] { EditLayout(); });
  duplicateLayout_ = AddCommand(view, "Duplicate, Then Edit Current Layout", [this] { DuplicateLayout(); });
  deleteLayout_ = AddCommand(view, "Delete Current Layout", [this] { DeleteLayout(); });
  AddCommand(view, "Edit Calculated Fields", [this] { EditCalculatedFields(); });
  view->addSeparator();
  AddCommand(view, multiDay_ ? "Collapse All Days" : "Collapse All Hours", [this] { CollapseAll(); });
  AddCommand(view, multiDay_ ? "Expand All Days" : "Expand All Hours", [this] { ExpandAll(); });
  view->addSeparator();
  // The checkable toggles have no run function; their state goes to the setters through
  // triggered(bool).
  hideRecId_ = AddCommand(view, "Hide ZOviviv RecID", nullptr);
  hideRecId_->setCheckable(true);
  connect(hideRecId_, &QAction::triggered, this, [this](bool on) { SetHideRecId(on); });
  showUnknown_ = AddCommand(view, "Show Unknown Txn && Status Types", nullptr);
  showUnknown_->setCheckable(true);
  connect(showUnknown_, &QAction::triggered, this, [this](bool on) { SetShowUnknown(on); });
  switcherPanel_ = AddCommand(view, "Switcher Status Panel", nullptr);
  switcherPanel_->setCheckable(true);
  connect(switcherPanel_, &QAction::triggered, this, [this] { ToggleSwitcherPanel(); });
  view->addSeparator();
  AddCommand(view, "Show Toolbar", [] {
    if (frmMDIMain) frmMDIMain->Action("ActionShowToolbar")->trigger();
  });
  AddCommand(view, "Tabbed Windows", [] {
    if (frmMDIMain) frmMDIMain->Action("ActionTabbed")->trigger();
  });
  // Erases the saved column widths of every view name of this window kind, built-in and user,
  // before the main window resets its own display settings.
  AddCommand(view, "Reset Display Defaults", [this] {
    // The column widths of every data view go with the main window's sections.
    const char* prefix = multiDay_ ? keys::kAuditColumnsMD : keys::kAuditColumns;
    for (const std::string& name : ViewNames()) Ini.EraseSection(ColumnWidthSection(prefix, name));
    if (frmMDIMain) frmMDIMain->ResetDisplayDefaults();
  });
  // Toolbar, tabbed and switcher states belong to the main window or the program, so the checks
  // are read again each time the menu opens.
  connect(view, &QMenu::aboutToShow, this, [this] {
    switcherPanel_->setChecked(StsPanelVisible);
    if (frmMDIMain) {
      Command("Show Toolbar")->setCheckable(true);
      Command("Show Toolbar")->setChecked(frmMDIMain->Action("ActionShowToolbar")->isChecked());
      Command("Tabbed Windows")->setCheckable(true);
      Command("Tabbed Windows")->setChecked(frmMDIMain->Action("ActionTabbed")->isChecked());
    }
  });

  QMenu* help = topMenus->addMenu("&Help");
  AddCommand(help, "Contents", [] {
    if (frmMDIMain) frmMDIMain->ShowHelp(0);
  });
  AddCommand(help, "View Application Event Log", [] {
    if (frmMDIMain) frmMDIMain->ViewEventLog();
  });
  extendedLogging_ = AddCommand(help, "Extended Event Logging", nullptr);
  extendedLogging_->setCheckable(true);
  connect(extendedLogging_, &QAction::triggered, this, [](bool on) { ExtendedLogging = on; });
  if (!multiDay_) {
    // Shown only while extended event logging is on.
    AddCommand(help, "Dump Raw Audit Data to Disk", [this] { DumpAuditData(); })
        ->setVisible(ExtendedLogging);
  }
  // ExtendedLogging is program-wide and may change in another window, so the check and the dump
  // command's visibility are synced on each opening.
  connect(help, &QMenu::aboutToShow, this, [this] {
    extendedLogging_->setChecked(ExtendedLogging);
    if (QAction* dump = Command("Dump Raw Audit Data to Disk")) dump->setVisible(ExtendedLogging);
  });

  // The row of choices above the table.
  auto* choices = new QHBoxLayout;
  choices->setContentsMargins(6, 4, 6, 4);
  // Single-day windows choose a template from a combo, while multi-day windows only show the
  // template's name in a label.
  if (!multiDay_) {
    templateComboLabel_ = new QLabel(kTemplateListLabel);
    templateCombo_ = new QComboBox;
    templateCombo_->setObjectName("cbTemplates");
    templateCombo_->setToolTip(kTemplateListHint);
    templateCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    templateCombo_->setMinimumContentsLength(18);
    // Connected to activated, which fires only on a user choice, so setCurrentIndex during reloads
    // does not re-apply a template.
    connect(templateCombo_, &QComboBox::activated, this,
            [this](int i) { ChooseTemplate(FromQ(templateCombo_->itemText(i))); });
    choices->addWidget(templateComboLabel_);
    choices->addWidget(templateCombo_);
  } else {
    templateLabel_ = new QLabel;
    templateLabel_->setObjectName("lblTemplate");
    choices->addWidget(templateLabel_);
  }
  choices->addSpacing(12);
  choices->addWidget(new QLabel("Cart Filter"));
  cartCombo_ = new QComboBox;
  cartCombo_->setObjectName("cbCartFilter");
  cartCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  cartCombo_->setMinimumContentsLength(16);
  connect(cartCombo_, &QComboBox::activated, this,
          [this](int i) { ChooseCartFilter(FromQ(cartCombo_->itemText(i))); });
  choices->addWidget(cartCombo_);
  choices->addSpacing(12);
  choices->addWidget(new QLabel("Data View"));
  viewCombo_ = new QComboBox;
  viewCombo_->setObjectName("cbDataView");
  viewCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  viewCombo_->setMinimumContentsLength(16);
  connect(viewCombo_, &QComboBox::activated, this,
          [this](int i) { ChooseView(FromQ(viewCombo_->itemData(i).toString())); });
  choices->addWidget(viewCombo_);
  choices->addStretch(1);
  auto* corner = new QLabel(AppName);
  corner->setObjectName("lblCorner");
  corner->setEnabled(false);
  choices->addWidget(corner);

  // The table.
  model_ = new AuditRowsModel(this);
  proxy_ = new AuditSortProxy(this);
  proxy_->setSourceModel(model_);
  table_ = new QTreeView;
  table_->setObjectName("rvAudit");
  table_->setModel(proxy_);
  table_->setUniformRowHeights(true);
  table_->setAlternatingRowColors(true);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setAllColumnsShowFocus(true);
  table_->setItemsExpandable(true);
  // Starts unsorted: column -1 shows no indicator and keeps the model's own order.
  table_->header()->setSortIndicator(-1, Qt::AscendingOrder);
  table_->setSortingEnabled(true);
  table_->header()->setSectionsMovable(false);
  table_->header()->setStretchLastSection(false);
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(table_, &QTreeView::clicked, this, &AuditReportWindow::RowClicked);
  // A user's sort click is remembered for the view; while ShowView sets the sort itself, filling_
  // suppresses this.
  connect(table_->header(), &QHeaderView::sortIndicatorChanged, this, [this] {
    if (!filling_) StoreViewLayout();
  });
  // The context menu mirrors existing commands by caption. Empty captions are separators, and
  // commands this window lacks (such as Refresh Data in multi-day) are skipped. The enabled state
  // is copied when the menu opens, and each entry triggers the real command.
  connect(table_, &QTreeView::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    for (const char* caption :
         {"Copy Selected Records to Clipboard", "", "Print Report", "Print Selected Records Only",
          "", "Jump to a Time", "Refresh Data", "", "Save Current Settings as a Template"}) {
      if (std::string(caption).empty()) {
        menu.addSeparator();
        continue;
      }
      const std::string name = std::string(caption) == "Save Current Settings as a Template"
                                   ? "Save Curent Settings as a Template"
                                   : caption;
      QAction* command = Command(name);
      if (!command) continue;
      QAction* a = menu.addAction(std::string(caption) == "Print Report" ? "Print Audit Report (All)"
                                                                         : caption);
      a->setEnabled(command->isEnabled());
      connect(a, &QAction::triggered, command, &QAction::trigger);
    }
    menu.exec(table_->viewport()->mapToGlobal(at));
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(choices);
  layout->addWidget(table_, 1);

  // Shared lists.
  std::string msg;
  // A damaged views file is reported once, by the first window.
  if (!LoadAuditUserViews(DataFolder(), msg) && !AuditUserViews().ProblemShown) {
    AuditUserViews().ProblemShown = true;
    MessageBox(msg, mtWarning, mbOKOnly);
  }
  // The mask combo goes first because ShowView reads the cart filter's selection. ShowView(false)
  // then sets the view and columns with no rows loaded yet.
  LoadMaskCombo();
  if (!multiDay_) LoadTemplateCombo();
  ShowView(false);
  UpdateCommands();
  resize(1000, 600);
}

AuditReportWindow::~AuditReportWindow() {
  // Windows the program's end takes down get no close event.
  std::string msg;
  // Finish runs once because of finished_, so a window that already closed normally does nothing
  // more here.
  Finish(msg);
  // The table lets go of the rows before they go.
  table_->setModel(nullptr);
  model_->Clear();
}

// Runs once per window: it logs, writes the two toggles, stores the shown view's layout and saves
// the shared user views. The result is the save's result, with msg holding its reason; later calls
// return true with an empty msg.
bool AuditReportWindow::Finish(std::string& msg) {
  msg.clear();
  if (finished_) return true;
  finished_ = true;
  WriteLogEntry(WindowName(), WindowName() + ": Closing.", 0);
  WriteBool(Ini, keys::HideZOvivivRecID, settings_.HideRecId);
  WriteBool(Ini, keys::ShowUnknownTxns, settings_.ShowUnknown);
  StoreViewLayout();
  return SaveAuditUserViews(msg);
}

// Shortcuts go on the window with WidgetWithChildrenShortcut so that they work only in the focused
// report. The caption is the key in commands_, and a repeated caption replaces the earlier entry
// in the map.
QAction* AuditReportWindow::AddCommand(QMenu* menu, const std::string& caption,
                                       const std::function<void()>& run, const QKeySequence& keys) {
  auto* a = new QAction(Q(caption), this);
  if (!keys.isEmpty()) {
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
  }
  if (run) connect(a, &QAction::triggered, this, run);
  menu->addAction(a);
  commands_[caption] = a;
  return a;
}

// Returns null for an unknown caption, and every caller checks for it.
QAction* AuditReportWindow::Command(const std::string& caption) const {
  auto it = commands_.find(caption);
  return it == commands_.end() ? nullptr : it->second;
}

void AuditReportWindow::showEvent(QShowEvent* event) {
  ChildWindow::showEvent(event);
  // Only the first showing reads the toggles, so later shows keep what the user set in this
  // window.
  if (togglesRead_) return;
  togglesRead_ = true;
  // The filter sets start full (they already are); the two toggles come
  // from the settings file.
  settings_.HideRecId = ReadBool(Ini, keys::HideZOvivivRecID);
  settings_.ShowUnknown = ReadBool(Ini, keys::ShowUnknownTxns);
  hideRecId_->setChecked(settings_.HideRecId);
  showUnknown_->setChecked(settings_.ShowUnknown);
}

// ---------------------------------------------------------------------------
// Combos

void AuditReportWindow::LoadMaskCombo() {
  // The chosen entry is kept by name across reloads and falls back to the first entry, or to none
  // when the list is empty. An empty filter text is recorded as kAllCartsChoice.
  cartFilter_.LoadMaskCombo();
  // The window's choice survives a reload when the entry still exists.
  const auto& entries = cartFilter_.Entries();
  int index = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == settings_.CartFilterName) index = static_cast<int>(i);
  }
  if (index < 0) index = entries.empty() ? -1 : 0;
  cartFilter_.SelectEntry(index);
  settings_.CartFilterName = cartFilter_.Text().empty() ? kAllCartsChoice : cartFilter_.Text();
  cartCombo_->clear();
  for (const std::string& e : entries) cartCombo_->addItem(Q(e));
  cartCombo_->setCurrentIndex(index);
}

void AuditReportWindow::LoadTemplateCombo() {
  if (!templateCombo_) return;
  // The choice to keep is worked out before the combo is cleared, because TemplateChoice() reads
  // the combo.
  const std::string keep = KeepTemplateChoice(TemplateList, TemplateChoice());
  templateCombo_->clear();
  for (const std::string& c : TemplateChoices(TemplateList)) templateCombo_->addItem(Q(c));
  SetTemplateChoice(keep);
}

void AuditReportWindow::SetTemplateChoice(const std::string& choice) {
  if (templateCombo_) {
    // Matched without case; a name not in the list selects the first item.
    const int i = templateCombo_->findText(Q(choice), Qt::MatchFixedString);
    templateCombo_->setCurrentIndex(i < 0 ? 0 : i);
  }
  if (templateLabel_) templateLabel_->setText(Q("Current Template: " + choice));
}

std::string AuditReportWindow::TemplateChoice() const {
  // A window with no combo (multi-day), or with nothing selected, reports kAllDataEntry.
  if (templateCombo_ && templateCombo_->currentIndex() >= 0) return FromQ(templateCombo_->currentText());
  return kAllDataEntry;
}

// Built-in names come first, then the user views in stored order; this is also the view combo's
// order.
std::vector<std::string> AuditReportWindow::ViewNames() const {
  std::vector<std::string> names = AuditViewNames(multiDay_);
  for (const UserView& v : UserViews().Views) names.push_back(v.Name);
  return names;
}

// User views are shared across windows, with one set for single-day and one for multi-day.
UserViewSet& AuditReportWindow::UserViews() const { return AuditUserViews().Data.Of(multiDay_); }

const AuditViewDef* AuditReportWindow::BuiltInView() const {
  return FindAuditView(settings_.ViewName, multiDay_);
}

const UserView* AuditReportWindow::ActiveUserView() const {
  // A built-in name takes precedence, so a user view of the same name is never active.
  return BuiltInView() ? nullptr : UserViews().FindView(settings_.ViewName);
}

std::string AuditReportWindow::ActiveViewTitle() const {
  if (const AuditViewDef* v = BuiltInView()) return v->Title;
  return settings_.ViewName;
}

std::string AuditReportWindow::ColumnSection() const {
  // Keyed by shownView_, not by the requested view, so during a switch it still names the view
  // whose widths are on screen.
  return ColumnWidthSection(multiDay_ ? keys::kAuditColumnsMD : keys::kAuditColumns, shownView_);
}

// ---------------------------------------------------------------------------
// Showing the rows

AuditFillOptions AuditReportWindow::CurrentFillOptions() const {
  return FillOptions(settings_, WindowName(), station_.Name, reportDate_);
}

// Rebuilds rows_ from the raw records with the current settings and zone rule, then shows them
// while keeping the focused row.
void AuditReportWindow::FillRows() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FillAuditView(recs_, rule_, CurrentFillOptions(), rows_);
  ShowView(true);
  QApplication::restoreOverrideCursor();
}

// Records the shown view's sort and, for a user view, its column widths. A built-in view's sort is
// kept only in this window's builtInSorts_, and its widths go to the settings file in SaveLayout
// instead. The shared Changed flag is raised only on a real difference.
void AuditReportWindow::StoreViewLayout() {
  if (shownView_.empty()) return;
  QHeaderView* header = table_->header();
  const int sortColumn = proxy_->sortColumn();
  std::string sortField;
  if (sortColumn >= 0 && sortColumn < model_->columnCount()) {
    const AuditModelColumn& c = model_->Columns()[static_cast<std::size_t>(sortColumn)];
    // A calculated column is known by its name, and a stock column by its field name.
    sortField = c.Field >= 0 ? AuditFieldNames()[static_cast<std::size_t>(c.Field)] : c.CalcName;
  }
  // With no sort column the order counts as ascending.
  const bool descending = sortColumn >= 0 && proxy_->sortOrder() == Qt::DescendingOrder;
  if (FindAuditView(shownView_, multiDay_)) {
    builtInSorts_[shownView_] = {sortField, descending};
    return;
  }
  UserView* v = UserViews().FindView(shownView_);
  if (!v) return;
  bool changed = false;
  for (int i = 0; i < header->count() && static_cast<std::size_t>(i) < v->Columns.size(); ++i) {
    UserViewColumn& c = v->Columns[static_cast<std::size_t>(i)];
    if (c.Width != header->sectionSize(i)) {
      // Stored widths are clamped to 0..kUserViewMaxWidth.
      c.Width = std::clamp(header->sectionSize(i), 0, kUserViewMaxWidth);
      changed = true;
    }
  }
  if (v->SortField != sortField || v->SortDescending != descending) {
    v->SortField = sortField;
    v->SortDescending = descending;
    changed = true;
  }
  if (changed) AuditUserViews().Changed = true;
}

void AuditReportWindow::ShowView(bool keepFocus) {
  // Raised until the combo is rebuilt, so that the sort and index changes made here are not stored
  // as user actions.
  filling_ = true;
  // What stays in view: the focused row, else its time.
  const int focusRow = keepFocus ? FocusedRow() : -1;
  const DateTime focusTime =
      focusRow >= 0 ? rows_[static_cast<std::size_t>(focusRow)].RealTime : DateTime(0);

  // The view to show; an unknown name shows the default view.
  if (!BuiltInView() && !ActiveUserView()) settings_.ViewName = kDefaultViewName;
  const AuditViewDef* builtIn = BuiltInView();
  const UserView* user = ActiveUserView();
  const bool viewChanged = shownView_ != settings_.ViewName;
  // The old view's widths and sort are stored while the header still shows its columns.
  if (viewChanged) StoreViewLayout();

  AuditGrouping grouping = builtIn ? builtIn->Grouping : user->Grouping;
  const int filterIndex = builtIn ? builtIn->FilterIndex : user->FilterIndex;
  std::string picture;
  if (builtIn) {
    picture = builtIn->TimePicture;
  } else if (multiDay_) {
    picture = grouping == AuditGrouping::ByDay ? kDayGroupTimePicture : kMultiDayTimePicture;
  } else {
    picture = kAuditTimePicture;
  }
  std::vector<AuditModelColumn> columns;
  std::vector<int> widths;
  const int charWidth = table_->fontMetrics().horizontalAdvance('0');
  // A picture longer than 8 characters gets 17-character time columns instead of 9.
  const bool longTimes = picture.size() > 8;
  if (builtIn) {
    for (int f = 0; f < kAuditTextColumnCount; ++f) {
      AuditModelColumn c;
      c.Field = f;
      columns.push_back(c);
      // Width is characters times the digit width plus 12 padding; for example, 24 characters at 7
      // pixels gives 180.
      widths.push_back(FieldChars(f, longTimes) * charWidth + 12);
    }
  } else {
    const UserViewSet& set = UserViews();
    for (const UserViewColumn& uc : user->Columns) {
      AuditModelColumn c;
      c.Field = FieldIndex(uc.Field);
      // The date column has no meaning in a single-day report and is left out there.
      if (c.Field == acDateField && !multiDay_) continue;
      if (c.Field < 0) {
        const CalculatedField* f = set.FindField(uc.Field);
        // A calculated field no longer in the set drops its column rather than showing it empty.
        if (!f) continue;
        c.CalcName = f->Name;
        auto expr = std::make_shared<FieldExpression>();
        ExprError error;
        // A failed compile still adds the column; its cells are just empty.
        expr->Compile(f->Expression, AuditExprFields(multiDay_), error);  // invalid: empty cells
        c.Calc = std::move(expr);
      }
      columns.push_back(c);
      widths.push_back(uc.Width > 0 ? uc.Width : FieldChars(c.Field, longTimes) * charWidth + 12);
    }
  }

  // Indices into rows_ that pass the view's filter, its grouping and the cart mask.
  const std::vector<int> shown =
      AuditViewRows(rows_, filterIndex, grouping, AuditCartMaskOf(cartFilter_));
  model_->SetView(&rows_, shown, grouping, std::move(columns), picture, multiDay_);
  table_->setRootIsDecorated(grouping != AuditGrouping::None);

  // Widths and sort are applied only on a switch of view, so a refill keeps the user's current
  // widths and sort.
  if (viewChanged) {
    shownView_ = settings_.ViewName;
    QHeaderView* header = table_->header();
    // The first column of a grouped view also holds the tree's indentation.
    if (!widths.empty() && grouping != AuditGrouping::None && !(user && user->Columns.front().Width > 0)) {
      widths.front() += table_->indentation();
    }
    for (int i = 0; i < header->count() && static_cast<std::size_t>(i) < widths.size(); ++i) {
      header->resizeSection(i, widths[static_cast<std::size_t>(i)]);
    }
    // A built-in view's widths are then overridden by any widths saved in the settings file.
    if (builtIn) LoadColumnWidths(Ini, ColumnSection(), header);
    // The view's own sort (a built-in view remembers the last one used).
    std::string sortField;
    bool descending = false;
    if (builtIn) {
      auto it = builtInSorts_.find(shownView_);
      if (it != builtInSorts_.end()) std::tie(sortField, descending) = it->second;
    } else {
      sortField = user->SortField;
      descending = user->SortDescending;
    }
    int sortColumn = -1;
    for (int i = 0; i < model_->columnCount(); ++i) {
      const AuditModelColumn& c = model_->Columns()[static_cast<std::size_t>(i)];
      const std::string name = c.Field >= 0 ? AuditFieldNames()[static_cast<std::size_t>(c.Field)] : c.CalcName;
      // If several columns share the name, the last one wins; no match, or no sort field, leaves
      // the view unsorted (-1).
      if (!sortField.empty() && name == sortField) sortColumn = i;
    }
    table_->header()->setSortIndicator(sortColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    proxy_->sort(sortColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
  // Group headings span the row.
  for (int r = 0; r < proxy_->rowCount(); ++r) {
    if (proxy_->index(r, 0).data(AuditRowsModel::RowIndexRole).toInt() < 0) {
      table_->setFirstColumnSpanned(r, QModelIndex(), true);
    }
  }
  // Every group is expanded after each show, so collapsing does not survive a refill or a view
  // change.
  table_->expandAll();

  // The view combo.
  viewCombo_->clear();
  for (const std::string& name : ViewNames()) {
    const AuditViewDef* def = FindAuditView(name, multiDay_);
    viewCombo_->addItem(Q(def ? def->Title : name), Q(name));
  }
  viewCombo_->setCurrentIndex(viewCombo_->findData(Q(settings_.ViewName)));
  filling_ = false;

  // Focus is restored only when it was requested and a row had focus. If that row is still shown,
  // the window jumps to its time and then walks to the exact row; otherwise it goes to the nearest
  // row at or after that time.
  if (focusRow >= 0) {
    bool found = false;
    const std::vector<int> order = ViewOrderRows();
    for (int index : order) found = found || index == focusRow;
    if (found) {
      // The same row: first its time, then on to the very row among rows
      // of the same time.
      JumpToTime(focusTime);
      const QModelIndex current = table_->currentIndex();
      if (current.data(AuditRowsModel::RowIndexRole).toInt() != focusRow) {
        std::function<bool(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
          for (int r = 0; r < proxy_->rowCount(parent); ++r) {
            const QModelIndex i = proxy_->index(r, 0, parent);
            if (i.data(AuditRowsModel::RowIndexRole).toInt() == focusRow) {
              table_->setCurrentIndex(i);
              table_->scrollTo(i);
              return true;
            }
            if (walk(i)) return true;
          }
          return false;
        };
        walk(QModelIndex());
      }
    } else {
      JumpToTime(focusTime);
    }
  }
  UpdateCommands();
  UpdateStatus();
}

// Gives rows_ indices in on-screen order, skipping headings, and descends only one level below the
// top rows. With selectedOnly, only rows selected in the view are kept.
std::vector<int> AuditReportWindow::ViewOrderRows(bool selectedOnly) const {
  std::vector<int> out;
  out.reserve(model_->Shown().size());
  QItemSelectionModel* selection = table_->selectionModel();
  const auto take = [&](const QModelIndex& i) {
    const int row = i.data(AuditRowsModel::RowIndexRole).toInt();
    if (row < 0) return;
    if (selectedOnly && !(selection && selection->isRowSelected(i.row(), i.parent()))) return;
    out.push_back(row);
  };
  for (int r = 0; r < proxy_->rowCount(); ++r) {
    const QModelIndex top = proxy_->index(r, 0);
    const int children = proxy_->rowCount(top);
    if (children == 0) {
      take(top);
      continue;
    }
    for (int c = 0; c < children; ++c) take(proxy_->index(c, 0, top));
  }
  return out;
}

int AuditReportWindow::DisplayedCount() const { return static_cast<int>(model_->Shown().size()); }

int AuditReportWindow::FocusedRow() const {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return -1;
  const int row = current.data(AuditRowsModel::RowIndexRole).toInt();
  // A heading (negative) or a stale index beyond rows_ both give -1.
  return row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? row : -1;
}

std::string AuditReportWindow::FocusedRowText(int column) const {
  return model_->CellText(FocusedRow(), column);
}

bool AuditReportWindow::JumpToTime(DateTime target) {
  // The row that comes first in time at or after the target, wherever the
  // sort puts it (walking from the top of a view sorted newest first would
  // always stop at its first row); of rows of the same time, the first in
  // view order.
  QModelIndex hit;
  DateTime best = 0;
  // Every row is visited, headings are descended, and the strict comparison keeps the first of
  // equal times. When no row is at or after the target, false is returned and the selection is
  // left alone.
  std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int r = 0; r < proxy_->rowCount(parent); ++r) {
      const QModelIndex i = proxy_->index(r, 0, parent);
      const int row = i.data(AuditRowsModel::RowIndexRole).toInt();
      if (row < 0) {
        walk(i);
        continue;
      }
      const DateTime t = rows_[static_cast<std::size_t>(row)].RealTime;
      if (t >= target && (!hit.isValid() || t < best)) {
        hit = i;
        best = t;
      }
    }
  };
  walk(QModelIndex());
  if (!hit.isValid()) return false;
  table_->setCurrentIndex(hit);
  table_->selectionModel()->select(hit, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  table_->scrollTo(hit, QAbstractItemView::PositionAtCenter);
  return true;
}

DateTime AuditReportWindow::JumpStart() const {
  const int row = FocusedRow();
  if (row >= 0) return rows_[static_cast<std::size_t>(row)].RealTime;
  // With no focused row, the dialog starts at the report date.
  return reportDate_;
}

void AuditReportWindow::AskJumpToTime() {
  // Does nothing until a file is loaded, matching the disabled command.
  if (!loaded_) return;
  AuditJumpDialog dlg(JumpStart(), multiDay_, this);
  if (dlg.exec() != QDialog::Accepted) return;
  JumpToTime(dlg.Target());
}

// ---------------------------------------------------------------------------
// Status and commands

int AuditReportWindow::StatusState() const {
  // Only the State part is used, so the displayed count passed in does not matter here.
  return AuditStatusTextsFor(loaded_, recs_.size(), 0, settings_.SettingsChanged).State;
}

void AuditReportWindow::UpdateStatus(const std::string& message) {
  if (!message.empty()) statusMessage_ = message;
  // The message is kept even when this window is inactive and is shown when it next becomes the
  // active child.
  if (frmMDIMain && frmMDIMain->ActiveChild() == this) RefreshStatus();
}

void AuditReportWindow::RefreshStatus() {
  UpdateCommands();
  if (frmMDIMain) {
    const AuditStatusTexts t = AuditStatusTextsFor(loaded_, RecordCount(),
                                                   static_cast<std::size_t>(DisplayedCount()),
                                                   settings_.SettingsChanged);
    frmMDIMain->SetMainStatus(Kind(), StatusState(), t.Records, t.Displayed, statusMessage_);
  }
  // Activating a report window shows or hides the switcher panel as the
  // program-wide flag says.
  if (isVisible()) ApplySwitcherPanel(this);
}

void AuditReportWindow::UpdateCommands() {
  // Print, save and copy need rows on screen, while jump and refresh only need a loaded file.
  const bool rows = loaded_ && DisplayedCount() > 0;
  for (const char* c : {"Print Report", "Print Selected Records Only", "Save Report to File",
                        "Copy Selected Records to Clipboard"}) {
    if (QAction* a = Command(c)) a->setEnabled(rows);
  }
  for (const char* c : {"Jump to a Time", "Refresh Data"}) {
    if (QAction* a = Command(c)) a->setEnabled(loaded_);
  }
  if (QAction* dump = Command("Dump Raw Audit Data to Disk")) dump->setEnabled(loaded_ && !recs_.empty());
  // Duplicate stays enabled for built-in views as well, while edit and delete apply only to user
  // views. All three captions name the active view.
  const bool user = ActiveUserView() != nullptr;
  const std::string title = " (" + ActiveViewTitle() + ")";
  editLayout_->setText(Q("Edit Current Layout" + title));
  duplicateLayout_->setText(Q("Duplicate, Then Edit Current Layout" + title));
  deleteLayout_->setText(Q("Delete Current Layout" + title));
  editLayout_->setEnabled(user);
  deleteLayout_->setEnabled(user);
  switcherPanel_->setChecked(StsPanelVisible);
}

// ---------------------------------------------------------------------------
// Opening and refreshing

void AuditReportWindow::ActionOpen() {
  // With no stations configured there is nothing to pick from, so the user is told and nothing
  // opens.
  if (!Stations || Stations->Count() == 0) {
    MessageBox(kAuditNoStationsMessage, mtInformation, mbOKOnly);
    return;
  }
  StationDatePicker picker(this);
  picker.SetDefaultInputs();
  picker.Setup(kPickAuditReport);
  picker.SetCheckFileKinds(true);
  // A reload preselects the current station and date in the picker.
  if (!station_.GUID.empty()) picker.SetPreselectGUID(station_.GUID);
  if (loaded_) picker.SetDate(reportDate_);
  if (picker.exec() != QDialog::Accepted) return;
  OpenAudit(picker.StationIndex(), picker.SelectedDate());
}

bool AuditReportWindow::OpenAudit(int stationIndex, DateTime date) {
  AuditStation st;
  if (!AuditStationAt(stationIndex, st)) return false;
  // The file name comes from the station record and the date.
  return OpenAuditFile(st, date, AdtFileName(Stations->At(stationIndex), date));
}

void AuditReportWindow::AfterLoad(const std::string& message) {
  ResetSwitcherPanel();
  UpdateStatus(message);
  if (frmMDIMain) frmMDIMain->UpdateMainToolbar();
}

bool AuditReportWindow::OpenAuditFile(const AuditStation& st, DateTime date, const std::string& path) {
  const std::string name = WindowName();
  // The zone rules of the report year; without them the rules held before.
  TIME_ZONE_INFORMATION zone = zone_;
  if (!GetTimeZoneInfo(st.ZoneKey, zone, DecodeDateTime(date).Year)) {
    MessageBox(kNoZoneInfo, mtWarning, mbOKOnly);
    zone = zone_;
  }
  // A missing file is reported and leaves the window's current report as it was.
  if (!FileExists(path)) {
    MessageBox("Audit file for " + FormatDateTime("mm/dd/yyyy", date) + " does not exist.",
               mtInformation, mbOKOnly);
    return false;
  }
  std::string reason;
  // A file of the wrong kind is logged and reported without being loaded.
  if (!FileKindFitsFile(path, FileKind::fkAudit, reason)) {
    WriteLogEntry(name, name + ": Error: " + path + " " + reason, 0);
    MessageBox("Unable to load data from " + path + "\r\n" + path + " " + reason, mtWarning, mbOKOnly);
    return false;
  }

  QApplication::setOverrideCursor(Qt::WaitCursor);
  AuditFile audit;
  if (frmMDIMain) {
    audit.OnLoadBegin = frmMDIMain->ProgressBeginEventFor(ProgressKind::pkAuditLoad);
    audit.OnLoadProgress = frmMDIMain->ProgressStepEvent();
    audit.OnLoadEnd = frmMDIMain->ProgressEndEventFor(ProgressKind::pkAuditLoad);
  }
  AuditRecords fresh;
  std::string msg;
  // A load can fail yet still be used: when a damaged record is named, the records before it are
  // kept.
  const bool ok = audit.LoadAudit(fresh, path, msg);
  // A file cut short (the automation system may be writing its last record)
  // gives the records before the damage.
  const bool partial = !ok && audit.LastDamagedRecord() > 0;
  // A full failure is logged and reported, and leaves the window's current records and state
  // unchanged.
  if (!ok && !partial) {
    WriteLogEntry(name, name + ": Error: " + msg, 0);
    QApplication::restoreOverrideCursor();
    MessageBox("Unable to load data from " + path + "\r\n" + msg, mtWarning, mbOKOnly);
    if (frmMDIMain) frmMDIMain->UpdateMainToolbar();
    return false;
  }
  WriteLogEntry(name, name + ": fLoadAdtData Msg: " + msg, partial ? 0 : 3);
  // Records are swapped in only after a usable load, so a failed load never clears the previous
  // report.
  recs_.swap(fresh);
  path_ = path;
  // The report date keeps only its day part; the rule and the captions are built from it.
  reportDate_ = static_cast<DateTime>(DateOf(date));
  station_ = st;
  zone_ = zone;
  rule_ = BuildDayZoneRule(zone_, reportDate_);
  // The station's DST flag overrides the rule's daylight setting.
  rule_.ObserveDaylight = st.ObserveDST ? 1 : 0;
  loaded_ = true;
  SetCaptionText(" " + st.Name + " " + FormatDateTime("mmm d, yyyy", reportDate_));
  FillRows();
  QApplication::restoreOverrideCursor();
  AfterLoad(partial ? "File: " + path + " (record " + std::to_string(audit.LastDamagedRecord()) +
                          " is damaged or still being written: the records before it are shown)"
                    : "File: " + path);
  return true;
}

void AuditReportWindow::RefreshAudit() {
  // Only a loaded single-day window reloads its file.
  if (!loaded_ || multiDay_) return;
  const std::string name = WindowName();
  const int focus = FocusedRow();
  // A value of -1 marks "no focus"; otherwise the same time is jumped to after the reload.
  const DateTime focusTime = focus >= 0 ? rows_[static_cast<std::size_t>(focus)].RealTime : DateTime(-1);
  TIME_ZONE_INFORMATION zone;
  // Without zone rules the refresh is abandoned and only logged, keeping the shown records.
  if (!GetTimeZoneInfo(station_.ZoneKey, zone, DecodeDateTime(reportDate_).Year)) {
    WriteLogEntry(name, name + ": " + kNoZoneInfo, 0);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  AuditFile audit;
  AuditRecords fresh;
  std::string msg;
  const bool ok = audit.LoadAudit(fresh, path_, msg);
  const bool partial = !ok && audit.LastDamagedRecord() > 0;
  // A failed reload is written to the debug log only; no message is shown and the old records
  // stay.
  if (!ok && !partial) {
    QApplication::restoreOverrideCursor();
    WriteDebugLogEntry("Rfrsh_Adt", name + " " + msg);
    return;
  }
  WriteLogEntry(name, msg, 0);
  recs_.swap(fresh);
  zone_ = zone;
  rule_ = BuildDayZoneRule(zone_, reportDate_);
  rule_.ObserveDaylight = station_.ObserveDST ? 1 : 0;
  FillRows();
  QApplication::restoreOverrideCursor();
  AfterLoad("File Refreshed: " + path_);
  // The rows are rebuilt, so the focus goes back by time, to the first row at or after it.
  if (focusTime >= 0) JumpToTime(focusTime);
}

// ---------------------------------------------------------------------------
// Filters, templates, views

void AuditReportWindow::SelectTransactionFilters() {
  TransactionFilterDialog dlg(this);
  dlg.ShowFilterSets(settings_.Sets, kTxnSelectCaptionReport, false);
  if (dlg.exec() != QDialog::Accepted) return;
  ApplyFilterSets(dlg.ReadSets());
}

void AuditReportWindow::ApplyFilterSets(const TransactionFilterSets& sets) {
  settings_.Sets = sets;
  // Marks the window's settings as changed, which the status texts show.
  settings_.SettingsChanged = true;
  FillRows();
}

void AuditReportWindow::ChooseTemplate(const std::string& choice) {
  // A choice that cannot be applied leaves settings, combos and rows untouched.
  if (!ApplyTemplateChoice(settings_, choice, TemplateList, ViewNames(), cartFilter_.Entries(),
                           WindowName())) {
    return;
  }
  SetTemplateChoice(choice);
  const auto& entries = cartFilter_.Entries();
  // The cart combo follows the template's filter name when that entry exists, and otherwise keeps
  // its selection.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == settings_.CartFilterName) {
      cartFilter_.SelectEntry(static_cast<int>(i));
      cartCombo_->setCurrentIndex(static_cast<int>(i));
    }
  }
  FillRows();
}

void AuditReportWindow::ChooseCartFilter(const std::string& entry) {
  const auto& entries = cartFilter_.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // An entry not in the list is ignored, and nothing is marked changed.
    if (entries[i] != entry) continue;
    cartFilter_.SelectEntry(static_cast<int>(i));
    cartCombo_->setCurrentIndex(static_cast<int>(i));
    settings_.CartFilterName = entry;
    settings_.SettingsChanged = true;
    ShowView(true);
    return;
  }
}

void AuditReportWindow::ChooseView(const std::string& viewName) {
  settings_.ViewName = viewName;
  settings_.SettingsChanged = true;
  ShowView(true);
}

void AuditReportWindow::SetHideRecId(bool on) {
  settings_.HideRecId = on;
  // The check is set here too because this setter is also called directly, not only from the menu.
  hideRecId_->setChecked(on);
  if (loaded_) FillRows();
}

void AuditReportWindow::SetShowUnknown(bool on) {
  settings_.ShowUnknown = on;
  showUnknown_->setChecked(on);
  if (loaded_) FillRows();
}

void AuditReportWindow::TemplateMaintenance() {
  // The dialog edits the shared template list in place. Accepted changes are saved to disk, while
  // cancelled changes are undone by reloading the file.
  TemplateMaintenanceDialog dlg(TemplateList, ViewNames(), cartFilter_.Entries(), DataFolder(), this);
  const bool ok = dlg.exec() == QDialog::Accepted;
  std::string msg;
  if (ok && dlg.Changed()) {
    if (!SaveTemplateArray(DataFolder(), msg)) {
      MessageBox("Save of template data failed.\r\n" + msg, mtWarning, mbOKOnly);
    }
  } else if (!ok && dlg.Changed()) {
    if (!LoadTemplateArray(DataFolder(), msg)) {
      MessageBox("Load of template data failed.\r\n" + msg, mtWarning, mbOKOnly);
    }
  }
  // The main window refreshes the template combos of every window; without it, only this window's
  // combo is refreshed.
  if (frmMDIMain) {
    frmMDIMain->UpdateTemplates();
  } else {
    UpdateTemplates();
  }
}

void AuditReportWindow::ActionSaveTemplate() { SaveSettingsAsTemplate(); }

void AuditReportWindow::SaveSettingsAsTemplate() {
  std::string name;
  if (!AuditTextPrompt(this, "Save Settings as Template", "Enter a name for the template", name)) return;
  SaveSettingsAsTemplate(name);
}

bool AuditReportWindow::SaveSettingsAsTemplate(const std::string& name) {
  std::string msg;
  // An invalid or duplicate name is reported and nothing is added.
  if (!ValidTemplateName(TemplateList, name, msg)) {
    MessageBox(msg, mtInformation, mbOKOnly);
    return false;
  }
  const ReportTemplate rec = TemplateFromSettings(name, settings_);
  if (!InsertTemplate(TemplateList, rec, msg)) {
    WriteLogEntry(WindowName(), WindowName() + ": Unable to insert template item. Error: " + msg, 0);
    return false;
  }
  WriteLogEntry(WindowName(), WindowName() + ": Template record added to array.  Status: " + msg, 0);
  std::string saveMsg;
  // A failed save only warns: the template stays in the list in memory, and the method still
  // returns true.
  if (!SaveTemplateArray(DataFolder(), saveMsg)) {
    MessageBox(kTmpltSaveWarning + saveMsg, mtWarning, mbOKOnly);
  }
  if (frmMDIMain) {
    frmMDIMain->UpdateTemplates();
  } else {
    UpdateTemplates();
  }
  // Choosing the new template, which holds the current settings, selects it in the combo and
  // refills the rows.
  ChooseTemplate(rec.Name());
  return true;
}

void AuditReportWindow::UpdateTemplates() { LoadTemplateCombo(); }

void AuditReportWindow::CollapseAll() { table_->collapseAll(); }
void AuditReportWindow::ExpandAll() { table_->expandAll(); }

void AuditReportWindow::ToggleSwitcherPanel() {
  // The panel flag is program-wide, so this shows or hides it for every report window.
  SetSwitcherPanelVisible(!StsPanelVisible, this);
  switcherPanel_->setChecked(StsPanelVisible);
}

void AuditReportWindow::RowClicked(const QModelIndex& index) {
  const int row = index.data(AuditRowsModel::RowIndexRole).toInt();
  // Clicks on headings or stale rows are ignored.
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
  const AuditReportRow& r = rows_[static_cast<std::size_t>(row)];
  ShowSwitcherRow(r.Action(), r.Agency());
}

void AuditReportWindow::SortBy(int column, bool descending) {
  table_->header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  proxy_->sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  // A sort set in code is stored at once, since filling_ does not guard it here.
  StoreViewLayout();
}

// ---- data view maintenance

bool AuditReportWindow::AddUserView(const UserView& view, const std::string& copiedFrom) {
  std::string msg;
  UserViewSet& set = UserViews();
  // A rejected name or a view with no columns fails without a message; callers have already
  // checked the name.
  if (!ValidUserViewName(set, multiDay_, view.Name, msg) || view.Columns.empty()) return false;
  set.Views.push_back(view);
  AuditUserViews().Changed = true;
  WriteLogEntry(WindowName(),
                copiedFrom.empty()
                    ? WindowName() + ": New View " + view.Name + " created. Changes will be saved on close."
                    : WindowName() + ": New View created by copying " + copiedFrom + " to " + view.Name +
                          ". Changes will be saved on close.",
                0);
  // Switches this window to the new view.
  ChooseView(view.Name);
  return true;
}

bool AuditReportWindow::ReplaceUserView(const std::string& oldName, const UserView& view) {
  UserViewSet& set = UserViews();
  UserView* old = set.FindView(oldName);
  std::string msg;
  // oldName is passed so the view may keep its own name without counting as a duplicate.
  if (!old || !ValidUserViewName(set, multiDay_, view.Name, msg, oldName) || view.Columns.empty()) {
    return false;
  }
  *old = view;
  AuditUserViews().Changed = true;
  WriteLogEntry(WindowName(),
                WindowName() + ": View " + view.Name + " edited. Changes will be saved on close.", 0);
  // Clearing shownView_ makes ShowView treat this as a switch, and makes StoreViewLayout skip
  // storing the old header's widths over the edited ones.
  shownView_.clear();  // the layout is shown afresh
  settings_.ViewName = view.Name;
  settings_.SettingsChanged = true;
  ShowView(true);
  return true;
}

bool AuditReportWindow::RemoveUserView(const std::string& name) {
  UserViewSet& set = UserViews();
  for (auto it = set.Views.begin(); it != set.Views.end(); ++it) {
    if (!SameText(it->Name, name)) continue;
    const std::string removed = it->Name;
    set.Views.erase(it);
    AuditUserViews().Changed = true;
    WriteLogEntry(WindowName(),
                  WindowName() + ": View " + removed + " deleted. " + "Changes will be saved on close.", 0);
    // The removed view's layout must not be stored back, so the shown name is cleared before the
    // window switches to the default view.
    if (SameText(shownView_, removed)) shownView_.clear();
    ChooseView(kDefaultViewName);
    return true;
  }
  return false;
}

void AuditReportWindow::SetCalculatedFields(const std::vector<CalculatedField>& fields,
                                            const std::vector<std::string>& renamedFrom) {
  // The current widths are stored before the fields change, so renamed calculated columns keep
  // them.
  StoreViewLayout();
  ReplaceCalcFields(UserViews(), fields, renamedFrom);
  AuditUserViews().Changed = true;
  WriteLogEntry(WindowName(),
                WindowName() + ": Calculated fields created/edited. " + "Changes will be saved on close.", 0);
  // A user view may show renamed or deleted fields, so it is laid out afresh; a built-in view only
  // refills.
  if (!BuiltInView()) shownView_.clear();
  ShowView(true);
}

void AuditReportWindow::CreateLayout() {
  std::string name;
  if (!AuditTextPrompt(this, "Data View Name", "Enter a name for the new Data View", name)) return;
  std::string msg;
  if (!ValidUserViewName(UserViews(), multiDay_, name, msg)) {
    MessageBox(msg, mtInformation, mbOKOnly);
    return;
  }
  UserView v;
  v.Name = name;
  // A new view starts with the default columns, which the dialog then edits.
  v.Columns = DefaultViewColumns();
  ViewLayoutDialog dlg(UserViews(), v, multiDay_, true, this);
  if (dlg.exec() != QDialog::Accepted) return;
  AddUserView(dlg.View());
}

void AuditReportWindow::EditLayout() {
  const UserView* v = ActiveUserView();
  if (!v) return;
  // Stored first so the dialog starts from the widths and sort now on screen.
  StoreViewLayout();
  // A copy is taken because the dialog may change the shared set that v points into.
  const UserView current = *v;
  ViewLayoutDialog dlg(UserViews(), current, multiDay_, false, this);
  if (dlg.exec() != QDialog::Accepted) return;
  ReplaceUserView(current.Name, dlg.View());
}

void AuditReportWindow::DuplicateLayout() {
  StoreViewLayout();
  UserView copy;
  if (const UserView* v = ActiveUserView()) {
    copy = *v;
  } else if (const AuditViewDef* def = BuiltInView()) {
    // A built-in view is copied as the default columns with its grouping, filter and current
    // on-screen widths.
    copy.Columns = DefaultViewColumns();
    copy.Grouping = def->Grouping;
    copy.FilterIndex = def->FilterIndex;
    for (int i = 0; i < table_->header()->count() && static_cast<std::size_t>(i) < copy.Columns.size(); ++i) {
      copy.Columns[static_cast<std::size_t>(i)].Width = table_->header()->sectionSize(i);
    }
  }
  const std::string from = settings_.ViewName;
  copy.Name = "Copy of " + ActiveViewTitle();
  // The "Copy of" name is cut to the longest allowed view name.
  if (copy.Name.size() > kUserViewNameMax) copy.Name.resize(kUserViewNameMax);
  ViewLayoutDialog dlg(UserViews(), copy, multiDay_, true, this);
  if (dlg.exec() != QDialog::Accepted) return;
  AddUserView(dlg.View(), from);
}

void AuditReportWindow::DeleteLayout() {
  const UserView* v = ActiveUserView();
  if (!v) return;
  if (MessageBox("Delete current view. Are you sure?", mtConfirmation, mbYesNo) != mrYes) return;
  RemoveUserView(v->Name);
}

void AuditReportWindow::EditCalculatedFields() {
  const int row = FocusedRow();
  ExprFieldSource sample;
  if (row >= 0) {
    // The row is copied by value so the sample stays valid however rows_ changes while the dialog
    // is open.
    const AuditReportRow r = rows_[static_cast<std::size_t>(row)];
    const bool multi = multiDay_;
    sample = [r, multi](int i) { return AuditRowValue(r, i, multi); };
  }
  CalculatedFieldsDialog dlg(UserViews(), multiDay_, sample, this);
  if (dlg.exec() != QDialog::Accepted) return;
  SetCalculatedFields(dlg.Fields(), dlg.RenamedFrom());
}

// ---------------------------------------------------------------------------
// Copy and dump

std::string AuditReportWindow::SelectedRowsText() const {
  // Selected rows in on-screen order, with times in the model's current picture.
  return AuditCopyText(rows_, ViewOrderRows(true), model_->TimePicture());
}

void AuditReportWindow::CopySelectedRows() {
  if (!loaded_) return;
  QApplication::clipboard()->setText(Q(SelectedRowsText()));
}

bool AuditReportWindow::DumpAuditData() {
  if (!loaded_ || recs_.empty()) return false;
  const std::string name = WindowName();
  // The dump goes to the data folder under the audit file's name with a .DMP extension.
  const std::string dump = JoinPath(DataFolder(), ChangeFileExt(ExtractFileName(path_), ".DMP"));
  AuditFile audit;
  if (!audit.ExportAuditText(recs_, dump)) {
    WriteLogEntry(name, name + ": Audit data dump to " + dump + " failed.", 0);
    MessageBox("Unable to save audit data to " + dump, mtWarning, mbOKOnly);
    return false;
  }
  WriteLogEntry(name, name + ": Audit data dump succeeded. [ " + dump + " ]", 0);
  // The dump can be viewed only when the shell provides a viewer hook.
  if (MessageBox("Do you want to view the dumped data?", mtConfirmation, mbYesNo) == mrYes &&
      AppShellHooks().ViewFile) {
    AppShellHooks().ViewFile(this, dump, "", false);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Printing

AuditPrintRequest AuditReportWindow::PrintRequest() const {
  AuditPrintRequest r;
  r.MultiDay = false;
  r.StationName = station_.Name;
  r.ReportDate = reportDate_;
  // The custom title is used only when it was confirmed for this print.
  r.CustomTitle = customTitleSet_;
  r.Title = customTitle_;
  r.ViewTitle = ActiveViewTitle();
  const int sortColumn = proxy_->sortColumn();
  // An unsorted view is described as sorted by real time, ascending.
  r.SortCaption = sortColumn >= 0 ? model_->ColumnTitle(sortColumn) : AuditFieldCaptions()[acRealTime];
  r.SortDescending = sortColumn >= 0 && proxy_->sortOrder() == Qt::DescendingOrder;
  r.Sets = settings_.Sets;
  r.CartFilterName = cartFilter_.Text();
  r.FilePath = path_;
  r.PrintTime = Now();
  return r;
}

// The job uses the on-screen column titles and widths, and right-aligns only the Seq, Length and
// Channel columns.
AuditPrintJob AuditReportWindow::MakePrintJob(bool selectedOnly) const {
  AuditPrintJob job;
  job.Texts = MakeAuditPrintTexts(PrintRequest());
  for (int c = 0; c < model_->columnCount(); ++c) {
    job.ColumnTitles.push_back(model_->ColumnTitle(c));
    job.ColumnWidths.push_back(table_->header()->sectionSize(c));
    const AuditModelColumn& col = model_->Columns()[static_cast<std::size_t>(c)];
    job.RightAligned.push_back(col.Field == acSeq || col.Field == acLength || col.Field == acChannel);
  }
  QItemSelectionModel* selection = table_->selectionModel();
  const auto addRow = [&](const QModelIndex& i) {
    const int row = i.data(AuditRowsModel::RowIndexRole).toInt();
    if (row < 0) return;
    if (selectedOnly && !(selection && selection->isRowSelected(i.row(), i.parent()))) return;
    AuditPrintLine line;
    for (int c = 0; c < model_->columnCount(); ++c) line.Cells.push_back(model_->CellText(row, c));
    job.Lines.push_back(std::move(line));
  };
  for (int r = 0; r < proxy_->rowCount(); ++r) {
    const QModelIndex top = proxy_->index(r, 0);
    const int children = proxy_->rowCount(top);
    // A top-level data row prints directly. A heading prints before its children, and is dropped
    // again when none of them print, such as when none are selected.
    if (top.data(AuditRowsModel::RowIndexRole).toInt() >= 0) {
      addRow(top);
      continue;
    }
    const std::size_t before = job.Lines.size();
    AuditPrintLine heading;
    heading.Group = true;
    heading.Cells.push_back(FromQ(top.data(Qt::DisplayRole).toString()));
    job.Lines.push_back(heading);
    for (int c = 0; c < children; ++c) addRow(proxy_->index(c, 0, top));
    if (job.Lines.size() == before + 1) job.Lines.pop_back();  // a group without printed rows
  }
  return job;
}

int AuditReportWindow::PrintTo(QPagedPaintDevice& device, bool selectedOnly) {
  const AuditPrintJob job = MakePrintJob(selectedOnly);
  // Each page is announced in the status bar as it is painted.
  return PrintAuditJob(job, device, [this](int page) {
    UpdateStatus("Printing Page: " + std::to_string(page));
  });
}

bool AuditReportWindow::PrintReport(bool selectedOnly) {
  if (!loaded_ || DisplayedCount() == 0) return false;
  // User views ask for a title each time; a cancelled prompt prints with the standard title.
  customTitleSet_ = false;
  if (!BuiltInView()) {
    std::string title = customTitle_.empty() ? std::string(kCustomTitleDefault) : customTitle_;
    if (AuditTextPrompt(this, kCustomTitleCaption, kCustomTitlePrompt, title)) {
      customTitle_ = title;
      customTitleSet_ = true;
    }
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(Q(station_.Name + " " + ActiveViewTitle()));
  QPrintPreviewDialog preview(&printer, this);
  preview.setWindowTitle(kAuditPrintDialogTitle);
  // The preview asks for painting whenever it needs pages, and each request builds the job again
  // from the view's current state.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this, selectedOnly](QPrinter* p) { PrintTo(*p, selectedOnly); });
  // A cancelled preview clears the status message and logs nothing.
  if (preview.exec() != QDialog::Accepted) {
    UpdateStatus(" ");
    return false;
  }
  WriteLogEntry(WindowName(), AuditPrintedEntry(WindowName(), selectedOnly, station_.Name, path_), 0);
  UpdateStatus(kAuditPrintDone);
  return true;
}

void AuditReportWindow::ActionPrint() { PrintReport(false); }

// ---------------------------------------------------------------------------
// Saving

bool AuditReportWindow::OutputAllowed(const std::string& file) const {
  std::error_code ec;
  // Refuses to overwrite any file the report reads: the audit file, the settings file and the
  // template file. An error from equivalent, such as for a file not yet created, allows the name.
  for (const std::string& input : {path_, SettingsFileName(), TemplateFilePath(DataFolder())}) {
    if (!input.empty() && std::filesystem::equivalent(file, input, ec) && !ec) {
      MessageBox("The report cannot be saved as " + file + ": that file is read by the report.",
                 mtWarning, mbOKOnly);
      return false;
    }
  }
  return true;
}

bool AuditReportWindow::SaveDailyFiles(const AdtFileTypeChoice&, const AuditSaveDialogs&) {
  // Single-day windows have no daily files to save, so this always fails.
  return false;
}

bool AuditReportWindow::WriteChosenFile(const std::string& file, const AdtFileTypeChoice& choice,
                                        std::string& msg) {
  const AdtReportFormat* format = AdtReportFormatAt(choice.FormatIndex);
  // An unknown format index fails without touching msg.
  return format && WriteReport(file, format->WriterCode, choice.IncludeHeader, msg);
}

bool AuditReportWindow::WriteReport(const std::string& file, int writerCode, bool includeHeader,
                                    std::string& msg) {
  AuditReportInfo info;
  info.WindowName = WindowName();
  info.ReportDate = reportDate_;
  info.CallLetters = station_.CallLetters;
  info.TimePicture = model_->TimePicture();
  // Rows are written in the order they are shown.
  return WriteAuditReport(rows_, ViewOrderRows(), info, file, writerCode, includeHeader, msg);
}

void AuditReportWindow::ActionSave() { SaveReportFlow(StandardAuditSaveDialogs(this)); }

bool AuditReportWindow::SaveReportFlow(const AuditSaveDialogs& dialogs) {
  if (!loaded_ || DisplayedCount() == 0) return false;
  // Starts from the format choice saved last time.
  AdtFileTypeChoice choice = ReadAdtFileTypeChoice(Ini, multiDay_);
  if (!dialogs.ChooseFormat || !dialogs.ChooseFormat(choice, multiDay_)) return false;
  const AdtReportFormat* format = AdtReportFormatAt(choice.FormatIndex);
  if (!format) return false;
  // Only a multi-day choice of daily files takes the per-day path.
  if (multiDay_ && choice.DailyFiles) return SaveDailyFiles(choice, dialogs);

  // Two recon formats keep their own last folder, and every other format shares the default one.
  const SettingKey& folderKey = std::string(format->FolderKey) == "CBSIRecon"       ? keys::ExportCBSIRecon
                                : std::string(format->FolderKey) == "SelectorRecon" ? keys::ExportSelectorRecon
                                                                                    : keys::ExportDefault;
  const std::string folder = ReadStr(Ini, folderKey);
  const std::string defaultName = AdtDefaultFileName(*format, reportDate_, StationSuffix(station_.Number));
  std::string file;
  if (!dialogs.ChooseFile || !dialogs.ChooseFile(format->SaveTitle, folder, defaultName, file)) return false;
  // A name typed without an extension gets the format's default.
  if (ExtractFileExt(file).empty()) file += std::string(".") + format->DefaultExt;
  if (!OutputAllowed(file)) return false;
  // The choice and folder are remembered once the name is allowed, even if writing then fails.
  WriteAdtFileTypeChoice(Ini, choice);
  WriteStr(Ini, folderKey, ExtractFileDir(file));
  std::string msg;
  if (!WriteChosenFile(file, choice, msg)) {
    MessageBox("Unable to save the report to " + file + "\r\n" + msg, mtWarning, mbOKOnly);
    return false;
  }
  UpdateStatus("Audit report saved: " + file);
  return true;
}

// ---------------------------------------------------------------------------
// Preferences and closing

void AuditReportWindow::UpdateConfiguration() {
  const std::string tag = WindowName() + ":" + "pUpdateConfiguration";
  WriteLogEntry(WindowName(), tag + " Original stn: " + station_.Name + " [ " + station_.GUID + " ]", 2);
  // The station is looked up by GUID so that a renamed station is still found.
  const int index = AuditStationIndexByGUID(station_.GUID);
  AuditStation now;
  if (index < 0 || !AuditStationAt(index, now)) {
    // An empty GUID means no file was ever opened, so there is nothing to log.
    if (!station_.GUID.empty()) {
      WriteLogEntry(WindowName(),
                    tag + " Unable to locate station: " + station_.Name + " [ " + station_.GUID + " ]", 0);
    }
  } else {
    if (now.Name != station_.Name) {
      station_.Name = now.Name;
      WriteLogEntry(WindowName(), tag + " StnName updated to: " + now.Name, 0);
      if (loaded_) SetCaptionText(" " + station_.Name + " " + FormatDateTime("mmm d, yyyy", reportDate_));
    }
    station_.CallLetters = now.CallLetters;
    // Zone changes rebuild the rows only when data is loaded; otherwise the new settings are just
    // kept for the next load.
    const bool zoneChanged = !SameText(now.ZoneKey, station_.ZoneKey) || now.ObserveDST != station_.ObserveDST;
    if (zoneChanged && loaded_) {
      WriteLogEntry(WindowName(), tag + " TZ info for " + station_.Name + " changed.", 2);
      station_.ZoneKey = now.ZoneKey;
      station_.ObserveDST = now.ObserveDST;
      TIME_ZONE_INFORMATION zone;
      if (GetTimeZoneInfo(station_.ZoneKey, zone, DecodeDateTime(reportDate_).Year)) {
        zone_ = zone;
        rule_ = BuildDayZoneRule(zone_, reportDate_);
        rule_.ObserveDaylight = station_.ObserveDST ? 1 : 0;
        FillRows();
      } else {
        // Without the new zone rules, the rows keep the old rule although the station settings
        // have been updated.
        MessageBox(kNoZoneInfo, mtWarning, mbOKOnly);
      }
    } else {
      station_.ZoneKey = now.ZoneKey;
      station_.ObserveDST = now.ObserveDST;
    }
  }
  // Cart masks may have changed with the configuration, so the combo is reloaded and the rows are
  // shown again.
  LoadMaskCombo();
  ShowView(true);
}

bool AuditReportWindow::CloseQuery() { return true; }

// A built-in view's widths go to the settings file, while a user view's stay in the shared views
// saved by Finish.
void AuditReportWindow::SaveLayout() {
  StoreViewLayout();
  if (FindAuditView(shownView_, multiDay_)) SaveColumnWidths(Ini, ColumnSection(), table_->header());
}

void AuditReportWindow::closeEvent(QCloseEvent* event) {
  ChildWindow::closeEvent(event);
  // The base class may refuse the close; only an accepted close finishes the window.
  if (!event->isAccepted()) return;
  std::string msg;
  if (!Finish(msg)) MessageBox(msg, mtWarning, mbOKOnly);
  // The main status bar is cleared only when it was showing this window.
  if (frmMDIMain && frmMDIMain->ActiveChild() == this) {
    frmMDIMain->SetMainStatus(ChildKind::ckNone, -1, "", "", "");
  }
}

// ---------------------------------------------------------------------------
// The command line

bool OpenAuditFromCommandLine(const std::string& path) {
  if (!frmMDIMain) return false;
  if (!Stations || Stations->Count() == 0) {
    MessageBox(kAuditNoStationsMessage, mtInformation, mbOKOnly);
    return false;
  }
  DateTime date = 0;
  int index = StationIndexOfDayFile(Stations.get(), path, date);
  // When no date comes back from the path, today is used.
  if (date == 0) date = Today();
  if (index < 0) {
    // A file outside every station's folder: the user says whose it is.
    StationDatePicker picker(frmMDIMain);
    picker.SetDefaultInputs();
    picker.Setup(kPickAuditReport);
    picker.SetRequireFile(false);
    picker.SetCaption("Audit Report - Select the Station of " + ExtractFileName(path));
    picker.SetDate(date);
    if (picker.exec() != QDialog::Accepted) return false;
    index = picker.StationIndex();
    date = picker.SelectedDate();
  }
  AuditStation station;
  if (!AuditStationAt(index, station)) return false;
  auto* window = new AuditReportWindow;
  // A window the main window cannot take is not opened.
  if (!frmMDIMain->AddChild(window, kAuditCaptionPrefix)) return false;
  if (!window->OpenAuditFile(station, date, path)) {
    // Nothing to show: the empty window goes again.
    if (window->SubWindow()) window->SubWindow()->close();
    return false;
  }
  // Called directly because UpdateStatus refreshes only the active child, and the new window may
  // not be active yet.
  window->RefreshStatus();
  return true;
}

}  // namespace tolvane
