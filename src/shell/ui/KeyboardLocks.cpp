/*
 * Reads the Caps Lock and Num Lock indicators from the X server through the XKB extension, when
 * the build has XKB support and the application runs on X11. Otherwise it returns the default
 * KeyboardLocks, with Known false. The extension check and the two atom lookups run once per
 * connection and are cached in function statics. Each later call makes two named-indicator
 * requests.
 */
#include "shell/ui/KeyboardLocks.h"

#include <QGuiApplication>

#ifdef TOLVANE_HAVE_XCB_XKB
#include <xcb/xcb.h>
// The XKB header names a field "explicit", which C++ reserves.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <cstring>
#endif

namespace tolvane {

#ifdef TOLVANE_HAVE_XCB_XKB
namespace {

constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;

// The 0 argument lets the server create the atom if it does not exist yet. A failed reply yields
// kNoAtom, and std::free on a null reply does nothing.
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : kNoAtom;
  std::free(r);
  return atom;
}

// On (1), off (0) or not there (-1): a named indicator of the core keyboard.
int NamedIndicator(xcb_connection_t* c, xcb_atom_t name) {
  if (name == kNoAtom) return -1;
  xcb_xkb_get_named_indicator_reply_t* r = xcb_xkb_get_named_indicator_reply(
      c,
      xcb_xkb_get_named_indicator(c, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_LED_CLASS_DFLT_XI_CLASS,
                                  XCB_XKB_ID_DFLT_XI_ID, name),
      nullptr);
  // found is false when the keyboard has no indicator of that name; that case is reported as -1,
  // unlike off.
  const int state = (r && r->found) ? (r->on ? 1 : 0) : -1;
  std::free(r);
  return state;
}

}  // namespace
#endif

KeyboardLocks ReadKeyboardLocks() {
  KeyboardLocks locks;
#ifdef TOLVANE_HAVE_XCB_XKB
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (c == nullptr) return locks;
  // The connection and its atoms live as long as the application.
  static xcb_connection_t* ready = nullptr;
  static bool supported = false;
  static xcb_atom_t capsAtom = kNoAtom;
  static xcb_atom_t numAtom = kNoAtom;
  // Setup runs again whenever the connection pointer differs from the cached one.
  if (ready != c) {
    ready = c;
    xcb_xkb_use_extension_reply_t* r = xcb_xkb_use_extension_reply(
        c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    supported = r && r->supported;
    std::free(r);
    capsAtom = supported ? InternAtom(c, "Caps Lock") : kNoAtom;
    numAtom = supported ? InternAtom(c, "Num Lock") : kNoAtom;
  }
  if (!supported) return locks;
  const int caps = NamedIndicator(c, capsAtom);
  const int num = NamedIndicator(c, numAtom);
  // If either indicator is missing, both stay unknown rather than one being reported alone.
  if (caps < 0 || num < 0) return locks;
  locks.Known = true;
  locks.Caps = caps == 1;
  locks.Num = num == 1;
#endif
  return locks;
}

}  // namespace tolvane
