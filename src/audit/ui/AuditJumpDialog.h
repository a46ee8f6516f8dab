// "Jump to a Time": the time of day (single-day report) or the date and time
// (multi-day report) whose first row the report focuses.
#pragma once

#include <QDialog>

#include "platform/DateTime.h"

class QDateTimeEdit;

namespace tolvane {

inline constexpr const char* kJumpCaption = "Jump to a Time";

class AuditJumpDialog : public QDialog {
  Q_OBJECT

 public:
  // `withDate`: the date can be chosen too (multi-day reports).
  AuditJumpDialog(DateTime initial, bool withDate, QWidget* parent = nullptr);
  // The chosen date-time (the date of `initial` when the date is not shown).
  DateTime Target() const;
  QDateTimeEdit* Edit() const { return edit_; }

 private:
  DateTime day_;
  bool withDate_;
  QDateTimeEdit* edit_ = nullptr;
};

}  // namespace tolvane
