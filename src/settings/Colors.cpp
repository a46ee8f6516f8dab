/*
 * Converts colour values to and from text: settings-file identifiers, display names, "$" or "0x"
 * hex, and decimal numbers. It also turns system colours into plain RGB. Every name lookup scans
 * one table in order, so the first row for a value wins. System colours come from a resolver
 * installed at any time, or from the built-in desktop palette when none is set. The resolver is
 * copied under a lock and called outside it.
 */
#include "settings/Colors.h"

#include <cstdio>
#include <mutex>

#include "platform/Text.h"

namespace tolvane {

namespace {

struct ColorName {
  ColorValue Value;
  const char* Name;         // as stored in the settings file
  const char* DisplayName;  // as shown to the user
};

// In the toolkit's order: a value with two names is written with the first.
constexpr ColorName kColorNames[] = {
    {clBlack, "clBlack", "Black"},
    {clMaroon, "clMaroon", "Maroon"},
    {clGreen, "clGreen", "Green"},
    {clOlive, "clOlive", "Olive"},
    {clNavy, "clNavy", "Navy"},
    {clPurple, "clPurple", "Purple"},
    {clTeal, "clTeal", "Teal"},
    {clGray, "clGray", "Gray"},
    {clSilver, "clSilver", "Silver"},
    {clRed, "clRed", "Red"},
    {clLime, "clLime", "Lime"},
    {clYellow, "clYellow", "Yellow"},
    {clBlue, "clBlue", "Blue"},
    {clFuchsia, "clFuchsia", "Fuchsia"},
    {clAqua, "clAqua", "Aqua"},
    {clWhite, "clWhite", "White"},
    {clMoneyGreen, "clMoneyGreen", "Money Green"},
    {clSkyBlue, "clSkyBlue", "Sky Blue"},
    {clCream, "clCream", "Cream"},
    {clMedGray, "clMedGray", "Medium Gray"},
    {clActiveBorder, "clActiveBorder", "Active Border"},
    {clActiveCaption, "clActiveCaption", "Active Caption"},
    {clAppWorkSpace, "clAppWorkSpace", "Application Workspace"},
    {clBackground, "clBackground", "Desktop Background"},
    {clBtnFace, "clBtnFace", "Button Face"},
    {clBtnHighlight, "clBtnHighlight", "Button Highlight"},
    {clBtnShadow, "clBtnShadow", "Button Shadow"},
    {clBtnText, "clBtnText", "Button Text"},
    {clCaptionText, "clCaptionText", "Caption Text"},
    {clDefault, "clDefault", "Default"},
    {clGradientActiveCaption, "clGradientActiveCaption", "Gradient Active Caption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption", "Gradient Inactive Caption"},
    {clGrayText, "clGrayText", "Gray Text"},
    {clHighlight, "clHighlight", "Highlight"},
    {clHighlightText, "clHighlightText", "Highlight Text"},
    {clHotLight, "clHotLight", "Hot Light"},
    {clInactiveBorder, "clInactiveBorder", "Inactive Border"},
    {clInactiveCaption, "clInactiveCaption", "Inactive Caption"},
    {clInactiveCaptionText, "clInactiveCaptionText", "Inactive Caption Text"},
    {clInfoBk, "clInfoBk", "Tooltip Background"},
    {clInfoText, "clInfoText", "Tooltip Text"},
    {clMenu, "clMenu", "Menu"},
    {clMenuBar, "clMenuBar", "Menu Bar"},
    {clMenuHighlight, "clMenuHighlight", "Menu Highlight"},
    {clMenuText, "clMenuText", "Menu Text"},
    {clNone, "clNone", "None"},
    {clScrollBar, "clScrollBar", "Scroll Bar"},
    {cl3DDkShadow, "cl3DDkShadow", "3D Dark Shadow"},
    {cl3DLight, "cl3DLight", "3D Light"},
    {clWindow, "clWindow", "Window"},
    {clWindowFrame, "clWindowFrame", "Window Frame"},
    {clWindowText, "clWindowText", "Window Text"},
};

// The usual desktop colours, given as red, green, blue.
constexpr unsigned kDefaultSystemRgb[31] = {
    0xC8C8C8,  //  0 scroll bar
    0x000000,  //  1 background
    0x99B4D1,  //  2 active caption
    0xBFCDDB,  //  3 inactive caption
    0xF0F0F0,  //  4 menu
    0xFFFFFF,  //  5 window
    0x646464,  //  6 window frame
    0x000000,  //  7 menu text
    0x000000,  //  8 window text
    0x000000,  //  9 caption text
    0xB4B4B4,  // 10 active border
    0xF4F7FC,  // 11 inactive border
    0xABABAB,  // 12 application workspace
    0x0078D7,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xF0F0F0,  // 15 button face
    0xA0A0A0,  // 16 button shadow
    0x6D6D6D,  // 17 grey text
    0x000000,  // 18 button text
    0x000000,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x696969,  // 21 3D dark shadow
    0xE3E3E3,  // 22 3D light
    0x000000,  // 23 info text
    0xFFFFE1,  // 24 info background
    0x000000,  // 25 (unused)
    0x0066CC,  // 26 hot light
    0xB9D1EA,  // 27 gradient active caption
    0xD7E4F2,  // 28 gradient inactive caption
    0x3399FF,  // 29 menu highlight
    0xF0F0F0,  // 30 menu bar
};

// Guards only gResolver. ColorToRGB holds it just long enough to copy the resolver, so a resolver
// that itself calls SetSystemColorResolver does not block on this mutex.
std::mutex gResolverLock;
SystemColorResolver gResolver;

// Reads 1 to 8 hex digits of either case, most significant first; "FF0000" gives 0x00FF0000. An
// empty string, more than 8 digits or any other character returns false and leaves `color`
// untouched.
bool ParseHex(const std::string& digits, ColorValue& color) {
  if (digits.empty() || digits.size() > 8) return false;
  ColorValue v = 0;
  for (const char c : digits) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return false;
    }
    v = (v << 4) | static_cast<ColorValue>(d);
  }
  color = v;
  return true;
}

}  // namespace

// Values in the table are written by name. Any other value is written as "$" plus eight upper-case
// hex digits, so 0x00123456 gives "$00123456", which StringToColor reads back through ParseHex.
std::string ColorToString(ColorValue color) {
  for (const ColorName& n : kColorNames)
    if (n.Value == color) return n.Name;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%.8X", static_cast<unsigned>(color));
  return buf;
}

// Case-insensitive match on the stored identifier; an unknown identifier gives an empty string
// rather than a fallback.
std::string ColorIdentDisplayName(const std::string& ident) {
  for (const ColorName& n : kColorNames)
    if (SameText(n.Name, ident)) return n.DisplayName;
  return std::string();
}

// Table names come first, then three fallbacks, tried in order.
std::string ColorDisplayName(ColorValue color) {
  for (const ColorName& n : kColorNames)
    if (n.Value == color) return n.DisplayName;
  // A zero top byte marks a plain colour; it is shown as its red, green and blue bytes in hex, as
  // in "Custom #FF8000".
  if ((color & 0xFF000000u) == 0) {
    return StrFormat("Custom #%02X%02X%02X", ColorRed(color), ColorGreen(color), ColorBlue(color));
  }
  // A system colour shows only its low byte, which is its index into the system palette.
  if (IsSystemColor(color)) return StrFormat("System Color %u", color & 0xFFu);
  // Any other value falls back to the "$" hex form.
  return ColorToString(color);
}

bool IdentToColor(const std::string& name, ColorValue& color) {
  for (const ColorName& n : kColorNames) {
    if (SameText(n.Name, name)) {
      color = n.Value;
      return true;
    }
  }
  return false;
}

// The order matters: identifiers first, then "$" hex, then "0x" hex, then decimal. A lone "$"
// fails the size test, reaches the decimal parse and fails there.
bool StringToColor(const std::string& text, ColorValue& color) {
  const std::string t = Trim(text);
  if (IdentToColor(t, color)) return true;
  if (t.size() > 1 && t[0] == '$') return ParseHex(t.substr(1), color);
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) return ParseHex(t.substr(2), color);
  // A decimal number, as the toolkit also accepts (negative values are the
  // signed form of system colours).
  long long v = 0;
  // The accepted range covers both the signed and the unsigned 32-bit forms, so "-1" and
  // "4294967295" both give 0xFFFFFFFF.
  if (!TryStrToInt(t, v) || v < -2147483648LL || v > 4294967295LL) return false;
  color = static_cast<ColorValue>(v);
  return true;
}

void SetSystemColorResolver(SystemColorResolver resolver) {
  std::lock_guard<std::mutex> guard(gResolverLock);
  gResolver = std::move(resolver);
}

// An index outside 0..30 gives black. Each table entry is split into bytes, so entry 13 (0x0078D7)
// gives red 0x00, green 0x78 and blue 0xD7.
ColorValue DefaultSystemColor(int index) {
  if (index < 0 || index > 30) return clBlack;
  const unsigned rgb = kDefaultSystemRgb[index];
  return RGBToColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Non-system values pass through unchanged. For a system colour, the low byte selects the colour
// from the resolver, or from the default table when no resolver is set. The result is masked to 24
// bits, so only the RGB part is returned.
ColorValue ColorToRGB(ColorValue color) {
  if (!IsSystemColor(color)) return color;
  const int index = static_cast<int>(color & 0xFF);
  SystemColorResolver resolver;
  {
    std::lock_guard<std::mutex> guard(gResolverLock);
    // Copying the resolver lets it run without the lock held, while another thread may replace
    // gResolver.
    resolver = gResolver;
  }
  return (resolver ? resolver(index) : DefaultSystemColor(index)) & 0x00FFFFFFu;
}

}  // namespace tolvane
