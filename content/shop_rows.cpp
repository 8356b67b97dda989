#include "content/shop_rows.h"

#include "content/sprite_art.h"
#include "frontend/text_keys.h"
#include "platform/data_file.h"
#include "progress/store_keys.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// The parts of the player's ship that have a level, by the key the mission
// reads it under: a row names one of these.
constexpr std::array<ShopRow, 7> kParts{{
    {StoreKeys::MainCannon, TextKeys::MainCannon, SpriteNames::Gun},
    {StoreKeys::SideCannons, TextKeys::SideCannons, SpriteNames::Gun},
    {StoreKeys::RearCannons, TextKeys::RearCannons, SpriteNames::Gun},
    {StoreKeys::Missile, TextKeys::Missile, SpriteNames::Missile},
    {StoreKeys::Speed, TextKeys::Speed, SpriteNames::Speed},
    {StoreKeys::Handling, TextKeys::Handling, SpriteNames::Handling},
    {StoreKeys::Armor, TextKeys::Armor, SpriteNames::Armor},
}};
// The store holds a level from 0 to 6, and the speed, handling and armour
// rules reach their top at 6.
constexpr int kTopLevel = 6;
constexpr int kMostPrice = 100000;  // gems

std::string PartNames() {
    std::string names;
    for (const ShopRow& part : kParts)
        names += (names.empty() ? "\"" : ", \"") + std::string(part.storeKey) + "\"";
    return names;
}

}  // namespace

std::vector<ShopRow> ReadShopRows(std::vector<std::string>& problems) {
    const std::unique_ptr<DataFile> file = DataFile::Read("shop");
    const DataField rows = file->top()["rows"];
    std::vector<ShopRow> read;
    for (const DataField& row : rows.Elements(1)) {
        const std::string part = row["part"].Text();
        const auto known = std::find_if(kParts.begin(), kParts.end(),
                                        [&](const ShopRow& p) { return part == p.storeKey; });
        const int price = row["price"].Integer(0, kMostPrice);
        const int maxValue = row["maxValue"].Integer(1, kTopLevel);
        if (known == kParts.end()) {
            if (!part.empty()) row["part"].Problem("unknown part \"" + part + "\": " + PartNames());
            continue;
        }
        if (std::any_of(read.begin(), read.end(),
                        [&](const ShopRow& r) { return r.storeKey == known->storeKey; })) {
            row["part"].Problem("\"" + part + "\" has a row already");
            continue;
        }
        ShopRow shopRow = *known;
        shopRow.price = price;
        shopRow.maxValue = maxValue;
        read.push_back(shopRow);
    }
    // A part without a row could never be bought past its first level.
    if (rows.exists() && file->problems().empty()) {
        for (const ShopRow& part : kParts) {
            if (std::none_of(read.begin(), read.end(),
                             [&](const ShopRow& r) { return r.storeKey == part.storeKey; })) {
                rows.Problem("no row sells \"" + std::string(part.storeKey) + "\"");
            }
        }
    }
    problems.insert(problems.end(), file->problems().begin(), file->problems().end());
    return read;
}
