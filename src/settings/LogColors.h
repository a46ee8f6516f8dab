// The log display's colours and font ("Colors" section of the settings file),
// read together into process-wide values that the log editor draws with:
// directives, log notes, program titles and problem carts.
#pragma once

#include <string>

#include "settings/Colors.h"

namespace tolvane {

struct LogDisplayColors {
  std::string FontName = "Arial";
  int FontSize = 10;
  bool FontBold = false;
  ColorValue DirectiveFG = clNavy;
  ColorValue DirectiveBG = clAqua;
  ColorValue LogNoteFG = clNavy;
  ColorValue LogNoteBG = clYellow;
  ColorValue ProgTitleFG = clNavy;
  ColorValue ProgTitleBG = clLime;
  ColorValue ProbCartFG = clRed;
  ColorValue ProbCartBG = clBtnFace;
  bool ProbCartBold = false;
};

// The process-wide values (user-interface thread only).
extern LogDisplayColors LogColors;

// Reads the "Colors" keys of the settings file (default: SettingsFileName())
// into LogColors, absent or unreadable keys giving their defaults, and writes
// the entry "Log colors set.".
void SetColors(const std::string& fileName = std::string());

class CustomIniFile;
// Reads the log display colours (and, with `withFont`, the log font) of the
// "Colors" section, each with its default.
void ReadLogColors(CustomIniFile& ini, bool withFont, LogDisplayColors& c);

}  // namespace tolvane
