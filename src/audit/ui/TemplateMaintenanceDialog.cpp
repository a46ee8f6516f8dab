/*
 * Edits a caller-owned ReportTemplateList in place, using a tree of template names, a read-only
 * detail pane and five command buttons. Each command finds the highlighted template by its tree
 * row, which FillList keeps equal to the template's position in list_, and then runs a core list
 * operation. On success it sets changed_ and refills the tree, reselecting the affected template
 * by name. changed_ drives the confirmations in ReloadFromDisk and reject, while OK accepts
 * without asking. Edits go through TransactionFilterDialog in template mode, and its results
 * replace the working copy only when that dialog is accepted.
 */
#include "audit/ui/TemplateMaintenanceDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "audit/ui/AuditTextPrompt.h"
#include "audit/ui/TransactionFilterDialog.h"
#include "diagnostics/DiagnosticLog.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

TemplateMaintenanceDialog::TemplateMaintenanceDialog(ReportTemplateList& list,
                                                     std::vector<std::string> viewNames,
                                                     std::vector<std::string> maskNames,
                                                     std::string dataFolder, QWidget* parent)
    : QDialog(parent),
      list_(list),
      viewNames_(std::move(viewNames)),
      maskNames_(std::move(maskNames)),
      dataFolder_(std::move(dataFolder)) {
  setObjectName("frmTmpltMaint");
  setWindowTitle(kTmpltMaintCaption);

  auto* listBox = new QGroupBox(" Available Templates ");
  tree_ = new QTreeWidget;
  tree_->setObjectName("tvTemplates");
  tree_->setHeaderLabels({"Template Name"});
  tree_->setRootIsDecorated(false);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  (new QVBoxLayout(listBox))->addWidget(tree_);
  // Runs on every change of highlight, including those that FillList causes, so the detail pane
  // always follows the tree.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { ShowSelected(); });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); });

  auto* dataBox = new QGroupBox(" Selected Template Data (View Only)  ");
  txnTypes_ = new QListWidget;
  statusTypes_ = new QListWidget;
  channels_ = new QLabel;
  view_ = new QLabel;
  mask_ = new QLabel;
  for (QLabel* l : {channels_, view_, mask_}) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* lists = new QHBoxLayout;
  auto* txnCol = new QVBoxLayout;
  txnCol->addWidget(new QLabel("Transaction Types"));
  txnCol->addWidget(txnTypes_);
  auto* stsCol = new QVBoxLayout;
  stsCol->addWidget(new QLabel("Status Types"));
  stsCol->addWidget(statusTypes_);
  lists->addLayout(txnCol);
  lists->addLayout(stsCol);
  auto* details = new QFormLayout;
  details->addRow("Selected Channels", channels_);
  details->addRow("Data View", view_);
  details->addRow("Cart Mask", mask_);
  auto* dataLayout = new QVBoxLayout(dataBox);
  dataLayout->addLayout(lists, 1);
  dataLayout->addLayout(details);

  auto* commands = new QVBoxLayout;
  const auto button = [&](const char* text, void (TemplateMaintenanceDialog::*slot)()) {
    auto* b = new QPushButton(text);
    connect(b, &QPushButton::clicked, this, slot);
    commands->addWidget(b);
  };
  button("&New Template", &TemplateMaintenanceDialog::NewTemplate);
  button("&Edit Selected", &TemplateMaintenanceDialog::EditSelected);
  button("Co&py to New", &TemplateMaintenanceDialog::CopyToNew);
  button("&Delete Selected", &TemplateMaintenanceDialog::DeleteSelected);
  button("&Re-load from Disk", &TemplateMaintenanceDialog::ReloadFromDisk);
  commands->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setCenterButtons(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // Cancel goes through the overridden reject, as do Escape and closing the window, so unsaved
  // changes are always confirmed.
  connect(buttons, &QDialogButtonBox::rejected, this, &TemplateMaintenanceDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(listBox, 2);
  top->addWidget(dataBox, 3);
  top->addLayout(commands);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(buttons);
  resize(820, 460);
  FillList();
}

void TemplateMaintenanceDialog::FillList(const std::string& select) {
  // With no name given, it keeps the name at the highlighted row, read before the tree is cleared.
  // The list may already have changed: after deleting row 2 of 5 the list holds 4, so row 2 now
  // names the template after the deleted one. After deleting row 4 of 5, 4 is not below 4, so
  // nothing is kept and the first template is highlighted.
  const std::string keep = select.empty() && SelectedIndex() >= 0
                               ? list_[static_cast<std::size_t>(SelectedIndex())].Name()
                               : select;
  tree_->clear();
  for (const ReportTemplate& rec : list_) new QTreeWidgetItem(tree_, QStringList{Q(rec.Name())});
  if (!keep.empty()) SelectTemplate(keep);
  // Used when no name was kept or the name is no longer in the list; an empty list leaves nothing
  // highlighted.
  if (!tree_->currentItem() && tree_->topLevelItemCount() > 0) {
    tree_->setCurrentItem(tree_->topLevelItem(0));
  }
  ShowSelected();
}

void TemplateMaintenanceDialog::SelectTemplate(const std::string& name) {
  // FindTemplate's list position is the tree row, because FillList adds one item per record in
  // list order. A result of -1 or out of range changes nothing.
  const int index = FindTemplate(list_, name);
  if (index >= 0 && index < tree_->topLevelItemCount()) {
    tree_->setCurrentItem(tree_->topLevelItem(index));
  }
}

int TemplateMaintenanceDialog::SelectedIndex() const {
  QTreeWidgetItem* item = tree_->currentItem();
  if (!item) return -1;
  const int index = tree_->indexOfTopLevelItem(item);
  // Rows past the end of list_ count as no selection, because the tree can be out of step with the
  // list until FillList runs.
  return index >= 0 && static_cast<std::size_t>(index) < list_.size() ? index : -1;
}

void TemplateMaintenanceDialog::ShowSelected() {
  txnTypes_->clear();
  statusTypes_->clear();
  channels_->clear();
  view_->clear();
  mask_->clear();
  const int index = SelectedIndex();
  if (index < 0) return;
  // Every text shown comes from TemplateDetailsOf; the pane only displays it.
  const TemplateDetails d = TemplateDetailsOf(list_[static_cast<std::size_t>(index)]);
  for (const std::string& n : d.TxnTypes) txnTypes_->addItem(Q(n));
  for (const std::string& n : d.StatusTypes) statusTypes_->addItem(Q(n));
  channels_->setText(Q(d.Channels));
  view_->setText(Q(d.DataView));
  mask_->setText(Q(d.CartMask));
}

bool TemplateMaintenanceDialog::EditInFilterDialog(const std::string& caption, ReportTemplate& rec) {
  TransactionFilterDialog dlg(this);
  // Template mode enables the dialog's name, view and mask fields.
  dlg.ShowFilterSets(rec.Sets(), caption, true);
  dlg.SetTemplateFields(rec.Name(), viewNames_, rec.View(), maskNames_, rec.Mask());
  if (dlg.exec() != QDialog::Accepted) return false;
  // The whole record is rebuilt from the dialog, so the name may have changed too.
  rec = MakeTemplateRec(dlg.TemplateName(), dlg.ReadSets(), dlg.ViewName(), dlg.MaskName());
  return true;
}

void TemplateMaintenanceDialog::NewTemplate() {
  std::string name;
  // Cancelling the prompt ends the command without a message.
  if (!AuditTextPrompt(this, "New Template", "Enter new template name", name)) return;
  std::string msg;
  if (!ValidTemplateName(list_, name, msg)) {
    MessageBox(msg, mtInformation, mbOKOnly);
    return;
  }
  // A new template starts with every filter set, view "rvDefault" and no mask, and it is inserted
  // only if the filter dialog is accepted. The name may be changed in that dialog, so
  // InsertTemplate's message reports any later problem.
  ReportTemplate rec = MakeTemplateRec(name, TransactionFilterSets::All(), "rvDefault", "");
  if (!EditInFilterDialog(kTxnSelectCaption, rec)) return;
  if (InsertTemplate(list_, rec, msg)) {
    changed_ = true;
    WriteDebugLogEntry("TpltNRec", "Template record inserted. Status: " + msg);
    FillList(rec.Name());
  } else {
    WriteDebugLogEntry("TpltNRec", "Template record insert failed. Error: " + msg);
    MessageBox("Unable to add template record.\r\n" + msg, mtWarning, mbOKOnly);
  }
}

void TemplateMaintenanceDialog::EditSelected() {
  const int index = SelectedIndex();
  if (index < 0) {
    MessageBox("You must select a record to edit.", mtInformation, mbOKOnly);
    return;
  }
  // Works on a copy, so list_ stays untouched unless EditTemplate succeeds.
  ReportTemplate rec = list_[static_cast<std::size_t>(index)];
  if (!EditInFilterDialog("Edit Template Information", rec)) return;
  std::string msg;
  if (EditTemplate(list_, index, rec, msg)) {
    changed_ = true;
    WriteDebugLogEntry("TpltERec", "Template record edited. Status: " + msg);
    // The tree is reselected by the record's new name, since the edit may have renamed it.
    FillList(rec.Name());
  } else {
    WriteDebugLogEntry("TpltERec", "Template record edit failed. Error: " + msg);
    MessageBox("Unable to update template record.\r\n" + msg, mtWarning, mbOKOnly);
  }
}

void TemplateMaintenanceDialog::CopyToNew() {
  const int index = SelectedIndex();
  if (index < 0) {
    MessageBox("You must select a template to copy.", mtInformation, mbOKOnly);
    return;
  }
  std::string name;
  if (!AuditTextPrompt(this, "Copy Template", "Enter new template name", name)) return;
  std::string msg;
  if (!ValidTemplateName(list_, name, msg)) {
    MessageBox(msg, mtInformation, mbOKOnly);
    return;
  }
  // The copy keeps everything but the name and skips the filter dialog.
  ReportTemplate rec = list_[static_cast<std::size_t>(index)];
  rec.SetName(name);
  if (InsertTemplate(list_, rec, msg)) {
    changed_ = true;
    WriteDebugLogEntry("TpltCRec", "Template record copied. Status: " + msg);
    FillList(name);
  } else {
    WriteDebugLogEntry("TpltCRec", "Template record copy failed. Error: " + msg);
    MessageBox("Unable to copy template record.\r\n" + msg, mtWarning, mbOKOnly);
  }
}

void TemplateMaintenanceDialog::DeleteSelected() {
  const int index = SelectedIndex();
  if (index < 0) {
    MessageBox("You must select a template to delete.", mtInformation, mbOKOnly);
    return;
  }
  // Only an explicit Yes deletes.
  if (MessageBox("Are you sure you want to delete this template ?", mtConfirmation, mbYesNo) !=
      mrYes) {
    return;
  }
  std::string msg;
  if (DeleteTemplate(list_, index, msg)) {
    changed_ = true;
    WriteDebugLogEntry("TpltDRec", "Template record deleted. Status: " + msg);
    FillList();
  } else {
    WriteDebugLogEntry("TpltDRec", "Template deletion failed. Error: " + msg);
    MessageBox("Template deletion failed.\r\n" + msg, mtWarning, mbOKOnly);
  }
}

void TemplateMaintenanceDialog::ReloadFromDisk() {
  // Asks only when there are unsaved changes.
  if (changed_ &&
      MessageBox("The template information has been changed.\r\nAre you sure you want to re-load data?",
                 mtConfirmation, mbYesNo) != mrYes) {
    return;
  }
  std::string msg;
  // A failed load is reported, but changed_ is still cleared and the tree still refilled from
  // whatever list_ then holds.
  if (!LoadTemplateArray(list_, dataFolder_, msg)) {
    MessageBox("Load of template data failed.\r\n" + msg, mtWarning, mbOKOnly);
  }
  changed_ = false;
  FillList();
}

void TemplateMaintenanceDialog::reject() {
  // Without changes, Cancel closes at once.
  if (changed_ &&
      MessageBox("Template data has changed.\r\nAre you sure you want to cancel changes ?",
                 mtConfirmation, mbYesNo) != mrYes) {
    return;
  }
  QDialog::reject();
}

}  // namespace tolvane
