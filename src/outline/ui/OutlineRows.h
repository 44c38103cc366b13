#pragma once

#include "outline/AppModel.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <memory>
#include <set>
#include <vector>

namespace zuvo {

// The outline's rows for a QTreeView, keyed by node id. A run (`Node`) lists
// the children of one node; each child is a document row or a folder row
// (`Parent`), whose content is again a run. A row's form is chosen when its
// run is rebuilt (its node announced a change, the model changed, or the
// run's editing flag flipped), not when the child's own list changes; a row
// keeps its open, editing and targeted state while its node stays in that
// run with that form. Rebuilds after node changes run on the next pass of the
// main loop, so one adoption's several announcements give one rebuild. A
// folder's run is built the first time its rows are asked for.
class OutlineRows : public QAbstractItemModel {
    Q_OBJECT
public:
    enum class Form { document, folder };
    enum Role {
        NodeIdRole = Qt::UserRole + 1, // QUuid
        FormRole,                      // int(Form)
        SymbolRole,                    // "folder", "folder.badge.questionmark", "doc.text"
        FieldShownRole,                // the row shows its rename field
        TargetedRole,                  // a folder row's isTargeted
        ExpandedRole,                  // a folder row's isExpanded
    };

    explicit OutlineRows(AppModel& model, QObject* parent = nullptr);
    ~OutlineRows() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    // The drag payload of the first row only: its node id's text.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

    AppModel& appModel() const { return model; }
    TreeNode::Ptr node(const QModelIndex& index) const;
    Form form(const QModelIndex& index) const;
    // The node whose children the run lists: the row's node, or the
    // bootstrap root for the invalid index.
    TreeNode::Ptr runParent(const QModelIndex& run) const;
    // The first built row showing that node, in display order; invalid when none.
    QModelIndex indexOf(const QUuid& id) const;
    // The picture of a symbol: the desktop theme's icon, else the one
    // zuvo-uiresources draws ("<symbol>.png").
    static QIcon SymbolIcon(const QString& symbol);

    // Renaming. A folder row has its own field; the document rows of a run
    // open their fields together and close them together.
    bool isFieldShown(const QModelIndex& index) const;
    // A double click that reaches the folder row's handler.
    void toggleFolderEditing(const QModelIndex& folder);
    // A double click on a document row's name: the run's fields open.
    void toggleRunEditing(const QModelIndex& document);
    // The field of the row comes into view: the text it opens with.
    QString fieldOpened(const QModelIndex& index);
    void fieldEdited(const QModelIndex& index, const QString& text);
    // Return in the row's field: the node takes the text as it is.
    void commitField(const QModelIndex& index, const QString& text);

    bool isExpanded(const QModelIndex& folder) const;
    void setExpanded(const QModelIndex& folder, bool expanded);
    bool isTargeted(const QModelIndex& folder) const;
    void setTargeted(const QModelIndex& folder, bool targeted);

    // A drop's text on a folder row: each node it names is adopted by the
    // folder's node on a later pass of the main loop, with a line first.
    void dropOnFolder(const QModelIndex& folder, const QString& text);
    // A drop's text between the rows of a run (the edge index is reported
    // only: adoption appends).
    void dropBetween(const QModelIndex& run, int edge, const QString& text);

    // The rebuilds waiting for the main loop, now.
    void rebuildPending();

signals:
    // Before and after a run's rows are rebuilt (rows may go, come or move).
    void restructuring();
    void restructured();
    // Rows of the run may have shown or hidden their fields.
    void fieldsChanged(const QModelIndex& run);

private:
    struct Run;
    struct Row;

    Row* rowOf(const QModelIndex& index) const;
    Run* runAt(const QModelIndex& run) const;
    Run* content(Row& row) const;
    QModelIndex indexOf(const Row& row) const;
    QModelIndex runIndex(const Run& run) const;
    std::unique_ptr<Row> makeRow(Run& run, const TreeNode::Ptr& node, Form form) const;
    std::unique_ptr<Run> makeRun(const TreeNode::Ptr& parent, Row* owner) const;
    void schedule(Run& run);
    void rebuild(Run& run);
    static Form FormFor(const TreeNode& node);
    static QString SymbolOf(const Row& row);
    void moveRow(Run& run, const QModelIndex& parent, int from, int to);
    void queueAdoptions(const TreeNode::Ptr& target, const QString& text, bool folderDrop);

    AppModel& model;
    std::unique_ptr<Run> top;
    // Every built run, and the ones waiting for their rebuild.
    mutable std::set<Run*> runs;
    std::set<Run*> pending;
    bool flushQueued = false;
};

} // namespace zuvo
