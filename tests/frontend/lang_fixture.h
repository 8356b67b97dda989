/*
 * Writes good and bad JSON language files into a lang folder and points OVELA_CONTENT_DIR at its
 * parent. The first ContentDir() call builds the one static fixture, whose constructor does all
 * the work; later calls just return the path. Tests of one process share these files, and the
 * localization tests compare against their texts and sizes, so an edit here changes what they
 * expect.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

// A content directory of small language files, made once per test run in a
// temporary folder and handed to the engine through OVELA_CONTENT_DIR.
// Call ContentDir() before the first engine of a test is created.
class LangFixture {
public:
    static const std::filesystem::path& ContentDir() {
        static const LangFixture fixture;
        return fixture.dir_;
    }

private:
    LangFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ovela-lang-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer; on failure the name
        // is built anew from the process id.
        if (!mkdtemp(pattern.data())) {
            pattern = (std::filesystem::temp_directory_path() /
                       ("ovela-lang-" + std::to_string(getpid())))
                          .string();
        }
        dir_ = pattern;
        // Also makes dir_ itself after the fallback; an ofstream would not create a missing
        // folder.
        std::filesystem::create_directories(dir_ / "lang");
        Write("English", R"({
            "items": [
                {"key": "Funds", "value": "Funds"},
                {"key": "whales ", "value": "whales hunted: "},
                {"key": "Blank", "value": ""}
            ],
            "smallSize": 18, "normalSize": 24, "bigSize": 36,
            "font": "DejaVuSans",
            "author": "ignored"
        })");
        Write("Francais", R"({
            "items": [{"key": "Funds", "value": "Collecte"}],
            "smallSize": 17, "normalSize": 22, "bigSize": 33, "font": "DejaVuSerif"
        })");
        Write("Russian", R"({
            "items": [{"key": "whales ",
                       "value": "{count, plural, one {кит} few {кита} many {китов} other {кита}}"}],
            "locale": "ru"
        })");
        Write("Empty", "");
        // The list and the outer object are never closed, so parsing fails at the end of the text.
        Write("Broken", R"({"items": [{"key": "Funds", "value": "Funds"})");
        Write("Repeats", R"({
            "items": [
                {"key": "Funds", "value": "first"},
                {"key": "Protest", "value": "Protest"},
                {"key": "Funds", "value": "second"}
            ],
            "smallSize": 18
        })");
        Write("Odd", R"({
            "items": [{"key": "Funds", "value": "Funds"}, {"value": "no key"}],
            "smallSize": "eighteen", "normalSize": 24, "font": "NoSuchFontAnywhere"
        })");
        // Valid JSON that holds no table to use.
        Write("Null", "null");
        Write("List", "[]");
        Write("ItemsNotAList", R"({"items": "oops"})");
        Write("NoItems", R"({"items": [], "smallSize": 12})");
        // Reachable only through a name that is not a plain file name.
        std::ofstream(dir_ / "notes.json") << R"({"items": [{"key": "Funds", "value": "x"}]})";
        // The 1 replaces a value already set in the environment.
        setenv("OVELA_CONTENT_DIR", dir_.c_str(), 1);
    }
    ~LangFixture() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void Write(std::string_view name, std::string_view text) const {
        std::ofstream(dir_ / "lang" / (std::string(name) + ".json")) << text;
    }

    std::filesystem::path dir_;
};
