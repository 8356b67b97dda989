#pragma once

#include <string>
#include <vector>

// The upgrade shop's rows as a designer tunes them, in the content folder's
// data/shop.json (its README gives the ranges): which part each row sells,
// in the order shown, its price and its top level. What a level does to the
// ship is the mission's rule, not the shop's.
struct ShopRow {
    const char* storeKey = nullptr;  // the part's level, which the mission reads
    const char* labelKey = nullptr;  // the row's caption
    const char* icon = nullptr;      // the row's generated sprite
    int price = 0;                   // gems per level
    int maxValue = 6;                // the highest level it sells
};

// Reads data/shop.json; every problem is added to `problems`.
std::vector<ShopRow> ReadShopRows(std::vector<std::string>& problems);
