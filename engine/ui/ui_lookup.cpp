/*
 * Turns an object name or label text into the centre of a rectangle, trying the name first and the
 * registered graphics second. A named object that is inactive or has no RectTransform does not end
 * the search, which then goes on to the labels.
 */
#include "engine/ui/ui_lookup.h"

#include "engine/core/world.h"
#include "engine/ui/ui_registry.h"
#include "platform/game_object.h"
#include "platform/ui.h"

std::optional<Vector2> FindTapPoint(std::string_view nameOrText) {
    if (const GameObject* object = World::Current().FindObject(nameOrText)) {
        if (object->activeInHierarchy()) {
            if (const auto* area = object->GetComponent<RectTransform>())
                return area->rect().center();
        }
    }
    for (ObjectId id : UiRegistry::graphics()) {
        // A dynamic_cast of null gives null, so an id that no longer resolves is skipped by the
        // test below.
        auto* text = dynamic_cast<Text*>(static_cast<Graphic*>(detail::HandleTable::Resolve(id)));
        if (!text || !text->isActiveAndEnabled() || text->text != nameOrText) continue;
        const auto* button = text->GetComponentInParent<Button>();
        const auto* area =
            button ? button->GetComponent<RectTransform>() : text->GetComponent<RectTransform>();
        if (area) return area->rect().center();
    }
    return std::nullopt;
}
