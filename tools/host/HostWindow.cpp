#include "HostWindow.h"

#include "SlideView.h"

#include <QPlainTextEdit>
#include <QSplitter>

#include <cstdio>

HostWindow::HostWindow(QWidget* parent)
    : CUIDocumentShellWindow(parent), slideView(new SlideView(presentation)), activity(new QPlainTextEdit)
{
    setWindowTitle(QStringLiteral("Presentation1"));
    activity->setReadOnly(true);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(slideView);
    splitter->addWidget(activity);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    resize(900, 760);
}

QWidget* HostWindow::slideArea() const
{
    return slideView;
}

void HostWindow::slideChanged()
{
    slideView->update();
}

void HostWindow::report(const QString& line)
{
    activity->appendPlainText(line);
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}
