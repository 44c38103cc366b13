/*
 * Builds the agenda functions panel as three columns of two buttons, with a divider after the
 * first column, and routes each click. Every button first closes the panel's hosting window.
 * "Settings" then closes a settings window still showing and opens a fresh one with the panel's
 * two models and callback. Each other button looks its command id up with ShortcutManager and
 * invokes the item it finds. The models and callback are kept only to hand on to the settings
 * window.
 */
#include "agenda/ui/AgendaFunctionsUI.h"

#include "agenda/ui/AgendaSettingsUI.h"
#include "commands/ShortcutManager.h"
#include "core/Paths.h"
#include "platform/View.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvo {

namespace {

// Makes one green button of a fixed width. An empty image name gives no icon, as for "Remove
// Agenda". The zuvoPicture property holds the file name, or "(missing)" when loading failed.
// autoDefault is off so focus never makes it a dialog's default button.
QPushButton* PanelButton(const QString& text, const QString& imageFile, int width, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    if (!imageFile.isEmpty()) {
        // A picture that cannot be loaded leaves an empty one; the button
        // works all the same.
        const QPixmap picture(StaticHelper::UIResources() + imageFile);
        button->setIcon(QIcon(picture));
        button->setIconSize(QSize(22, 22));
        button->setProperty("zuvoPicture", picture.isNull() ? QStringLiteral("(missing)") : imageFile);
    }
    button->setFixedWidth(width);
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgb(70, 180, 131); border-radius: 5px; padding: 3px; }"));
    return button;
}

} // namespace

AgendaFunctionsUI::AgendaFunctionsUI(AgendaFontsModel fonts, AgendaColorModel colors, Callback hostCallback,
                                     QWidget* parent)
    : QWidget(parent), colorsModel(std::move(colors)), fontsModel(std::move(fonts)), callback(hostCallback)
{
    setWindowTitle(QStringLiteral("Agenda"));
    setFixedSize(450, 80);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);

    struct Entry {
        const char* text;
        const char* image;
        int width;
        const char* command; // null: "Settings"
    };
    // Read by column: each inner pair is stacked top over bottom, so column 1 holds "Add Chapter"
    // over "Add Sub Chapter", both 150 wide. A command is a ShortcutManager id.
    const Entry columns[3][2] = {
        {{"Settings", "/Agenda Edit Design.png", 100, nullptr}, {"Remove Agenda", "", 114, "btnRemoveAgenda"}},
        {{"Add Chapter", "/Agenda Add chapter.png", 150, "btnAddAgendaChapter"},
         {"Add Sub Chapter", "/Agenda Add sub-chapter.png", 150, "btnAddAgendaSubChapter"}},
        {{"Promote", "/Arrow_Closed.png", 100, "btnPromoteAgendaChapter"},
         {"Demote", "/Arrow_Opened.png", 100, "btnDemoteAgendaChapter"}},
    };
    for (int c = 0; c < 3; ++c) {
        auto* stack = new QVBoxLayout();
        for (const Entry& e : columns[c]) {
            QPushButton* b = PanelButton(QString::fromLatin1(e.text), QString::fromLatin1(e.image), e.width, this);
            // The id is copied into the lambda as a QString because the table is local to the
            // constructor and gone before any click.
            if (e.command == nullptr)
                connect(b, &QPushButton::clicked, this, &AgendaFunctionsUI::open_settings);
            else
                connect(b, &QPushButton::clicked, this, [this, id = QString::fromLatin1(e.command)] { runCommand(id); });
            stack->addWidget(b, 0, Qt::AlignHCenter);
        }
        row->addLayout(stack);
        // Only the first column, Settings and Remove Agenda, is set off from the chapter commands
        // by a divider.
        if (c == 0) {
            auto* divider = new QFrame(this);
            divider->setFrameShape(QFrame::VLine);
            row->addWidget(divider);
        }
    }
}

QPushButton* AgendaFunctionsUI::button(const QString& text) const
{
    // The first child button whose text matches exactly wins; the result is null when none does.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

void AgendaFunctionsUI::closePanel()
{
    // A panel not hosted in a window is left as it is.
    if (QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

void AgendaFunctionsUI::open_settings()
{
    closePanel();
    // An older window's working copy must not Save over this one's edits.
    if (AgendaSettingsUI* older = AgendaSettingsUI::Open()) {
        if (QPointer<CustomZuvoWindow> window = View::hostingWindow(older))
            window->close();
    }
    // The new window's constructor records it as the open one, in place of the one closed above.
    View::ShowWindow(new AgendaSettingsUI(fontsModel, colorsModel, callback), AgendaSettingsUI::WindowStyle, false,
                     true, false);
}

void AgendaFunctionsUI::runCommand(const QString& id)
{
    closePanel();
    // An id the lookup does not find leaves only the closed panel.
    if (const RibbonItemRef item = ShortcutManager::FindCommand(id))
        item->InvokeAction();
}

} // namespace zuvo
