#include "DocumentWindow.h"

#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWindow>

namespace {

class AddShape : public QUndoCommand {
public:
    AddShape(QListWidget* slide, QString name)
        : QUndoCommand(QStringLiteral("Add %1").arg(name)), slide(slide), name(std::move(name))
    {
    }
    void redo() override { slide->addItem(name); }
    void undo() override { delete slide->takeItem(slide->count() - 1); }

private:
    QListWidget* slide;
    QString name;
};

} // namespace

CUIDocumentShellWindow::CUIDocumentShellWindow(QWidget* parent)
    : QMainWindow(parent), undo(new QUndoStack(this)), slide(new QListWidget), screenLabel(new QLabel)
{
    // The identifier the program gives its document windows.
    setObjectName(QStringLiteral("DocumentWindow"));

    auto* dock = new QDockWidget(QStringLiteral("Slide 1"), this);
    dock->setObjectName(QStringLiteral("SlideDock"));
    dock->setWidget(slide);
    addDockWidget(Qt::RightDockWidgetArea, dock);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* undoAction = undo->createUndoAction(this);
    undoAction->setShortcut(QKeySequence::Undo);
    QAction* redoAction = undo->createRedoAction(this);
    redoAction->setShortcut(QKeySequence::Redo);
    edit->addAction(undoAction);
    edit->addAction(redoAction);
    edit->addSeparator();
    edit->addAction(QStringLiteral("Add &Shape"), this,
                    [this] { addShape(QStringLiteral("Rectangle %1").arg(slide->count() + 1)); });

    statusBar()->addPermanentWidget(screenLabel);
}

void CUIDocumentShellWindow::addShape(const QString& name)
{
    undo->push(new AddShape(slide, name));
}

QStringList CUIDocumentShellWindow::shapes() const
{
    QStringList names;
    for (int i = 0; i < slide->count(); ++i)
        names.append(slide->item(i)->text());
    return names;
}

QString CUIDocumentShellWindow::screenText() const
{
    const QScreen* current = screen();
    if (current == nullptr)
        return QStringLiteral("no screen");
    const QRect area = current->geometry();
    return QStringLiteral("%1 x %2 at (%3, %4)").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y());
}

void CUIDocumentShellWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (QWindow* handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, &CUIDocumentShellWindow::showScreen, Qt::UniqueConnection);
    showScreen();
}

void CUIDocumentShellWindow::showScreen()
{
    screenLabel->setText(QStringLiteral("Screen: %1").arg(screenText()));
}
