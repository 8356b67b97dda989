// The JSON reader of platform/json.h over nlohmann/json. Parsing runs with
// exceptions caught (for the parser's message with line and column), and every
// read checks the node's type first, so nothing here throws.
#include "platform/json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Json = nlohmann::json;
using LineTable = std::unordered_map<const Json*, int>;

struct Tree {
    Json root;
    LineTable lines;  // empty unless the document kept its lines
};

// Gives an untyped node pointer its library type back. The cast holds because root() and the
// lookups below only wrap nodes of a tree that Parse built.
const Json* Node(const void* node) { return static_cast<const Json*>(node); }

// A pointer into the text that tells the line recorder how far the parser has
// read: the parser pulls its characters through it one at a time.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char** head) : at_(at), head_(head) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        *head_ = ++at_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char** head_;
};

// One step from a value to one of its members or elements.
struct PathStep {
    std::string key;
    std::size_t index = 0;
    bool isIndex = false;
};

// nlohmann/json keeps no positions in its values, so a second pass over the
// same text with the same rules listens to the parser's events and notes,
// for each value, the line of the last character the parser had read when
// it reported the value (for a number, the parser has read one character
// past it, which may be a line break: line breaks and spaces are stepped
// back over). The values are found again in the tree by their paths.
class LineRecorder {
public:
    LineRecorder(std::string_view text, const char** head) : text_(text), head_(head) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') breaks_.push_back(i);
        }
    }

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(Json::number_integer_t) { return Value(); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
    bool string(Json::string_t&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        path_.back().key = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    // Each recorded value's line, by its node in `root`.
    LineTable Resolve(const Json& root) const {
        LineTable lines;
        for (const Record& record : records_) {
            if (const Json* node = Find(root, record.path)) lines[node] = record.line;
        }
        return lines;
    }

private:
    struct Record {
        std::vector<PathStep> path;
        int line = 0;
    };

    bool Value() {
        if (!path_.empty() && path_.back().isIndex) path_.back().index = elements_.back()++;
        records_.push_back({path_, LineAtHead()});
        return true;
    }
    bool Open(bool array) {
        Value();
        path_.push_back({{}, 0, array});
        elements_.push_back(0);
        return true;
    }
    bool Close() {
        path_.pop_back();
        elements_.pop_back();
        return true;
    }

    int LineAtHead() const {
        std::size_t at = static_cast<std::size_t>(*head_ - text_.data());
        while (at > 0 && std::isspace(static_cast<unsigned char>(text_[at - 1]))) --at;
        const std::size_t last = at > 0 ? at - 1 : 0;
        return static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), last) -
                                breaks_.begin()) +
               1;
    }

    static const Json* Find(const Json& root, const std::vector<PathStep>& path) {
        const Json* node = &root;
        for (const PathStep& step : path) {
            if (step.isIndex) {
                if (!node->is_array() || step.index >= node->size()) return nullptr;
                node = &(*node)[step.index];
            } else {
                const auto found = node->find(step.key);
                if (found == node->end()) return nullptr;
                node = &*found;
            }
        }
        return node;
    }

    std::string_view text_;
    const char** head_;
    std::vector<std::size_t> breaks_;    // offsets of the line breaks
    std::vector<PathStep> path_;         // where the parser is
    std::vector<std::size_t> elements_;  // elements seen so far in each open container
    std::vector<Record> records_;
};

LineTable LinesOf(std::string_view text, const Json& root) {
    const char* head = text.data();
    LineRecorder recorder(text, &head);
    Json::sax_parse(CountingIterator(text.data(), &head),
                    CountingIterator(text.data() + text.size(), &head), &recorder,
                    nlohmann::detail::input_format_t::json, true, true);
    return recorder.Resolve(root);
}

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text) { return Parse(text, false); }

JsonDocument JsonDocument::ParseData(std::string_view text) { return Parse(text, true); }

JsonDocument JsonDocument::Parse(std::string_view text, bool forDesigners) {
    JsonDocument document;
    try {
        auto tree = std::make_shared<Tree>();
        tree->root = Json::parse(text.begin(), text.end(), nullptr, true, forDesigners);
        if (forDesigners) tree->lines = LinesOf(text, tree->root);
        document.tree_ =
            std::static_pointer_cast<const void>(std::shared_ptr<const Tree>(std::move(tree)));
    } catch (const Json::exception& error) {
        document.error_ = error.what();
    } catch (const std::bad_alloc&) {
        document.error_ = "the document is too large to read";
    }
    return document;
}

JsonValue JsonDocument::root() const {
    if (!tree_) return {};
    const Tree& tree = *static_cast<const Tree*>(tree_.get());
    return JsonValue(&tree.root, tree.lines.empty() ? nullptr : &tree.lines);
}

int JsonValue::line() const {
    if (!node_ || !lines_) return 0;
    const LineTable& lines = *static_cast<const LineTable*>(lines_);
    const auto found = lines.find(Node(node_));
    return found == lines.end() ? 0 : found->second;
}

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

JsonValue JsonValue::operator[](std::string_view name) const {
    if (!isObject()) return {};
    const Json& node = *Node(node_);
    const auto found = node.find(name);
    if (found == node.end()) return {};
    return JsonValue(&*found, lines_);
}

std::size_t JsonValue::size() const { return isArray() ? Node(node_)->size() : 0; }

JsonValue JsonValue::at(std::size_t index) const {
    if (!isArray() || index >= Node(node_)->size()) return {};
    return JsonValue(&(*Node(node_))[index], lines_);
}
