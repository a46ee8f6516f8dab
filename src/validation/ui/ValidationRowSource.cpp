/*
 * Serves the check's problem rows to the report table through a pointer to their vector: counts,
 * captions and cell text. A null pointer, or a row or column out of range, gives empty text, and a
 * colour is given for the problem column alone.
 */
#include "validation/ui/ValidationRowSource.h"

namespace tolvane {

namespace {

const ColorValue kMissing = RGBToColor(0xC0, 0x28, 0x28);
const ColorValue kDate = RGBToColor(0xD0, 0x80, 0x10);
const ColorValue kLength = RGBToColor(0x7E, 0x3F, 0xA8);

QColor ToQ(ColorValue c) {
  return QColor(static_cast<int>(ColorRed(c)), static_cast<int>(ColorGreen(c)),
                static_cast<int>(ColorBlue(c)));
}

}  // namespace

int ValidationRowSource::RowCount() const {
  return rows_ ? static_cast<int>(rows_->size()) : 0;
}

std::string ValidationRowSource::Header(int column) const {
  return column >= 0 && column < kValidationColumnCount ? ValidationColumnCaptions()[column] : "";
}

std::string ValidationRowSource::Text(int row, int column) const {
  if (!rows_ || row < 0 || row >= RowCount() || column < 0 || column >= kValidationColumnCount) {
    return {};
  }
  return (*rows_)[static_cast<std::size_t>(row)].Cols[static_cast<std::size_t>(column)];
}

ColorValue ValidationRowSource::Foreground(int row, int column) const {
  // The colour follows the cell's text. Text that matches none of the three problem strings gets
  // clNone, an empty cell included.
  if (column != vcProblem) return clNone;
  const std::string problem = Text(row, column);
  if (problem == kProblemMissing) return kMissing;
  if (problem == kProblemDate) return kDate;
  if (problem == kProblemLength) return kLength;
  return clNone;
}

const std::vector<QColor>& ValidationProblemColours() {
  // Built once on the first call from the same three constants that Foreground uses, so the strip
  // and the table agree.
  static const std::vector<QColor> colours = {ToQ(kMissing), ToQ(kDate), ToQ(kLength)};
  return colours;
}

}  // namespace tolvane
