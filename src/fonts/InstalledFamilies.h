#pragma once

#include <QString>
#include <QStringList>

namespace zuvo {

// A family name as the font database lists it, without the " [foundry]" it
// adds when two foundries make a family of the same name.
QString WithoutFoundry(const QString& family);

// The installed families in the font database's order, each once, without
// foundries. Empty without an application that has a font database.
QStringList InstalledFontFamilies();

// The same without empty names: what the macro code is handed.
QStringList InstalledFontFamiliesForHost();

} // namespace zuvo
