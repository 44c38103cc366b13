#pragma once

#include "widgets/WebViewModel.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace zuvo {

class WebPageView;

// The release notes: the back end's release-notes page from a version on,
// in a web page view under a small round close button. Escape closes it
// like the button. Each view has a model and a web view of its own.
class ReleaseNotesView : public QWidget {
    Q_OBJECT
public:
    // makeViewModel runs once, here; the view keeps the model for its life.
    ReleaseNotesView(QString fromVersion, std::function<void()> onClose,
                     const std::function<WebViewModel*()>& makeViewModel, std::function<void()> dismiss = {},
                     QWidget* parent = nullptr);

    QString fromVersion() const { return version; }
    WebViewModel* viewModel() const { return model; }
    WebPageView* pageView() const { return page; }
    QAbstractButton* closeButton() const { return closer; }
    bool isHovered() const;

    // onClose, then the dismiss action.
    void close();

    // The back end's release-notes page from that version on: the base
    // address, "/ReleaseNotes/Retrieve?fromVersion=", the version as it is,
    // and "&OS=MacOS".
    static QString PageAddress(const QString& fromVersion);

private:
    QString version;
    std::function<void()> onClose;
    std::function<void()> dismiss;
    QPointer<WebViewModel> model;
    WebPageView* page = nullptr;
    QAbstractButton* closer = nullptr;
};

// The window content that presents the release notes from a version on. It
// closes its own window when the notes close.
class showReleaseNotess : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString fromVersion READ fromVersion CONSTANT)
public:
    explicit showReleaseNotess(QString fromVersion, QWidget* parent = nullptr);

    QString fromVersion() const { return version; }
    // True while the notes are presented.
    bool isShowingReleaseNotes() const { return showReleaseNotes; }
    ReleaseNotesView* releaseNotes() const { return sheet; }

    // Shows the notes from that version on in a window of their own, centred,
    // without a title bar and not movable by the background; returns once
    // the window is on screen.
    static void Show(const QString& fromVersion);

private:
    // Closes the window this content is shown in, if there is one.
    void close();

    QString version;
    bool showReleaseNotes = true;
    ReleaseNotesView* sheet = nullptr;
};

} // namespace zuvo
