/*
 * Presents the AppModel's node tree to Qt views as an item model: each Run mirrors one node's
 * children as Row objects, and a folder row builds its own Run only when first asked. Every index
 * carries its Row as internal pointer, and its parent is found through the row's run owner.
 * Observers keep rows in step: a node's change repaints its row, and a parent's change schedules
 * its run. Scheduled runs are rebuilt together in one queued pass that diffs rows against
 * children, so surviving rows keep their editing, expanded and targeted state. Drops decode text
 * into nodes that are adopted on the main thread.
 */
#include "outline/ui/OutlineRows.h"

#include "core/MainThread.h"
#include "core/Paths.h"

#include <QHash>
#include <QMimeData>
#include <QPointer>

#include <algorithm>

namespace zuvo {

// A run of rows: the children of `parent`, as the view lists them.
struct OutlineRows::Run {
    // Back pointer the destructor uses to leave the model's runs and pending sets.
    OutlineRows* rows = nullptr;
    TreeNode::Ptr parent;
    Row* owner = nullptr; // the folder row showing this run; none at the top
    std::vector<std::unique_ptr<Row>> list;
    bool isEditing = false; // the document rows' fields are shown
    // Token from addObserver on parent, handed back to removeObserver when the run dies.
    int observer = 0;

    ~Run()
    {
        // Unregistering first means a queued rebuild can no longer reach this run once it is
        // freed.
        parent->removeObserver(observer);
        rows->runs.erase(this);
        rows->pending.erase(this);
        // Rows before the run they point to.
        list.clear();
    }
};

// One row of a run: a document row, or a folder row with its own state.
struct OutlineRows::Row {
    TreeNode::Ptr node;
    Run* run = nullptr;
    // Mirrors the row's index in run->list; every insert, remove and move renumbers the rows it
    // shifts, since indexOf builds indexes from this value.
    int position = 0;
    Form form = Form::document;
    std::unique_ptr<Run> content; // a folder's rows, once asked for
    bool isEditing = false;       // a folder row's own field
    // The field's text: seeded by fieldOpened, updated by fieldEdited and commitField.
    QString newName;
    // Only ever set on folder rows, through setTargeted.
    bool isTargeted = false;
    bool isExpanded = false;
    int observer = 0;

    ~Row()
    {
        // The observer captures this row's address, so it must be removed before the row is freed.
        node->removeObserver(observer);
        content.reset();
    }
};

OutlineRows::OutlineRows(AppModel& model, QObject* parent) : QAbstractItemModel(parent), model(model)
{
    // The top run has no owner, so its rows get an invalid parent index.
    top = makeRun(model.bootstrapRoot(), nullptr);
    // A move announced by the model: every run is built again.
    connect(&model, &AppModel::changed, this, [this] {
        for (Run* run : runs)
            schedule(*run);
    });
}

OutlineRows::~OutlineRows()
{
    // The runs leave the sets below as they go.
    top.reset();
}

// Level 0 nodes are always folders; elsewhere a node with null or empty children is a document, so
// a folder whose last child leaves becomes a document and rebuild replaces its row.
OutlineRows::Form OutlineRows::FormFor(const TreeNode& node)
{
    const bool leaf = !node.children() || node.children()->empty();
    return node.level() != 0 && leaf ? Form::document : Form::folder;
}

QString OutlineRows::SymbolOf(const Row& row)
{
    // The symbol strings double as resource file names and as keys for the theme lookup.
    if (row.form == Form::document)
        return QStringLiteral("doc.text");
    return row.node->parent() ? QStringLiteral("folder") : QStringLiteral("folder.badge.questionmark");
}

QIcon OutlineRows::SymbolIcon(const QString& symbol)
{
    // Cached per symbol for the life of the program, so each file and theme lookup happens once.
    static QHash<QString, QIcon> icons;
    if (const auto it = icons.constFind(symbol); it != icons.constEnd())
        return *it;
    // The desktop's names; a folder with a question mark has none.
    static const QHash<QString, QString> themeNames{
        {QStringLiteral("folder"), QStringLiteral("folder")},
        {QStringLiteral("doc.text"), QStringLiteral("text-x-generic")},
    };
    const QIcon drawn(StaticHelper::UIResources() + QLatin1Char('/') + symbol + QStringLiteral(".png"));
    const QString theme = themeNames.value(symbol);
    // The theme icon wins when the desktop has one, with the resource file as fallback; symbols
    // without a theme name use the file alone.
    const QIcon icon = theme.isEmpty() ? drawn : QIcon::fromTheme(theme, drawn);
    icons.insert(symbol, icon);
    return icon;
}

std::unique_ptr<OutlineRows::Row> OutlineRows::makeRow(Run& run, const TreeNode::Ptr& node, Form form) const
{
    auto row = std::make_unique<Row>();
    row->node = node;
    row->run = &run;
    row->form = form;
    // makeRow is const so the const content() path can call it; the observer still needs a mutable
    // model to emit from.
    auto* self = const_cast<OutlineRows*>(this);
    Row* raw = row.get();
    // The observer captures the raw row, valid until ~Row removes it; indexOf reads position at
    // call time, so the repainted index follows later moves.
    row->observer = node->addObserver([self, raw](TreeNode&, TreeNode::Field, TreeNode::Phase phase) {
        if (phase == TreeNode::Phase::didChange) {
            const QModelIndex index = self->indexOf(*raw);
            emit self->dataChanged(index, index);
        }
    });
    return row;
}

std::unique_ptr<OutlineRows::Run> OutlineRows::makeRun(const TreeNode::Ptr& parent, Row* owner) const
{
    auto* self = const_cast<OutlineRows*>(this);
    auto run = std::make_unique<Run>();
    run->rows = self;
    run->parent = parent;
    run->owner = owner;
    Run* raw = run.get();
    runs.insert(raw);
    // A change of the parent only schedules; the rebuild runs later, coalesced with others.
    run->observer = parent->addObserver([self, raw](TreeNode&, TreeNode::Field, TreeNode::Phase phase) {
        if (phase == TreeNode::Phase::didChange)
            self->schedule(*raw);
    });
    if (const auto& children = parent->children()) {
        run->list.reserve(children->size());
        for (const TreeNode::Ptr& child : *children) {
            // Null children are skipped here and in rebuild alike, so positions count only real
            // nodes.
            if (!child)
                continue;
            run->list.push_back(makeRow(*run, child, FormFor(*child)));
            run->list.back()->position = static_cast<int>(run->list.size()) - 1;
        }
    }
    return run;
}

OutlineRows::Row* OutlineRows::rowOf(const QModelIndex& index) const
{
    // Indexes from another model are rejected rather than cast.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<Row*>(index.internalPointer());
}

OutlineRows::Run* OutlineRows::content(Row& row) const
{
    if (row.form != Form::folder)
        return nullptr;
    // Built on first request, e.g. when a view asks the folder's rowCount, and kept until the row
    // dies.
    if (!row.content)
        row.content = makeRun(row.node, &row);
    return row.content.get();
}

OutlineRows::Run* OutlineRows::runAt(const QModelIndex& run) const
{
    // The invalid index stands for the top run.
    if (!run.isValid())
        return top.get();
    Row* row = rowOf(run);
    return row != nullptr ? content(*row) : nullptr;
}

QModelIndex OutlineRows::indexOf(const Row& row) const
{
    return createIndex(row.position, 0, const_cast<Row*>(&row));
}

QModelIndex OutlineRows::runIndex(const Run& run) const
{
    return run.owner != nullptr ? indexOf(*run.owner) : QModelIndex();
}

QModelIndex OutlineRows::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    Run* run = runAt(parent);
    // Out-of-range rows and document parents, for which runAt gives null, yield an invalid index.
    if (run == nullptr || row >= static_cast<int>(run->list.size()))
        return {};
    return createIndex(row, 0, run->list[static_cast<std::size_t>(row)].get());
}

QModelIndex OutlineRows::parent(const QModelIndex& child) const
{
    Row* row = rowOf(child);
    // Top-level rows have no owner and report the invalid root as parent.
    if (row == nullptr || row->run->owner == nullptr)
        return {};
    return indexOf(*row->run->owner);
}

int OutlineRows::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    Run* run = runAt(parent);
    return run != nullptr ? static_cast<int>(run->list.size()) : 0;
}

int OutlineRows::columnCount(const QModelIndex&) const
{
    return 1;
}

bool OutlineRows::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return !top->list.empty();
    // A folder opens, also to no rows.
    const Row* row = rowOf(parent);
    // Answers from the form alone, so no content run is built just to draw the expand arrow.
    return row != nullptr && row->form == Form::folder;
}

QVariant OutlineRows::data(const QModelIndex& index, int role) const
{
    const Row* row = rowOf(index);
    if (row == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row->node->name();
    case Qt::DecorationRole:
        return SymbolIcon(SymbolOf(*row));
    case Qt::AccessibleDescriptionRole:
        // A folder's field takes its label's place, icon included.
        if (row->form == Form::folder && row->isEditing)
            return QStringLiteral("folder row");
        return QStringLiteral("%1 row, %2")
            .arg(row->form == Form::folder ? QStringLiteral("folder") : QStringLiteral("document"), SymbolOf(*row));
    case NodeIdRole:
        return QVariant::fromValue(row->node->id());
    case FormRole:
        return static_cast<int>(row->form);
    case SymbolRole:
        return SymbolOf(*row);
    case FieldShownRole:
        return isFieldShown(index);
    case TargetedRole:
        return row->isTargeted;
    case ExpandedRole:
        return row->isExpanded;
    default:
        return {};
    }
}

Qt::ItemFlags OutlineRows::flags(const QModelIndex& index) const
{
    const Row* row = rowOf(index);
    // The invalid root index accepts drops, so text can land in empty space; among rows only
    // folders take drops.
    if (row == nullptr)
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (row->form == Form::folder)
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

QStringList OutlineRows::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData* OutlineRows::mimeData(const QModelIndexList& indexes) const
{
    // Only the first row among the indexes is encoded, so a selection of several still carries one
    // id; no row gives nullptr.
    for (const QModelIndex& index : indexes) {
        if (const Row* row = rowOf(index)) {
            auto* data = new QMimeData;
            data->setText(AppModel::providerEncode(row->node->id()));
            return data;
        }
    }
    return nullptr;
}

Qt::DropActions OutlineRows::supportedDragActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

Qt::DropActions OutlineRows::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

TreeNode::Ptr OutlineRows::node(const QModelIndex& index) const
{
    const Row* row = rowOf(index);
    return row != nullptr ? row->node : nullptr;
}

OutlineRows::Form OutlineRows::form(const QModelIndex& index) const
{
    const Row* row = rowOf(index);
    // An unknown index reads as a folder.
    return row != nullptr ? row->form : Form::folder;
}

TreeNode::Ptr OutlineRows::runParent(const QModelIndex& run) const
{
    // The invalid run is the top, whose parent is the model's bootstrap root.
    if (!run.isValid())
        return model.bootstrapRoot();
    return node(run);
}

QModelIndex OutlineRows::indexOf(const QUuid& id) const
{
    // Display order, with an explicit stack.
    std::vector<std::pair<const Run*, std::size_t>> stack{{top.get(), 0}};
    while (!stack.empty()) {
        // Rebound on each pass, since emplace_back below may reallocate the stack.
        auto& [run, next] = stack.back();
        if (next >= run->list.size()) {
            stack.pop_back();
            continue;
        }
        const Row& row = *run->list[next++];
        if (row.node->id() == id)
            return indexOf(row);
        // Folders whose run was never built are not entered, so their nodes yield an invalid
        // index.
        if (row.content)
            stack.emplace_back(row.content.get(), 0);
    }
    return {};
}

void OutlineRows::schedule(Run& run)
{
    // The set drops duplicates, and flushQueued keeps a single queued call outstanding however
    // many runs are scheduled before the event loop returns.
    pending.insert(&run);
    if (!flushQueued) {
        flushQueued = true;
        QMetaObject::invokeMethod(this, [this] { rebuildPending(); }, Qt::QueuedConnection);
    }
}

void OutlineRows::rebuildPending()
{
    // Cleared first, so anything scheduled from here on queues another call; the loop below also
    // drains runs added while it works.
    flushQueued = false;
    // A rebuild may end other runs; they leave the set as they go.
    while (!pending.empty()) {
        // Taking begin() each time, rather than iterating, stays correct when destruction erases
        // runs mid-loop.
        Run* run = *pending.begin();
        pending.erase(pending.begin());
        rebuild(*run);
    }
}

void OutlineRows::moveRow(Run& run, const QModelIndex& parent, int from, int to)
{
    if (from == to)
        return;
    // Qt's destination is the row before which the moved row lands in the old order, hence to + 1
    // when moving down: moving row 1 to 3 in A B C D passes 4, the rotate yields A C D B, and rows
    // 1 to 3 are renumbered.
    beginMoveRows(parent, from, from, parent, to > from ? to + 1 : to);
    auto& list = run.list;
    const auto first = list.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    for (int k = std::min(from, to); k <= std::max(from, to); ++k)
        list[static_cast<std::size_t>(k)]->position = k;
    endMoveRows();
}

void OutlineRows::rebuild(Run& run)
{
    // Paired with restructured at the end, around every structural change to this run.
    emit restructuring();
    const QModelIndex parent = runIndex(run);
    struct Wanted {
        TreeNode::Ptr node;
        Form form;
    };
    std::vector<Wanted> wanted;
    // firstPlace and count handle duplicate children: a node listed twice keeps at most two rows,
    // and its form is judged by its first listing.
    QHash<QUuid, int> firstPlace;
    QHash<QUuid, int> count;
    if (const auto& children = run.parent->children()) {
        wanted.reserve(children->size());
        for (const TreeNode::Ptr& child : *children) {
            if (!child)
                continue;
            if (!firstPlace.contains(child->id()))
                firstPlace.insert(child->id(), static_cast<int>(wanted.size()));
            ++count[child->id()];
            wanted.push_back({child, FormFor(*child)});
        }
    }

    // Rows whose node left the run, or whose form changed, go; the others
    // keep their state.
    auto& list = run.list;
    std::vector<bool> keep(list.size(), false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QUuid id = list[i]->node->id();
        const auto left = count.find(id);
        // A row whose id is already used up by earlier kept rows goes too.
        if (left == count.end() || *left == 0)
            continue;
        // A row never changes form in place, so a folder that became a document gets a fresh row.
        if (wanted[static_cast<std::size_t>(firstPlace.value(id))].form != list[i]->form)
            continue;
        keep[i] = true;
        --*left;
    }
    // Removal goes from the back in contiguous blocks, so indexes before each block stay valid:
    // with keep = yes, no, no, yes, no it removes row 4, then rows 1 to 2.
    for (int last = static_cast<int>(list.size()) - 1; last >= 0;) {
        if (keep[static_cast<std::size_t>(last)]) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !keep[static_cast<std::size_t>(first - 1)])
            --first;
        beginRemoveRows(parent, first, last);
        // Held until the end of this block, so the rows and their nested runs are destroyed after
        // endRemoveRows.
        std::vector<std::unique_ptr<Row>> gone;
        for (int k = first; k <= last; ++k)
            gone.push_back(std::move(list[static_cast<std::size_t>(k)]));
        list.erase(list.begin() + first, list.begin() + last + 1);
        for (std::size_t k = static_cast<std::size_t>(first); k < list.size(); ++k)
            list[k]->position = static_cast<int>(k);
        endRemoveRows();
        last = first - 1;
    }

    // The kept rows into the list's order, the new ones in between.
    for (int i = 0; i < static_cast<int>(wanted.size());) {
        const auto at = static_cast<std::size_t>(i);
        const QUuid id = wanted[at].node->id();
        // Invariant: list[0..i) already matches wanted[0..i).
        if (at < list.size() && list[at]->node->id() == id) {
            ++i;
            continue;
        }
        // A row that went to the end (adoption appends) moves once.
        if (at + 1 < list.size() && list[at + 1]->node->id() == id) {
            // Moves the blocking row to its own wanted place, clamped past i and within the list:
            // wanted B C D A over rows A B C D moves row 0 to 3 in one step instead of three.
            const int place = firstPlace.value(list[at]->node->id(), static_cast<int>(list.size()) - 1);
            moveRow(run, parent, i, std::clamp(place, i + 1, static_cast<int>(list.size()) - 1));
            // i stays, so the same place is checked again after the move.
            continue;
        }
        int found = -1;
        for (std::size_t k = at + 1; k < list.size(); ++k) {
            if (list[k]->node->id() == id) {
                found = static_cast<int>(k);
                break;
            }
        }
        if (found >= 0) {
            moveRow(run, parent, found, i);
        } else {
            // Not in the list at all: a new row goes in, and every row from here on is renumbered.
            beginInsertRows(parent, i, i);
            list.insert(list.begin() + i, makeRow(run, wanted[at].node, wanted[at].form));
            for (std::size_t k = at; k < list.size(); ++k)
                list[k]->position = static_cast<int>(k);
            endInsertRows();
        }
        ++i;
    }
    // Rows left past the wanted length go in one block.
    if (list.size() > wanted.size()) {
        beginRemoveRows(parent, static_cast<int>(wanted.size()), static_cast<int>(list.size()) - 1);
        std::vector<std::unique_ptr<Row>> gone;
        for (std::size_t k = wanted.size(); k < list.size(); ++k)
            gone.push_back(std::move(list[k]));
        list.resize(wanted.size());
        endRemoveRows();
    }
    emit restructured();
    emit fieldsChanged(parent);
}

bool OutlineRows::isFieldShown(const QModelIndex& index) const
{
    const Row* row = rowOf(index);
    if (row == nullptr)
        return false;
    // Document rows share their run's flag, so toggling one document shows the fields of every
    // document row beside it; a folder row has its own.
    return row->form == Form::folder ? row->isEditing : row->run->isEditing;
}

void OutlineRows::toggleFolderEditing(const QModelIndex& folder)
{
    Row* row = rowOf(folder);
    if (row == nullptr || row->form != Form::folder)
        return;
    row->isEditing = !row->isEditing;
    emit dataChanged(folder, folder);
    emit fieldsChanged(parent(folder));
}

void OutlineRows::toggleRunEditing(const QModelIndex& document)
{
    Row* row = rowOf(document);
    if (row == nullptr || row->form != Form::document)
        return;
    Run& run = *row->run;
    run.isEditing = !run.isEditing;
    // The node's own flag, which nothing sets.
    WriteOutlineLine(row->node->isEditing() ? QStringLiteral("true") : QStringLiteral("false"));
    // Rebuilt at once rather than scheduled, then the whole run repainted so every document row
    // shows or hides its field.
    rebuild(run);
    if (!run.list.empty())
        emit dataChanged(indexOf(*run.list.front()), indexOf(*run.list.back()));
}

QString OutlineRows::fieldOpened(const QModelIndex& index)
{
    Row* row = rowOf(index);
    if (row == nullptr)
        return {};
    // Seeds the field from the current name; a document's name is also logged.
    row->newName = row->node->name();
    if (row->form == Form::document)
        WriteOutlineLine(row->newName);
    return row->newName;
}

void OutlineRows::fieldEdited(const QModelIndex& index, const QString& text)
{
    if (Row* row = rowOf(index))
        row->newName = text;
}

void OutlineRows::commitField(const QModelIndex& index, const QString& text)
{
    Row* row = rowOf(index);
    // Commits for rows whose field is already closed are ignored.
    if (row == nullptr || !isFieldShown(index))
        return;
    row->newName = text;
    if (row->form == Form::folder) {
        // Only the folder's own field closes; the document fields of its run are untouched.
        row->node->setName(text);
        row->isEditing = false;
        const QModelIndex at = indexOf(*row);
        emit dataChanged(at, at);
        emit fieldsChanged(parent(at));
        return;
    }
    Run& run = *row->run;
    // Every document field of the run closes together, since they share one flag.
    row->node->setName(text);
    run.isEditing = false;
    rebuild(run);
    if (!run.list.empty())
        emit dataChanged(indexOf(*run.list.front()), indexOf(*run.list.back()));
}

bool OutlineRows::isExpanded(const QModelIndex& folder) const
{
    const Row* row = rowOf(folder);
    return row != nullptr && row->isExpanded;
}

void OutlineRows::setExpanded(const QModelIndex& folder, bool expanded)
{
    // Stores the flag only; no signal is sent.
    if (Row* row = rowOf(folder))
        row->isExpanded = expanded;
}

bool OutlineRows::isTargeted(const QModelIndex& folder) const
{
    const Row* row = rowOf(folder);
    return row != nullptr && row->isTargeted;
}

void OutlineRows::setTargeted(const QModelIndex& folder, bool targeted)
{
    // Document rows are never marked as targets.
    if (Row* row = rowOf(folder); row != nullptr && row->form == Form::folder)
        row->isTargeted = targeted;
}

void OutlineRows::queueAdoptions(const TreeNode::Ptr& target, const QString& text, bool folderDrop)
{
    for (const TreeNode::Ptr& node : model.providerDecode(text)) {
        // The nodes are held until the block runs; the rows are not: a
        // closed window's rows are not rebuilt.
        StaticHelper::ForceInvokeOnMainThread(false, [target, node, folderDrop, rows = QPointer<OutlineRows>(this)] {
            WriteOutlineLine(folderDrop ? QStringLiteral("On drop parent = %1 adopting %2").arg(target->name(), node->name())
                                        : QStringLiteral("onInsert - New parent = %1 adopting %2").arg(target->name(), node->name()));
            target->adopt(node);
            // Redrawn with the change rather than on a later pass.
            if (rows)
                rows->rebuildPending();
        });
    }
}

void OutlineRows::dropOnFolder(const QModelIndex& folder, const QString& text)
{
    const Row* row = rowOf(folder);
    // Drops on document rows are ignored.
    if (row == nullptr || row->form != Form::folder)
        return;
    queueAdoptions(row->node, text, true);
}

void OutlineRows::dropBetween(const QModelIndex& run, int edge, const QString& text)
{
    // An invalid run stands for the top, so its parent is the bootstrap root.
    const TreeNode::Ptr parentNode = runParent(run);
    if (!parentNode)
        return;
    // One text item: one provider.
    WriteOutlineLine(QStringLiteral("Got edgeIdx = %1, parent = %2 provider count = 1").arg(edge).arg(parentNode->name()));
    // edge reaches only the log line; where the nodes land among the parent's children is left to
    // adopt.
    queueAdoptions(parentNode, text, false);
}

} // namespace zuvo
