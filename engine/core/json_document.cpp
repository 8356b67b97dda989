// The JSON reader of platform/json.h over nlohmann/json. Parsing runs with
// exceptions caught (for the parser's message with line and column), and every
// read checks the node's type first, so nothing here throws.
#include "platform/json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <string>

namespace {

using Json = nlohmann::json;

// Gives an untyped node pointer its library type back. The cast holds because root() and the
// lookups below only wrap nodes of a tree that Parse built.
const Json* Node(const void* node) { return static_cast<const Json*>(node); }

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text) {
    JsonDocument document;
    try {
        auto tree = std::make_shared<const Json>(Json::parse(text.begin(), text.end()));
        // The cast to void keeps the shared control block, so the tree is still destroyed as a
        // Json. If parsing throws, this line is not reached, tree_ stays empty, and root() then
        // yields a value whose reads all come back empty.
        document.tree_ = std::static_pointer_cast<const void>(tree);
    } catch (const Json::exception& error) {
        document.error_ = error.what();
    } catch (const std::bad_alloc&) {
        document.error_ = "the document is too large to read";
    }
    return document;
}

// The value gets a plain pointer into the tree and no share in it, so the tree must outlive the
// values taken from it.
JsonValue JsonDocument::root() const { return JsonValue(tree_.get()); }

bool JsonValue::isObject() const { return node_ && Node(node_)->is_object(); }

bool JsonValue::isArray() const { return node_ && Node(node_)->is_array(); }

std::optional<std::string> JsonValue::AsString() const {
    if (!node_ || !Node(node_)->is_string()) return std::nullopt;
    return Node(node_)->get_ref<const Json::string_t&>();
}

std::optional<std::int64_t> JsonValue::AsInt() const {
    if (!node_) return std::nullopt;
    const Json& node = *Node(node_);
    // Unsigned goes first because is_number_integer() is true for unsigned numbers too. Without
    // this branch 18446744073709551615 would come out as -1 instead of nothing.
    if (node.is_number_unsigned()) {
        const auto value = node.get<Json::number_unsigned_t>();
        if (value >
            static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(value);
    }
    if (node.is_number_integer()) return node.get<Json::number_integer_t>();
    if (node.is_number_float()) {
        // 18.0 written by hand is still a whole number; 18.5 is not.
        const double value = node.get<Json::number_float_t>();
        constexpr double kLimit = 9223372036854775808.0;  // 2^63
        // The upper bound is exclusive because the largest int64 is 2^63 - 1, while -2^63 itself
        // fits. Casting a double outside this range would be undefined behaviour.
        if (std::trunc(value) == value && value >= -kLimit && value < kLimit) {
            return static_cast<std::int64_t>(value);
        }
    }
    return std::nullopt;
}

std::optional<double> JsonValue::AsNumber() const {
    if (!node_ || !Node(node_)->is_number()) return std::nullopt;
    return Node(node_)->get<double>();
}

std::optional<bool> JsonValue::AsBool() const {
    if (!node_ || !Node(node_)->is_boolean()) return std::nullopt;
    return Node(node_)->get<bool>();
}

// A missing name or a node that is no object gives an empty value, so lookups can be chained and
// tested once at the end.
JsonValue JsonValue::operator[](std::string_view name) const {
    if (!isObject()) return {};
    const Json& node = *Node(node_);
    const auto found = node.find(name);
    if (found == node.end()) return {};
    return JsonValue(&*found);
}

std::size_t JsonValue::size() const { return isArray() ? Node(node_)->size() : 0; }

JsonValue JsonValue::at(std::size_t index) const {
    // size() is 0 for anything but an array, so a loop up to size() needs no type check of its
    // own, and an index past the end gives an empty value.
    if (!isArray() || index >= Node(node_)->size()) return {};
    return JsonValue(&(*Node(node_))[index]);
}
