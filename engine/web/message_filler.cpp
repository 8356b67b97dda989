/*
 * Reads a message pattern by recursive descent and writes the filled text as it goes. Message
 * handles running text and hands each opening brace to Argument, which passes typed arguments on
 * to the number, plural or select reader. They share one position, at_, and each leaves it just
 * after what it has read. A null output means read and check without writing: the cases of a
 * plural or select are read that way first, then FillCase reads the chosen one again. A failure
 * ends the read and leaves its text in problem_.
 */
#include "engine/web/message_filler.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// ASCII letters, digits and '_', and every byte of a non-ASCII character.
bool IsNameCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '_' || byte >= 0x80;
}
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsNumberCharacter(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+';
}

// Lets a pattern write its keywords in either case, "Plural" as well as "plural"; `lowercase` must
// already be lower case to match.
bool SameWord(std::string_view word, std::string_view lowercase) {
    if (word.size() != lowercase.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(word[i])) != lowercase[i]) return false;
    }
    return true;
}

// The text of `value` that reads back as the same double.
std::string DigitsOf(double value) {
    // The longest %.17g text, such as -1.7976931348623157e+308, has 24 characters, so 32 holds it
    // with its null.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::optional<double> ReadDouble(std::string_view text) {
    // strtod converts nothing in an empty text and leaves `end` at the start, which is also the
    // end, so the check below would accept it as 0.
    if (text.empty()) return std::nullopt;
    // libc++ has no floating-point from_chars here; the page's C locale
    // makes strtod's decimal sign the point.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ProgramNumber> ProgramNumber::Read(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "-5" can be a number, but "+5" and "1e3" stay text.
        const bool sign = i == 0 && text[i] == '-';
        if (!sign && text[i] != '.' && !std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    }
    ProgramNumber number;
    number.digits = std::string(text);
    const char* last = text.data() + text.size();
    // "33.5" stops at the point and a value beyond 64 bits gives an error. Both go on to
    // ReadDouble with `whole` false, and `integer` then means nothing.
    if (auto [end, error] = std::from_chars(text.data(), last, number.integer);
        error == std::errc{} && end == last) {
        number.whole = true;
        number.value = static_cast<double>(number.integer);
        return number;
    }
    const std::optional<double> real = ReadDouble(text);
    if (!real) return std::nullopt;
    number.value = *real;
    return number;
}

MessageFiller::MessageFiller(std::string_view pattern,
                             std::span<const TextFormat::Argument> arguments,
                             std::string_view locale)
    : pattern_(pattern), locale_(locale) {
    // The pattern, names and texts are kept as views, so the caller's strings must outlive the
    // filler.
    values_.reserve(arguments.size());
    for (const auto& [name, text] : arguments)
        values_.push_back({name, text, ProgramNumber::Read(text)});
}

std::optional<std::string> MessageFiller::Fill() {
    std::string out;
    at_ = 0;
    if (!Message(&out, false, false, nullptr)) return std::nullopt;
    return out;
}

// A "}" at the top level and a "#" outside a plural are ordinary text. Ordinary text is copied
// byte by byte, so UTF-8 passes through whole.
bool MessageFiller::Message(std::string* out, bool nested, bool inPlural,
                            const std::string* pound) {
    while (at_ < pattern_.size()) {
        const char c = pattern_[at_];
        if (c == '\'') {
            Apostrophe(out, inPlural);
        } else if (c == '{') {
            if (!Argument(out)) return false;
        } else if (c == '}' && nested) {
            ++at_;
            return true;
        } else if (c == '#' && inPlural) {
            ++at_;
            if (out && pound) out->append(*pound);
        } else {
            ++at_;
            if (out) out->push_back(c);
        }
    }
    return nested ? Fail("a brace is not closed") : true;
}

void MessageFiller::Apostrophe(std::string* out, bool inPlural) {
    const auto append = [out](char c) {
        if (out) out->push_back(c);
    };
    const char next = at_ + 1 < pattern_.size() ? pattern_[at_ + 1] : '\0';
    if (next == '\'') {
        append('\'');
        at_ += 2;
        return;
    }
    ++at_;
    // In "don't" the apostrophe stands for itself and the letter after it is left to Message; in
    // "'{a}'" it opens a quote and the result is {a}.
    if (next != '{' && next != '}' && !(next == '#' && inPlural)) {
        append('\'');
        return;
    }
    // Quoted up to the next lone apostrophe, or to the end when there is none.
    while (at_ < pattern_.size()) {
        if (pattern_[at_] == '\'') {
            if (at_ + 1 < pattern_.size() && pattern_[at_ + 1] == '\'') {
                append('\'');
                at_ += 2;
                continue;
            }
            ++at_;
            return;
        }
        append(pattern_[at_++]);
    }
}

bool MessageFiller::Argument(std::string* out) {
    ++at_;  // the opening brace
    SkipSpace();
    const std::string_view name = ReadWhile(IsNameCharacter);
    if (name.empty()) return Fail("an argument has no name");
    SkipSpace();
    if (at_ >= pattern_.size()) return Fail("a brace is not closed");
    // Without output there is no lookup. With output, a missing argument turns off writing for its
    // readers, which still check the syntax and move past it.
    const Value* value = out ? Find(name) : nullptr;
    const bool missing = out && !value;
    std::string* into = missing ? nullptr : out;
    bool read = false;
    if (pattern_[at_] == '}') {
        ++at_;
        if (into) out->append(value->number ? Shown(*value->number) : std::string(value->text));
        read = true;
    } else if (pattern_[at_] != ',') {
        return Fail("an argument's name is followed by neither a comma nor a brace");
    } else {
        ++at_;
        SkipSpace();
        const std::string_view type = ReadWhile(IsLetter);
        SkipSpace();
        if (SameWord(type, "number")) {
            read = NumberArgument(into, value);
        } else if (SameWord(type, "plural") || SameWord(type, "selectordinal")) {
            read = PluralArgument(into, name, value, SameWord(type, "selectordinal"));
        } else if (SameWord(type, "select")) {
            read = SelectArgument(into, name, value);
        } else {
            return Fail("the argument type \"" + std::string(type) +
                        "\" is not one the game writes");
        }
    }
    // With no value for n, "{n, plural, other{x}}" comes out as {n}.
    if (read && missing) out->append("{").append(name).append("}");
    return read;
}

bool MessageFiller::NumberArgument(std::string* out, const Value* value) {
    IntlFormat::NumberStyle style = IntlFormat::NumberStyle::Message;
    if (at_ < pattern_.size() && pattern_[at_] == ',') {
        ++at_;
        SkipSpace();
        const std::string_view name = ReadWhile(IsLetter);
        SkipSpace();
        if (SameWord(name, "integer")) {
            style = IntlFormat::NumberStyle::Integer;
        } else if (SameWord(name, "percent")) {
            style = IntlFormat::NumberStyle::Percent;
        } else {
            return Fail("the number style \"" + std::string(name) +
                        "\" is not one the game writes");
        }
    }
    if (at_ >= pattern_.size() || pattern_[at_] != '}')
        return Fail("a number argument is not closed");
    ++at_;
    // This return must precede the use of `value`, which is null in a check-only read and for a
    // missing argument.
    if (!out) return true;
    if (!value->number)
        return Fail("the argument \"" + std::string(value->name) + "\" is not a number");
    out->append(IntlFormat::Format(locale_, value->number->Text(), style));
    return true;
}

// Reads the cases first, then chooses one by the value and reads it again with output. Exact cases
// compare with the number as given, while the category and "#" use the number less the offset.
// With offset:1 and the value 3, "=3" matches; without such a case the category is that of 2 and
// "#" shows 2.
bool MessageFiller::PluralArgument(std::string* out, std::string_view name, const Value* value,
                                   bool ordinal) {
    if (at_ >= pattern_.size() || pattern_[at_] != ',') return Fail("a plural has no cases");
    ++at_;
    std::vector<Case> cases;
    double offset = 0.0;
    if (!Cases(cases, true, true, &offset)) return false;
    if (!out) return true;
    if (!value->number) return Fail("the argument \"" + std::string(name) + "\" is not a number");
    const ProgramNumber& number = *value->number;
    ProgramNumber shifted = number;
    if (offset != 0.0) {
        shifted.value = number.value - offset;
        const auto whole = static_cast<std::int64_t>(offset);
        // Whole numbers are subtracted as integers, so large ones keep their last digits. An
        // offset of 0.5 takes 3 to the text "2.5" instead.
        if (number.whole && static_cast<double>(whole) == offset) {
            shifted.integer = number.integer - whole;
            shifted.digits = std::to_string(shifted.integer);
        } else {
            shifted.whole = false;
            shifted.digits = DigitsOf(shifted.value);
        }
    }
    // An exact case wins wherever it stands; then the first case of the
    // number's category; then "other".
    const Case* chosen = nullptr;
    for (const Case& entry : cases) {
        if (entry.exact && *entry.exact == number.value) {
            chosen = &entry;
            break;
        }
    }
    const std::string_view category =
        chosen ? std::string_view{} : IntlFormat::PluralCategory(locale_, shifted.Text(), ordinal);
    for (const Case& entry : cases) {
        if (chosen) break;
        if (!entry.exact && entry.selector == category) chosen = &entry;
    }
    for (const Case& entry : cases) {
        if (chosen) break;
        if (entry.selector == "other") chosen = &entry;
    }
    const std::string pound = Shown(shifted);
    // `chosen` is not null here: Cases refuses a plural without "other".
    return FillCase(out, chosen->start, true, &pound);
}

bool MessageFiller::SelectArgument(std::string* out, std::string_view name, const Value* value) {
    if (at_ >= pattern_.size() || pattern_[at_] != ',') return Fail("a select has no cases");
    ++at_;
    std::vector<Case> cases;
    // Passing false for `inPlural` makes "#" plain text in a select's messages, even when the
    // select stands inside a plural.
    if (!Cases(cases, false, false, nullptr)) return false;
    // The test for a number comes after this return, so it applies just to a select that is being
    // written.
    if (!out) return true;
    // As the desktop's library: a select chooses by a text, never by a number.
    if (value->number) return Fail("the argument \"" + std::string(name) + "\" is a number");
    const Case* chosen = nullptr;
    for (const Case& entry : cases) {
        if (!chosen && entry.selector == value->text) chosen = &entry;
    }
    for (const Case& entry : cases) {
        if (!chosen && entry.selector == "other") chosen = &entry;
    }
    return FillCase(out, chosen->start, false, nullptr);
}

// Notes where each case's message starts and checks that message without writing, leaving at_
// after the closing brace of the whole argument. `offset` may be null when `plural` is false, and
// keeps the caller's value when the pattern gives none.
bool MessageFiller::Cases(std::vector<Case>& cases, bool plural, bool inPlural, double* offset) {
    SkipSpace();
    constexpr std::string_view kOffset = "offset:";
    if (plural && pattern_.substr(at_, kOffset.size()) == kOffset) {
        at_ += kOffset.size();
        SkipSpace();
        const std::optional<double> value = ReadDouble(ReadWhile(IsNumberCharacter));
        if (!value) return Fail("a plural's offset is not a number");
        *offset = *value;
    }
    bool hasOther = false;
    for (;;) {
        SkipSpace();
        if (at_ >= pattern_.size()) return Fail("a brace is not closed");
        if (pattern_[at_] == '}') {
            ++at_;
            break;
        }
        Case entry;
        if (pattern_[at_] == '=') {
            if (!plural) return Fail("a select has an exact case");
            ++at_;
            entry.exact = ReadDouble(ReadWhile(IsNumberCharacter));
            if (!entry.exact) return Fail("an exact case is not a number");
        } else {
            entry.selector = ReadWhile(IsNameCharacter);
            if (entry.selector.empty()) return Fail("a case has no selector");
            // "other" is required so that the callers have a case to fall back on; "=N" cases do
            // not count.
            hasOther = hasOther || entry.selector == "other";
        }
        SkipSpace();
        if (at_ >= pattern_.size() || pattern_[at_] != '{') return Fail("a case has no message");
        ++at_;
        entry.start = at_;
        if (!Message(nullptr, true, inPlural, nullptr)) return false;
        cases.push_back(entry);
    }
    return hasOther ? true : Fail("there is no \"other\" case");
}

bool MessageFiller::FillCase(std::string* out, std::size_t start, bool inPlural,
                             const std::string* pound) {
    // at_ already stands after the whole plural or select. It goes back to the chosen case and
    // must then return, or the cases that follow would be read as message text.
    const std::size_t end = at_;
    at_ = start;
    const bool filled = Message(out, true, inPlural, pound);
    at_ = end;
    return filled;
}

const MessageFiller::Value* MessageFiller::Find(std::string_view name) const {
    // When two arguments share a name, the first is used.
    for (const Value& value : values_) {
        if (value.name == name) return &value;
    }
    return nullptr;
}

std::string MessageFiller::Shown(const ProgramNumber& number) const {
    return IntlFormat::Format(locale_, number.Text(), IntlFormat::NumberStyle::Message);
}

void MessageFiller::SkipSpace() {
    while (at_ < pattern_.size() && IsSpace(pattern_[at_])) ++at_;
}

// May return an empty view with at_ unmoved. The view points into the pattern, so a Case can keep
// it as its selector.
std::string_view MessageFiller::ReadWhile(bool (*accepts)(char)) {
    const std::size_t start = at_;
    while (at_ < pattern_.size() && accepts(pattern_[at_])) ++at_;
    return pattern_.substr(start, at_ - start);
}

// Returns false so a reader can fail in one statement; the first problem is the one kept.
bool MessageFiller::Fail(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
    return false;
}
