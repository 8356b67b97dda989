#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Reading JSON into plain records by member name: a member that is absent keeps
// the record's default, an unknown member is ignored, and a member of the wrong
// type keeps the default and is reported. Nothing here throws.
//
// A record type opts in by listing its members:
//
//     struct Item { std::string key; std::string value; };
//     template <> struct JsonFields<Item> {
//         static constexpr auto members = std::make_tuple(JsonMember("key", &Item::key),
//                                                         JsonMember("value", &Item::value));
//     };

// A read-only view into a parsed document; valid while the document lives.
// A view of something absent answers every question with "absent".
class JsonValue {
public:
    JsonValue() = default;

    bool exists() const { return node_ != nullptr; }
    // The line (from 1) the value starts on, for a document parsed with its
    // lines kept (JsonDocument::ParseData); 0 otherwise.
    int line() const;
    bool isObject() const;
    bool isArray() const;
    std::optional<std::string> AsString() const;
    // Integers only; a fractional number is not an integer.
    std::optional<std::int64_t> AsInt() const;
    std::optional<double> AsNumber() const;
    std::optional<bool> AsBool() const;
    // The member `name` of an object; absent for anything else.
    JsonValue operator[](std::string_view name) const;
    // Elements of an array (0 for anything else).
    std::size_t size() const;
    JsonValue at(std::size_t index) const;

private:
    friend class JsonDocument;
    JsonValue(const void* node, const void* lines) : node_(node), lines_(lines) {}
    const void* node_ = nullptr;   // the engine's parsed node
    const void* lines_ = nullptr;  // the document's line of each node, when it kept them
};

class JsonDocument {
public:
    // Parses `text`; on failure ok() is false and error() says where and why.
    static JsonDocument Parse(std::string_view text);
    // Parses a file a designer writes: `//` and `/* */` comments are allowed,
    // and every value remembers its line, so a problem can be shown where it is.
    static JsonDocument ParseData(std::string_view text);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    JsonValue root() const;

private:
    static JsonDocument Parse(std::string_view text, bool forDesigners);

    std::shared_ptr<const void> tree_;
    std::string error_;
};

// Problems met while filling a record, as "member: what was wrong".
struct JsonReport {
    std::vector<std::string> problems;
};

template <class Record>
struct JsonFields;  // specialised per record type, see above

template <class Record, class Field>
struct JsonMemberField {
    const char* name;
    Field Record::*field;
};

template <class Record, class Field>
constexpr JsonMemberField<Record, Field> JsonMember(const char* name, Field Record::*field) {
    return {name, field};
}

namespace detail {

template <class T>
concept JsonRecord = requires {
    JsonFields<T>::members;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

}  // namespace detail

// Fills `out` from `value`; leaves it as it was (and reports) when `value` has the wrong type.
template <class T>
void ReadJson(const JsonValue& value, T& out, JsonReport& report, std::string_view where) {
    const auto wrongType = [&](const char* expected) {
        report.problems.push_back(std::string(where) + ": expected " + expected);
    };
    if constexpr (std::is_same_v<T, std::string>) {
        if (auto text = value.AsString())
            out = std::move(*text);
        else
            wrongType("a text");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto flag = value.AsBool())
            out = *flag;
        else
            wrongType("true or false");
    } else if constexpr (std::is_integral_v<T>) {
        auto number = value.AsInt();
        // in_range compares signed with unsigned correctly, so 64-bit unsigned fields work.
        if (number && std::in_range<T>(*number)) {
            out = static_cast<T>(*number);
        } else {
            wrongType("an integer in range");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto number = value.AsNumber())
            out = static_cast<T>(*number);
        else
            wrongType("a number");
    } else if constexpr (detail::IsVector<T>::value) {
        if (!value.isArray()) {
            wrongType("an array");
            return;
        }
        T elements;
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type element{};
            ReadJson(value.at(i), element, report,
                     std::string(where) + "[" + std::to_string(i) + "]");
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
    } else {
        static_assert(detail::JsonRecord<T>, "give the record a JsonFields specialisation");
        if (!value.isObject()) {
            wrongType("an object");
            return;
        }
        std::apply(
            [&](const auto&... members) {
                const auto readOne = [&](const auto& member) {
                    const JsonValue found = value[member.name];
                    if (!found.exists()) return;  // absent: the default stays
                    const std::string path = where.empty() ? std::string(member.name)
                                                           : std::string(where) + "." + member.name;
                    ReadJson(found, out.*(member.field), report, path);
                };
                (readOne(members), ...);
            },
            JsonFields<T>::members);
    }
}

// Parses `text` into `out`. False (with the reason in `report`) when the text is
// not JSON at all; otherwise true, with any member problems in `report`.
template <class Record>
bool ReadJsonText(std::string_view text, Record& out, JsonReport& report) {
    const JsonDocument document = JsonDocument::Parse(text);
    if (!document.ok()) {
        report.problems.push_back(document.error());
        return false;
    }
    ReadJson(document.root(), out, report, "");
    return true;
}
