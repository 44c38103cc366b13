#pragma once

#include "outline/AppModel.h"

#include <QMimeData>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <QWidget>

#include <set>

namespace zuvo {

class OutlineRows;

// The outline's list: folder and document rows of OutlineRows. A double
// click on a document row's name opens its run's fields; one that no inner
// part takes (a folder's label, a document row's icon, beside a field) goes
// to the innermost folder row around it, which opens or closes its own
// field. A drag carries the pressed row's id only. A drop of text on the
// middle of a folder row goes into that folder; one near a row's edge (a
// document row's nearer edge) goes between the rows of that run.
class OutlineList : public QTreeView {
    Q_OBJECT
public:
    explicit OutlineList(OutlineRows& rows, QWidget* parent = nullptr);

    struct DropPlace {
        bool onFolder = false;
        QPersistentModelIndex folder; // onFolder
        QPersistentModelIndex run;    // else: the run's folder row, invalid at the top
        int edge = 0;
    };
    DropPlace dropPlaceAt(QPoint viewportPoint) const;
    // What a drag starting now carries: the pressed row's payload alone.
    QMimeData* dragData() const;
    // Where a row's name and icon are drawn, in viewport coordinates.
    QRect nameRect(const QModelIndex& index) const;
    QRect iconRect(const QModelIndex& index) const;

    // The room left beside a rename field, each side.
    static constexpr int FieldInset = 6;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setTarget(const QModelIndex& folder);
    void focusField(const QModelIndex& index);

    OutlineRows& rows;
    QPersistentModelIndex pressed;
    QPersistentModelIndex targeted;
};

// The outline window's content: one list of the model's tree, several rows
// selectable (`selectionIds`, kept by node id: a row shown again for a
// selected node is selected). The model belongs to the caller.
class ContentView_Tree : public QWidget {
    Q_OBJECT
public:
    explicit ContentView_Tree(AppModel& appModel, QWidget* parent = nullptr);

    AppModel& appModel() const { return model; }
    OutlineRows& rows() const { return *outlineRows; }
    OutlineList* list() const { return outlineList; }
    const std::set<QUuid>& selectionIds() const { return selection; }
    const std::set<QUuid>& draggingIds() const { return dragging; }

    // The preview's mail folders: "Inbox", "Spam" and "Trash" with their
    // subfolders and messages.
    static AppModel* MakeSample(QObject* parent = nullptr);

private:
    void syncFields(const QModelIndex& run);

    AppModel& model;
    OutlineRows* outlineRows = nullptr;
    OutlineList* outlineList = nullptr;
    std::set<QUuid> selection;
    std::set<QUuid> dragging;
    int restructuring = 0;
};

} // namespace zuvo
