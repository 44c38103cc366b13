#pragma once

#include <QByteArray>
#include <QString>

class QFileDialog;

namespace zuvo::test {

// The bytes of a file; empty when it cannot be read.
QByteArray ReadFileBytes(const QString& path);
// The picture format the file's content holds ("png", "jpeg"), whatever its name.
QByteArray ImageFormatOf(const QString& path);

// The file panel that runs the current modal loop, or nullptr.
QFileDialog* OpenFilePanel();
// True once that panel is shown and holds the keyboard focus, as it does
// when a person starts typing into it.
bool FilePanelReady();

} // namespace zuvo::test
