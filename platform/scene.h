#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Component;
class GameObject;
class Transform;
struct Quaternion;
struct Vector3;

// Builds a scene's objects, the way a scene file would be loaded: it calls
// GameObject::Create, AddComponent and Instantiate and sets authoring values.
// Components wake only after the whole builder has run, all of them in
// creation order, clones of templates included. A builder may carry what it
// builds from (an ocean builder its row).
using SceneBuilder = std::function<void()>;

// Builds one template's object tree and returns its root.
using TemplateBuilder = GameObject& (*)();

struct SceneEntry {
    std::string name;
    SceneBuilder build;
};

// The ordered scene list of the build.
using BuildList = std::vector<SceneEntry>;

// A template the game loads by name (Resources::Load), built on first use.
struct TemplateEntry {
    std::string name;
    TemplateBuilder build = nullptr;
};

class SceneManager {
public:
    // Replaces the running scene at the end of this frame. An unknown name or
    // index is refused with an error and the current scene goes on.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static int sceneCountInBuildSettings();
    // Name of the running scene (empty before the first load).
    static const std::string& activeSceneName();
    static int activeSceneBuildIndex();
    // The scene at `buildIndex`, or the empty text.
    static std::string sceneNameByBuildIndex(int buildIndex);
};

class Resources {
public:
    // Makes `build` available as the template `name`, replacing any earlier one.
    static void Register(std::string name, TemplateBuilder build);
    // The template's root (built on first use), or nullptr with an error if no
    // template has that name.
    static GameObject* Load(std::string_view name);
    // The text of the resource `name` (a file of the content directory, found
    // by name without its extension: "lang/English" reads content/lang/English.json),
    // or nothing if there is none. Names that would leave the content
    // directory are refused.
    static std::optional<std::string> LoadText(std::string_view name);
};

// Clones `original` (a template or a scene object) with all its children and
// components into the running scene, runs Awake and OnEnable on the clone
// before returning, and queues its Start. Two places build rather than run,
// and there the clone wakes with what is being built:
// - in a scene builder it is one more object of the scene: it wakes after the
//   builder, in creation order, so its Awake sees the values the builder sets
//   after Instantiate and every singleton the scene publishes in Awake;
// - in a template builder it becomes part of the template and never wakes.
GameObject& Instantiate(const GameObject& original);
GameObject& Instantiate(const GameObject& original, Transform* parent);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// Clones the object carrying `original` and returns the clone's matching component.
// The placement is taken by reference so that this header needs only the
// declarations of the math types.
template <class T>
T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr);

// Marks an object (with its children) or a component for destruction at the end
// of this frame; until then it still answers.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

namespace detail {
// The clone of `original`'s counterpart made by the last Instantiate.
Component& CloneCounterpart(const Component& original);
}  // namespace detail

template <class T>
T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation,
               Transform* parent) {
    Instantiate(original.gameObject(), position, rotation, parent);
    return static_cast<T&>(detail::CloneCounterpart(original));
}
