#pragma once

#include "platform/OwnWindowKeyMonitor.h"
#include "translate/TranslateModel.h"

#include <QPushButton>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace zuvo {

class TranslateView;

// The red dot in the window's corner; its cross shows only under the pointer.
class TranslateCloseDot : public QPushButton {
    Q_OBJECT
public:
    explicit TranslateCloseDot(QWidget* parent = nullptr);
    bool isHovered() const { return hovered; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovered(bool on);
    bool hovered = false;
};

// The translate window: the close dot over the tabs "Translate" and
// "Advanced Settings" and the loader that covers them while the model is
// busy. It owns the window's model; the tabs edit it. Main thread only.
class TranslateView : public QWidget {
    Q_OBJECT
public:
    static constexpr int ContentWidth = 450;
    static constexpr int ContentHeight = 300;

    explicit TranslateView(const TranslateModel& model, QWidget* parent = nullptr);
    ~TranslateView() override;

    TranslateModel& model() { return state; }
    const TranslateModel& model() const { return state; }

    // The model's fields shown again in every control.
    void refresh();

    QTabWidget* tabs() const { return tabView; }
    QComboBox* fromPicker() const { return fromBox; }
    QComboBox* toPicker() const { return toBox; }
    QPushButton* translateButton() const { return translate; }
    QPushButton* swapButton() const { return swap; }
    TranslateCloseDot* closeDot() const { return dot; }
    QWidget* loader() const { return overlay; }
    QLabel* loaderText() const { return overlayText; }
    QCheckBox* checkBox(const QString& text) const;
    // The ended run: a delivery after it changes nothing.
    bool runEnded() const { return ended; }

    // The press of "Translate": loader on, then the check and count off the
    // main thread.
    void startTranslate();
    void swapLangs();

    // The close handler the window installs in the model's holder.
    void onClose(bool success, int nonEmptyTexts, int untranslatedTexts);

    // The translate window's entry: clears the bridge state, loads the
    // language list off the main thread and opens the window modally (or
    // queues the "Translation" alert); returns 1 at once.
    static int32_t ShowTranslate(const QString& presPath, TranslateModel::TextCountFunction getTextCount,
                                 TranslateModel::StartFunction startTranslate);

    // The model's window steps: save panel, alerts.
    static TranslateModel::Ui WindowUi();
    // Language loading on first showing; off for tests that drive a model.
    void setLoadsLanguages(bool on) { loadsLanguages = on; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    MonitorResult handleKeyDown(const KeyDownEvent& key);
    void closeWindow();
    QWidget* buildMainTab();
    QWidget* buildSettingsTab();
    void fillPicker(QComboBox* box, const Language& chosen);

    TranslateModel state;
    bool shownOnce = false;
    bool loadsLanguages = true;
    bool ended = false;
    bool refreshing = false;
    TranslateCloseDot* dot = nullptr;
    QTabWidget* tabView = nullptr;
    QWidget* overlay = nullptr;
    QLabel* overlayText = nullptr;
    QComboBox* fromBox = nullptr;
    QComboBox* toBox = nullptr;
    QPushButton* swap = nullptr;
    QPushButton* translate = nullptr;
    QCheckBox* flipContentBox = nullptr;
    QCheckBox* includeBox = nullptr;
    std::vector<std::pair<QCheckBox*, bool TranslateModel::*>> toggles;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace zuvo
