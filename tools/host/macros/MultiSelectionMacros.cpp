// The macro code of the multi-selection mode: the ribbon's two buttons, the
// list of shapes picked across slides that the host keeps and resends, and
// the script action "select <slide> <shape id>" that picks one.
#include "HostMacros.h"
#include "HostWindow.h"

#include <zuvo/addin.h>

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QStringList>

#include <string>
#include <vector>

namespace {

const QString PresentationName = QStringLiteral("Presentation1.pptx");

struct Picked {
    int32_t slide;
    int32_t shapeId;
    QString name;
};

bool modeOn = false;
std::vector<Picked> picked;

void SendList(HostContext& context)
{
    std::vector<std::u16string> names;
    names.reserve(picked.size());
    std::vector<ShapeInfoVBA> records;
    for (const Picked& entry : picked) {
        names.push_back(Utf16(entry.name));
        records.push_back(ShapeInfoVBA{entry.shapeId, reinterpret_cast<const ZuvoChar*>(names.back().c_str()), entry.slide});
    }
    const std::u16string presName = Utf16(PresentationName);
    if (auto assign = ZUVO_RESOLVE(context.addin, assignMultiSelectList))
        assign(records.data(), static_cast<int32_t>(records.size()), reinterpret_cast<const ZuvoChar*>(presName.c_str()));
    context.report(QStringLiteral("host: assignMultiSelectList(%1 entries)").arg(records.size()));
}

// The pane's "X" (a position) and "Clear All Selection" (-1): the host drops
// the entries and sends the list again.
void Removed(int32_t position)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    if (position == -1)
        picked.clear();
    else if (position >= 0 && static_cast<std::size_t>(position) < picked.size())
        picked.erase(picked.begin() + position);
    context->report(QStringLiteral("host: multi-selection remove callback (%1)").arg(position));
    SendList(*context);
}

QString ShapeName(const SlideShape& shape)
{
    return shape.name.isEmpty() ? QStringLiteral("Shape %1").arg(shape.id) : shape.name;
}

} // namespace

ZUVO_HOST_MACRO("btnActivateMultiSelection", "MultiSelection")
{
    auto show = ZUVO_RESOLVE(context.addin, showMultiSelection);
    if (show == nullptr)
        return;
    const std::u16string name = Utf16(PresentationName);
    const vbaMultiSelectionModel record{nullptr, Removed, reinterpret_cast<const ZuvoChar*>(name.c_str())};
    picked.clear();
    modeOn = true;
    show(&record);
    context.report(QStringLiteral("host: showMultiSelection(\"%1\")").arg(PresentationName));
}

ZUVO_HOST_MACRO("btnDeactivateMultiSelection", "MultiSelection")
{
    modeOn = false;
    if (auto close = ZUVO_RESOLVE(context.addin, closeMultiSelection))
        close();
    context.report(QStringLiteral("host: closeMultiSelection()"));
}

// "select 2 5": the user selects shape 5 of slide 2; in multi-selection mode
// it joins the list, which goes to the pane.
ZUVO_SCRIPT_ACTION("select")
{
    const QStringList parts = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool slideOk = false;
    bool idOk = false;
    const int slide = parts.size() == 2 ? parts[0].toInt(&slideOk) : 0;
    const int shapeId = parts.size() == 2 ? parts[1].toInt(&idOk) : 0;
    Deck& deck = context.window.deck();
    if (!slideOk || !idOk || slide < 1 || slide > deck.slideCount())
        return false;
    for (const SlideShape& shape : deck.slide(slide).shapes()) {
        if (shape.id != shapeId)
            continue;
        context.report(QStringLiteral("host: selected %1 on slide %2").arg(ShapeName(shape)).arg(slide));
        if (modeOn) {
            picked.push_back(Picked{slide, shapeId, ShapeName(shape)});
            SendList(context);
        }
        return true;
    }
    return false;
}

// "remove-row 3": a click on the "X" of the pane's third row, at the row's
// trailing edge.
ZUVO_SCRIPT_ACTION("remove-row")
{
    bool ok = false;
    const int row = argument.trimmed().toInt(&ok) - 1;
    if (!ok || row < 0)
        return false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* list = window->isVisible() ? window->findChild<QListView*>(QStringLiteral("shapesList")) : nullptr;
        if (list == nullptr || row >= list->model()->rowCount())
            continue;
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        const QPointF at(rect.right() - 15, rect.center().y());
        const QPointF global = list->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        QApplication::sendEvent(list->viewport(), &release);
        return true;
    }
    return false;
}
