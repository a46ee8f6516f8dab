/*
 * Places the main window and the switcher status window from the settings file and saves them
 * back, storing positions as offsets from the top-left corner of a monitor together with that
 * monitor's index. MonitorList chooses a monitor by index, falling back to the primary, or by
 * point, falling back to the nearest one. RestoreMainPlacement first converts the old key set
 * (show command plus a right/bottom rectangle) and returns without reading the new keys. The same
 * file also applies the debug argument and the stored log detail level to the shared
 * LogDetailLevel and ExtendedLogging, and erases the display sections, clearing
 * SaveDisplaySettings.
 */
#include "shell/MainPlacement.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "diagnostics/DiagnosticLog.h"
#include "platform/Text.h"
#include "settings/SettingsKeys.h"
#include "shell/ShellState.h"

namespace tolvane {

bool SaveDisplaySettings = true;
bool StsPanelVisible = false;

ScreenRect MonitorList::PrimaryRect() const {
  // With no monitors a fixed 1024x768 rectangle at the origin stands in.
  if (Monitors.empty()) return ScreenRect{0, 0, 1024, 768};
  int p = (Primary >= 0 && Primary < Count()) ? Primary : 0;
  return Monitors[p];
}

// An index out of range, such as the -1 for a missing key, becomes the primary monitor, or 0 when
// Primary is itself out of range.
int MonitorList::ValidIndex(int index) const {
  if (index >= 0 && index < Count()) return index;
  return (Primary >= 0 && Primary < Count()) ? Primary : 0;
}

int MonitorList::MonitorAt(int x, int y) const {
  // Returns 0 even though no entry exists; the callers check Monitors.empty() before indexing.
  if (Monitors.empty()) return 0;
  for (int i = 0; i < Count(); ++i) {
    if (Monitors[i].Contains(x, y)) return i;
  }
  // Off every monitor: the one whose rectangle is nearest to the point.
  int best = ValidIndex(-1);
  long long bestDist = LLONG_MAX;
  for (int i = 0; i < Count(); ++i) {
    const ScreenRect& m = Monitors[i];
    // The gap outside the rectangle, zero when x lies within its span: for Left 0, Width 1920 and
    // x 2000 this is max(-2000, 0, 81) = 81.
    long long dx = std::max({m.Left - x, 0, x - (m.Left + m.Width - 1)});
    long long dy = std::max({m.Top - y, 0, y - (m.Top + m.Height - 1)});
    // long long keeps squared gaps from overflowing; the strict comparison lets the lower index
    // win a tie.
    long long d = dx * dx + dy * dy;
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

namespace {

constexpr const char* kRoutine = "Tolvane";

// "10,20,810,620" as four integers; false unless there are four numbers.
bool ParseNormalPos(const std::string& text, int (&v)[4]) {
  std::vector<std::string> items = SplitText(text, ',');
  // Items beyond the fourth are ignored.
  if (items.size() < 4) return false;
  for (int i = 0; i < 4; ++i) {
    long long n = 0;
    if (!TryStrToInt(Trim(items[i]), n) || n < INT_MIN || n > INT_MAX) return false;
    v[i] = static_cast<int>(n);
  }
  return true;
}

}  // namespace

MainPlacement RestoreMainPlacement(CustomIniFile& ini, const MonitorList& monitors,
                                     const MainPlacement& current) {
  MainPlacement result = current;
  const std::string section = keys::kMDIMainUI;

  if (ini.ValueExists(section, keys::OldNormalPos.Key)) {
    WriteLogEntry(kRoutine, "Converting old main UI settings.", 0);
    DeleteKey(ini, keys::OldFlags);
    DeleteKey(ini, keys::OldPixelsPerInch);
    DeleteKey(ini, keys::OldColor);
    int showCmd = ini.ReadInteger(section, keys::OldShowCmd.Key, 1);
    // Values 1 and 2 give wsNormal and 3 wsMaximized; any other value keeps the current state.
    if (showCmd == 1 || showCmd == 2) result.State = WindowState::wsNormal;
    if (showCmd == 3) result.State = WindowState::wsMaximized;
    DeleteKey(ini, keys::OldShowCmd);
    int v[4];
    // A list that is not four numbers, or an empty rectangle, keeps the
    // design placement rather than giving the window no size.
    if (ParseNormalPos(ini.ReadString(section, keys::OldNormalPos.Key, ""), v) && v[2] > v[0] &&
        v[3] > v[1]) {
      // The old list holds right and bottom edges, so "10,20,810,620" becomes left 10, top 20, 800
      // by 600.
      result.Rect = ScreenRect{v[0], v[1], v[2] - v[0], v[3] - v[1]};
    }
    DeleteKey(ini, keys::OldNormalPos);
    // The new keys are not read in this run; each old key is deleted once read.
    return result;
  }

  // A missing key reads as -1, which ValidIndex turns into the primary monitor.
  int monitor = monitors.ValidIndex(ini.ReadInteger(section, keys::MonitorNum.Key, -1));
  WriteLogEntry(kRoutine, "Target Monitor: " + std::to_string(monitor), 0);
  const ScreenRect mon =
      monitors.Monitors.empty() ? monitors.PrimaryRect() : monitors.Monitors[monitor];

  if (ini.ValueExists(section, keys::MainLeft.Key)) {
    int w = ini.ReadInteger(section, keys::MainWidth.Key, current.Rect.Width);
    int h = ini.ReadInteger(section, keys::MainHeight.Key, current.Rect.Height);
    if (w <= 0) w = current.Rect.Width;
    if (h <= 0) h = current.Rect.Height;
    int l = ini.ReadInteger(section, keys::MainLeft.Key, current.Rect.Left);
    WriteLogEntry(kRoutine, "Initial Left Value: " + std::to_string(l), 0);
    int left;
    // The stored left is relative to the monitor: with the monitor at Left 1920, Width 1920, l
    // 1500 and w 800, 2300 >= 1920 so left = 1920 + 1920 - 800 = 3040; with l 500 it is 1920 + 500
    // = 2420.
    if (static_cast<long long>(l) + w >= mon.Width) {
      left = mon.Left + mon.Width - w;
    } else {
      left = mon.Left + l;
    }
    // A window wider than its monitor keeps its left edge on the monitor, so
    // its caption stays reachable.
    if (left < mon.Left) left = mon.Left;
    WriteLogEntry(kRoutine, "Final Left Value: " + std::to_string(left), 0);
    // The default is the current top made relative, so a missing key leaves the window's absolute
    // top unchanged.
    int top = mon.Top + ini.ReadInteger(section, keys::MainTop.Key, current.Rect.Top - mon.Top);
    result.Rect = ScreenRect{left, top, w, h};
    WindowState state;
    if (IniStrToWindowState(ini.ReadString(section, keys::MainFormState.Key, "wsNormal"), state)) {
      // A stored minimized state opens as normal.
      result.State = state == WindowState::wsMinimized ? WindowState::wsNormal : state;
    }
  } else {
    // Centred on the primary monitor.
    const ScreenRect p = monitors.PrimaryRect();
    // Only the position changes; the current width and height are kept.
    result.Rect.Left = p.Left + (p.Width - current.Rect.Width) / 2;
    result.Rect.Top = p.Top + (p.Height - current.Rect.Height) / 2;
  }
  return result;
}

bool SaveMainPlacement(CustomIniFile& ini, const MonitorList& monitors,
                        const ScreenRect& normal, WindowState state, std::string& error) {
  const int cx = normal.Left + normal.Width / 2;
  const int cy = normal.Top + normal.Height / 2;
  // The monitor is the one under the window's centre, or the nearest one.
  const int monitor = monitors.MonitorAt(cx, cy);
  const ScreenRect mon =
      monitors.Monitors.empty() ? monitors.PrimaryRect() : monitors.Monitors[monitor];
  bool ok = WriteInt(ini, keys::MonitorNum, monitor, &error);
  // When maximized the normal rectangle keys are not rewritten, so the last normal placement
  // remains stored.
  if (ok && state != WindowState::wsMaximized) {
    ok = WriteInt(ini, keys::MainLeft, normal.Left - mon.Left, &error) &&
         WriteInt(ini, keys::MainTop, normal.Top - mon.Top, &error) &&
         WriteInt(ini, keys::MainWidth, normal.Width, &error) &&
         WriteInt(ini, keys::MainHeight, normal.Height, &error);
  }
  // A minimized state is not written, so the previously stored state stays.
  if (ok && state != WindowState::wsMinimized) {
    ok = WriteFormState(ini, keys::MainFormState, state, &error);
  }
  return ok;
}

int SplashMonitor(CustomIniFile& ini, const MonitorList& monitors) {
  // The missing-key default here is 0, where RestoreMainPlacement uses -1.
  return monitors.ValidIndex(ini.ReadInteger(keys::kMDIMainUI, keys::MonitorNum.Key, 0));
}

bool HasDebugArgument(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    // Only the first six characters are compared with SameText, so an argument such as /DEBUGX
    // also counts.
    if (SameText(a.substr(0, 6), "/DEBUG") || a == "--debug") return true;
  }
  return false;
}

void ApplyDebugArgument(const std::vector<std::string>& args) {
  if (!HasDebugArgument(args)) return;
  // Only raises the level; a higher one is kept.
  if (LogDetailLevel < 3) LogDetailLevel = 3;
  ExtendedLogging = true;
}

void ApplyStoredDetailLevel(CustomIniFile& ini) {
  int8_t stored = ClampLogDetailLevel(ReadInt(ini, keys::EventLogDetail));
  // The stored level can only raise the current one, never lower a level the debug argument set.
  if (stored > LogDetailLevel) {
    LogDetailLevel = stored;
    WriteLogEntry(AppName, "Log detail level updated from preferences file.", 0);
  }
  if (LogDetailLevel > 2) ExtendedLogging = true;
  WriteLogEntry(AppName,
                std::string("Event Logging Detail Level : ") + LogLevelName(LogDetailLevel) + ".",
                0);
}

bool ToggleExtendedLogging() {
  const int oldLevel = LogDetailLevel;
  const bool on = !ExtendedLogging;
  ExtendedLogging = on;
  if (on) {
    if (LogDetailLevel < 3) LogDetailLevel = 3;
  } else if (LogDetailLevel == 3) {
    LogDetailLevel = 0;
  }
  WriteLogEntry(AppName, std::string("Logging detail changed: ") + LogLevelName(oldLevel) +
                             " -> " + LogLevelName(LogDetailLevel) + ".",
                0);
  return on;
}

bool ResetDisplayDefaults(const std::string& settingsFile, std::string& error) {
  MemIniFile ini(settingsFile);
  if (!ini.Loaded()) {
    error = ini.LoadError();
    return false;
  }
  for (const std::string& section : DisplayDefaultSections()) {
    // The first failure returns before UpdateFile, so the file on disk is not written.
    if (!ini.EraseSection(section, &error)) return false;
  }
  if (!ini.UpdateFile(error)) return false;
  // Cleared only after the file has been written.
  SaveDisplaySettings = false;
  WriteLogEntry("DispReset", "Display settings reset.", 0);
  return true;
}

ScreenPoint SwitcherStatusPlacement(CustomIniFile& ini, const MonitorList& monitors, int monitor,
                                    int currentLeft, int currentTop, int width) {
  const int stored = ReadInt(ini, keys::StsMonitorNum);
  // An out-of-range stored index falls back to the caller's monitor, and if that is out of range
  // too, to the primary rectangle.
  const int index = stored >= 0 && stored < monitors.Count() ? stored : monitor;
  const ScreenRect m = index >= 0 && index < monitors.Count() ? monitors.Monitors[index]
                                                              : monitors.PrimaryRect();
  ScreenPoint p;
  // Without stored keys the window keeps where it is (its design position).
  p.X = ReadInt(ini, keys::StsLeft, currentLeft - m.Left) + m.Left;
  p.Y = ReadInt(ini, keys::StsTop, currentTop - m.Top) + m.Top;
  // Only the right edge is clamped; a window past the left or top edge is not moved.
  if (p.X + width >= m.Left + m.Width) p.X = m.Left + m.Width - width;
  return p;
}

bool SaveSwitcherStatusPlacement(CustomIniFile& ini, const MonitorList& monitors, int left, int top,
                                 std::string& error) {
  // The monitor is chosen by the top-left corner here, not by the centre as for the main window.
  const int index = monitors.MonitorAt(left, top);
  const ScreenRect m = index >= 0 && index < monitors.Count() ? monitors.Monitors[index]
                                                              : monitors.PrimaryRect();
  return WriteInt(ini, keys::StsMonitorNum, index, &error) &&
         WriteInt(ini, keys::StsLeft, left - m.Left, &error) &&
         WriteInt(ini, keys::StsTop, top - m.Top, &error);
}

}  // namespace tolvane
