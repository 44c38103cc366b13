#pragma once

#include <QString>

namespace zuvo::validators {

// The e-mail test of the referral form: at most 100 characters as the user
// sees them (grapheme clusters), the whole text matching EmailPattern,
// case-sensitive, nothing trimmed. Bounded in time: a match that runs past
// the engine's time limit counts as no match. Any thread.
bool emailValidator(const QString& text);

// The pattern, ICU syntax. The bracketed tag's characters are written so that
// no text can be split two ways between them, which keeps the match linear.
extern const char16_t* const EmailPattern;

inline constexpr int MaxGraphemes = 100;

// Graphemes of text, counting stops at limit + 1.
int CountGraphemes(const QString& text, int limit);

// The lower-case form of the referral checks: Unicode's full mapping,
// whatever the user's locale.
QString LowerCase(const QString& text);
// Equal under full case folding (the own-address rule).
bool EqualIgnoringCase(const QString& a, const QString& b);

} // namespace zuvo::validators
