// The switcher status window's lamps: four rows (buses A-D) of eight input
// lamps, and the decoding of a clicked "PcToSw"/"SwToPc" audit row into the
// row and lamp states it carries. The window only draws SwitcherLamps.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

inline constexpr const char* kSwStsCaption = "Switcher Status";
inline constexpr const char* kSwStsGroupCaption = " Switcher Input Channel Status ";
inline constexpr const char* kSwStsAllOff = "00000000";
inline constexpr int kSwStsRows = 4;
inline constexpr int kSwStsLamps = 8;

// One decoded row: Row 0..3 (buses A..D) and eight '0'/'1' characters, lamp 1
// first (lamp 1 = bit 7 of the byte, lamp 8 = bit 0).
struct SwLampRow {
  int Row = 0;
  std::string Bits;
};

// The lamps a clicked audit row shows. `action` is the row's Action text,
// `agency` its Agency text (the raw switcher message). Something only when
// the action is "PcToSw" or "SwToPc" (without regard to case), the message is
// longer than 5 characters, its character 2 is '4', 'F' or 'f', its character
// 3 is a row digit '0'..'3' and its characters 5-6 are two hexadecimal
// digits. Any other row or message gives nothing (the lamps stay as they are).
std::optional<SwLampRow> SwLampsFromRow(std::string_view action, std::string_view agency);

// " Switcher Input Channel Status [" + (row + 1) + "] ".
std::string SwStsRowCaption(int row);

// The state the window shows.
class SwitcherLamps {
 public:
  SwitcherLamps() { SwStsReset(); }

  // Every lamp off, the group caption back to its plain text, no row marked.
  void SwStsReset();
  // Row 0..3: lamp i on exactly when character i of `bits` is '1'; the group
  // caption names the row; that row's label is marked (red), the others not
  // (navy). False and nothing changed for a row outside 0..3.
  bool SwStsShowRow(int row, std::string_view bits);

  bool Lamp(int row, int lamp) const { return lamps_.at(row).at(lamp); }
  // The row whose label is marked; -1 after a reset.
  int MarkedRow() const { return markedRow_; }
  const std::string& GroupCaption() const { return caption_; }

 private:
  std::array<std::array<bool, kSwStsLamps>, kSwStsRows> lamps_{};
  int markedRow_ = -1;
  std::string caption_;
};

}  // namespace tolvane
