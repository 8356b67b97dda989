#include "app/sim_script.h"

#include <charconv>
#include <cmath>

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool ReadNumber(std::string_view text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

std::optional<std::vector<SimStep>> ParseSimScript(std::string_view text, std::string& error) {
    std::vector<SimStep> steps;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(";\n", start);
        const std::string_view raw =
            Trim(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        if (raw.empty()) continue;
        const auto space = raw.find(' ');
        const std::string_view verb = raw.substr(0, space);
        const std::string_view argument =
            space == std::string_view::npos ? "" : Trim(raw.substr(space));
        SimStep step;
        bool wantsNumber = true;
        bool wantsWhole = false;
        if (verb == "select") {
            step.kind = SimStep::Kind::Select;
            wantsWhole = true;
        } else if (verb == "click") {
            step.kind = SimStep::Kind::Click;
            wantsWhole = true;
        } else if (verb == "cancel") {
            step.kind = SimStep::Kind::Cancel;
            wantsNumber = false;
        } else if (verb == "wait") {
            step.kind = SimStep::Kind::Wait;
        } else if (verb == "close") {
            step.kind = SimStep::Kind::Close;
        } else {
            error = "unknown step \"" + std::string(raw) +
                    "\" (select N, click K, cancel, wait S, close S)";
            return std::nullopt;
        }
        if (wantsNumber) {
            if (!ReadNumber(argument, step.value) || step.value < 0.0 ||
                (wantsWhole && step.value != std::floor(step.value))) {
                error = "step \"" + std::string(raw) + "\" wants a " +
                        (wantsWhole ? "whole number" : "number of seconds") + " of 0 or more";
                return std::nullopt;
            }
        } else if (!argument.empty()) {
            error = "step \"" + std::string(raw) + "\" takes no value";
            return std::nullopt;
        }
        steps.push_back(step);
    }
    return steps;
}
