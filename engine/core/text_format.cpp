/*
 * Formats numbers and fills ICU message patterns by the conventions of one locale shared by the
 * whole process. SetLocale replaces that locale, and later calls read it, so text already produced
 * keeps its old form. Number, Integer and AppendIfNumber meet in FormatNumber, while AppendMessage
 * hands typed values to ICU and lets the pattern decide how they look. Arguments arrive as text,
 * so ParseNumber decides which of them count as numbers.
 */
#include "platform/text_format.h"

#include "platform/log.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <system_error>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/msgfmt.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>
#include <vector>

namespace {

constexpr std::string_view kDefaultTag = "en";

struct LocaleState {
    std::string tag{kDefaultTag};
    icu::Locale locale{"en"};
};

// Built on first use, so a caller that runs before any SetLocale gets English. No lock guards
// later changes.
LocaleState& State() {
    static LocaleState state;
    return state;
}

// A whole number or a decimal in the program's own form, or nothing. Only
// these become numbers: a time such as "4:59" or a land's name stays text.
struct ParsedNumber {
    bool whole = false;
    std::int64_t integer = 0;
    double real = 0.0;
};

std::optional<ParsedNumber> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    // A sign and digits only: from_chars would take "inf" and "1e5" as numbers too.
    for (const char* at = first; at != last; ++at) {
        // A minus counts only in first place: "-5" passes, while "4-5" and "+5" stay text.
        const bool sign = at == first && *at == '-';
        if (!sign && *at != '.' && !std::isdigit(static_cast<unsigned char>(*at)))
            return std::nullopt;
    }
    ParsedNumber number;
    // The whole-number reading goes first and must use up the text. "42" ends here; "4.50" stops
    // at the point and is read as a decimal below, as are digits too many for 64 bits. "-" and
    // "1.2.3" fail both readings.
    if (auto [end, error] = std::from_chars(first, last, number.integer);
        error == std::errc{} && end == last) {
        number.whole = true;
        return number;
    }
    if (auto [end, error] = std::from_chars(first, last, number.real);
        error == std::errc{} && end == last) {
        return number;
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, const icu::UnicodeString& text) { text.toUTF8String(out); }

icu::UnicodeString Unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

// `number` with the locale's decimal sign, rounded to `significantDigits`.
// Never grouped: prices, balances and counts read as plain decimal digits in
// every language, as the counters beside them do.
icu::UnicodeString FormatNumber(const ParsedNumber& number, int significantDigits) {
    UErrorCode status = U_ZERO_ERROR;
    // The digit count is a maximum, so no zeros are padded: 2.50 gives 2.5, and 1234 at three
    // digits gives 1230.
    const auto formatter =
        icu::number::NumberFormatter::withLocale(State().locale)
            .grouping(UNUM_GROUPING_OFF)
            .precision(icu::number::Precision::maxSignificantDigits(significantDigits));
    // Whole numbers skip the double path, which cannot hold every integer above 2^53 exactly.
    icu::UnicodeString text = number.whole
                                  ? formatter.formatInt(number.integer, status).toString(status)
                                  : formatter.formatDouble(number.real, status).toString(status);
    if (U_FAILURE(status)) text.remove();
    return text;
}

}  // namespace

namespace TextFormat {

void SetLocale(std::string_view tag) {
    LocaleState& state = State();
    // Stored before it is checked so that the error below can quote it; a refused tag is then
    // replaced by the default.
    state.tag = tag.empty() ? std::string(kDefaultTag) : std::string(tag);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(state.tag, status);
    if (U_FAILURE(status) || locale.isBogus()) {
        Log::Error("The language tag \"", state.tag, "\" is not one; English conventions hold.");
        state.tag = std::string(kDefaultTag);
        locale = icu::Locale("en");
    }
    state.locale = locale;
}

void Reset() { SetLocale({}); }

// The reference is to the live state, so a later SetLocale changes what it reads.
const std::string& Locale() { return State().tag; }

std::string Number(double value, int significantDigits) {
    std::string out;
    AppendUtf8(out, FormatNumber({false, 0, value}, significantDigits));
    return out;
}

std::string Integer(std::int64_t value) {
    std::string out;
    // An int64 has at most 19 digits, so nothing is rounded away.
    AppendUtf8(out, FormatNumber({true, value, 0.0}, 19));
    return out;
}

// On false `out` is untouched, so the caller can still append the text as it stands.
bool AppendIfNumber(std::string& out, std::string_view text) {
    const std::optional<ParsedNumber> number = ParseNumber(text);
    if (!number) return false;
    AppendUtf8(out, FormatNumber(*number, 15));
    return true;
}

bool AppendMessage(std::string& out, std::string_view pattern,
                   std::span<const Argument> arguments) {
    UErrorCode status = U_ZERO_ERROR;
    icu::MessageFormat message(Unicode(pattern), State().locale, status);
    if (U_FAILURE(status)) {
        Log::Error("The message \"", pattern, "\" cannot be read: ", u_errorName(status));
        // The raw pattern stands in for the message, so false here does not mean that `out` is
        // unchanged.
        out.append(pattern);
        return false;
    }
    std::vector<icu::UnicodeString> names;
    std::vector<icu::Formattable> values;
    names.reserve(arguments.size());
    values.reserve(arguments.size());
    for (const auto& [name, value] : arguments) {
        names.push_back(Unicode(name));
        if (const std::optional<ParsedNumber> number = ParseNumber(value)) {
            // Typed numbers let plural and number arguments in the pattern work on the value; "3"
            // arrives as the integer 3.
            values.push_back(number->whole ? icu::Formattable(number->integer)
                                           : icu::Formattable(number->real));
        } else {
            values.push_back(icu::Formattable(Unicode(value)));
        }
    }
    // Filled apart from `out`, so a failure cannot leave half a message there.
    icu::UnicodeString filled;
    message.format(names.data(), values.data(), static_cast<std::int32_t>(values.size()), filled,
                   status);
    if (U_FAILURE(status)) {
        Log::Error("The message \"", pattern, "\" cannot be filled: ", u_errorName(status));
        out.append(pattern);
        return false;
    }
    AppendUtf8(out, filled);
    return true;
}

}  // namespace TextFormat
