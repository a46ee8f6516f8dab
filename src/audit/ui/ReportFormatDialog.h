// "Saved Report Format": the file format of a saved audit report and the
// header and daily-file check boxes. The formats and the preset rules are the
// core's (TransactionFilters.h).
#pragma once

#include <QDialog>
#include <vector>

#include "audit/TransactionFilters.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace tolvane {

class ReportFormatDialog : public QDialog {
  Q_OBJECT

 public:
  // A multi-day report offers the first three formats and the daily-file boxes.
  explicit ReportFormatDialog(bool multiDay, QWidget* parent = nullptr);

  void SetChoice(const AdtFileTypeChoice& choice);
  AdtFileTypeChoice Choice() const;

  QRadioButton* FormatButton(int index) const;
  QCheckBox* IncludeHeaderBox() const { return header_; }
  QCheckBox* DailyFilesBox() const { return daily_; }
  QCheckBox* SuppressDateBox() const { return suppress_; }

 private:
  bool multiDay_;
  std::vector<QRadioButton*> formats_;
  QButtonGroup* group_ = nullptr;
  QCheckBox* header_ = nullptr;
  QCheckBox* daily_ = nullptr;
  QCheckBox* suppress_ = nullptr;
};

}  // namespace tolvane
