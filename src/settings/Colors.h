// Colours as the window toolkit stores them: 0x00BBGGRR values, the system
// colours 0xFF0000nn (nn the system colour index), clNone and clDefault, and
// their texts in the settings file: the toolkit's colour names ("clNavy",
// "clBtnFace") or "$" followed by 8 hexadecimal digits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tolvane {

using TColor = std::uint32_t;

inline constexpr TColor RGBToColor(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
inline constexpr unsigned ColorRed(TColor c) { return c & 0xFFu; }
inline constexpr unsigned ColorGreen(TColor c) { return (c >> 8) & 0xFFu; }
inline constexpr unsigned ColorBlue(TColor c) { return (c >> 16) & 0xFFu; }

inline constexpr TColor clSystemColor = 0xFF000000u;
inline constexpr TColor clBlack = 0x000000u;
inline constexpr TColor clMaroon = 0x000080u;
inline constexpr TColor clGreen = 0x008000u;
inline constexpr TColor clOlive = 0x008080u;
inline constexpr TColor clNavy = 0x800000u;
inline constexpr TColor clPurple = 0x800080u;
inline constexpr TColor clTeal = 0x808000u;
inline constexpr TColor clGray = 0x808080u;
inline constexpr TColor clSilver = 0xC0C0C0u;
inline constexpr TColor clRed = 0x0000FFu;
inline constexpr TColor clLime = 0x00FF00u;
inline constexpr TColor clYellow = 0x00FFFFu;
inline constexpr TColor clBlue = 0xFF0000u;
inline constexpr TColor clFuchsia = 0xFF00FFu;
inline constexpr TColor clAqua = 0xFFFF00u;
inline constexpr TColor clWhite = 0xFFFFFFu;
inline constexpr TColor clMoneyGreen = 0xC0DCC0u;
inline constexpr TColor clSkyBlue = 0xF0CAA6u;
inline constexpr TColor clCream = 0xF0FBFFu;
inline constexpr TColor clMedGray = 0xA4A0A0u;
inline constexpr TColor clNone = 0x1FFFFFFFu;
inline constexpr TColor clDefault = 0x20000000u;

inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clMenuBar = clSystemColor | 30;

// The colour's name when it has one, else "$" + 8 upper-case hexadecimal digits.
std::string ColorToString(TColor color);
// What the user sees for a colour: the readable name of the toolkit's colour
// names ("Button Face" for clBtnFace, "Money Green" for clMoneyGreen), else
// "Custom #RRGGBB" (or "System Color n" for a system colour without a name).
// The settings file keeps ColorToString's text.
std::string ColorDisplayName(TColor color);
// The readable name of a toolkit colour name, case ignored ("clBtnFace" ->
// "Button Face"); "" when it is no known name.
std::string ColorIdentDisplayName(const std::string& ident);
// A colour name (case ignored) to its value; false when it is no known name.
bool IdentToColor(const std::string& name, TColor& color);
// A colour name, "$" + hexadecimal digits, "0x" + hexadecimal digits or a
// decimal number (blanks around it ignored); false for any other text.
bool StringToColor(const std::string& text, TColor& color);

// True for the system colours 0xFF0000nn.
inline constexpr bool IsSystemColor(TColor c) { return (c & 0xFFFFFF00u) == clSystemColor; }

// Resolves a system colour index (0..30) to a 0x00BBGGRR colour. The window
// layer sets this to the desktop's palette; by default it gives the usual
// Windows desktop colours.
using TSystemColorResolver = std::function<TColor(int index)>;
void SetSystemColorResolver(TSystemColorResolver resolver);  // empty: the defaults
TColor DefaultSystemColor(int index);
// A colour as 0x00BBGGRR: system colours through the resolver, others
// unchanged (clNone and clDefault are returned as they are).
TColor ColorToRGB(TColor color);

}  // namespace tolvane
