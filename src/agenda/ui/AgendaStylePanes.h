#pragma once

#include "agenda/AgendaModels.h"
#include "agenda/AgendaSettingsModel.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QComboBox;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace zuvo {

class AgendaCheckImage;
class AgendaNumberPair;
class AgendaWorkingCopy;
class ZuvoExpander;

// A colour swatch of the style panes: a 25-point square of its colour. Its
// accessible name ("Title / Text Color") finds it; it says its colour to the
// script mode. Takes no Escape: the key goes on to the window.
class AgendaSwatch : public QAbstractButton {
    Q_OBJECT
public:
    AgendaSwatch(const QString& name, QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const { return shown; }
    QSize sizeHint() const override { return QSize(25, 25); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor shown;
};

// The frame every style pane shares: the collapsible section under the
// pane's header (content inset 20 at the sides and 5 above and below, groups
// 15 apart), the pane's own copy of the colour model, the pieces of its rows
// (swatches, bold, italic and underline tiles, the size stepper, the font
// picker over the window's shared list of families, check images), and the
// write-through that sends the pane's whole record under its key after each
// user change, never on a refresh. Controls follow the working copy with
// their signals blocked.
class AgendaPaneFrame : public QWidget {
    Q_OBJECT
public:
    ZuvoExpander* section() const { return expander; }
    const AgendaColorModel& colors() const { return colorsModel; }
    // The control of that name in the content shown now ("bold", "size",
    // "font", "Text Color", ...), null while collapsed.
    QWidget* control(const QString& name) const;
    template <class T>
    T* control(const QString& name) const
    {
        return qobject_cast<T*>(control(name));
    }

protected:
    AgendaPaneFrame(const QString& header, AgendaWorkingCopy* settings, AgendaFontsModel fonts,
                    AgendaColorModel colors, QAbstractItemModel* families, QWidget* parent);
    // Builds the section; derived constructors call it last.
    void build();

    virtual void makeRows(QWidget* body, QVBoxLayout* column) = 0;
    virtual void refresh() = 0;
    // Sends the pane's record under its key.
    virtual void writeThrough() = 0;

    // Changes the working copy, then writes the record through.
    void write(const std::function<void(AgendaSettingsModel&)>& change);

    // The pieces. name is the control's own name; its accessible name is
    // "<header> / <name>".
    AgendaSwatch* swatch(QWidget* body, const QString& name, const QString& colorName,
                         std::function<void(AgendaSettingsModel&, int64_t)> store);
    QToolButton* tile(QWidget* body, const QString& name, std::function<bool&(AgendaSettingsModel&)> field);
    AgendaNumberPair* number(QWidget* body, const QString& label, const QString& name, double minimum, double maximum,
                             double step, std::function<double&(AgendaSettingsModel&)> field);
    QComboBox* fontPicker(QWidget* body, std::function<QString&(AgendaSettingsModel&)> field);
    AgendaCheckImage* check(QWidget* body, const QString& name, std::function<bool&(AgendaSettingsModel&)> field);

    // Refresh helpers: show a value without reporting it.
    void showValue(const QString& name, bool on);
    void showValue(const QString& name, double value);
    void showFont(const QString& family);
    void showSwatch(const QString& name, const QColor& color);
    void enable(const QString& name, bool enabled);

    QString accessible(const QString& name) const;
    const AgendaSettingsModel& current() const;

    QString headertext;
    QPointer<AgendaWorkingCopy> settings;
    AgendaFontsModel fontsModel;
    AgendaColorModel colorsModel;
    QPointer<QAbstractItemModel> families;
    ZuvoExpander* expander = nullptr;
    QPointer<QWidget> content;
};

// One of the three chapter panes: a shape row (swatch, tiles, size) and a
// text row (swatch, font, autofit), and for sub-chapters a switch before
// them that dims the eight style controls while custom settings are off.
class ChapterSettingsPane : public AgendaPaneFrame {
    Q_OBJECT
public:
    struct Description {
        QString header;                                         // "Highlighted Chapter"
        QString key;                                            // "highlightedChapter"
        AgendaSettingsModel::ChapterPreferences AgendaSettingsModel::*record;
        QString shapeColorName;                                 // "highlighedShapeColor"
        QString textColorName;                                  // "highlighedTextColor"
        bool customSwitch;                                      // the children's switch
    };

    ChapterSettingsPane(const Description& description, AgendaWorkingCopy* settings, AgendaFontsModel fonts,
                        AgendaColorModel colors, QAbstractItemModel* families, QWidget* parent = nullptr);

    // Which colour a palette opens for: "shape" the shape colour, anything
    // else the text colour.
    void OpenColorPallete(const QString& type);

protected:
    void makeRows(QWidget* body, QVBoxLayout* column) override;
    void refresh() override;
    void writeThrough() override;

private:
    AgendaSettingsModel::ChapterPreferences& record(AgendaSettingsModel& s) const { return s.*description.record; }

    Description description;
};

class HighlightedSettingsUI : public ChapterSettingsPane {
    Q_OBJECT
public:
    HighlightedSettingsUI(AgendaWorkingCopy* settings, AgendaFontsModel fonts, AgendaColorModel colors,
                          QAbstractItemModel* families, QWidget* parent = nullptr);
};

class RemainingSettingsUI : public ChapterSettingsPane {
    Q_OBJECT
public:
    RemainingSettingsUI(AgendaWorkingCopy* settings, AgendaFontsModel fonts, AgendaColorModel colors,
                        QAbstractItemModel* families, QWidget* parent = nullptr);
};

class ChildrenSettingsUI : public ChapterSettingsPane {
    Q_OBJECT
public:
    ChildrenSettingsUI(AgendaWorkingCopy* settings, AgendaFontsModel fonts, AgendaColorModel colors,
                       QAbstractItemModel* families, QWidget* parent = nullptr);
};

// The Title pane: the title text (dimmed while the chapter's name is the
// title), its X and Y, the two options, and the text style row (swatch,
// tiles, size, font), dimmed while the slide master's title design is used.
class TitleSettingsUI : public AgendaPaneFrame {
    Q_OBJECT
public:
    TitleSettingsUI(AgendaWorkingCopy* settings, AgendaFontsModel fonts, AgendaColorModel colors,
                    QAbstractItemModel* families, QWidget* parent = nullptr);

    void OpenColorPallete();

protected:
    void makeRows(QWidget* body, QVBoxLayout* column) override;
    void refresh() override;
    void writeThrough() override;
};

} // namespace zuvo
