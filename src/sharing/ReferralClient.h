#pragma once

#include "sharing/ReferAFriendState.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace zuvo::ReferralClient {

// Where referrals go: the back end's base address as read at the first use,
// followed by "/api/LicensingServices/ReferToAFriend". Fixed for the process.
QString referToAFriendApi();

// The support address of the failure sentence (build setting).
QString SupportEmail();
// The feedback form's address: the build setting, or in a Development build
// ZUVO_FEEDBACK_URL from the environment.
QUrl FeedbackUrl();

// Posts the referral from a worker thread, which reads the bearer token
// first (a refresh may take long: the main thread never waits for it). The
// token goes only where AuthenticationManager::SendsBearerTo allows; else the
// header is the bare "Bearer ". completion(true) exactly for status 200; it
// runs once, on the calling thread when the address is not valid, else on
// the URL session's thread. Failures are logged as "ErrorRefer: Error
// Message " and the transport error's name, or "nil" for a reply with a
// status; never an address.
void sendRequestToReferZuvoToFriendsAsync(const ReferToAFriendRequest& requestObj, std::function<void(bool)> completion);

inline constexpr int RequestTimeoutMs = 60000;
// Replaces the time-out of later requests (tests shorten it); 0 restores it.
void SetRequestTimeoutMs(int milliseconds);

} // namespace zuvo::ReferralClient
