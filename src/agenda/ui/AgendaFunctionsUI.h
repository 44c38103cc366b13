#pragma once

#include "agenda/AgendaModels.h"
#include "platform/WindowStyle.h"

#include <QWidget>

class QPushButton;

namespace zuvo {

// The agenda functions panel, 450 by 80 points: "Settings" and "Remove
// Agenda", "Add Chapter" and "Add Sub Chapter", "Promote" and "Demote". Every
// button first closes the panel. "Settings" then closes an agenda settings
// window left open (as Escape would) and opens a new one with the two models
// and the host's callback; the others run their command: the registry's, else
// the one the host bound outside it (an unbound one logs that it has no
// action). The panel edits and stores nothing and never calls the callback.
class AgendaFunctionsUI : public QWidget {
    Q_OBJECT
public:
    using Callback = void (*)();

    AgendaFunctionsUI(AgendaFontsModel fontsModel, AgendaColorModel colorsModel, Callback callback,
                      QWidget* parent = nullptr);

    // How the export shows it: frameless, closable, beside the mouse.
    static constexpr StyleMask WindowStyle = closable | fullSizeContentView;

    QPushButton* button(const QString& text) const;

private:
    void open_settings();
    void runCommand(const QString& id);
    void closePanel();

    AgendaColorModel colorsModel;
    AgendaFontsModel fontsModel;
    Callback callback = nullptr;
};

} // namespace zuvo
