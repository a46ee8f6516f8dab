// "Report Template Maintenance": the list of report templates with the
// highlighted template's settings (view only), and the commands that insert,
// edit, copy, delete and reload templates. It works on a template list (the
// program's TemplateList by default) through the core's list operations;
// the caller saves or reloads the file afterwards.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "audit/ReportTemplates.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace tolvane {

class TemplateMaintenanceDialog : public QDialog {
  Q_OBJECT

 public:
  // `viewNames` and `maskNames` are offered when a template is edited;
  // `dataFolder` holds the template file reloaded by "Re-load from Disk".
  TemplateMaintenanceDialog(ReportTemplateList& list, std::vector<std::string> viewNames,
                            std::vector<std::string> maskNames, std::string dataFolder,
                            QWidget* parent = nullptr);

  bool Changed() const { return changed_; }

  // The buttons' commands.
  void NewTemplate();
  void EditSelected();
  void CopyToNew();
  void DeleteSelected();
  void ReloadFromDisk();

  QTreeWidget* TemplateTree() const { return tree_; }
  void SelectTemplate(const std::string& name);
  // The view-only texts of the highlighted template.
  QListWidget* TxnTypesList() const { return txnTypes_; }
  QListWidget* StatusTypesList() const { return statusTypes_; }
  QLabel* ChannelsLabel() const { return channels_; }
  QLabel* ViewLabel() const { return view_; }
  QLabel* MaskLabel() const { return mask_; }

 protected:
  void reject() override;

 private:
  void FillList(const std::string& select = "");
  void ShowSelected();
  int SelectedIndex() const;
  // The filter dialog in template mode; false when cancelled.
  bool EditInFilterDialog(const std::string& caption, ReportTemplate& rec);

  ReportTemplateList& list_;
  std::vector<std::string> viewNames_;
  std::vector<std::string> maskNames_;
  std::string dataFolder_;
  bool changed_ = false;
  QTreeWidget* tree_ = nullptr;
  QListWidget* txnTypes_ = nullptr;
  QListWidget* statusTypes_ = nullptr;
  QLabel* channels_ = nullptr;
  QLabel* view_ = nullptr;
  QLabel* mask_ = nullptr;
};

}  // namespace tolvane
