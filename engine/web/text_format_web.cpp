// The browser's text formatting: the page's Intl objects for the locale's
// digits and plural rules, and our own reader of the message patterns the
// language files hold (engine/web/message_filler.h).
#include "engine/web/intl_format.h"
#include "engine/web/message_filler.h"
#include "platform/log.h"
#include "platform/text_format.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr std::string_view kDefaultTag = "en";

// One tag for the whole program, made on first use. Locale() hands out a reference to it, so a
// later SetLocale changes what the holder sees.
std::string& Tag() {
    static std::string tag{kDefaultTag};
    return tag;
}

}  // namespace

namespace TextFormat {

void SetLocale(std::string_view tag) {
    std::string& current = Tag();
    current = tag.empty() ? std::string(kDefaultTag) : std::string(tag);
    if (!IntlFormat::IsLanguageTag(current)) {
        Log::Error("The language tag \"", current, "\" is not one; English conventions hold.");
        current = std::string(kDefaultTag);
    }
}

void Reset() { SetLocale({}); }

const std::string& Locale() { return Tag(); }

// Seventeen significant digits carry the double over exactly; the rounding the caller asked for is
// left to Intl.
std::string Number(double value, int significantDigits) {
    char digits[32];
    const int length = std::snprintf(digits, sizeof digits, "%.17g", value);
    const IntlFormat::NumberText text{{digits, static_cast<std::size_t>(length)}, false};
    return IntlFormat::Format(Tag(), text, IntlFormat::NumberStyle::Plain, significantDigits);
}

std::string Integer(std::int64_t value) {
    const std::string digits = std::to_string(value);
    // The largest 64-bit integer has 19 digits, so nothing is rounded away.
    return IntlFormat::Format(Tag(), {digits, true}, IntlFormat::NumberStyle::Plain, 19);
}

bool AppendIfNumber(std::string& out, std::string_view text) {
    const std::optional<ProgramNumber> number = ProgramNumber::Read(text);
    if (!number) return false;
    // Fifteen digits hide the noise of a double written out in full: "0.30000000000000004" shows
    // as 0.3.
    out.append(IntlFormat::Format(Tag(), number->Text(), IntlFormat::NumberStyle::Plain, 15));
    return true;
}

bool AppendMessage(std::string& out, std::string_view pattern,
                   std::span<const Argument> arguments) {
    MessageFiller filler(pattern, arguments, Tag());
    const std::optional<std::string> filled = filler.Fill();
    if (!filled) {
        Log::Error("The message \"", pattern, "\" cannot be filled: ", filler.Problem());
        // The raw pattern stands in for the message, and false tells the caller. Nothing
        // half-filled reaches `out`, since the filler writes to its own string.
        out.append(pattern);
        return false;
    }
    out.append(*filled);
    return true;
}

}  // namespace TextFormat
