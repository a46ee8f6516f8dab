/*
 * Turns the Agency text of a clicked PcToSw/SwToPc audit row into a bus row and eight lamp
 * characters, and keeps the lamp grid, marked row and group caption that the window draws; the Row
 * and Bits that SwLampsFromRow returns fit SwStsShowRow's two arguments.
 */
#include "audit/SwitcherLamps.h"

#include "platform/Text.h"

namespace tolvane {

namespace {

// Gives the value of one hexadecimal digit in either case, or -1 for anything else, which makes
// SwLampsFromRow give nothing.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<SwLampRow> SwLampsFromRow(std::string_view action, std::string_view agency) {
  if (!SameText(action, "pctosw") && !SameText(action, "swtopc")) return std::nullopt;
  // Character positions are 1-based: 2 the message type, 3 the row (bus),
  // 5-6 the input byte.
  if (agency.size() <= 5) return std::nullopt;
  const char type = agency[1];
  if (type != '4' && type != 'F' && type != 'f') return std::nullopt;
  // Only the four rows the window has; any other bus character (another
  // digit, a letter) shows nothing.
  const char rowChar = agency[2];
  if (rowChar < '0' || rowChar > '3') return std::nullopt;
  const int hi = HexDigit(agency[4]);
  const int lo = HexDigit(agency[5]);
  if (hi < 0 || lo < 0) return std::nullopt;
  // Example: agency "X42:A5" has type '4' and row '2', so the byte is 0xA5 = 165 and Bits is
  // "10100101", bit 7 first.
  const int byte = hi * 16 + lo;
  SwLampRow result;
  result.Row = rowChar - '0';
  for (int bit = 7; bit >= 0; --bit) result.Bits += ((byte >> bit) & 1) ? '1' : '0';
  return result;
}

std::string SwStsRowCaption(int row) {
  return std::string(kSwStsGroupCaption) + "[" + std::to_string(row + 1) + "] ";
}

void SwitcherLamps::SwStsReset() {
  for (auto& row : lamps_) row.fill(false);
  markedRow_ = -1;
  caption_ = kSwStsGroupCaption;
}

bool SwitcherLamps::SwStsShowRow(int row, std::string_view bits) {
  if (row < 0 || row >= kSwStsRows) return false;
  caption_ = SwStsRowCaption(row);
  // A `bits` shorter than eight leaves the remaining lamps off, and any character other than '1'
  // counts as off.
  for (int i = 0; i < kSwStsLamps; ++i)
    lamps_[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)] =
        i < static_cast<int>(bits.size()) && bits[static_cast<std::size_t>(i)] == '1';
  markedRow_ = row;
  return true;
}

}  // namespace tolvane
