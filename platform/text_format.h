#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// Numbers and counted phrases written the way the loaded language writes
// them: its decimal sign and its plural forms ("1 кит",
// "3 кита", "5 китов"), by the rules every platform's text library shares.
// The language sets the locale once when it loads; until then, and after
// Reset, English conventions hold.
namespace TextFormat {

// A named argument of a message and its value as text. A value that reads
// whole as a number in the program's own form ("3", "-12", "33.5") is a
// number to the message: it chooses plural forms and is written in the
// locale's digits.
using Argument = std::pair<std::string_view, std::string_view>;

// A language tag such as "ru" or "es-ES". An empty tag means English.
void SetLocale(std::string_view tag);
void Reset();
// The tag in use, as it was given ("en" after Reset).
const std::string& Locale();

// `value` with at most `significantDigits` significant digits and no trailing
// zeros: 33.333332 is "33.33333" in English and "33,33333" in Russian.
std::string Number(double value, int significantDigits);
// `value` as a whole number, in plain digits (never grouped in thousands).
std::string Integer(std::int64_t value);
// Appends `text` written for the locale when it reads whole as a number, and
// returns false (appending nothing) when it does not.
bool AppendIfNumber(std::string& out, std::string_view text);

// Whether `text` holds an argument with a format of its own, such as
// "{gems, plural, one {# gem} other {# gems}}": such a text is a message
// pattern, filled by AppendMessage. A text with only plain "{name}"
// placeholders is not.
bool HasFormattedArgument(std::string_view text);
// Appends the message `pattern` filled with `arguments`. A pattern the
// library cannot read is appended as it stands, and false returned.
bool AppendMessage(std::string& out, std::string_view pattern, std::span<const Argument> arguments);

}  // namespace TextFormat
