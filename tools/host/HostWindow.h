#pragma once

#include "DocumentWindow.h"
#include "Slide.h"

class QPlainTextEdit;
class SlideView;

// The presentation program's document window, as far as the add-in sees it.
class HostWindow : public CUIDocumentShellWindow {
    Q_OBJECT
public:
    explicit HostWindow(QWidget* parent = nullptr);

    // Appends a line to the window's activity list and to standard output.
    void report(const QString& line);

    // The slide in the document window, and its redraw after a change.
    Slide& slide() { return currentSlide; }
    void slideChanged();
    // Where the user works on the slide, and types its shortcuts.
    QWidget* slideArea() const;

private:
    Slide currentSlide;
    SlideView* slideView;
    QPlainTextEdit* activity;
};
