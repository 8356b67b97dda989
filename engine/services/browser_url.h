#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether `url` may go to the browser: an http:// or https:// address (the
// scheme in any case) with a host, and no spaces or control characters
// anywhere. Anything else could make the desktop open a local file or run a
// handler for another scheme.
bool IsOpenableUrl(std::string_view url);

// The argument vector that opens `url`: the program first, then the address as
// one argument of its own. It never passes through a shell, and an accepted
// address starts with "http", so it cannot be read as an option.
std::vector<std::string> BrowserCommand(const std::string& url);

// `text` with control characters shown as \xNN, for a log line that quotes
// outside input. An address longer than kLoggedAddressLength is cut there and
// its full length given, so a hostile one cannot flood the log.
inline constexpr std::size_t kLoggedAddressLength = 200;
std::string PrintableForLog(std::string_view text);
