/*
 * Plays the rows of a JSON table through TextFormat and gathers one line of text for each result
 * that differs. Mismatches parses the table, hands each section to the helper that knows its row
 * layout, and all helpers append to one shared list. The current locale is shared state: it
 * carries over from row to row until Mismatches sets the first one back. Missing inputs are read
 * as empty text, 0 or false, so an incomplete row is still played.
 */
#pragma once

// The table of numbers and messages every build's text formatting must write
// the same (tests/engine/text_format_cases.json): the desktop's tests and the
// browser's smoke test both play it, so the desktop's and the browser's
// implementations cannot drift apart. Each case sets its locale; the locale in
// use before is set back afterwards.

#include "platform/json.h"
#include "platform/text_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TextFormatTable {

namespace detail {

// The quotes keep an empty text, shown as "", apart from a refusal.
inline std::string Shown(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : std::string("a refusal");
}

// Two refusals agree, but a refusal and an empty text do not, since an optional without a value
// never equals one that holds "".
inline void Compare(std::vector<std::string>& mismatches, const std::string& what,
                    const std::optional<std::string>& expected,
                    const std::optional<std::string>& actual) {
    if (expected != actual)
        mismatches.push_back(what + ": expected " + Shown(expected) + ", got " + Shown(actual));
}

inline std::string Text(const JsonValue& value) { return value.AsString().value_or(""); }

// An absent "expected" means the text is refused: a message appended as it
// stands with false returned, a number text not taken as a number.
inline std::optional<std::string> Expected(const JsonValue& row) {
    return row["expected"].AsString();
}

inline void Messages(const JsonValue& rows, std::vector<std::string>& mismatches) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JsonValue row = rows.at(i);
        const std::string locale = Text(row["locale"]);
        const std::string pattern = Text(row["pattern"]);
        std::vector<std::pair<std::string, std::string>> texts;
        const JsonValue given = row["arguments"];
        for (std::size_t a = 0; a < given.size(); ++a)
            texts.emplace_back(Text(given.at(a).at(0)), Text(given.at(a).at(1)));
        // The texts are complete before this line and outlive the arguments, so an argument may
        // refer to the strings in them.
        std::vector<TextFormat::Argument> arguments(texts.begin(), texts.end());
        TextFormat::SetLocale(locale);
        std::string out;
        const bool filled = TextFormat::AppendMessage(out, pattern, arguments);
        std::optional<std::string> actual = out;
        // A refusal must leave exactly the pattern in the output. Anything else is marked with "?"
        // so that it cannot pass for a refusal: pattern "abc" with output "ab" becomes "?ab",
        // which is reported even where a refusal is expected.
        if (!filled) actual = out == pattern ? std::nullopt : std::optional<std::string>("?" + out);
        Compare(mismatches, "message " + locale + " " + pattern, Expected(row), actual);
    }
}

inline void Numbers(const JsonValue& rows, std::vector<std::string>& mismatches) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JsonValue row = rows.at(i);
        const std::string locale = Text(row["locale"]);
        const double value = row["value"].AsNumber().value_or(0.0);
        const int digits = static_cast<int>(row["digits"].AsInt().value_or(0));
        TextFormat::SetLocale(locale);
        // The value in the label has six decimals whatever the digits asked for, so 1.5 with one
        // digit and with two are both named 1.500000; the expected text tells such rows apart.
        Compare(mismatches, "number " + locale + " " + std::to_string(value), Expected(row),
                TextFormat::Number(value, digits));
    }
}

inline void Integers(const JsonValue& rows, std::vector<std::string>& mismatches) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JsonValue row = rows.at(i);
        const std::string locale = Text(row["locale"]);
        const std::int64_t value = row["value"].AsInt().value_or(0);
        TextFormat::SetLocale(locale);
        // Here the label shows the value exactly, without grouping, whatever the locale.
        Compare(mismatches, "integer " + locale + " " + std::to_string(value), Expected(row),
                TextFormat::Integer(value));
    }
}

inline void NumberTexts(const JsonValue& rows, std::vector<std::string>& mismatches) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JsonValue row = rows.at(i);
        const std::string locale = Text(row["locale"]);
        const std::string text = Text(row["text"]);
        TextFormat::SetLocale(locale);
        std::string out;
        std::optional<std::string> actual;
        // A refused number text must leave the output empty, unlike a refused message, which is
        // appended as it stands. Output written in spite of a refusal gets the "?" mark and so
        // counts as a mismatch.
        if (TextFormat::AppendIfNumber(out, text))
            actual = out;
        else if (!out.empty())
            actual = "?" + out;
        Compare(mismatches, "number text " + locale + " \"" + text + "\"", Expected(row), actual);
    }
}

// Sets no locale, so the rows run under the one the section before left. The answer is a plain yes
// or no, and a row without "pattern" expects no.
inline void Patterns(const JsonValue& rows, std::vector<std::string>& mismatches) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JsonValue row = rows.at(i);
        const std::string text = Text(row["text"]);
        const bool expected = row["pattern"].AsBool().value_or(false);
        if (TextFormat::HasFormattedArgument(text) != expected)
            mismatches.push_back("pattern \"" + text + "\": expected " +
                                 (expected ? "a pattern" : "no pattern"));
    }
}

inline void Locales(const JsonValue& rows, std::vector<std::string>& mismatches) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JsonValue row = rows.at(i);
        const std::string tag = Text(row["tag"]);
        TextFormat::SetLocale(tag);
        // Reads back what the tag was turned into. A row without "becomes" is always reported,
        // because the locale read back is a text and never a refusal.
        Compare(mismatches, "locale \"" + tag + "\"", row["becomes"].AsString(),
                TextFormat::Locale());
    }
}

}  // namespace detail

// Every case of `table` that the running build writes otherwise, one line
// each; empty when all agree.
inline std::vector<std::string> Mismatches(std::string_view table) {
    std::vector<std::string> mismatches;
    const JsonDocument document = JsonDocument::Parse(table);
    // Returns before any locale is set, so there is nothing to set back.
    if (!document.ok()) return {"the table cannot be read: " + document.error()};
    const std::string before = TextFormat::Locale();
    const JsonValue root = document.root();
    for (const char* section :
         {"messages", "numbers", "integers", "numberTexts", "patterns", "locales"}) {
        // A section that is absent would give its helper no rows and pass unnoticed, so it gets a
        // line of its own. An empty array passes.
        if (!root[section].isArray())
            mismatches.push_back(std::string("no ") + section + " in the table");
    }
    detail::Messages(root["messages"], mismatches);
    detail::Numbers(root["numbers"], mismatches);
    detail::Integers(root["integers"], mismatches);
    detail::NumberTexts(root["numberTexts"], mismatches);
    detail::Patterns(root["patterns"], mismatches);
    detail::Locales(root["locales"], mismatches);
    TextFormat::SetLocale(before);
    return mismatches;
}

}  // namespace TextFormatTable
