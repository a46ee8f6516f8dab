/*
 * Converts between the program's Windows-1252 strings and Qt strings, maps colour values to Qt
 * colours, and registers the bundled Qt resources once.
 */
#include "shell/ui/QtText.h"

#include <QApplication>
#include <QPalette>

#include "platform/Text.h"

// Q_INIT_RESOURCE must be used outside any namespace, so it is wrapped in this file-level
// function.
static void InitTolvaneQrc() { Q_INIT_RESOURCE(tolvane); }

namespace tolvane {

QString Q(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

std::string FromQ(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QColor QColorOf(ColorValue color) {
  if (color == clNone || color == clDefault) return QColor();
  // System colours are picked from the application palette by their low byte, and any index not
  // listed falls back to the Window colour; clNone and clDefault give an invalid QColor.
  if (color & clSystemColor) {
    const QPalette pal = QApplication::palette();
    switch (color & 0xFFu) {
      case 5:  return pal.color(QPalette::Base);        // clWindow
      case 8:  return pal.color(QPalette::Text);        // clWindowText
      case 13: return pal.color(QPalette::Highlight);   // clHighlight
      case 14: return pal.color(QPalette::HighlightedText);
      case 15: return pal.color(QPalette::Button);      // clBtnFace
      case 18: return pal.color(QPalette::ButtonText);  // clBtnText
      case 23: return pal.color(QPalette::ToolTipText); // clInfoText
      case 24: return pal.color(QPalette::ToolTipBase); // clInfoBk
      case 7:  return pal.color(QPalette::WindowText);  // clMenuText
      case 4:  return pal.color(QPalette::Window);      // clMenu
      default: return pal.color(QPalette::Window);
    }
  }
  return QColor(static_cast<int>(ColorRed(color)), static_cast<int>(ColorGreen(color)),
                static_cast<int>(ColorBlue(color)));
}

void InitShellResources() {
  // The static's initializer runs only once, so later calls register nothing again.
  static const bool done = [] {
    InitTolvaneQrc();
    return true;
  }();
  (void)done;
}

}  // namespace tolvane
