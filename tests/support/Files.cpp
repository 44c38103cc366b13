/*
 * Test helpers for files and the modal file panel: a file's raw bytes, its image format judged by
 * content, and whether the active modal dialog is a shown, focused file panel.
 */
#include "Files.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>

namespace zuvo::test {

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ImageFormatOf(const QString& path)
{
    QImageReader reader(path);
    // Ignores the file's suffix, so a misnamed picture reports its real format.
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

QFileDialog* OpenFilePanel()
{
    return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
}

bool FilePanelReady()
{
    QFileDialog* panel = OpenFilePanel();
    QWidget* focus = QApplication::focusWidget();
    return panel != nullptr && panel->isVisible() && focus != nullptr && panel->isAncestorOf(focus);
}

} // namespace zuvo::test
