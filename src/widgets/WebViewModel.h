#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEngineView>

namespace zuvo {

// A web page shown in a program window: the one web view that shows it, the
// address being shown, the page's title and whether the last navigation has
// finished. Each assignment to one of the three is announced, also when the
// value stays the same. Main thread only.
class WebViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString link READ link WRITE setLink NOTIFY linkChanged)
    Q_PROPERTY(bool didFinishLoading READ didFinishLoading WRITE setDidFinishLoading NOTIFY didFinishLoadingChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle WRITE setPageTitle NOTIFY pageTitleChanged)
public:
    // Loads nothing yet: the page view loads link when it is made, or
    // loadUrl() does.
    explicit WebViewModel(QString link, QObject* parent = nullptr);
    ~WebViewModel() override;

    QString link() const { return currentLink; }
    void setLink(const QString& link);
    bool didFinishLoading() const { return finished; }
    void setDidFinishLoading(bool didFinishLoading);
    QString pageTitle() const { return title; }
    void setPageTitle(const QString& pageTitle);

    // The web view, which lives as long as the model (or as long as the
    // window that it was placed in, if that goes first).
    QWebEngineView* webView() const { return view; }

    // Loads the address and makes it the link at once. An address that is
    // not an http or https URL loads nothing and changes nothing.
    void loadUrl(const QString& url);

    // The URL of an address the web views may load: an absolute http or
    // https URL with a host; empty for any other text.
    static QUrl LoadableUrl(const QString& address);
    // Time after which a load whose document has not begun to arrive is
    // stopped and reported failed.
    static constexpr int RequestTimeoutMs = 60000;

signals:
    void linkChanged(const QString& link);
    void didFinishLoadingChanged(bool didFinishLoading);
    void pageTitleChanged(const QString& pageTitle);

private:
    QString currentLink;
    bool finished = false;
    QString title;
    QPointer<QWebEngineView> view;
};

} // namespace zuvo
