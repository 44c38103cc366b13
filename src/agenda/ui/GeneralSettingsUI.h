#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QPushButton>

#include "agenda/ui/NumberingView.h"

namespace zuvo {

class AgendaCheckImage;
class AgendaNumberPair;
class AgendaWorkingCopy;

class ZuvoExpander;

// The General pane: a collapsible section ("General") with the numbering,
// section, link and slide-number switches, "Customize" (the numbering levels
// editor), and the chapter size and margin rows. Each switch and number
// writes its field through to the store at once; the controls follow the
// working copy without writing. No control of the pane takes Escape, so it
// closes the window.
class GeneralSettingsUI : public QWidget {
    Q_OBJECT
public:
    GeneralSettingsUI(AgendaWorkingCopy* settings, const QString& headertext = QStringLiteral("General"),
                      bool isExpanded = true, QWidget* parent = nullptr);

    ZuvoExpander* section() const { return expander; }
    // The controls of the content shown now (null while collapsed).
    AgendaCheckImage* check(const QString& key) const;
    AgendaNumberPair* number(const QString& key) const;
    QPushButton* customizeButton() const { return customize; }
    // The numbering levels editor while it is open.
    NumberingView* numberingView() const { return editor; }
    // Closes the editor (which writes the numbering, as every close of it).
    void closeEditor();

private:
    QWidget* makeContent();
    void refresh();
    void toggle(const QString& key);
    void showNumberingView();

    QPointer<AgendaWorkingCopy> settings;
    ZuvoExpander* expander = nullptr;
    QPointer<QWidget> content;
    QPointer<QPushButton> customize;
    QPointer<NumberingView> editor;
};

} // namespace zuvo
