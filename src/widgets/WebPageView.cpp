#include "widgets/WebPageView.h"

#include "core/Logger.h"
#include "widgets/WebViewModel.h"

#include <QShowEvent>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace zuvo {

WebPageView::Coordinator::Coordinator(WebViewModel* viewModel, QObject* parent)
    : QWebEnginePage(parent), model(viewModel)
{
    timeout.setSingleShot(true);
    timeout.setInterval(WebViewModel::RequestTimeoutMs);
    connect(&timeout, &QTimer::timeout, this, [this] {
        timedOut = true;
        triggerAction(QWebEnginePage::Stop);
    });
    connect(this, &QWebEnginePage::loadingChanged, this, &Coordinator::loadingChanged);
    // The time-out is the page's own request's: the engine reports progress
    // only once the document has begun to arrive, and a picture or script
    // that is slow after that is no failure of the page.
    connect(this, &QWebEnginePage::loadProgress, this, [this](int progress) {
        if (progress > 0)
            timeout.stop();
    });
}

void WebPageView::Coordinator::loadingChanged(const QWebEngineLoadingInfo& info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        timedOut = false;
        timeout.start();
        didStart();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        timeout.stop();
        didFinish();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        timeout.stop();
        // A server's error page is a page like any other; only a page that
        // could not be fetched at all is a failure.
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            didFinish();
        else
            didFail(info.errorString());
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        timeout.stop();
        // A load replaced by a newer one did not fail; one that ran out of
        // time did.
        if (timedOut)
            didFail(QStringLiteral("The request timed out."));
        timedOut = false;
        break;
    }
}

void WebPageView::Coordinator::copyTitleAndLink()
{
    if (model == nullptr)
        return;
    const QString pageTitle = title();
    if (!pageTitle.isEmpty())
        model->setPageTitle(pageTitle);
    const QUrl current = url();
    if (!current.isEmpty())
        model->setLink(current.toString(QUrl::FullyEncoded));
}

void WebPageView::Coordinator::didStart()
{
    copyTitleAndLink();
    if (model != nullptr)
        model->setDidFinishLoading(false);
}

void WebPageView::Coordinator::didFinish()
{
    copyTitleAndLink();
    if (model != nullptr)
        model->setDidFinishLoading(true);
}

void WebPageView::Coordinator::didFail(const QString& description)
{
    Logger::Error(QStringLiteral("error opening the webview ") + description, false,
                  QStringLiteral("webView(_:didFailProvisionalNavigation:withError:)"));
}

bool WebPageView::Coordinator::acceptNavigationRequest(const QUrl& url, NavigationType, bool)
{
    // Links, redirects, forms and scripts may go anywhere on the web, but
    // only on the web.
    return !WebViewModel::LoadableUrl(url.toString(QUrl::FullyEncoded)).isEmpty();
}

QWebEnginePage* WebPageView::Coordinator::createWindow(WebWindowType)
{
    return nullptr;
}

void WebPageView::Coordinator::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                                        const QString&)
{
    // The page's console is the page's business.
}

WebPageView::WebPageView(WebViewModel* viewModel, QWidget* parent)
    : QWidget(parent), model(viewModel)
{
    setObjectName(QStringLiteral("WebPageView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (model == nullptr || model->webView() == nullptr)
        return;
    layout->addWidget(model->webView());
}

void WebPageView::setIdealSize(QSize size)
{
    ideal = size;
    updateGeometry();
}

void WebPageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (appeared || event->spontaneous())
        return;
    appeared = true;
    // The web view goes on screen: it loads the model's link.
    if (model != nullptr && model->webView() != nullptr) {
        const QUrl address = WebViewModel::LoadableUrl(model->link());
        if (!address.isEmpty())
            model->webView()->load(address);
    }
    if (onAppear)
        onAppear();
}

} // namespace zuvo
