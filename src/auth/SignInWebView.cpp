#include "auth/SignInWebView.h"

#include "auth/OAuthProtocol.h"
#include "platform/HostWindows.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

namespace zuvo::identity {

namespace {

// The redirect to the client's custom scheme reaches the page as a request
// to launch an unknown scheme, in whichever frame it happens; refusing it
// here keeps it (and its code) from the desktop and hands it to the client.
// Every other address outside the web is refused too: an accepted unknown
// scheme would be passed to the desktop's handler for it.
class SignInPage : public QWebEnginePage {
public:
    SignInPage(QWebEngineProfile* profile, QString redirectUri, std::function<void(const QUrl&)> redirected,
               QObject* parent)
        : QWebEnginePage(profile, parent), redirectUri(std::move(redirectUri)), redirected(std::move(redirected))
    {
        settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (IsRedirectTo(url, redirectUri)) {
            redirected(url);
            return false;
        }
        return IsPageAddress(url);
    }

private:
    static bool IsPageAddress(const QUrl& url)
    {
        if (url.scheme().compare(QLatin1String("about"), Qt::CaseInsensitive) == 0)
            return url.path() == QLatin1String("blank");
        return IsSecureTransport(url);
    }

    QString redirectUri;
    std::function<void(const QUrl&)> redirected;
};

class SignInWindow : public QWidget {
public:
    SignInWindow(const QUrl& authorizeUrl, const QString& redirectUri, std::function<void(Expected<QUrl>)> done)
        : done(std::move(done))
    {
        setObjectName(SignInWebView::WindowObjectName());
        setWindowTitle(QStringLiteral("Sign in"));
        setAttribute(Qt::WA_DeleteOnClose);
        // No storage name: an off-the-record profile, so no cookie or cache of
        // the sign-in outlives this window.
        profile = new QWebEngineProfile(this);
        view = new QWebEngineView(this);
        view->setPage(new SignInPage(
            profile, redirectUri, [this](const QUrl& url) { finish(url); }, view));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        resize(480, 640);
        view->load(authorizeUrl);
    }

    ~SignInWindow() override
    {
        // The page must go before its profile.
        delete view;
        finish(IdentityError{IdentityError::Kind::Canceled, QStringLiteral("The sign-in was canceled.")});
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        finish(IdentityError{IdentityError::Kind::Canceled, QStringLiteral("The sign-in was canceled.")});
        event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    void finish(Expected<QUrl> outcome)
    {
        if (!done)
            return;
        const bool redirected = outcome.ok();
        auto report = std::move(done);
        done = nullptr;
        report(std::move(outcome));
        if (redirected)
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }

    std::function<void(Expected<QUrl>)> done;
    QWebEngineProfile* profile = nullptr;
    QWebEngineView* view = nullptr;
};

} // namespace

WebAuthenticator SignInWebView::Authenticator()
{
    return [](const QUrl& authorizeUrl, const QString& redirectUri, std::function<void(Expected<QUrl>)> done) {
        auto* window = new SignInWindow(authorizeUrl, redirectUri, std::move(done));
        // Over the program's window, as every window of the add-in opens.
        WindowPlacement::CenterInWindowOnceFramed(window, HostWindows::MainWindow());
        window->show();
        window->raise();
        window->activateWindow();
    };
}

} // namespace zuvo::identity
