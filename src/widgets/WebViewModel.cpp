#include "widgets/WebViewModel.h"

#include "widgets/WebPageView.h"

#include <QCoreApplication>
#include <QSet>
#include <QWebEngineView>

namespace zuvo {

namespace {

// Every web view of the add-in that still exists. The web engine must see
// their pages go before it shuts down with the application object; the
// views themselves stay, with the windows they are in.
QSet<QWebEngineView*>& LiveViews()
{
    static auto* views = new QSet<QWebEngineView*>;
    return *views;
}

void DeleteLivePages()
{
    const QSet<QWebEngineView*> views = std::exchange(LiveViews(), {});
    for (QWebEngineView* view : views)
        delete view->page();
}

void Track(QWebEngineView* view)
{
    // Registered after the engine's own clean-up (which the first page
    // registers), so that it runs before it.
    static bool registered = false;
    if (!registered) {
        qAddPostRoutine(DeleteLivePages);
        registered = true;
    }
    LiveViews().insert(view);
    QObject::connect(view, &QObject::destroyed, [view] { LiveViews().remove(view); });
}

} // namespace

WebViewModel::WebViewModel(QString link, QObject* parent)
    : QObject(parent), currentLink(std::move(link))
{
    auto* webView = new QWebEngineView;
    webView->setObjectName(QStringLiteral("webView"));
    webView->setPage(new WebPageView::Coordinator(this, webView));
    view = webView;
    Track(webView);
}

WebViewModel::~WebViewModel()
{
    delete view.data();
}

void WebViewModel::setLink(const QString& link)
{
    currentLink = link;
    emit linkChanged(currentLink);
}

void WebViewModel::setDidFinishLoading(bool didFinishLoading)
{
    finished = didFinishLoading;
    emit didFinishLoadingChanged(finished);
}

void WebViewModel::setPageTitle(const QString& pageTitle)
{
    title = pageTitle;
    emit pageTitleChanged(title);
}

void WebViewModel::loadUrl(const QString& url)
{
    const QUrl address = LoadableUrl(url);
    if (address.isEmpty())
        return;
    if (view != nullptr)
        view->load(address);
    setLink(url);
}

QUrl WebViewModel::LoadableUrl(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    return url;
}

} // namespace zuvo
