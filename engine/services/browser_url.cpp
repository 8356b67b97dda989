/*
 * Decides which addresses may leave the game and how they are handed over and logged.
 * IsOpenableUrl scans for forbidden bytes, matches the scheme, then cuts the text down to the host
 * and requires one; it judges the text alone and looks nothing up.
 */
#include "engine/services/browser_url.h"

#include <cstdio>
#include <string>

namespace {

// Folds only the capitals of `text`, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and count as controls.
bool IsControlOrSpace(unsigned char c) { return c <= 0x20 || c == 0x7f; }

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    for (char c : url) {
        if (IsControlOrSpace(static_cast<unsigned char>(c))) return false;
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // The authority ends at the path, query or fragment; its host sits after
    // any user part and before any port.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The last '@' counts: "a@b@c" leaves "c".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        // The brackets stay, so "[::1]:80" gives "[::1]"; without a ']' the host becomes empty and
        // is refused below.
        host = host.substr(0, host.find(']') == std::string_view::npos ? 0 : host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return !host.empty() && host != "[]";
}

std::vector<std::string> BrowserCommand(const std::string& url) { return {"xdg-open", url}; }

std::string PrintableForLog(std::string_view whole) {
    const std::string_view text = whole.substr(0, kLoggedAddressLength);
    std::string printable;
    printable.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // Room for the backslash, the x, two hex digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            printable += escaped;
        } else {
            printable += c;
        }
    }
    if (whole.size() > text.size()) {
        printable += "... (" + std::to_string(whole.size()) + " characters)";
    }
    return printable;
}
