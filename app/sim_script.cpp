/*
 * Turns the designer's script text into a list of SimStep values without running any of them. The
 * text is cut at semicolons and newlines, the first word of each piece picks a row of a grammar
 * table, and that row drives how the arguments are read and checked. The first bad piece ends the
 * parse with a message and no steps. The pieces are views into the caller's text; a step copies
 * the one string it keeps, its name, so steps may outlive that text.
 */
#include "app/sim_script.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The whole text must be one number, so "", "3x" and "+1" fail. from_chars also accepts "inf" and
// "nan", which the last test turns away.
bool ReadNumber(std::string_view text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Splits "NAME REST" at the first space.
std::pair<std::string_view, std::string_view> Word(std::string_view text) {
    // Just a space separates words, but the rest is trimmed, so extra spaces between arguments do
    // no harm: "aim   3 -4" gives "aim" and "3 -4".
    const auto space = text.find(' ');
    if (space == std::string_view::npos) return {text, {}};
    return {text.substr(0, space), Trim(text.substr(space))};
}

// The arguments a verb takes: numbers, with a control's name first for some.
struct Grammar {
    std::string_view verb;
    SimStep::Kind kind;
    bool named;        // a control's name comes first
    int numbers;       // 0, 1 or 2 numbers follow
    bool whole;        // the number is a whole one
    bool signedValue;  // the number may be negative
    std::string_view usage;
};

// A new verb needs a row here and a case in SimSession::Apply. ReadStep has two slots for numbers,
// so a row may not ask for more.
constexpr Grammar kGrammar[] = {
    {"select", SimStep::Kind::Select, false, 1, true, false, "select N"},
    {"click", SimStep::Kind::Click, false, 1, true, false, "click K"},
    {"cancel", SimStep::Kind::Cancel, false, 0, false, false, "cancel"},
    {"wait", SimStep::Kind::Wait, false, 1, false, false, "wait S"},
    {"close", SimStep::Kind::Close, false, 1, false, false, "close S"},
    {"axis", SimStep::Kind::Axis, true, 1, false, true, "axis NAME V"},
    {"press", SimStep::Kind::Press, true, 0, false, false, "press NAME"},
    {"hold", SimStep::Kind::Hold, true, 1, false, false, "hold NAME S"},
    {"aim", SimStep::Kind::Aim, false, 2, false, true, "aim X Z"},
};

// Consumes the arguments from the left. For "hold Fire 2" the name takes "Fire", the one number
// takes 2 and nothing is left, so the step is valid. On failure the step may be half filled and
// must be dropped.
bool ReadStep(const Grammar& grammar, std::string_view arguments, SimStep& step) {
    step.kind = grammar.kind;
    if (grammar.named) {
        auto [name, rest] = Word(arguments);
        if (name.empty()) return false;
        step.name = std::string(name);
        arguments = rest;
    }
    double* slots[] = {&step.value, &step.value2};
    for (int i = 0; i < grammar.numbers; ++i) {
        auto [number, rest] = Word(arguments);
        double& out = *slots[i];
        // A missing number arrives here as empty text and fails like a malformed one.
        if (!ReadNumber(number, out)) return false;
        if (!grammar.signedValue && out < 0.0) return false;
        // Compares values, not spelling: "2.0" passes as a whole number and "2.5" does not.
        if (grammar.whole && out != std::floor(out)) return false;
        arguments = rest;
    }
    if (grammar.kind == SimStep::Kind::Axis && std::abs(step.value) > 1.0) return false;
    // Anything left over is an error, so "cancel 3" is refused rather than read as "cancel".
    return arguments.empty();
}

}  // namespace

std::optional<std::vector<SimStep>> ParseSimScript(std::string_view text, std::string& error) {
    std::vector<SimStep> steps;
    std::size_t start = 0;
    // The test includes start == size so that empty text and a trailing separator pass through as
    // one last blank piece; the final piece then sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(";\n", start);
        const std::string_view raw =
            Trim(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        // Blank pieces are skipped, so "wait 1;;wait 2;" is two steps and an empty script is a
        // valid list of none.
        if (raw.empty()) continue;
        const auto [verb, arguments] = Word(raw);
        const Grammar* grammar = nullptr;
        for (const Grammar& candidate : kGrammar) {
            if (candidate.verb == verb) grammar = &candidate;
        }
        if (!grammar) {
            error = "unknown step \"" + std::string(raw) +
                    "\" (select N, click K, cancel, wait S, close S, axis NAME V, press NAME, "
                    "hold NAME S, aim X Z)";
            return std::nullopt;
        }
        SimStep step;
        if (!ReadStep(*grammar, arguments, step)) {
            error = "step \"" + std::string(raw) + "\" should read \"" +
                    std::string(grammar->usage) +
                    "\" (counts and seconds 0 or more, whole where they count, an axis in -1..1)";
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}
