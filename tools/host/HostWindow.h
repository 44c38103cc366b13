#pragma once

#include "DocumentWindow.h"
#include "Deck.h"

class QPlainTextEdit;
class SlideView;

// The presentation program's document window, as far as the add-in sees it.
class HostWindow : public CUIDocumentShellWindow {
    Q_OBJECT
public:
    explicit HostWindow(QWidget* parent = nullptr);

    // Appends a line to the window's activity list and to standard output.
    void report(const QString& line);

    // The presentation, the slide shown in the document window, and its
    // redraw after a change.
    Deck& deck() { return presentation; }
    Slide& slide() { return presentation.currentSlide(); }
    void slideChanged();
    // Where the user works on the slide, and types its shortcuts.
    QWidget* slideArea() const;

private:
    Deck presentation;
    SlideView* slideView;
    QPlainTextEdit* activity;
};
