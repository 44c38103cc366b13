/*
 * Builds the window that lists saved slides or snippets, and the tile that stands for one saved
 * item. The window scans its library folder once and keeps the full list in items and the matches
 * for the search text in shown. It gives the grid a factory that makes a SavedItemTile for an
 * index into shown. A tile's click hands the presentation path to the host's insert handler, and
 * its delete goes back to the window through DeleteItem, which drops the item and refilters, so
 * the grid rebuilds its tiles from the new list.
 */
#include "templates/ui/SavedSlidesOrSnippetUI.h"

#include "core/MainThread.h"
#include "core/Paths.h"
#include "templates/ui/LazyTileGrid.h"

#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuvo {

namespace {

// Built once per process on first use; when the picture file can't be read the icon is empty and
// the button still works.
QIcon DeleteIcon()
{
    static const QIcon icon = [] {
        const QPixmap picture(StaticHelper::UIResources() + QStringLiteral("/RecycleBin.png"));
        return picture.isNull() ? QIcon() : QIcon(picture);
    }();
    return icon;
}

// The picture decoded at most at twice the size it is shown at.
QImage LoadPicture(const QString& path, QSize frame)
{
    // Reading the header size first lets a large file be decoded straight at a smaller size
    // instead of decoded whole; auto-transform applies any orientation stored in the file.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const QSize bound = frame * 2;
    // This only shrinks, never enlarges. Example: frame 300x165 gives bound 600x330, so a
    // 1600x1200 file is decoded at 440x330, while a 500x300 file is read as it is; expandedTo
    // keeps at least one pixel on each side when an extreme shape would scale to zero.
    if (size.isValid() && bound.isValid() && (size.width() > bound.width() || size.height() > bound.height()))
        reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

} // namespace

SavedItemTile::SavedItemTile(SavedItems::ListItem item, bool isSnippet, SavedItemInsertHandler handler,
                             std::function<void(const SavedItems::ListItem&)> remove, QWidget* parent)
    : QAbstractButton(parent), entry(std::move(item)), isSnippet(isSnippet), InsertHandler(handler),
      itemRemoveHandler(std::move(remove)), deleteControl(new QToolButton(this))
{
    setToolTip(entry.Name);
    setAccessibleName(entry.Name);
    deleteControl->setAutoRaise(true);
    deleteControl->setIcon(DeleteIcon());
    deleteControl->setIconSize(QSize(20, 20));
    deleteControl->setToolTip(QStringLiteral("Delete"));
    deleteControl->setAccessibleName(QStringLiteral("Delete ") + entry.Name);
    connect(deleteControl, &QToolButton::clicked, this, &SavedItemTile::askToDelete);
    connect(this, &QAbstractButton::clicked, this, &SavedItemTile::ClickAction);
}

void SavedItemTile::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // The delete button fills the top-right 30x30 corner, one pixel in from the border that
    // paintEvent draws.
    deleteControl->setGeometry(width() - 30 - 1, 1, 30, 30);
    // The picture is decoded only on the first resize with a non-empty size, and later resizes
    // keep it. The frame leaves out the 30-pixel bands above and below, so a 300x225 slide tile
    // asks for 300x165.
    if (picture.isNull() && !size().isEmpty())
        picture = LoadPicture(entry.JPG, QSize(width(), std::max(1, height() - 60)));
    setProperty("zuvoState", QStringLiteral("tile %1 (%2)").arg(entry.Name, picture.isNull() ? QStringLiteral("no picture") : QStringLiteral("picture")));
}

void SavedItemTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!picture.isNull()) {
        // The picture area is the tile less 30 pixels at top and bottom; the image is fitted
        // inside it keeping its aspect ratio and centred, with white around it.
        const QRect area(0, 30, width(), height() - 60);
        painter.fillRect(area, Qt::white);
        const QSize fitted = picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        const QRect target(area.x() + (area.width() - fitted.width()) / 2,
                           area.y() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    }
    painter.setPen(QPen(Qt::black, 1));
    // Shrinking the rectangle by one pixel keeps the right and bottom lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SavedItemTile::ClickAction()
{
    // An item whose presentation file is gone is treated as deleted, with no prompt: the window
    // drops it and its picture file is removed.
    if (!QFile::exists(entry.PPTX)) {
        DeleteAction();
        return;
    }
    // One step on the main thread owns the path's units for the call.
    const QString path = entry.PPTX;
    const SavedItemInsertHandler handler = InsertHandler;
    // The lambda captures the copies rather than the tile, so it does not touch the tile when it
    // runs; with a null handler or an empty path nothing is called.
    StaticHelper::ForceInvokeOnMainThread(false, [path, handler] {
        if (handler != nullptr && !path.isEmpty())
            handler(reinterpret_cast<const char16_t*>(path.utf16()), static_cast<int32_t>(path.size()));
    });
}

void SavedItemTile::askToDelete()
{
    const QString label = SavedItems::TypeLabel(isSnippet);
    // Parented to the tile's window, the alert is modal over it, and exec blocks until it is
    // answered.
    QMessageBox alert(QMessageBox::Warning, QStringLiteral("Delete ") + label,
                      QStringLiteral("Delete ") + label, QMessageBox::NoButton, window());
    alert.setInformativeText(QStringLiteral("Do you want to delete this ") + label + QStringLiteral("?"));
    alert.addButton(QStringLiteral("No"), QMessageBox::RejectRole);
    QPushButton* yes = alert.addButton(QStringLiteral("Yes"), QMessageBox::AcceptRole);
    alert.setDefaultButton(yes);
    alert.exec();
    // The window had the keys before the alert and has them again.
    if (QWidget* host = window())
        host->activateWindow();
    // Only Yes deletes; No or closing the alert leaves the item in place.
    if (alert.clickedButton() == yes)
        DeleteAction();
}

void SavedItemTile::DeleteAction()
{
    // The removal drops this tile later; what it needs is copied first.
    const SavedItems::ListItem item = entry;
    // The window's removal runs before the files are removed; without a handler only the files go.
    if (itemRemoveHandler)
        itemRemoveHandler(item);
    QFile::remove(item.JPG);
    QFile::remove(item.PPTX);
}

SavedSlidesOrSnippetUI::SavedSlidesOrSnippetUI(bool isSnippets, SavedItemInsertHandler handler,
                                               const SavedItems::CreationDate& creationDate, QWidget* parent)
    : QWidget(parent), isSnippets(isSnippets), InsertHandler(handler),
      items(SavedItems::ScanFolder(isSnippets ? SavedItems::SnippetsPath() : SavedItems::SlidesPath(), creationDate)),
      field(new QLineEdit)
{
    LazyTileGrid::Metrics metrics;
    // Snippets get four columns of half width and slides two of full width: 4x150 or 2x300 pixels.
    metrics.columns = isSnippets ? 4 : 2;
    metrics.columnWidth = isSnippets ? itemWidth / 2 : itemWidth;
    metrics.columnSpacing = itemPadding;
    // Fitted to 16:12 within the column.
    metrics.tileHeight = metrics.columnWidth * 12 / 16;
    metrics.rowSpacing = 10;
    metrics.inset = 10;
    // The factory reads shown when it is called, so after each refilter the same factory serves
    // the new list; an index outside shown gives no tile.
    tileGrid = new LazyTileGrid(metrics, [this](int index, QWidget* parentWidget) -> QWidget* {
        if (index < 0 || index >= static_cast<int>(shown.size()))
            return nullptr;
        return new SavedItemTile(shown[static_cast<std::size_t>(index)], this->isSnippets, InsertHandler,
                                 [this](const SavedItems::ListItem& item) { DeleteItem(item); }, parentWidget);
    });
    field->setPlaceholderText(QStringLiteral("Search ") + SavedItems::TypeLabel(isSnippets) + QStringLiteral("s"));
    connect(field, &QLineEdit::textChanged, this, &SavedSlidesOrSnippetUI::refilter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(field);
    layout->addWidget(tileGrid, 1);
    setFixedSize(670, 400);
    // Run once here so the grid gets its first count; after this it runs on each edit of the
    // search text.
    refilter();
}

void SavedSlidesOrSnippetUI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The title is set on the first show only; when this widget sits inside another window, that
    // window takes the same title.
    if (!isTitleSet) {
        setWindowTitle(Title());
        if (QWidget* host = window(); host != this)
            host->setWindowTitle(Title());
        isTitleSet = true;
    }
}

void SavedSlidesOrSnippetUI::refilter()
{
    // shown is rebuilt from items in items' order, so the order of the scan is kept.
    shown.clear();
    const QString text = field->text();
    for (const auto& item : items) {
        if (SavedItems::SearchFunc(item, text))
            shown.push_back(item);
    }
    // setCount drops every existing tile, including one whose delete led here.
    tileGrid->setCount(static_cast<int>(shown.size()));
    describe();
}

void SavedSlidesOrSnippetUI::DeleteItem(const SavedItems::ListItem& item)
{
    // Every item equal to the given one goes, duplicates included; the current search text is then
    // applied again.
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    refilter();
}

void SavedSlidesOrSnippetUI::describe()
{
    // visibleRange is half-open, so adding one to first gives a 1-based span: first 0 and last 4
    // with 10 shown reads "tiles 1-4 of 10". Only refilter calls this, so scrolling alone leaves
    // it unchanged.
    const auto [first, last] = tileGrid->visibleRange();
    setProperty("zuvoState", shown.empty() ? QStringLiteral("no items")
                                           : QStringLiteral("tiles %1-%2 of %3").arg(first + 1).arg(last).arg(shown.size()));
}

} // namespace zuvo
