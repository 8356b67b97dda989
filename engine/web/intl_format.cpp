/*
 * Formats numbers and picks plural categories by handing text to the browser's Intl objects
 * through small JavaScript functions. Numbers cross as digit strings, so a 64-bit integer loses
 * nothing on the way. The C++ functions at the end make null-terminated copies, call the script
 * and turn its failure code into an empty string or "other". Two caches kept on Module hold the
 * Intl objects between calls.
 */
#include "engine/web/intl_format.h"

#include <array>
#include <emscripten/emscripten.h>

// The Intl objects are made once per locale and options: building one reads
// the locale's data. An unknown locale falls to English rather than to the
// browser's own language, so a player's browser never changes the game's
// decimal sign. Half-even rounding is the desktop library's.
EM_JS(int, ovela_intl_is_language_tag, (const char* tag), {
    try {
        // A malformed tag makes getCanonicalLocales throw, which the catch turns into 0. The check
        // is of form, so a well-formed tag the browser has no data for passes.
        return Intl.getCanonicalLocales(UTF8ToString(tag)).length == 1 ? 1 : 0;
    } catch (error) {
        return 0;
    }
});

EM_JS(int, ovela_intl_format,
      (const char* locale, const char* digits, int whole, int style, int significantDigits,
       char* out, int capacity),
      {
          try {
              var cache = Module.ovelaIntlFormats || (Module.ovelaIntlFormats = new Map());
              var tag = UTF8ToString(locale);
              // Everything the options below depend on must be in this key, or two different
              // formats would share one object.
              var key = tag + '|' + style + '|' + significantDigits;
              var format = cache.get(key);
              if (!format) {
                  var options = {roundingMode : 'halfEven'};
                  // These numbers are the order of NumberStyle; 0, Message, takes Intl's defaults.
                  // Reordering the enum changes what they select.
                  if (style == 1) {
                      options.useGrouping = false;
                      options.maximumSignificantDigits = significantDigits;
                  } else if (style == 2) {
                      options.maximumFractionDigits = 0;
                  } else if (style == 3) {
                      options.style = 'percent';
                  }
                  format = new Intl.NumberFormat([ tag, 'en' ], options);
                  cache.set(key, format);
              }
              var text = UTF8ToString(digits);
              // BigInt keeps digits a double would round: 9007199254740993 would otherwise show as
              // 9007199254740992.
              var shown = format.format(whole ? BigInt(text) : Number(text));
              var length = lengthBytesUTF8(shown);
              // Strictly less leaves room for the terminating null. Text that does not fit is not
              // written, but its length is still returned so the caller can grow the buffer.
              if (length < capacity) stringToUTF8(shown, out, capacity);
              return length;
          } catch (error) {
              return -1;
          }
      });

EM_JS(int, ovela_intl_plural, (const char* locale, const char* digits, int ordinal), {
    try {
        var cache = Module.ovelaIntlPlurals || (Module.ovelaIntlPlurals = new Map());
        var tag = UTF8ToString(locale);
        var key = tag + '|' + ordinal;
        var rules = cache.get(key);
        if (!rules) {
            var options = {};
            options.type = ordinal ? 'ordinal' : 'cardinal';
            rules = new Intl.PluralRules([ tag, 'en' ], options);
            cache.set(key, rules);
        }
        var category = rules.select(Number(UTF8ToString(digits)));
        // The position in this list is what crosses to C++, so it must keep the order of
        // kCategories.
        return [ 'zero', 'one', 'two', 'few', 'many', 'other' ].indexOf(category);
    } catch (error) {
        return -1;
    }
});

namespace IntlFormat {

bool IsLanguageTag(std::string_view tag) {
    return ovela_intl_is_language_tag(std::string(tag).c_str()) == 1;
}

std::string Format(std::string_view locale, NumberText number, NumberStyle style,
                   int significantDigits) {
    const std::string tag(locale);
    const std::string digits(number.digits);
    std::string out(64, '\0');
    for (;;) {
        const int length = ovela_intl_format(tag.c_str(), digits.c_str(), number.whole ? 1 : 0,
                                             static_cast<int>(style), significantDigits, out.data(),
                                             static_cast<int>(out.size()));
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < out.size()) {
            out.resize(static_cast<std::size_t>(length));
            return out;
        }
        // A 70-byte result does not fit in 64, so the buffer becomes 71 bytes and the next call
        // succeeds.
        out.assign(static_cast<std::size_t>(length) + 1, '\0');
    }
}

std::string_view PluralCategory(std::string_view locale, NumberText number, bool ordinal) {
    static constexpr std::array<std::string_view, 6> kCategories{"zero", "one",  "two",
                                                                 "few",  "many", "other"};
    const int index = ovela_intl_plural(std::string(locale).c_str(),
                                        std::string(number.digits).c_str(), ordinal ? 1 : 0);
    if (index < 0 || index >= static_cast<int>(kCategories.size())) return "other";
    return kCategories[static_cast<std::size_t>(index)];
}

}  // namespace IntlFormat
