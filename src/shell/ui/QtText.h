// Conversions between the program's Windows-1252 texts and Qt's strings and
// colours. Every window converts at its edge: core strings stay Windows-1252.
#pragma once

#include <QColor>
#include <QString>
#include <string>
#include <string_view>

#include "settings/Colors.h"

namespace tolvane {

// A Windows-1252 text as a Qt string.
QString Q(std::string_view cp1252);
// A Qt string as Windows-1252 ("?" for characters the code page lacks).
std::string FromQ(const QString& text);
// A colour value (named, "$00BBGGRR" or a system colour) as a Qt colour.
QColor QColorOf(ColorValue color);

// Makes the shell's bundled pictures and help pages available (they live in
// a static library, so they are registered explicitly). Safe to call again.
void InitShellResources();

}  // namespace tolvane
