// The lock keys shown in the status bar's keyboard-state panel. On X11 they
// are read from the keyboard's indicators (XKB); where the display does not
// report them (Wayland, offscreen) the state is unknown.
#pragma once

namespace tolvane {

struct KeyboardLocks {
  bool Known = false;  // false: this display cannot tell
  bool Caps = false;
  bool Num = false;
};

// The current state of Caps Lock and Num Lock.
KeyboardLocks ReadKeyboardLocks();

}  // namespace tolvane
