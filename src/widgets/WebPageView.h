#pragma once

#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWidget>

#include <chrono>
#include <functional>

class QWebEngineLoadingInfo;

namespace zuvo {

class WebViewModel;

// Places a model's web view in a window. When it first comes on screen it
// loads the model's link (when that is a loadable address), then runs its
// on-appear action; nothing is reloaded afterwards unless the model asks.
class WebPageView : public QWidget {
    Q_OBJECT
public:
    // The web view's navigation delegate: keeps the model's title, link and
    // finished flag in step with each navigation, logs a navigation that
    // failed, lets every http and https navigation through and refuses other
    // schemes. It opens no new windows.
    class Coordinator : public QWebEnginePage {
    public:
        Coordinator(WebViewModel* viewModel, QObject* parent);

        WebViewModel* viewModel() const { return model; }

        // How long a page's own document may take to start arriving.
        void setRequestTimeout(std::chrono::milliseconds timeout) { this->timeout.setInterval(timeout); }

    protected:
        bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
        QWebEnginePage* createWindow(WebWindowType type) override;
        void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                      const QString& sourceID) override;

    private:
        void loadingChanged(const QWebEngineLoadingInfo& info);
        void didStart();
        void didFinish();
        void didFail(const QString& description);
        void copyTitleAndLink();

        QPointer<WebViewModel> model;
        QTimer timeout;
        bool timedOut = false;
    };

    explicit WebPageView(WebViewModel* viewModel, QWidget* parent = nullptr);

    WebViewModel* viewModel() const { return model; }

    // The size the view asks for; the window may give it another.
    void setIdealSize(QSize size);
    QSize sizeHint() const override { return ideal; }

    // Runs once, when the view first comes on screen, after the first load.
    void setOnAppear(std::function<void()> action) { onAppear = std::move(action); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<WebViewModel> model;
    QSize ideal{600, 550};
    std::function<void()> onAppear;
    bool appeared = false;
};

} // namespace zuvo
