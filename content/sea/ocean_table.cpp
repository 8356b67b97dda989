/*
 * Gives access to the loaded ocean rows, by list or by scene name, and numbers the names of
 * repeated objects.
 */
#include "content/sea/ocean_table.h"

#include "content/content_data.h"

std::span<const OceanRow> OceanRows() { return Content().oceans; }

// The pointer leads into the loaded rows themselves, so it lasts only as long as they do.
const OceanRow* FindOceanRow(std::string_view scene) {
    for (const OceanRow& row : OceanRows()) {
        if (row.scene == scene) return &row;
    }
    return nullptr;
}

std::string NthName(std::string_view name, std::size_t index) {
    std::string nth(name);
    if (index > 0) nth += " " + std::to_string(index + 1);
    return nth;
}
