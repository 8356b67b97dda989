// What the page may ask the running game, for scripted runs in a browser (the
// smoke test): the scene on screen, where a named thing is on the canvas, and
// where a named object is in the world, and how this build writes the text
// formatting table. Answers are written to the page's Module.answer.
#include "engine/ui/ui_lookup.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/text_format_table.h"

#include <emscripten/emscripten.h>
#include <optional>
#include <string>

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ovela_scene_name() {
    return SceneManager::activeSceneName().c_str();
}

// 1 and the point in drawable pixels from the bottom left; 0 when nothing of
// that name or text is on screen.
EMSCRIPTEN_KEEPALIVE int ovela_tap_point(const char* nameOrText) {
    const std::optional<Vector2> point = FindTapPoint(nameOrText);
    if (!point) return 0;
    EM_ASM({ Module.setAnswer($0, $1); }, point->x, point->y);
    return 1;
}

// 1 and the object's world position; 0 when no active object has that name.
EMSCRIPTEN_KEEPALIVE int ovela_object_position(const char* name) {
    const GameObject* object = GameObject::Find(name);
    if (!object) return 0;
    const Vector3 position = object->transform().position();
    EM_ASM({ Module.setAnswer($0, $1, $2); }, position.x, position.y, position.z);
    return 1;
}

// The cases of the text formatting table (given as its JSON) that this build
// writes otherwise than listed, one to a line; empty when all agree. The
// game's locale is the same afterwards.
EMSCRIPTEN_KEEPALIVE const char* ovela_text_format_mismatches(const char* table) {
    static std::string lines;
    lines.clear();
    for (const std::string& mismatch : TextFormatTable::Mismatches(table)) lines += mismatch + "\n";
    return lines.c_str();
}
}
