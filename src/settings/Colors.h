// Colours as the window toolkit stores them: 0x00BBGGRR values, the system
// colours 0xFF0000nn (nn the system colour index), clNone and clDefault, and
// their texts in the settings file: the toolkit's colour names ("clNavy",
// "clBtnFace") or "$" followed by 8 hexadecimal digits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tolvane {

using ColorValue = std::uint32_t;

inline constexpr ColorValue RGBToColor(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
inline constexpr unsigned ColorRed(ColorValue c) { return c & 0xFFu; }
inline constexpr unsigned ColorGreen(ColorValue c) { return (c >> 8) & 0xFFu; }
inline constexpr unsigned ColorBlue(ColorValue c) { return (c >> 16) & 0xFFu; }

inline constexpr ColorValue clSystemColor = 0xFF000000u;
inline constexpr ColorValue clBlack = 0x000000u;
inline constexpr ColorValue clMaroon = 0x000080u;
inline constexpr ColorValue clGreen = 0x008000u;
inline constexpr ColorValue clOlive = 0x008080u;
inline constexpr ColorValue clNavy = 0x800000u;
inline constexpr ColorValue clPurple = 0x800080u;
inline constexpr ColorValue clTeal = 0x808000u;
inline constexpr ColorValue clGray = 0x808080u;
inline constexpr ColorValue clSilver = 0xC0C0C0u;
inline constexpr ColorValue clRed = 0x0000FFu;
inline constexpr ColorValue clLime = 0x00FF00u;
inline constexpr ColorValue clYellow = 0x00FFFFu;
inline constexpr ColorValue clBlue = 0xFF0000u;
inline constexpr ColorValue clFuchsia = 0xFF00FFu;
inline constexpr ColorValue clAqua = 0xFFFF00u;
inline constexpr ColorValue clWhite = 0xFFFFFFu;
inline constexpr ColorValue clMoneyGreen = 0xC0DCC0u;
inline constexpr ColorValue clSkyBlue = 0xF0CAA6u;
inline constexpr ColorValue clCream = 0xF0FBFFu;
inline constexpr ColorValue clMedGray = 0xA4A0A0u;
inline constexpr ColorValue clNone = 0x1FFFFFFFu;
inline constexpr ColorValue clDefault = 0x20000000u;

inline constexpr ColorValue clScrollBar = clSystemColor | 0;
inline constexpr ColorValue clBackground = clSystemColor | 1;
inline constexpr ColorValue clActiveCaption = clSystemColor | 2;
inline constexpr ColorValue clInactiveCaption = clSystemColor | 3;
inline constexpr ColorValue clMenu = clSystemColor | 4;
inline constexpr ColorValue clWindow = clSystemColor | 5;
inline constexpr ColorValue clWindowFrame = clSystemColor | 6;
inline constexpr ColorValue clMenuText = clSystemColor | 7;
inline constexpr ColorValue clWindowText = clSystemColor | 8;
inline constexpr ColorValue clCaptionText = clSystemColor | 9;
inline constexpr ColorValue clActiveBorder = clSystemColor | 10;
inline constexpr ColorValue clInactiveBorder = clSystemColor | 11;
inline constexpr ColorValue clAppWorkSpace = clSystemColor | 12;
inline constexpr ColorValue clHighlight = clSystemColor | 13;
inline constexpr ColorValue clHighlightText = clSystemColor | 14;
inline constexpr ColorValue clBtnFace = clSystemColor | 15;
inline constexpr ColorValue clBtnShadow = clSystemColor | 16;
inline constexpr ColorValue clGrayText = clSystemColor | 17;
inline constexpr ColorValue clBtnText = clSystemColor | 18;
inline constexpr ColorValue clInactiveCaptionText = clSystemColor | 19;
inline constexpr ColorValue clBtnHighlight = clSystemColor | 20;
inline constexpr ColorValue cl3DDkShadow = clSystemColor | 21;
inline constexpr ColorValue cl3DLight = clSystemColor | 22;
inline constexpr ColorValue clInfoText = clSystemColor | 23;
inline constexpr ColorValue clInfoBk = clSystemColor | 24;
inline constexpr ColorValue clHotLight = clSystemColor | 26;
inline constexpr ColorValue clGradientActiveCaption = clSystemColor | 27;
inline constexpr ColorValue clGradientInactiveCaption = clSystemColor | 28;
inline constexpr ColorValue clMenuHighlight = clSystemColor | 29;
inline constexpr ColorValue clMenuBar = clSystemColor | 30;

// The colour's name when it has one, else "$" + 8 upper-case hexadecimal digits.
std::string ColorToString(ColorValue color);
// What the user sees for a colour: the readable name of the toolkit's colour
// names ("Button Face" for clBtnFace, "Money Green" for clMoneyGreen), else
// "Custom #RRGGBB" (or "System Color n" for a system colour without a name).
// The settings file keeps ColorToString's text.
std::string ColorDisplayName(ColorValue color);
// The readable name of a toolkit colour name, case ignored ("clBtnFace" ->
// "Button Face"); "" when it is no known name.
std::string ColorIdentDisplayName(const std::string& ident);
// A colour name (case ignored) to its value; false when it is no known name.
bool IdentToColor(const std::string& name, ColorValue& color);
// A colour name, "$" + hexadecimal digits, "0x" + hexadecimal digits or a
// decimal number (blanks around it ignored); false for any other text.
bool StringToColor(const std::string& text, ColorValue& color);

// True for the system colours 0xFF0000nn.
inline constexpr bool IsSystemColor(ColorValue c) { return (c & 0xFFFFFF00u) == clSystemColor; }

// Resolves a system colour index (0..30) to a 0x00BBGGRR colour. The window
// layer sets this to the desktop's palette; by default it gives the usual
// Windows desktop colours.
using SystemColorResolver = std::function<ColorValue(int index)>;
void SetSystemColorResolver(SystemColorResolver resolver);  // empty: the defaults
ColorValue DefaultSystemColor(int index);
// A colour as 0x00BBGGRR: system colours through the resolver, others
// unchanged (clNone and clDefault are returned as they are).
ColorValue ColorToRGB(ColorValue color);

}  // namespace tolvane
