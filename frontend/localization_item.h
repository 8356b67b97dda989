#pragma once

#include "platform/json.h"

#include <string>
#include <tuple>

// One entry of a language file: the lookup key and its text in that language.
struct LocalizationItem {
    std::string key;
    std::string value;
};

template <>
struct JsonFields<LocalizationItem> {
    static constexpr auto members = std::make_tuple(JsonMember("key", &LocalizationItem::key),
                                                    JsonMember("value", &LocalizationItem::value));
};
