/*
 * Holds the multi-select pane's list model and the process-wide state of the mode. Activate clears
 * the mode, records the name, stores the enabled flag in the shared dictionary under the name
 * without its extension, and makes a new model. AssignList fills only the latest model, and only
 * for a name that was ever activated. The model passes removal requests to the host's callback and
 * serves its rows through custom roles.
 */
#include "shapetools/MultiSelectManager.h"

#include "searchbar/MultiSelectionState.h"

#include <QFileInfo>

namespace zuvo {

MultiSelectModel::MultiSelectModel(ZuvoMultiSelectClearAll clearAll, ZuvoMultiSelectRemove removeSelected)
    : clearAll(clearAll), removeSelected(removeSelected)
{
}

void MultiSelectModel::setSelectedShapes(std::vector<ShapeInfo> list)
{
    // One reset, whatever the length: the view lays out only what it shows.
    beginResetModel();
    shapes = std::move(list);
    endResetModel();
}

void MultiSelectModel::requestRemoval(int position) const
{
    if (removeSelected != nullptr)
        removeSelected(static_cast<int32_t>(position));
}

QString MultiSelectModel::SlideText(int slideNumber)
{
    // For example, 12 gives "Slide 12:".
    return QStringLiteral("Slide ") + QString::number(slideNumber) + QLatin1Char(':');
}

int MultiSelectModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(shapes.size());
}

QVariant MultiSelectModel::data(const QModelIndex& index, int role) const
{
    // A row outside the list gives an empty QVariant instead of reading past the vector.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const ShapeInfo& shape = shapes[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // For example, slide 3 and the name "Title 1" give "Slide 3: Title 1".
        return SlideText(shape.slideNumber) + QLatin1Char(' ') + shape.name;
    case ShapeIdRole:
        return shape.shapeId;
    case NameRole:
        return shape.name;
    case SlideNumberRole:
        return shape.slideNumber;
    case SlideTextRole:
        return SlideText(shape.slideNumber);
    default:
        return {};
    }
}

std::shared_ptr<MultiSelectModel> MultiSelectManager::Activate(const QString& presentationName,
                                                               ZuvoMultiSelectClearAll clearAll,
                                                               ZuvoMultiSelectRemove removeSelected)
{
    // Deactivate empties the whole dictionary first, so afterwards only this presentation is
    // marked enabled.
    Deactivate();
    enabled = true;
    lastName = presentationName;
    // The name is appended on every activation, so it can appear more than once; the contains
    // check in AssignList still works.
    names.append(presentationName);
    MultiSelectionState::isMultiSelectEnabledDictionary.insert(removeExtension(presentationName), enabled);
    // The previous model is replaced. Anyone still holding it keeps it, but AssignList no longer
    // reaches it.
    model = std::make_shared<MultiSelectModel>(clearAll, removeSelected);
    return model;
}

void MultiSelectManager::Deactivate()
{
    enabled = false;
    MultiSelectionState::isMultiSelectEnabledDictionary.clear();
}

bool MultiSelectManager::AssignList(const QString& presName, std::vector<ShapeInfo> list)
{
    // Any name activated before, not just the latest one, sends its list into the latest model.
    if (!names.contains(presName) || model == nullptr)
        return false;
    model->setSelectedShapes(std::move(list));
    return true;
}

QString MultiSelectManager::removeExtension(const QString& name)
{
    // completeBaseName drops only the last extension: "Q3.final.pptx" is "Q3.final".
    return QFileInfo(name).completeBaseName();
}

void MultiSelectManager::Reset()
{
    Deactivate();
    lastName.clear();
    names.clear();
    model.reset();
}

} // namespace zuvo
