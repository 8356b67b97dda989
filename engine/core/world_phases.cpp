#include "engine/core/world.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/transform.h"

#include <algorithm>

namespace {

Component* ResolveComponent(ObjectId id) {
    return static_cast<Component*>(detail::HandleTable::Resolve(id));
}

}  // namespace

void World::RunPendingStarts() {
    // Start may create components whose Start then runs in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* component = ResolveComponent(startQueue_[i]);
        if (!component) continue;
        component->startQueued_ = false;
        // Switched off before its Start: it is queued again when enabled.
        if (!component->live_ || component->started_) continue;
        component->started_ = true;
        component->Start();
    }
    startQueue_.clear();
}

void World::RunHook(std::vector<ObjectId>& list, void (Component::*hook)()) {
    // Components added during the phase sit past `count` and have not started.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = ResolveComponent(list[i]);
        if (component && component->live_ && component->started_) (component->*hook)();
    }
}

void World::RunFixedUpdates() { RunHook(fixedUpdates_, &Component::FixedUpdate); }

void World::RunUpdates() { RunHook(updates_, &Component::Update); }

void World::RunLateUpdates() { RunHook(lateUpdates_, &Component::LateUpdate); }

void World::EndFrame() {
    DestroyPendingObjects();
    if (pendingSceneIndex_ >= 0) {
        const int index = std::exchange(pendingSceneIndex_, -1);
        UnloadScene();
        BuildScene(index);
        DestroyPendingObjects();
    }
    if (anyDestroyed_) Compact();
}

// --- destruction

void World::RequestDestroy(GameObject& object) {
    if (object.isTemplate()) {
        Log::Error("Destroy was called on the template \"", object.name(),
                   "\"; templates live for the whole run. Destroy the clone instead.");
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(object.id());
}

void World::RequestDestroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its game object \"",
                   component.name(), "\" instead.");
        return;
    }
    if (component.gameObject().isTemplate() || component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyQueue_.push_back(component.id());
}

bool World::IsBeingDestroyed(const Component& component) const {
    if (component.destroyPending_) return true;
    for (const Transform* at = &component.transform(); at; at = at->parent()) {
        if (at->gameObject().destroyPending_) return true;
    }
    return false;
}

void World::DestroyPendingObjects() {
    // OnDestroy may destroy more, or hang objects under a dying one; keep going
    // until nothing is left.
    do {
        while (!destroyQueue_.empty()) {
            // The two buffers trade places, so neither gives up its capacity.
            // A nested destroy (from a hook) finds the spare one taken and
            // makes its own.
            std::vector<ObjectId> batch = std::move(destroyBatch_);
            batch.clear();
            batch.swap(destroyQueue_);
            for (ObjectId id : batch) {
                Object* target = detail::HandleTable::Resolve(id);
                if (!target) continue;  // went with its parent
                if (auto* object = dynamic_cast<GameObject*>(target)) {
                    DestroyTreeNow(*object);
                } else {
                    DestroyComponentNow(*static_cast<Component*>(target));
                }
            }
            destroyBatch_ = std::move(batch);
        }
    } while (anyDestroyed_ && QueueObjectsLeftUnderDestroyed());
}

// A hook may create an object under its dying object (an explosion parented
// to the wreck) or move a live one there. Its parent is about to be freed, so
// it goes the way every child of a destroyed object goes: destroyed with it,
// hooks and all. Moving it to the scene root instead would keep an object the
// game put there on purpose alive in a place it never chose.
bool World::QueueObjectsLeftUnderDestroyed() {
    bool queued = false;
    for (const auto& object : objects_) {
        if (object->destroyed_ || object->destroyPending_) continue;
        const Transform* parent = object->transform().parent();
        if (!parent || !parent->gameObject().destroyed_) continue;
        Log::Warning("\"", object->name(), "\" was put under \"", parent->gameObject().name(),
                     "\" while that was being destroyed, and is destroyed with it. Parent it to "
                     "an object that lives on to keep it.");
        RequestDestroy(*object);
        queued = true;
    }
    return queued;
}

void World::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (owner.destroyed_) return;  // went with its object earlier in this batch
    Disable(component, true);
    if (component.awakened_) component.OnDestroy();
    auto& list = owner.components_;
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const auto& c) { return c.get() == &component; });
    if (found != list.end()) list.erase(found);
    anyDestroyed_ = true;
    ActiveSetChanged();
}

void World::DestroyTreeNow(GameObject& root) {
    if (root.destroyed_) return;  // went with an ancestor earlier in this batch
    // Collect the tree first: the hooks below may reparent or create objects.
    // A hook may destroy another tree now, so the reused buffer is borrowed.
    std::vector<GameObject*> tree = std::move(destroyTree_);
    tree.assign(1, &root);
    ActiveSetChanged();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        tree[i]->destroyPending_ = true;
        tree[i]->destroyed_ = true;
        for (Transform* child : tree[i]->transform().children())
            tree.push_back(&child->gameObject());
    }
    for (GameObject* object : tree) {
        for (std::size_t i = 0; i < object->components_.size(); ++i)
            Disable(*object->components_[i], true);
    }
    for (GameObject* object : tree) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.awakened_) component.OnDestroy();
        }
    }
    // Out of the hierarchy now; Compact deletes the objects at the end of the frame.
    root.transform().Detach();
    anyDestroyed_ = true;
    tree.clear();
    destroyTree_ = std::move(tree);
}

void World::DiscardTreeWithoutHooks(GameObject& root) {
    std::vector<GameObject*> tree{&root};
    ActiveSetChanged();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        tree[i]->destroyPending_ = true;
        tree[i]->destroyed_ = true;
        // Their routines must leave the schedule before the components are freed.
        for (const auto& component : tree[i]->components_) routines_.StopAll(*component);
        for (Transform* child : tree[i]->transform().children())
            tree.push_back(&child->gameObject());
    }
    root.transform().Detach();
    anyDestroyed_ = true;
}

void World::Compact() {
    // Every object marked for destruction has had its hooks run by now. One
    // that a hook moved under a surviving parent leaves that parent first.
    for (const auto& object : objects_) {
        const Transform* parent = object->transform().parent();
        if (object->destroyed_ && parent && !parent->gameObject().destroyed_) {
            object->transform().Detach();
        }
    }
    std::erase_if(objects_, [](const auto& object) { return object->destroyed_; });
    ActiveSetChanged();
    const auto gone = [](ObjectId id) { return detail::HandleTable::Resolve(id) == nullptr; };
    std::erase_if(fixedUpdates_, gone);
    std::erase_if(updates_, gone);
    std::erase_if(lateUpdates_, gone);
    anyDestroyed_ = false;
}

void World::DestroyEverything() {
    destroyQueue_.clear();
    pendingSceneIndex_ = -1;
    for (auto& object : objects_) {
        if (object && !object->transform().parent()) RequestDestroy(*object);
    }
    DestroyPendingObjects();
    Compact();
    // Objects made by the last OnDestroy calls go without hooks: the game is over.
    objects_.clear();
    ActiveSetChanged();
    templateObjects_.clear();
    builtTemplates_.clear();
}
