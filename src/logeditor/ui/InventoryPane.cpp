/*
 * Builds the inventory group box around an InventoryList that reads the editor's inventory, and
 * forwards the list's view, cart filter, sort and focus calls to that list. A snapshot of what was
 * last filled (Shown) lets Sync refill only when the editor's inventory changed: its loaded state,
 * file, file stamp, record buffer or count. Refill takes a fresh snapshot each time. The list's
 * context menu loads another inventory file or asks for a print. A repeating timer polls the core
 * for a rewritten inventory file and reloads it. Both a load and a reload refill the list before
 * InventoryLoaded is emitted, so listeners see the new rows.
 */
#include "logeditor/ui/InventoryPane.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "diagnostics/DiagnosticLog.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/ui/InventoryFilterModel.h"
#include "logeditor/ui/InventoryList.h"
#include "logeditor/ui/InventoryTableModel.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "shell/ui/IniBinding.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"
#include "shell/ui/ReportCommands.h"

namespace tolvane {

namespace {

constexpr const char* kLoadTitle = "Select Inventory File";
// A file system that tells case apart lists both spellings of the name.
constexpr const char* kLoadFilter =
    "ZOviviv/ZOZ/Zaduvav Inventory (CMINV??.DAT CMINV??.dat);;All Files (*)";

// Maps the core's message kind to a dialog type; any kind without a case of its own, Information
// included, shows as an information box.
MsgDlgType DialogTypeOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return mtWarning;
    case MessageKind::Error: return mtError;
    case MessageKind::Confirmation: return mtConfirmation;
    default: return mtInformation;
  }
}

// The settings section for one view's column widths is built from the log editor inventory key and
// the view's name, so each view keeps widths of its own.
std::string InventorySection(int view) {
  return ColumnWidthSection(keys::kLogEditInv, InventoryViewName(view));
}

}  // namespace

InventoryPane::InventoryPane(LogEditor& editor, QWidget* parent)
    : QGroupBox(" Inventory View ", parent), editor_(editor) {
  setObjectName("grpInventory");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 4, 4, 4);
  // The list is built on the editor's inventory records, for the log editor's cart filter kind and
  // tagged with the window name.
  carts_ = new InventoryList(editor_.Inventory(), CartFilterKind::cfLogEditorInventory,
                             editor_.WindowName(), this);
  lay->addWidget(carts_, 1);
  List()->setWhatsThis("The carts of the station's inventory in the chosen view. Drag a cart "
                       "onto the log to insert it as a spot.");
  // The editor keeps the masks of the chosen cart category.
  connect(carts_, &InventoryList::MasksChanged, this,
          [this](const std::vector<std::string>& masks) { editor_.UserMasks = masks; });
  // The connection above covers only later changes, so the editor is given the masks of the
  // category chosen at construction here.
  editor_.UserMasks = carts_->Carts().Masks();

  popup_ = new QMenu(this);
  actLoad_ = popup_->addAction("Load Inventory");
  actLoad_->setObjectName("mnuLoadInventory");
  actPrint_ = popup_->addAction("Print Inventory");
  actPrint_->setObjectName("mnuPrintInventory");
  connect(actLoad_, &QAction::triggered, this, &InventoryPane::LoadInventoryCommand);
  connect(actPrint_, &QAction::triggered, this, &InventoryPane::PrintInventoryCommand);
  // Print is enabled only when the filtered list has rows at the moment the menu opens. The menu
  // appears at the click point, mapped from viewport to screen coordinates.
  List()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(List(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    actPrint_->setEnabled(Filter()->rowCount() > 0);
    popup_->popup(List()->viewport()->mapToGlobal(p));
  });

  // The check runs every kCheckIntervalMs (30000 ms) from construction on, whether or not an
  // inventory is loaded; CheckInventoryFile decides whether anything changed.
  checkTimer_ = new QTimer(this);
  checkTimer_->setInterval(kCheckIntervalMs);
  connect(checkTimer_, &QTimer::timeout, this, &InventoryPane::CheckInventoryFile);
  checkTimer_->start();
}

// ---------------------------------------------------------------- settings

void InventoryPane::LoadSettings(CustomIniFile& ini) {
  // Each view's widths are read with the list's design widths as the fallback.
  const std::vector<int> design = carts_->DesignWidths();
  for (int v = 0; v < kInventoryViewCount; ++v)
    carts_->SetWidths(v, ReadColumnWidths(ini, InventorySection(v), design));
  int column = ReadInt(ini, keys::InvSortCol);
  // A stored column that cannot be sorted, out of range or the log length column, falls back to
  // column 0; e.g. a stored 2 (icLogLength) sorts by cart.
  if (!InventoryTableModel::Sortable(column)) column = 0;
  SortBy(column, Qt::AscendingOrder);
}

// Writes every view's widths and the sort column. The sort order is not stored, so LoadSettings
// always sorts ascending.
void InventoryPane::SaveSettings(CustomIniFile& ini) {
  for (int v = 0; v < kInventoryViewCount; ++v)
    WriteColumnWidths(ini, InventorySection(v), carts_->Widths(v));
  WriteInt(ini, keys::InvSortCol, SortColumn());
}

// ---------------------------------------------------------------- filling

InventoryPane::Shown InventoryPane::Current() const {
  // The fields compared by Sync: the data pointer and size catch a replaced or resized record
  // buffer, the file name and stamp catch another or rewritten file, and Loaded catches a dropped
  // inventory.
  Shown s;
  s.Loaded = editor_.InventoryLoaded();
  s.File = editor_.Session.InvFile;
  s.Stamp = editor_.Session.InvIdentity;
  s.Data = editor_.Inventory().data();
  s.Size = editor_.Inventory().size();
  return s;
}

// Refills the list first, then stores the snapshot, so the next Sync sees no change until the
// editor's inventory moves on.
void InventoryPane::Refill() {
  carts_->Refill();
  shown_ = Current();
  WriteLogEntry("pLoadInvRV", editor_.WindowName() + " Inventory report view updated.", 0);
}

void InventoryPane::Sync() {
  // Only a comparison, so it is cheap enough to run on every command update of the window.
  if (!(Current() == shown_)) Refill();
}

// ---------------------------------------------------------------- the list

int InventoryPane::View() const { return carts_->View(); }
// These members do nothing but forward to the InventoryList.
void InventoryPane::SetView(int view) { carts_->SetView(view); }
void InventoryPane::ReloadCartFilter() { carts_->ReloadCartFilter(); }
void InventoryPane::ChooseCartFilter(int index) { carts_->ChooseCartFilter(index); }
void InventoryPane::SortBy(int column, Qt::SortOrder order) { carts_->SortBy(column, order); }
int InventoryPane::SortColumn() const { return carts_->SortColumn(); }
std::string InventoryPane::CurrentCart() const { return carts_->CurrentCart(); }
bool InventoryPane::SelectCart(const std::string& cart) { return carts_->SelectCart(cart); }
const CartFilter& InventoryPane::Carts() const { return carts_->Carts(); }
QTreeView* InventoryPane::List() const { return carts_->List(); }
QComboBox* InventoryPane::ViewSelector() const { return carts_->ViewSelector(); }
QComboBox* InventoryPane::CartFilterSelector() const { return carts_->CartFilterSelector(); }
InventoryTableModel* InventoryPane::Model() const { return carts_->Model(); }
InventoryFilterModel* InventoryPane::Filter() const { return carts_->Filter(); }

// ---------------------------------------------------------------- commands

void InventoryPane::LoadInventoryCommand() {
  // The dialog opens in the folder of the current inventory file, or in the log folder when that
  // folder comes back empty.
  std::string folder = ExtractFileDir(editor_.Session.InvFile);
  if (folder.empty()) folder = editor_.Session.LogFolder;
  QFileDialog dlg(this, kLoadTitle, Q(folder), kLoadFilter);
  dlg.setObjectName("dlgLoadInventory");
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  // Cancelling, or an empty selection, leaves the inventory as it is.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  LoadInventory(FromQ(dlg.selectedFiles().front()));
}

bool InventoryPane::LoadInventory(const std::string& file) {
  // The wait cursor covers only the core load. It is restored before the refill and before any
  // message box.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const InventoryOutcome out = LoadInventoryFile(editor_, file);
  QApplication::restoreOverrideCursor();
  // The list is refilled and the signal sent even when the load failed, and InventoryLoaded
  // carries the result. This lets listeners follow a failed load as well as a good one.
  Refill();
  emit InventoryLoaded(out.Ok);
  // The core's message, if any, is shown only after the list and the listeners are updated.
  if (out.Message) {
    MessageBox(out.Message->Text, DialogTypeOf(out.Message->Kind), mbOKOnly);
  }
  return out.Ok;
}

void InventoryPane::PrintInventoryCommand() {
  // With no focused row, the first filtered row becomes current before the print.
  if (!List()->currentIndex().isValid() && Filter()->rowCount() > 0)
    List()->setCurrentIndex(Filter()->index(0, 0));
  if (Filter()->rowCount() == 0) {
    MessageBox(kInventoryNothingToPrint, mtInformation, mbOKOnly);
    return;
  }
  // Only the user filters view passes the chosen category's text for the print heading; every
  // other view passes an empty string.
  const QString filter = View() == ivUserFilters ? Q(Carts().Text()) : QString();
  emit PrintInventoryRequested(View(), filter);
}

void InventoryPane::CheckInventoryFile() {
  // Nothing happens unless the core reports the file written since it was loaded. A reload then
  // refills and signals but, unlike LoadInventory, shows no message.
  if (!InventoryFileChanged(editor_)) return;
  const InventoryOutcome out = ReloadChangedInventory(editor_);
  Refill();
  emit InventoryLoaded(out.Ok);
}

}  // namespace tolvane
