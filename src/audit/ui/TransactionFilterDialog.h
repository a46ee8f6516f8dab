// "Set Transaction Filters": three check lists (transaction types, status
// codes, play channels) that edit the three filter sets, and the template
// fields used when the dialog edits a report template. The lists' contents
// and read-back rules are the core's (TransactionFilters.h).
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "audit/TransactionFilters.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tolvane {

class TransactionFilterDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TransactionFilterDialog(QWidget* parent = nullptr);

  // Loads the dialog (ShowFilterSets): caption, the check marks of the three
  // sets, and the template fields enabled only in template mode.
  void ShowFilterSets(const TransactionFilterSets& sets, const std::string& caption,
                      bool templateMode);
  // The template fields: the name, the data views offered with the one
  // chosen, and the cart filter names offered with the one chosen.
  void SetTemplateFields(const std::string& name, const std::vector<std::string>& viewNames,
                         const std::string& view, const std::vector<std::string>& maskNames,
                         const std::string& mask);

  // Read back after OK.
  TxnTypeSet ReadTxnSet() const;
  StatusSet ReadStsSet() const;
  ChannelNumberSet ReadChannelSet() const;
  TransactionFilterSets ReadSets() const;
  std::string TemplateName() const;
  std::string ViewName() const;
  std::string MaskName() const;

  QListWidget* TxnList() const { return txnList_; }
  QListWidget* StatusList() const { return stsList_; }
  QListWidget* ChannelList() const { return chList_; }
  QLineEdit* TemplateNameEdit() const { return nameEdit_; }
  QGroupBox* TemplateGroup() const { return templateGroup_; }
  // The pop-up menu commands of a list ("Check All", "UnCheck All",
  // "Check Selected Items", "UnCheck Selected Items") and whether each is
  // enabled now.
  void RunListCommand(QListWidget* list, int command);
  bool ListCommandEnabled(QListWidget* list, int command) const;

 private:
  QListWidget* MakeList(int columns);
  void SetChecks(QListWidget* list, const std::vector<bool>& checks);
  std::vector<bool> Checks(const QListWidget* list) const;
  void ShowListMenu(QListWidget* list, const QPoint& at);
  void FitColumns(QListWidget* list, int columns);

  std::vector<FilterListItem> txnItems_;
  std::vector<FilterListItem> stsItems_;
  QListWidget* txnList_ = nullptr;
  QListWidget* stsList_ = nullptr;
  QListWidget* chList_ = nullptr;
  QGroupBox* templateGroup_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QComboBox* viewCombo_ = nullptr;
  QComboBox* maskCombo_ = nullptr;
};

}  // namespace tolvane
