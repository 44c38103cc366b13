#pragma once

#include <zuvo/addin.h>

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zuvo {

// One entry of the host's multi-selection list. id is the entry's position in
// the list the host sent last: shape ids repeat across slides, so only the
// position names an entry.
struct ShapeInfo {
    int id = 0;
    int shapeId = 0;
    QString name;
    int slideNumber = 0;

    friend bool operator==(const ShapeInfo&, const ShapeInfo&) = default;
};

// The pane's rows and the host's two callbacks, as a list model so that a
// list view draws only the rows on screen. Main thread only.
class MultiSelectModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ShapeIdRole = Qt::UserRole + 1, NameRole, SlideNumberRole, SlideTextRole };

    MultiSelectModel(ZuvoMultiSelectClearAll clearAll, ZuvoMultiSelectRemove removeSelected);

    const std::vector<ShapeInfo>& selectedShapes() const { return shapes; }
    void setSelectedShapes(std::vector<ShapeInfo> list);

    ZuvoMultiSelectClearAll clearAllFunc() const { return clearAll; }
    ZuvoMultiSelectRemove removeSelectedFunc() const { return removeSelected; }

    // The host's remove callback with a position (-1: every entry); nothing
    // without a callback.
    void requestRemoval(int position) const;

    // "Slide 12:".
    static QString SlideText(int slideNumber);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<ShapeInfo> shapes;
    ZuvoMultiSelectClearAll clearAll;
    ZuvoMultiSelectRemove removeSelected;
};

// The multi-selection mode's state. The host owns the list and the real
// selection; this keeps which presentation is in the mode (for the search
// bar, in MultiSelectionState), the names it was ever activated for, and the
// model of the latest activation, which outlives deactivation. The pane's
// window is the window layer's business (MultiSelectPane). Main thread only.
class MultiSelectManager {
public:
    MultiSelectManager() = delete;

    static bool isMultiSelectEnabled() { return enabled; }
    static const QString& presentationName() { return lastName; }
    static const QStringList& presentationNames() { return names; }
    static const std::shared_ptr<MultiSelectModel>& nativeMultiSelectModel() { return model; }

    // Mode on for that presentation, with a new, empty model over the
    // callbacks. Deactivates first.
    static std::shared_ptr<MultiSelectModel> Activate(const QString& presentationName, ZuvoMultiSelectClearAll clearAll,
                                                      ZuvoMultiSelectRemove removeSelected);
    // Mode off; the model and the names stay.
    static void Deactivate();

    // The list goes to the latest model when the name was ever activated
    // (exactly, case included); returns whether it did.
    static bool AssignList(const QString& presName, std::vector<ShapeInfo> list);

    // The dictionary key of a presentation: its file name without folder and
    // last extension.
    static QString removeExtension(const QString& name);

    // Forgets everything, as at process start (tests).
    static void Reset();

private:
    static inline bool enabled = false;
    static inline QString lastName;
    static inline QStringList names;
    static inline std::shared_ptr<MultiSelectModel> model;
};

} // namespace zuvo
