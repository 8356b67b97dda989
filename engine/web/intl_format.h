#pragma once

#include <string>
#include <string_view>

// The browser's own number and plural rules (its Intl objects), which carry
// the same CLDR data as the desktop's text library.
namespace IntlFormat {

// A number as the program writes it: digits with an optional sign and point.
// A whole one is formatted exactly, however many digits it has.
struct NumberText {
    std::string_view digits;
    bool whole = false;
};

enum class NumberStyle {
    Message,  // as a message writes a number: grouped, up to three decimals
    Plain,    // never grouped, rounded to the given significant digits
    Integer,  // grouped, no decimals
    Percent,
};

// Whether `tag` is a well-formed language tag.
bool IsLanguageTag(std::string_view tag);

// `number` written for `locale`; empty if the browser refuses it.
std::string Format(std::string_view locale, NumberText number, NumberStyle style,
                   int significantDigits = 0);

// The CLDR plural category of `number` in `locale` ("zero", "one", "two",
// "few", "many" or "other"); cardinal, or ordinal (1st, 2nd) when asked.
std::string_view PluralCategory(std::string_view locale, NumberText number, bool ordinal);

}  // namespace IntlFormat
