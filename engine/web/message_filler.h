#pragma once

#include "engine/web/intl_format.h"
#include "platform/text_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A number in the program's own form ("3", "-12", "33.5"): a sign, digits and
// a point only, so a time such as "4:59" or a land's name stays text.
struct ProgramNumber {
    std::string digits;  // as the program wrote it, or as the program would
    bool whole = false;  // fits a 64-bit integer
    std::int64_t integer = 0;
    double value = 0.0;

    static std::optional<ProgramNumber> Read(std::string_view text);
    IntlFormat::NumberText Text() const { return {digits, whole}; }
};

// Fills one message pattern with its arguments: plain `{name}` arguments,
// `{name, number[, integer|percent]}`, `{name, plural|selectordinal, ...}`
// with `=N` cases, `offset:` and `#`, and `{name, select, ...}`, with the
// apostrophe quoting of the common message syntax ('' is an apostrophe; an
// apostrophe before a brace, or before # in a plural, quotes up to the next
// one). A missing argument is written as `{name}`. The whole pattern is read
// even where a branch is not taken, so a mistake in any branch refuses it.
class MessageFiller {
public:
    MessageFiller(std::string_view pattern, std::span<const TextFormat::Argument> arguments,
                  std::string_view locale);

    // The filled message, or nothing with Problem() saying what was wrong.
    std::optional<std::string> Fill();
    const std::string& Problem() const { return problem_; }

private:
    struct Value {
        std::string_view name;
        std::string_view text;
        std::optional<ProgramNumber> number;
    };
    // Where the message of one case of a plural or select lies in the pattern.
    struct Case {
        std::string_view selector;
        std::optional<double> exact;  // for "=N"
        std::size_t start = 0;
    };

    // Reads a message up to its closing brace (`nested`) or the pattern's end,
    // appending it to `out` unless that is null. `pound` is the number a `#`
    // stands for; `inPlural` whether `#` is special here at all.
    bool Message(std::string* out, bool nested, bool inPlural, const std::string* pound);
    void Apostrophe(std::string* out, bool inPlural);
    bool Argument(std::string* out);
    bool NumberArgument(std::string* out, const Value* value);
    bool PluralArgument(std::string* out, std::string_view name, const Value* value, bool ordinal);
    bool SelectArgument(std::string* out, std::string_view name, const Value* value);
    // The cases of a plural or select up to its closing brace, each message
    // read without output. `offset` is set when the style begins with one.
    bool Cases(std::vector<Case>& cases, bool plural, bool inPlural, double* offset);
    bool FillCase(std::string* out, std::size_t start, bool inPlural, const std::string* pound);

    const Value* Find(std::string_view name) const;
    std::string Shown(const ProgramNumber& number) const;
    void SkipSpace();
    std::string_view ReadWhile(bool (*accepts)(char));
    bool Fail(std::string problem);

    std::string_view pattern_;
    std::string locale_;
    std::vector<Value> values_;
    std::size_t at_ = 0;
    std::string problem_;
};
