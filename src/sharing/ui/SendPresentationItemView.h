#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>

namespace zuvo {

class ZuvoExpander;

// A picture button that shows one picture at rest and another while the
// pointer is over it; 40 points wide, its height from the picture.
class HoverPictureButton : public QPushButton {
    Q_OBJECT
public:
    HoverPictureButton(const QString& name, const QString& restFile, const QString& hoverFile, QWidget* parent = nullptr);

    bool isHovered() const { return hovered; }
    // The file name of the picture shown now.
    QString shownFile() const { return hovered ? hoverFile : restFile; }

    static constexpr int IconsWidth = 40;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showPicture();

    QString restFile;
    QString hoverFile;
    bool hovered = false;
};

// One row of the send chooser: a collapsible section titled headertext that
// holds a PowerPoint and a PDF button; a click calls btn_click with the
// title, "ppt" or "pdf" and the chooser's mode.
class SendPresentationItemView : public QWidget {
    Q_OBJECT
public:
    using Click = std::function<void(const QString& headerText, const QString& type, bool exportModeOnly)>;

    SendPresentationItemView(const QString& headertext, bool isExpanded, bool exportModeOnly, Click btn_click,
                             QWidget* parent = nullptr);

    QString headerText() const { return headertext; }
    ZuvoExpander* expander() const { return section; }
    // The row's buttons while expanded, nullptr while collapsed.
    HoverPictureButton* powerpointButton() const;
    HoverPictureButton* pdfButton() const;

    // The pictures, each read once from the program folder's UIResources;
    // an empty picture when the file cannot be read.
    static const QPixmap& Picture(const QString& file);

private:
    QWidget* makeButtons();
    void updateState();

    QString headertext;
    bool exportModeOnly;
    Click btn_click;
    ZuvoExpander* section = nullptr;
};

} // namespace zuvo
