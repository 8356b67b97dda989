// The static scene interface of platform/scene.h, forwarded to the running world.
#include "engine/core/world.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/transform.h"

// Turns the name into a build index and files a request, so the caller's scene is still there when
// this returns. An unknown name changes nothing but the log.
void SceneManager::LoadScene(std::string_view name) {
    World& world = World::Current();
    const int index = world.SceneIndex(name);
    if (index < 0) {
        Log::Error("Scene \"", name, "\" is not in the build; the current scene goes on.");
        return;
    }
    world.RequestSceneLoad(index);
}

void SceneManager::LoadScene(int buildIndex) { World::Current().RequestSceneLoad(buildIndex); }

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(World::Current().build().size());
}

const std::string& SceneManager::activeSceneName() { return World::Current().activeSceneName(); }

int SceneManager::activeSceneBuildIndex() { return World::Current().activeSceneIndex(); }

// Valid indexes run from 0 to the scene count minus one. Returned by value, so that any other
// index can give an empty string.
std::string SceneManager::sceneNameByBuildIndex(int buildIndex) {
    const BuildList& build = World::Current().build();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build.size())) return {};
    return build[static_cast<std::size_t>(buildIndex)].name;
}

void Resources::Register(std::string name, TemplateBuilder build) {
    World::Current().RegisterTemplate(std::move(name), build);
}

GameObject* Resources::Load(std::string_view name) { return World::Current().LoadTemplate(name); }

// The null pointers stand for a parent, position and rotation that the caller did not give.
GameObject& Instantiate(const GameObject& original) {
    return World::Current().Clone(original, nullptr, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return World::Current().Clone(original, parent, nullptr, nullptr);
}

// The pose goes to Clone by address; these parameters live only until this call returns.
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return World::Current().Clone(original, parent, &position, &rotation);
}

// Files a request: the object outlives this call, since destruction waits for World::EndFrame.
void Destroy(GameObject& object) { World::Current().RequestDestroy(object); }

void Destroy(Component& component) { World::Current().RequestDestroy(component); }

// Given a child, the world marks the root of its tree instead and logs a warning.
void DontDestroyOnLoad(GameObject& object) { World::Current().MarkSurvivesSceneLoad(object); }

namespace detail {
// `original` must have a counterpart in the world's clone map, because the pointer found is
// dereferenced without a test.
Component& CloneCounterpart(const Component& original) {
    return *World::Current().CloneCounterpart(original);
}
}  // namespace detail
