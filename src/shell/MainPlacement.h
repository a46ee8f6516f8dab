// The main window's placement in the settings file ("MDIMainUI"): restoring
// it on the monitors present (converting the old "NormalPos" layout), and
// saving it. Monitors are given as plain rectangles so the rules work the
// same for any set of screens.
#pragma once

#include <string>
#include <vector>

#include "settings/IniFile.h"

namespace tolvane {

struct ScreenRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Contains(int x, int y) const {
    return x >= Left && x < Left + Width && y >= Top && y < Top + Height;
  }
};

struct MonitorList {
  std::vector<ScreenRect> Monitors;
  int Primary = 0;
  int Count() const { return static_cast<int>(Monitors.size()); }
  // The primary monitor (a 1024x768 stand-in when the list is empty).
  ScreenRect PrimaryRect() const;
  // `index` when it names a monitor (0 <= index < Count), else the primary.
  int ValidIndex(int index) const;
  // The monitor holding a point (the window's centre); the nearest one when
  // none holds it.
  int MonitorAt(int x, int y) const;
};

// Where the main window goes: the normal-state rectangle (client size) and
// the state.
struct MainPlacement {
  ScreenRect Rect;
  WindowState State = WindowState::wsNormal;
};

// Reads the placement from "MDIMainUI" of `ini`; `current` is the design
// placement (the defaults). The old layout ("NormalPos" with "ShowCmd",
// "Flags", "PixelsPerInch", "Color") is converted and its keys removed.
// Writes its diagnostic entries (routine "Tolvane").
MainPlacement RestoreMainPlacement(CustomIniFile& ini, const MonitorList& monitors,
                                     const MainPlacement& current);

// Writes "MonitorNum" (the monitor holding the window), and unless the
// window is maximized "Left"/"Top" relative to that monitor and
// "Width"/"Height"; unless it is minimized "FormState". `normal` is the
// window's normal-state rectangle, `frameCentreX/Y` where it is on screen.
bool SaveMainPlacement(CustomIniFile& ini, const MonitorList& monitors,
                        const ScreenRect& normal, WindowState state, std::string& error);

// Where the switcher status window goes (pPlaceSwitcherStatus): the monitor
// "StsMonitorNum" when it names one, else `monitor`; left = "StsLeft" (default
// `currentLeft`, which is screen-absolute) + that monitor's left, top =
// "StsTop" (default `currentTop`) + its top; a window whose right edge would
// reach or pass the monitor's right edge is moved left until its right edge
// meets it. Returns the screen position.
struct ScreenPoint {
  int X = 0;
  int Y = 0;
};
ScreenPoint SwitcherStatusPlacement(CustomIniFile& ini, const MonitorList& monitors, int monitor,
                                    int currentLeft, int currentTop, int width);
// Writes "StsMonitorNum" (the monitor holding the window's top-left corner)
// and "StsLeft"/"StsTop" relative to that monitor.
bool SaveSwitcherStatusPlacement(CustomIniFile& ini, const MonitorList& monitors, int left, int top,
                                 std::string& error);

// The monitor of the splash window: "MonitorNum" when valid, else the primary.
int SplashMonitor(CustomIniFile& ini, const MonitorList& monitors);

// True when any argument's first six characters are "/DEBUG" (case ignored)
// or the argument is "--debug".
bool HasDebugArgument(const std::vector<std::string>& args);

// Applies the start-up detail rules: "/DEBUG" raises the level to at least 3
// and sets ExtendedLogging (done before the writer starts).
void ApplyDebugArgument(const std::vector<std::string>& args);
// After the writer started: a stored "EventLogDetail" above the current level
// raises it (with its entry), a level above 2 sets ExtendedLogging, and the
// level's entry is written.
void ApplyStoredDetailLevel(CustomIniFile& ini);
// The "Extended Event Logging" toggle: checking raises the level to 3 when
// lower, unchecking lowers it to 0 only when it is exactly 3; writes the
// change entry. Returns the new ExtendedLogging.
bool ToggleExtendedLogging();

// The sections "Reset Display Defaults" erases, erased in one update of the
// file; clears SaveDisplaySettings only when the write succeeded.
bool ResetDisplayDefaults(const std::string& settingsFile, std::string& error);

}  // namespace tolvane
