/*
 * Creates objects, wakes and disables their components, keeps each object's activity in step with
 * its ancestors, and answers lookups. A new component is filed under its hooks, then woken at once
 * or, during a deferred build, queued until EndDeferredWake. Wake leads to Enable, which queues
 * Start and calls OnEnable; activity changes reach the same steps through
 * RefreshActiveInHierarchy. Hooks can call back into these methods, so state flags are set before
 * a hook runs and lists are walked by index.
 */
#include "engine/core/world.h"

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/transform.h"

#include <algorithm>
#include <utility>

World::World(BuildList build, std::vector<TemplateEntry> templates) : build_(std::move(build)) {
    for (TemplateEntry& entry : templates) RegisterTemplate(std::move(entry.name), entry.build);
    current_ = this;
    ActiveSetChanged();
}

World::~World() {
    DestroyEverything();
    // A world constructed after this one has already taken over as current and must stay so.
    if (current_ == this) current_ = nullptr;
    ActiveSetChanged();
}

World& World::Current() { return *current_; }

GameObject& World::CreateObject(std::string name) {
    auto object =
        std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), buildingTemplate_));
    GameObject& created = *object;
    // The Transform is attached before any other component, so its serial is the object's lowest.
    // `created` refers to the heap object and stays valid when the pointer moves into the list
    // below.
    created.transform_ = &created.AddComponent<Transform>();
    ActiveSetChanged();
    (buildingTemplate_ ? templateObjects_ : objects_).push_back(std::move(object));
    return created;
}

void World::OnAttached(Component& component) {
    component.creationSerial_ = nextSerial_++;
    ActiveSetChanged();
    GameObject& owner = component.gameObject();
    // Template components get a serial but join no update list and are not woken.
    if (owner.isTemplate()) return;
    const ObjectId id = component.id();
    if (component.hooks_ & detail::kHookFixedUpdate) fixedUpdates_.push_back(id);
    if (component.hooks_ & detail::kHookUpdate) updates_.push_back(id);
    if (component.hooks_ & detail::kHookLateUpdate) lateUpdates_.push_back(id);
    if (deferWakeDepth_ > 0) {
        pendingWake_.push_back(id);
    } else if (owner.activeInHierarchy()) {
        Wake(component);
    }
}

// --- lifecycle of one component

void World::Wake(Component& component) {
    // The flag is set before the call, so a hook that leads back here cannot run Awake twice.
    // Awake does not depend on enabled_; only OnEnable does.
    if (!component.awakened_) {
        component.awakened_ = true;
        component.Awake();
    }
    // Awake may have switched the object or the component off, or destroyed either.
    const GameObject& owner = component.gameObject();
    if (component.enabled_ && owner.activeInHierarchy() && !component.destroyPending_ &&
        !owner.destroyPending_) {
        Enable(component);
    }
}

void World::Enable(Component& component) {
    // live_ pairs the hooks: OnEnable runs only when it turns true and OnDisable only when it
    // turns false. If Awake already led to Enable, the second call from Wake ends here.
    if (component.live_) return;
    component.live_ = true;
    // Switching a component off and on before its Start must not queue it twice.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.push_back(component.id());
    }
    component.OnEnable();
}

void World::Disable(Component& component, bool stopRoutines) {
    // Comes before the live_ check because a component that is already disabled may still have
    // routines to stop.
    if (stopRoutines) routines_.StopAll(component);
    if (!component.live_) return;
    component.live_ = false;
    component.OnDisable();
}

void World::OnEnabledChanged(Component& component) {
    GameObject& owner = component.gameObject();
    // In these cases only the flag changes; Activate or EndDeferredWake acts on it later.
    if (owner.isTemplate() || !owner.activeInHierarchy() || deferWakeDepth_ > 0) return;
    if (component.enabled_) {
        if (!component.awakened_) {
            Wake(component);
        } else {
            Enable(component);
        }
    } else {
        // A disabled component keeps its routines; only deactivating the object stops them.
        Disable(component, false);
    }
}

// --- activity of objects

void World::OnActiveChanged(GameObject& object) { RefreshActiveInHierarchy(object); }

void World::OnParentChanged(GameObject& object) { RefreshActiveInHierarchy(object); }

void World::RefreshActiveInHierarchy(GameObject& object) {
    const Transform* parent = object.transform().parent();
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
    const bool active = object.activeSelf() && parentActive;
    // Children depend on this object only through this value, so an unchanged result ends the
    // walk. Under an inactive parent, switching activeSelf on gives false as before, and nothing
    // runs.
    if (active == object.activeInHierarchy_) return;
    // Stored before any hook or child runs, since both read it.
    object.activeInHierarchy_ = active;
    ActiveSetChanged();
    // Flags still spread down the tree here, but no hooks run; after a deferred build
    // EndDeferredWake wakes whatever is active by then.
    if (object.isTemplate() || deferWakeDepth_ > 0) {
        for (Transform* child : object.transform().children())
            RefreshActiveInHierarchy(child->gameObject());
        return;
    }
    if (active) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void World::Activate(GameObject& object) {
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (!object.activeInHierarchy_) return;  // a hook switched the object off again
        if (!component.destroyPending_) Wake(component);
    }
    // Children follow the object's own components, so a parent wakes first. If the last hook
    // switched the object off, each child refreshes against an inactive parent and stays asleep.
    const auto& children = object.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i)
        RefreshActiveInHierarchy(children[i]->gameObject());
}

void World::Deactivate(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        Disable(*object.components_[i], true);
    const auto& children = object.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i)
        RefreshActiveInHierarchy(children[i]->gameObject());
}

void World::EndDeferredWake() {
    // Builds nest: an inner one ending takes the depth from 2 to 1 and leaves the waking to the
    // outermost.
    if (--deferWakeDepth_ > 0) return;
    // Wake in creation order. Waking may attach more components, which then
    // wake at once since the deferral is over.
    std::vector<ObjectId> waking;
    // The swap keeps components attached by hooks out of the list being walked.
    waking.swap(pendingWake_);
    for (ObjectId id : waking) {
        // Resolved one at a time because an earlier hook may have destroyed a later component.
        // Those on inactive objects are passed over and wake when Activate reaches them.
        auto* component = static_cast<Component*>(detail::HandleTable::Resolve(id));
        if (component && component->gameObject().activeInHierarchy() &&
            !component->destroyPending_) {
            Wake(*component);
        }
    }
}

// --- lookups

GameObject* World::FindObject(std::string_view name) const {
    // The oldest active match wins when names repeat. Slots of destroyed objects may be empty
    // until they are erased.
    for (const auto& object : objects_) {
        if (object && object->activeInHierarchy() && object->name() == name) return object.get();
    }
    return nullptr;
}

// Matches are added to `out` without clearing it.
void World::FindByTag(std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) const {
    for (const auto& object : objects_) {
        if (object && object->activeInHierarchy() && object->CompareTag(tag)) {
            out.push_back(object.get());
            if (firstOnly) return;
        }
    }
}

void World::ForEachActiveObject(void (*visit)(GameObject&, void* context), void* context) const {
    // By index: a visit may create objects, which are not visited this time.
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& object = *objects_[i];
        if (object.activeInHierarchy() && !object.destroyed_) visit(object, context);
    }
}

bool World::IsInRunningScene(const Component& component) {
    const GameObject* object = component.gameObject_;
    return object && current_ && object->world_ == current_ && !object->isTemplate_ &&
           object->activeInHierarchy_ && !object->destroyed_;
}

detail::SceneOrder World::SceneOrderOf(const Component& component) {
    const GameObject* object = component.gameObject_;
    if (!object || !object->transform_) return {};
    // An object's place is its Transform's: the first component, attached as it is made.
    return {object->transform_->creationSerial_, component.creationSerial_};
}

int World::RootSiblingIndex(const GameObject& object) const {
    int index = 0;
    for (const auto& other : objects_) {
        // Only roots are counted: with A, C (a child of A) and B in the list, B gets 1. An object
        // with a parent falls through to 0.
        if (!other || other->transform().parent()) continue;
        if (other.get() == &object) return index;
        ++index;
    }
    return 0;
}

void World::MarkSurvivesSceneLoad(GameObject& object) {
    GameObject* root = &object.transform().root()->gameObject();
    if (root != &object) {
        Log::Warning("DontDestroyOnLoad works on root objects; keeping \"", root->name(),
                     "\", the root of \"", object.name(), "\"");
    }
    // The mark goes on the root even when a child was passed.
    root->survivesSceneLoad_ = true;
}
