#pragma once

#include "platform/component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class Transform;
class World;
template <class T>
class Registered;

// An entity of a scene (or of a template): a name, a tag, a layer, an active
// flag, a Transform and an ordered list of components. The scene owns it; hold
// a Ref<GameObject> to keep track of one across frames.
class GameObject final : public Object {
public:
    // Creates an object in the scene being built or running, or in the template
    // being built. At run time its components wake as they are added.
    static GameObject& Create(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // One of the 32 physics and rendering layers, 0 by default.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Part of a template: never awake, never updated, only cloned.
    bool isTemplate() const { return isTemplate_; }
    // Destroy was called on it or an ancestor; it still answers until the frame ends.
    bool destroyPending() const { return destroyPending_; }

    Transform& transform() const { return *transform_; }

    template <class T, class... ArgTypes>
    T& AddComponent(ArgTypes&&... args);

    // The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
        }
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
        if (T* match = GetComponent<T>()) return match;
        for (int i = 0, count = ChildObjectCount(); i < count; ++i) {
            if (T* match = ChildObject(i).GetComponentInChildren<T>(includeInactive)) return match;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
        GetComponents(out);
        for (int i = 0, count = ChildObjectCount(); i < count; ++i) {
            ChildObject(i).GetComponentsInChildren(out, includeInactive);
        }
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        GetComponentsInChildren(found, includeInactive);
        return found;
    }
    // This object first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* at = this; at; at = at->ParentObject()) {
            if (T* match = at->GetComponent<T>()) return match;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether a component it has had listens to one of `hooks` (detail::HookMask
    // bits). A component going away leaves its bits set, so false is certain
    // and true a maybe: contact delivery passes over an object on false
    // without looking at its components one by one.
    bool MayHaveHooks(std::uint16_t hooks) const { return (componentHooks_ & hooks) != 0; }

    // The first active object of the running scene with this name or tag.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Appends every component of type T on an active object of the running
    // scene, in creation order (enabled or not). A type that keeps its own
    // list (platform/registered.h) is read from it; any other walks the scene.
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out) {
        if constexpr (std::is_base_of_v<Registered<T>, T>) {
            Registered<T>::AppendActive(out);
        } else {
            ForEachActiveObject(
                [](GameObject& object, void* found) {
                    object.GetComponents(*static_cast<std::vector<T*>*>(found));
                },
                &out);
        }
    }
    static void ForEachActiveObject(void (*visit)(GameObject&, void* context), void* context);
    // Changes whenever what FindObjectsOfType could return may have changed: an
    // object or component made or gone, an object switched on or off, a scene
    // loaded. A search run every frame keeps its result while this stays the same.
    static std::uint64_t ActiveSetRevision();
    // Changes whenever an object's layer changes: the physics world reads the
    // layers again only then.
    static std::uint64_t LayerRevision();

private:
    friend class World;
    GameObject(World& world, std::string name, bool isTemplate);
    void Attach(std::unique_ptr<Component> component);
    // The objects of the transform's children, in order, and of its parent
    // (nullptr at a root). The walks above go through these so that this
    // header, included by nearly every source, needs only Transform's name.
    int ChildObjectCount() const;
    GameObject& ChildObject(int index) const;
    GameObject* ParentObject() const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    bool destroyPending_ = false;  // Destroy was called on it, or it went with an ancestor
    bool destroyed_ = false;       // its OnDestroy hooks have run; deleted at the end of the frame
    bool survivesSceneLoad_ = false;
    Transform* transform_ = nullptr;  // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    std::uint16_t componentHooks_ = 0;  // the hooks of every component attached, ever
    static inline std::uint64_t layerRevision_ = 1;
};

namespace detail {

template <class T>
constexpr std::uint16_t HooksOf() {
    std::uint16_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        hooks |= kHookLateUpdate;
    using OnTrigger = void (Component::*)(const TriggerContact&);
    using OnCollision = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>)
        hooks |= kHookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>)
        hooks |= kHookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>)
        hooks |= kHookTriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>)
        hooks |= kHookCollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>)
        hooks |= kHookCollisionStay;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>)
        hooks |= kHookCollisionExit;
    return hooks;
}

template <class T>
std::unique_ptr<Component> CloneAs(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(original));
    } else {
        return nullptr;
    }
}

}  // namespace detail

template <class T, class... ArgTypes>
T& GameObject::AddComponent(ArgTypes&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<ArgTypes>(args)...);
    T& added = *component;
    Component& base = added;
    base.hooks_ = detail::HooksOf<T>();
    base.cloner_ = &detail::CloneAs<T>;
    Attach(std::move(component));
    return added;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
