#pragma once

#include <QMainWindow>
#include <QStringList>

class QLabel;
class QListWidget;
class QUndoStack;

// The presentation program's document window: one slide, the edits made to it
// with their undo history, and the screen the window is on. The add-in finds
// it by its class name and undoes through its undo stack.
class CUIDocumentShellWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CUIDocumentShellWindow(QWidget* parent = nullptr);

    QUndoStack* undoStack() const { return undo; }

    // An edit of the slide, as the program makes them: adds a shape, undoably.
    void addShape(const QString& name);
    QStringList shapes() const;

    // The geometry of the screen the window is on, as "W x H at (X, Y)".
    QString screenText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showScreen();

    QUndoStack* undo;
    QListWidget* slide;
    QLabel* screenLabel;
};
