/*
 * Serves a reconcile row array to the report table: view columns map to reconcile fields, whose
 * captions and texts come from the field functions, and the field also picks the alignment and
 * cell colour. Only a pointer to the rows is kept, so the table reads the array as it stands; a
 * row out of range gives empty text or clNone.
 */
#include "reconcile/ui/ReconcileRowSource.h"

#include "platform/Text.h"

namespace tolvane {

namespace {

const ColorValue kOk = RGBToColor(0x3C, 0xA0, 0x50);
const ColorValue kMissed = RGBToColor(0xC0, 0x28, 0x28);
const ColorValue kWrongDay = RGBToColor(0xE0, 0x8A, 0x10);
const ColorValue kNonLog = RGBToColor(0x2F, 0x6F, 0xB8);
const ColorValue kOther = RGBToColor(0x7E, 0x3F, 0xA8);

QColor ToQ(ColorValue c) {
  return QColor(static_cast<int>(ColorRed(c)), static_cast<int>(ColorGreen(c)),
                static_cast<int>(ColorBlue(c)));
}

}  // namespace

// A column outside 0..11 falls back to the Hour field, which no view column shows.
ReconcileField ReconcileColumnField(int column) {
  if (column < 0 || column >= kReconcileViewColumnCount) return ReconcileField::rvHourField;
  return ReconcileViewColumns()[static_cast<std::size_t>(column)];
}

// A linear scan of the twelve view columns; the Hour field gives -1.
int ReconcileFieldColumn(int field) {
  for (int c = 0; c < kReconcileViewColumnCount; ++c) {
    if (static_cast<int>(ReconcileViewColumns()[static_cast<std::size_t>(c)]) == field) return c;
  }
  return -1;
}

int ReconcileRowSource::RowCount() const { return rows_ ? static_cast<int>(rows_->size()) : 0; }

std::string ReconcileRowSource::Header(int column) const {
  return ReconcileFieldCaption(ReconcileColumnField(column));
}

std::string ReconcileRowSource::Text(int row, int column) const {
  if (!rows_ || row < 0 || row >= RowCount()) return {};
  return ReconcileFieldText((*rows_)[static_cast<std::size_t>(row)], ReconcileColumnField(column));
}

bool ReconcileRowSource::RightAligned(int column) const {
  const ReconcileField f = ReconcileColumnField(column);
  return f == ReconcileField::rvLogLen || f == ReconcileField::rvActualLength;
}

bool ReconcileRowSource::Centred(int column) const {
  return ReconcileColumnField(column) == ReconcileField::rvRStatus;
}

// Only Type and Status cells get a colour. Missed is tested before the trimmed check, so " ok "
// stays uncoloured while any other status, on a row of any type, takes kOther.
ColorValue ReconcileRowSource::Foreground(int row, int column) const {
  const ReconcileField f = ReconcileColumnField(column);
  if (!rows_ || row < 0 || row >= RowCount()) return clNone;
  const ReconcileRow& r = (*rows_)[static_cast<std::size_t>(row)];
  if (f == ReconcileField::rvRType) {
    if (r.RType == kRTypeWrongDay) return kWrongDay;
    if (r.RType == kRTypeNonLog) return kNonLog;
    return clNone;
  }
  if (f != ReconcileField::rvRStatus) return clNone;
  if (r.RStatus == kRStatusMissed) return kMissed;
  if (Trim(r.RStatus) != "ok") return kOther;
  return clNone;
}

// Built once, in the series order of the day strip, so series i takes colour i.
const std::vector<QColor>& ReconcileSeriesColours() {
  static const std::vector<QColor> colours = {ToQ(kOk), ToQ(kMissed), ToQ(kWrongDay), ToQ(kNonLog),
                                              ToQ(kOther)};
  return colours;
}

}  // namespace tolvane
