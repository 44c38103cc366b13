// The numbers addin.h names for the macro code are the values the C++ side
// works with: a change on either side that breaks the other fails here.
#include "zuvo/addin.h"

#include "auth/AzureHelper.h"
#include "commands/KeyEvent.h"
#include "core/BuildSettings.h"
#include "core/Logger.h"
#include "helpers/Geometry.h"

namespace zuvo {
namespace {

// Turns an enum value into the int32_t the C header uses. It is constexpr so that each check below
// is worked out at compile time and a mismatch stops the build.
template <typename Enum>
constexpr int32_t Raw(Enum value)
{
    return static_cast<int32_t>(value);
}

using Level = Logger::LogLevel;
// The four log levels the header names must equal the Logger's enum values, so a level number sent
// by the macro code means the same level here.
static_assert(Raw(Level::Debug) == ZUVO_LOG_DEBUG && Raw(Level::Info) == ZUVO_LOG_INFO &&
              Raw(Level::Error) == ZUVO_LOG_ERROR && Raw(Level::Fatal) == ZUVO_LOG_FATAL);

// Reordering or renumbering the server environments on either side breaks the build here.
static_assert(Raw(ServerType::Production) == ZUVO_ENVIRONMENT_PRODUCTION &&
              Raw(ServerType::Staging) == ZUVO_ENVIRONMENT_STAGING &&
              Raw(ServerType::Development) == ZUVO_ENVIRONMENT_DEVELOPMENT);

// All six modifier values are checked, None and Fn included.
static_assert(Raw(ModifierKeyEnum::None) == ZUVO_MODIFIER_NONE && Raw(ModifierKeyEnum::FnKey) == ZUVO_MODIFIER_FN &&
              Raw(ModifierKeyEnum::Shift) == ZUVO_MODIFIER_SHIFT &&
              Raw(ModifierKeyEnum::Control) == ZUVO_MODIFIER_CONTROL &&
              Raw(ModifierKeyEnum::Option) == ZUVO_MODIFIER_OPTION &&
              Raw(ModifierKeyEnum::Command) == ZUVO_MODIFIER_COMMAND);

using SignIn = AzureHelper::AzureSignInResult;
// Sign-in results go back to the macro code as these numbers, so each of the five must keep its
// header value.
static_assert(Raw(SignIn::UnExpectedError) == ZUVO_SIGN_IN_UNEXPECTED_ERROR &&
              Raw(SignIn::NoInternet) == ZUVO_SIGN_IN_NO_INTERNET &&
              Raw(SignIn::WrongUsernameOrPassword) == ZUVO_SIGN_IN_WRONG_USERNAME_OR_PASSWORD &&
              Raw(SignIn::Success) == ZUVO_SIGN_IN_SUCCESS && Raw(SignIn::Canceled) == ZUVO_SIGN_IN_CANCELED);

// The positions are objects rather than plain enums, so their id() is compared instead of Raw.
// This needs id() to be usable in a constant expression.
static_assert(RelativePosEnum::Left.id() == ZUVO_POSITION_LEFT && RelativePosEnum::Middle.id() == ZUVO_POSITION_MIDDLE &&
              RelativePosEnum::Right.id() == ZUVO_POSITION_RIGHT && RelativePosEnum::Top.id() == ZUVO_POSITION_TOP &&
              RelativePosEnum::Center.id() == ZUVO_POSITION_CENTER &&
              RelativePosEnum::Bottom.id() == ZUVO_POSITION_BOTTOM);

} // namespace
} // namespace zuvo
