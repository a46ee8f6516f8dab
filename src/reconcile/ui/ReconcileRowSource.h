// The reconcile window's rows as a report table: the twelve columns every
// view shows (Type, Log Time, Real Time, Status, CartNo, Description, Log
// Len, Actual Len, Cust No, Prod Code, Agency, Ch), the status centred, the
// lengths right-aligned, and the status of a discrepancy in the colour of
// its series in the day strip.
#pragma once

#include <QColor>
#include <vector>

#include "reconcile/Reconcile.h"
#include "shell/ui/CoreTableModel.h"

namespace tolvane {

class ReconcileRowSource : public CoreRowSource {
 public:
  explicit ReconcileRowSource(const ReconcileRows* rows) : rows_(rows) {}

  int RowCount() const override;
  int ColumnCount() const override { return kReconcileViewColumnCount; }
  std::string Header(int column) const override;
  std::string Text(int row, int column) const override;
  bool RightAligned(int column) const override;
  bool Centred(int column) const override;
  ColorValue Foreground(int row, int column) const override;

 private:
  const ReconcileRows* rows_;
};

// The field shown in a view column, and the view column of a field (-1 when
// no view shows it).
ReconcileField ReconcileColumnField(int column);
int ReconcileFieldColumn(int field);

// The colours of the day strip's series (logged ok, missed, wrong day,
// non-log, other discrepancies).
const std::vector<QColor>& ReconcileSeriesColours();

}  // namespace tolvane
