#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace zuvo {

// The addresses of one referral, as sent: {"emails": [...]}.
struct ReferToAFriendRequest {
    QStringList emails;
    // The body, compact JSON with the one key "emails".
    QByteArray json() const;
};

// What the refer-a-friend panel holds and shows: the typed addresses, the
// checks' messages, the progress of the one request a panel sends at a
// time. The panel's view draws it and calls these on the main thread.
class ReferAFriendState : public QObject {
    Q_OBJECT
public:
    explicit ReferAFriendState(QObject* parent = nullptr);

    QStringList emailList;     // the rows, in the order added
    QString firstEmail;        // the entry field below them
    QString errorText;
    bool isError = false;
    QStringList allMembers;    // the entry field, then the rows, as last checked
    qint64 btnclicked = 0;     // sends that passed the checks since the last failure
    bool isDelete = false;     // a row was removed since the last add: no scrolling
    bool showProgress = false;
    float progress = 0.2f;

    // The add action: the entry field's text becomes the last row, as typed,
    // and the field empties.
    void add();
    // The remove action; an index no longer in the list does nothing.
    void remove(int index);

    // The checks, in order: all empty, format, own address, duplicates (the
    // first duplicate stops them). ownEmail is the signed-in user's address,
    // nullopt when nobody is signed in; the own-address rule applies only to
    // a non-empty entry against a non-empty address. Each message once, on
    // its own line; true when there is none.
    bool isValid(const std::optional<QString>& ownEmail);

    // The send: checks, then the request to start when none is outstanding
    // (the bar shows and fills on a later pass of the main loop); nullopt
    // when the checks failed or a request is outstanding.
    std::optional<ReferToAFriendRequest> sendReferral(const std::optional<QString>& ownEmail);

    // The reply: success fills the bar; failure shows the sentence with the
    // support address and lets the next send start a request.
    void requestSucceeded();
    void requestFailed(const QString& supportEmail);

    static QString FailureSentence(const QString& supportEmail);

signals:
    // Any field changed.
    void changed();
    // The number of rows changed; scroll says whether the list scrolls to
    // the last row.
    void rowCountChanged(bool scroll);
};

} // namespace zuvo
