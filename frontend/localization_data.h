#pragma once

#include "frontend/localization_item.h"
#include "platform/json.h"

#include <string>
#include <tuple>
#include <vector>

// A whole language file as read: its table and the look that suits its script.
// Members absent from the file keep these defaults.
struct LocalizationData {
    std::vector<LocalizationItem> items;  // in file order
    int smallSize = 0;                    // font points of Small labels
    int normalSize = 0;                   // font points of Normal labels
    int bigSize = 0;                      // font points of Big labels
    std::string font;                     // font resource name; empty for none
    // Language tag ("ru", "es-ES") whose numbers and plural forms the texts
    // follow; empty for English.
    std::string locale;
};

template <>
struct JsonFields<LocalizationData> {
    static constexpr auto members =
        std::make_tuple(JsonMember("items", &LocalizationData::items),
                        JsonMember("smallSize", &LocalizationData::smallSize),
                        JsonMember("normalSize", &LocalizationData::normalSize),
                        JsonMember("bigSize", &LocalizationData::bigSize),
                        JsonMember("font", &LocalizationData::font),
                        JsonMember("locale", &LocalizationData::locale));
};
