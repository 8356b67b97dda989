/*
 * Keeps an object's own state, meaning its active flag, layer and components, and passes whatever
 * concerns other objects to the World. Parent and child queries go through the Transform, so they
 * need transform_ to be set. The static lookups ask World::Current(), while member functions
 * report to the world the object was built in.
 */
#include "platform/game_object.h"

#include "engine/core/world.h"
#include "platform/transform.h"

#include <utility>

GameObject::GameObject(World& world, std::string name, bool isTemplate)
    : world_(&world), name_(std::move(name)), isTemplate_(isTemplate) {}

GameObject::~GameObject() {
    // Last added goes first: later components may lean on earlier ones, and
    // the Transform (first) goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name) {
    return World::Current().CreateObject(std::move(name));
}

// The flag is stored before the world is told, so OnActiveChanged finds the new value. Setting the
// value it already has notifies nobody.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->OnActiveChanged(*this);
}

// The reference outlives the move because only the owning pointer moves, not the component. Back
// pointer, hook bits and list entry are in place before OnAttached, so the world meets a fully
// linked component.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.gameObject_ = this;
    componentHooks_ |= attached.hooks_;
    components_.push_back(std::move(component));
    world_->OnAttached(attached);
}

int GameObject::ChildObjectCount() const { return transform_->childCount(); }

GameObject& GameObject::ChildObject(int index) const {
    return transform_->GetChild(index)->gameObject();
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = transform_->parent();
    return parent ? &parent->gameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view name) { return World::Current().FindObject(name); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    World::Current().FindByTag(tag, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    World::Current().FindByTag(tag, found, false);
    return found;
}

std::uint64_t GameObject::ActiveSetRevision() { return World::ActiveSetRevision(); }

std::uint64_t GameObject::LayerRevision() { return layerRevision_; }

void GameObject::SetLayer(int layer) {
    // The revision rises only on a real change, so repeated sets of one layer do not look like
    // news.
    if (layer_ == layer) return;
    layer_ = layer;
    ++layerRevision_;
}

void GameObject::ForEachActiveObject(void (*visit)(GameObject&, void* context), void* context) {
    World::Current().ForEachActiveObject(visit, context);
}
