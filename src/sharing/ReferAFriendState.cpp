/*
 * Keeps the refer-a-friend panel's data, and runs its checks and its single outstanding request.
 * The view edits the address strings directly and calls add, remove and sendReferral. Each change
 * emits changed, and a change in the number of rows also emits rowCountChanged. sendReferral
 * validates, then hands out a request only on the first passing send since the last failure.
 * btnclicked counts those sends, and requestFailed resets it.
 */
#include "sharing/ReferAFriendState.h"

#include "sharing/Validators.h"

#include "core/MainThread.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <set>

namespace zuvo {

namespace {

const QString EmptyMessage = QStringLiteral("Email field(s) cannot be empty.");
const QString FormatMessage = QStringLiteral("Invalid format of email(s).");
const QString OwnMessage = QStringLiteral("Your email cannot be used.");
const QString DuplicateMessage = QStringLiteral("Duplicate email found.");

// Keeps each message once in the text, even when several entries break the same rule.
void AppendOnce(QString& text, const QString& message)
{
    if (!text.contains(message))
        text += message + QLatin1Char('\n');
}

} // namespace

QByteArray ReferToAFriendRequest::json() const
{
    return QJsonDocument(QJsonObject{{QStringLiteral("emails"), QJsonArray::fromStringList(emails)}})
        .toJson(QJsonDocument::Compact);
}

ReferAFriendState::ReferAFriendState(QObject* parent) : QObject(parent) { }

void ReferAFriendState::add()
{
    isDelete = false;
    emailList.append(firstEmail);
    firstEmail.clear();
    emit changed();
    emit rowCountChanged(true);
}

void ReferAFriendState::remove(int index)
{
    if (index < 0 || index >= emailList.size())
        return;
    isDelete = true;
    emailList.removeAt(index);
    emit changed();
    emit rowCountChanged(false);
}

bool ReferAFriendState::isValid(const std::optional<QString>& ownEmail)
{
    errorText.clear();
    allMembers = QStringList{firstEmail} + emailList;
    // Only a form where every field, the entry included, is empty gets this message; the loop
    // below still runs.
    if (std::all_of(allMembers.cbegin(), allMembers.cend(), [](const QString& entry) { return entry.isEmpty(); }))
        AppendOnce(errorText, EmptyMessage);
    std::set<QString> seen;
    for (const QString& entry : std::as_const(allMembers)) {
        const QString lower = validators::LowerCase(entry);
        if (!entry.isEmpty() && !validators::emailValidator(entry))
            AppendOnce(errorText, FormatMessage);
        if (!entry.isEmpty() && ownEmail && !ownEmail->isEmpty() && validators::EqualIgnoringCase(entry, *ownEmail))
            AppendOnce(errorText, OwnMessage);
        if (!lower.isEmpty() && seen.count(lower) > 0) {
            AppendOnce(errorText, DuplicateMessage);
            return false;
        }
        seen.insert(lower);
    }
    return errorText.isEmpty();
}

std::optional<ReferToAFriendRequest> ReferAFriendState::sendReferral(const std::optional<QString>& ownEmail)
{
    // changed is emitted on both outcomes, so the view shows or clears the messages.
    isError = !isValid(ownEmail);
    emit changed();
    if (isError)
        return std::nullopt;
    ReferToAFriendRequest request{allMembers};
    ++btnclicked;
    // A second click while a request is outstanding makes btnclicked 2 and returns nothing.
    if (btnclicked != 1)
        return std::nullopt;
    showProgress = true;
    emit changed();
    // The bar fills in one pass, after the click has been handled.
    StaticHelper::ForceInvokeOnMainThread(false, [self = QPointer<ReferAFriendState>(this)] {
        if (!self)
            return;
        // The loop leaves progress at 1.0 before the single changed signal, so the view sees only
        // the final value.
        for (int i = 0; i <= 100; ++i)
            self->progress = static_cast<float>(i) / 100.0f;
        emit self->changed();
    });
    return request;
}

void ReferAFriendState::requestSucceeded()
{
    progress = 1.0f;
    emit changed();
}

void ReferAFriendState::requestFailed(const QString& supportEmail)
{
    errorText = FailureSentence(supportEmail);
    isError = true;
    btnclicked = 0;
    emit changed();
}

QString ReferAFriendState::FailureSentence(const QString& supportEmail)
{
    return QStringLiteral("Couldn't send referral, please check your internet connection and try again. If the "
                          "problem persists please contact support (%1)")
        .arg(supportEmail);
}

} // namespace zuvo
