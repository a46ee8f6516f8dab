// The log display's colours and font ("Colors" section of the settings file),
// read together into process-wide values that the log editor draws with:
// directives, log notes, program titles and problem carts.
#pragma once

#include <string>

#include "settings/Colors.h"

namespace tolvane {

struct TLogDisplayColors {
  std::string FontName = "Arial";
  int FontSize = 10;
  bool FontBold = false;
  TColor DirectiveFG = clNavy;
  TColor DirectiveBG = clAqua;
  TColor LogNoteFG = clNavy;
  TColor LogNoteBG = clYellow;
  TColor ProgTitleFG = clNavy;
  TColor ProgTitleBG = clLime;
  TColor ProbCartFG = clRed;
  TColor ProbCartBG = clBtnFace;
  bool ProbCartBold = false;
};

// The process-wide values (user-interface thread only).
extern TLogDisplayColors LogColors;

// Reads the "Colors" keys of the settings file (default: fSettingsFileName())
// into LogColors, absent or unreadable keys giving their defaults, and writes
// the entry "Log colors set.".
void SetColors(const std::string& fileName = std::string());

class TCustomIniFile;
// Reads the log display colours (and, with `withFont`, the log font) of the
// "Colors" section, each with its default.
void pReadLogColors(TCustomIniFile& ini, bool withFont, TLogDisplayColors& c);

}  // namespace tolvane
