#pragma once

#include "DocumentWindow.h"

class QPlainTextEdit;

// The presentation program's document window, as far as the add-in sees it.
class HostWindow : public CUIDocumentShellWindow {
    Q_OBJECT
public:
    explicit HostWindow(QWidget* parent = nullptr);

    // Appends a line to the window's activity list and to standard output.
    void report(const QString& line);

private:
    QPlainTextEdit* activity;
};
