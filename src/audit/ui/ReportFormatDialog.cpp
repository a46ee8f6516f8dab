/*
 * Builds a dialog of format radio buttons and header, daily-files and suppress-date check boxes,
 * and converts between those widgets and an AdtFileTypeChoice. The constructor makes one radio
 * button per offered format and gives it the format's index as its group id, so Choice can read
 * the format straight from checkedId. SetChoice loads a choice into the widgets and Choice reads
 * it back. Both drop the daily and suppress values on a dialog that is not multi-day, and suppress
 * can only be on while daily is.
 */
#include "audit/ui/ReportFormatDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/ui/QtText.h"

namespace tolvane {

ReportFormatDialog::ReportFormatDialog(bool multiDay, QWidget* parent)
    : QDialog(parent), multiDay_(multiDay) {
  setObjectName("frmAdtFileType");
  setWindowTitle(kAdtFileTypeCaption);
  auto* box = new QGroupBox(kAdtFileTypeGroupCaption);
  auto* radios = new QVBoxLayout(box);
  group_ = new QButtonGroup(this);
  // The loop index is the format index, the button's group id and its position in formats_, so
  // FormatButton(i), checkedId and FormatIndex all refer to the same format.
  const int offered = AdtFormatsOffered(multiDay);
  for (int i = 0; i < offered; ++i) {
    auto* r = new QRadioButton(AdtReportFormatAt(i)->Name);
    formats_.push_back(r);
    group_->addButton(r, i);
    radios->addWidget(r);
  }
  header_ = new QCheckBox(kAdtIncludeHeaderCaption);
  daily_ = new QCheckBox(kAdtDailyFilesCaption);
  suppress_ = new QCheckBox(kAdtSuppressDateCaption);
  daily_->setVisible(DailyBoxesVisible(multiDay));
  suppress_->setVisible(DailyBoxesVisible(multiDay));
  // The box has already toggled, so Choice reads the new daily state. SetDailyFiles adjusts the
  // choice, and its SuppressDate and enable rule are then copied back to the suppress box.
  connect(daily_, &QCheckBox::toggled, this, [this](bool on) {
    AdtFileTypeChoice c = Choice();
    SetDailyFiles(c, on);
    suppress_->setChecked(c.SuppressDate);
    suppress_->setEnabled(SuppressDateEnabled(c));
  });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setCenterButtons(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addWidget(header_);
  layout->addWidget(daily_);
  layout->addWidget(suppress_);
  layout->addWidget(buttons);
  // Starts from a default choice, so a format button is checked and the suppress box's enabled
  // state matches the daily box from the first show.
  SetChoice(AdtFileTypeChoice{});
}

// An index outside the buttons that were built returns null instead of failing.
QRadioButton* ReportFormatDialog::FormatButton(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < formats_.size()
             ? formats_[static_cast<std::size_t>(index)]
             : nullptr;
}

void ReportFormatDialog::SetChoice(const AdtFileTypeChoice& choice) {
  const int index = AdtPresetFormatIndex(choice.FormatIndex, multiDay_);
  formats_[static_cast<std::size_t>(index)]->setChecked(true);
  header_->setChecked(choice.IncludeHeader);
  // On a single-day dialog a stored DailyFiles is ignored, which leaves suppress unchecked and
  // disabled.
  const bool daily = multiDay_ && choice.DailyFiles;
  daily_->setChecked(daily);
  suppress_->setChecked(daily && choice.SuppressDate);
  suppress_->setEnabled(daily);
}

AdtFileTypeChoice ReportFormatDialog::Choice() const {
  AdtFileTypeChoice c;
  // checkedId is -1 when no button is checked, and that case reads as format 0.
  c.FormatIndex = std::max(0, group_->checkedId());
  c.IncludeHeader = header_->isChecked();
  c.DailyFiles = multiDay_ && daily_->isChecked();
  c.SuppressDate = c.DailyFiles && suppress_->isChecked();
  return c;
}

}  // namespace tolvane
