#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace zuvo {

// A collapsible section: a full-width green header with a chevron and a
// title, and below it, while expanded, the content. A click on the header
// toggles it. The content is made by the caller's function each time the
// section expands (and when it is first laid out expanded); while collapsed
// it does not exist.
class ZuvoExpander : public QWidget {
    Q_OBJECT
public:
    using ContentFunction = std::function<QWidget*()>;

    ZuvoExpander(bool isExpanded, QString headerText, ContentFunction content, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded; }
    QString headerText() const { return title; }
    QAbstractButton* headerButton() const { return header; }
    // The content shown now, or nullptr while collapsed.
    QWidget* contentWidget() const { return shownContent; }

    // What a click on the header does.
    void toggle();

signals:
    void expandedChanged(bool isExpanded);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showContent();
    void hideContent();

    bool expanded;
    QString title;
    ContentFunction content;
    QAbstractButton* header = nullptr;
    QVBoxLayout* stack = nullptr;
    QPointer<QWidget> shownContent;
};

} // namespace zuvo
