// The validation window's rows as a report table: the nine columns of the
// check's problem rows, with the problem in its colour (the colours of the
// day strip's series).
#pragma once

#include <QColor>
#include <vector>

#include "shell/ui/CoreTableModel.h"
#include "validation/ValidationReport.h"

namespace tolvane {

class ValidationRowSource : public CoreRowSource {
 public:
  explicit ValidationRowSource(const std::vector<ValidationRow>* rows) : rows_(rows) {}

  int RowCount() const override;
  int ColumnCount() const override { return kValidationColumnCount; }
  std::string Header(int column) const override;
  std::string Text(int row, int column) const override;
  ColorValue Foreground(int row, int column) const override;

 private:
  const std::vector<ValidationRow>* rows_;
};

// The colours of the problems, in the order of the day strip's series
// (missing carts, date problems, length problems).
const std::vector<QColor>& ValidationProblemColours();

}  // namespace tolvane
