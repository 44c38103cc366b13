/*
 * Checks referral addresses and compares them using ICU. A grapheme count limits the length, and a
 * regular expression compiled once must match the whole text. Case mapping and folding serve the
 * duplicate and own-address rules. Break iterators and matchers are kept per thread while the
 * compiled pattern is shared, so each function can run on any thread.
 */
#include "sharing/Validators.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace zuvo::validators {

const char16_t* const EmailPattern =
    u"(?:[\\p{L}0-9!#$%\\&'*+/=?\\^_`{|}~-]+(?:\\.[\\p{L}0-9!#$%\\&'*+/=?\\^_`{|}~-]+)*"
    u"|\"(?:[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21\\x23-\\x5b\\x5d-\\x7f]|\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])*\")"
    u"@(?:(?:[\\p{L}0-9](?:[\\p{L}0-9-]*[\\p{L}0-9])?\\.)+[\\p{L}0-9](?:[\\p{L}0-9-]*[\\p{L}0-9])?"
    u"|\\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?"
    u"|[\\p{L}0-9-]*[\\p{L}0-9]:(?:[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21-\\x7f]|\\\\[\\x09\\x20])+)\\])";

namespace {

// Both conversions copy the UTF-16 code units between Qt and ICU strings.
icu::UnicodeString Icu(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString FromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Compiled once; a pattern makes matchers for any thread.
const icu::RegexPattern* Pattern()
{
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError;
        std::unique_ptr<icu::RegexPattern> compiled(
            icu::RegexPattern::compile(icu::UnicodeString(EmailPattern), 0, parseError, status));
        // A pattern that fails to compile leaves null, and every later check then answers false.
        return U_SUCCESS(status) ? std::move(compiled) : nullptr;
    }();
    return pattern.get();
}

// A backstop only: the pattern matches in linear time. ICU counts in steps of
// roughly a millisecond.
constexpr int32_t TimeLimitSteps = 20;

} // namespace

int CountGraphemes(const QString& text, int limit)
{
    // One iterator per thread: making one costs more than a whole check.
    thread_local const std::unique_ptr<icu::BreakIterator> breaks = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    // Without an iterator, the count falls back to UTF-16 code units, which is never less than the
    // grapheme count.
    if (!breaks)
        return static_cast<int>(text.size());
    const icu::UnicodeString unicode = Icu(text);
    breaks->setText(unicode);
    int count = 0;
    breaks->first();
    // Each boundary after the start closes one grapheme: "e" followed by a combining accent counts
    // 1, and empty text counts 0.
    while (breaks->next() != icu::BreakIterator::DONE) {
        if (++count > limit)
            break;
    }
    return count;
}

bool emailValidator(const QString& text)
{
    if (CountGraphemes(text, MaxGraphemes) > MaxGraphemes)
        return false;
    const icu::RegexPattern* pattern = Pattern();
    if (pattern == nullptr)
        return false;
    // One matcher per thread, reset to each text.
    thread_local const std::unique_ptr<icu::RegexMatcher> matcher = [pattern] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> made(pattern->matcher(status));
        if (U_FAILURE(status))
            return std::unique_ptr<icu::RegexMatcher>();
        made->setTimeLimit(TimeLimitSteps, status);
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    if (!matcher)
        return false;
    const icu::UnicodeString unicode = Icu(text);
    matcher->reset(unicode);
    UErrorCode status = U_ZERO_ERROR;
    const bool matched = matcher->matches(status);
    // A time-out ends the match with an error: not a valid address.
    return U_SUCCESS(status) && matched;
}

QString LowerCase(const QString& text)
{
    icu::UnicodeString unicode = Icu(text);
    unicode.toLower(icu::Locale::getRoot());
    return FromIcu(unicode);
}

bool EqualIgnoringCase(const QString& a, const QString& b)
{
    return Icu(a).caseCompare(Icu(b), U_FOLD_CASE_DEFAULT) == 0;
}

} // namespace zuvo::validators
