/*
 * Builds a LogDisplayColors from the Colors keys of the settings file, then replaces the
 * process-wide LogColors with it in one assignment.
 */
#include "settings/LogColors.h"

#include "diagnostics/DiagnosticLog.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace tolvane {

LogDisplayColors LogColors;

void ReadLogColors(CustomIniFile& ini, bool withFont, LogDisplayColors& c) {
  // Without withFont, the font fields keep whatever c already holds.
  if (withFont) {
    c.FontName = ReadStr(ini, keys::LogFontName);
    c.FontSize = ReadInt(ini, keys::LogFontSize);
    c.FontBold = ReadBool(ini, keys::LogFontBold);
  }
  c.DirectiveFG = ReadColor(ini, keys::DirectiveFG);
  c.DirectiveBG = ReadColor(ini, keys::DirectiveBG);
  c.LogNoteFG = ReadColor(ini, keys::LogNoteFG);
  c.LogNoteBG = ReadColor(ini, keys::LogNoteBG);
  c.ProgTitleFG = ReadColor(ini, keys::ProgTitleFG);
  c.ProgTitleBG = ReadColor(ini, keys::ProgTitleBG);
  c.ProbCartFG = ReadColor(ini, keys::ProbCartFG);
  c.ProbCartBG = ReadColor(ini, keys::ProbCartBG);
  c.ProbCartBold = ReadBool(ini, keys::ProbCartBold);
}

void SetColors(const std::string& fileName) {
  // MemIniFile reads the file once, so the twelve reads below act on the memory copy instead of
  // reopening the file each time.
  MemIniFile ini(fileName.empty() ? SettingsFileName() : fileName);
  LogDisplayColors c;
  ReadLogColors(ini, true, c);
  // The values are built in a local first, so LogColors is never left partly read.
  LogColors = c;
  WriteLogEntry("SetColors", "Log colors set.", 3);
}

}  // namespace tolvane
