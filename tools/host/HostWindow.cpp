#include "HostWindow.h"

#include <QPlainTextEdit>

#include <cstdio>

HostWindow::HostWindow(QWidget* parent)
    : CUIDocumentShellWindow(parent), activity(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Presentation1"));
    activity->setReadOnly(true);
    setCentralWidget(activity);
    resize(900, 600);
}

void HostWindow::report(const QString& line)
{
    activity->appendPlainText(line);
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}
