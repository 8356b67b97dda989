/*
 * Switches scenes, builds templates and copies object trees for the world. A scene switch drains
 * the destroy queue, unloads what does not survive, then runs the new scene's builder with waking
 * deferred; EndFrame takes the same steps for an index stored here. Templates are built on first
 * use and found again by object id. Cloning records original-to-copy ids in lastCloneMap_, which
 * serves both to retarget the copies and to look up counterparts afterwards.
 */
#include "engine/core/clone_session.h"
#include "engine/core/world.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/transform.h"

#include <utility>

// --- scenes

int World::SceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < build_.size(); ++i) {
        if (build_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void World::RequestSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        Log::Error("Scene ", buildIndex, " is not in the build (it holds ", build_.size(),
                   " scenes); the current scene goes on.");
        return;
    }
    // Only noted here, so the caller's objects live on until EndFrame; a second request in the
    // same frame replaces the first.
    pendingSceneIndex_ = buildIndex;
}

bool World::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        Log::Error("Scene ", buildIndex, " is not in the build (it holds ", build_.size(),
                   " scenes).");
        return false;
    }
    // Drained first because the unload skips roots already pending: if every root were queued, it
    // would return at once and they would still be there during the build.
    DestroyPendingObjects();
    UnloadScene();
    BuildScene(buildIndex);
    DestroyPendingObjects();
    if (anyDestroyed_) Compact();
    return true;
}

namespace {

// Rounds of OnDestroy hooks an unload waits out. Each round destroys what the
// last one created; a sane scene needs two or three.
constexpr int kMaxUnloadRounds = 16;

}  // namespace

bool World::RequestDestroyOfSceneRoots() {
    bool any = false;
    for (const auto& object : objects_) {
        // Children go with their root, and destroyed objects stay in objects_ until Compact, so
        // without the pending test the rounds would never run out.
        if (object->transform().parent() || object->survivesSceneLoad_ || object->destroyPending_) {
            continue;
        }
        RequestDestroy(*object);
        any = true;
    }
    return any;
}

void World::UnloadScene() {
    // The hooks of the objects going may create more (debris at the root);
    // those belong to the old scene too, so repeat until none is left.
    for (int round = 0; round < kMaxUnloadRounds; ++round) {
        if (!RequestDestroyOfSceneRoots()) {
            Compact();
            return;
        }
        DestroyPendingObjects();
    }
    // Reached only when all 16 rounds found new roots.
    for (const auto& object : objects_) {
        if (object->transform().parent() || object->survivesSceneLoad_ || object->destroyed_)
            continue;
        Log::Error("OnDestroy hooks kept creating objects while scene \"", activeSceneName_,
                   "\" unloaded; \"", object->name(), "\" is removed without its hooks.");
        DiscardTreeWithoutHooks(*object);
    }
    Compact();
}

void World::BuildScene(int buildIndex) {
    const SceneEntry& entry = build_[static_cast<std::size_t>(buildIndex)];
    activeSceneName_ = entry.name;
    activeSceneIndex_ = buildIndex;
    Log::Debug("Loading scene \"", entry.name, "\"");
    // Build every object first; only then do their components wake.
    BeginDeferredWake();
    // An entry with no builder gives an empty scene.
    if (entry.build) entry.build();
    EndDeferredWake();
    if (sceneLoaded_) sceneLoaded_();
}

// --- templates

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
    // Forgetting the built root makes the next LoadTemplate run the new builder. This comes first,
    // as the next line moves from `name`.
    builtTemplates_.erase(name);
    templateBuilders_[std::move(name)] = builder;
}

GameObject* World::LoadTemplate(std::string_view name) {
    const std::string key(name);
    if (auto built = builtTemplates_.find(key); built != builtTemplates_.end()) {
        if (auto* root = static_cast<GameObject*>(detail::HandleTable::Resolve(built->second)))
            return root;
    }
    auto builder = templateBuilders_.find(key);
    if (builder == templateBuilders_.end() || !builder->second) {
        Log::Error("No template named \"", name, "\" is registered.");
        return nullptr;
    }
    // The old value is put back rather than false: when a builder loads a second template, the
    // rest of the first is still built with the flag set.
    const bool wasBuilding = std::exchange(buildingTemplate_, true);
    GameObject& root = builder->second();
    buildingTemplate_ = wasBuilding;
    builtTemplates_[key] = root.id();
    return &root;
}

// --- cloning

GameObject& World::CloneTree(const GameObject& original, Transform* parent) {
    GameObject& copy = CreateObject(original.name());
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    lastCloneMap_[IdKey(original.id())] = copy.id();
    const Transform& from = original.transform();
    Transform& to = copy.transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    lastCloneMap_[IdKey(from.id())] = to.id();
    if (parent) to.SetParent(parent, false);
    // Starts at 1 because the Transform was copied by its setters above.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& component = *original.components_[i];
        std::unique_ptr<Component> cloned = CloneSession::CopyComponent(component);
        if (!cloned) {
            Log::Error("Component ", i, " of \"", original.name(),
                       "\" cannot be cloned: its type is not copy-constructible.");
            // No map entry is made, so CloneCounterpart returns null for this component.
            continue;
        }
        lastCloneMap_[IdKey(component.id())] = cloned->id();
        copy.Attach(std::move(cloned));
    }
    for (Transform* child : from.children()) CloneTree(child->gameObject(), &to);
    return copy;
}

GameObject& World::Clone(const GameObject& original, Transform* parent, const Vector3* position,
                         const Quaternion* rotation) {
    lastCloneMap_.clear();
    BeginDeferredWake();
    GameObject* root;
    {
        CloneSession session;
        // Copied without a parent, which is attached below: were `parent` inside the original, the
        // copy would join the children being walked.
        root = &CloneTree(original, nullptr);
        // Needs the finished map, since a component may refer to one copied after it.
        session.Retarget(lastCloneMap_);
    }
    // Only the root is renamed: "Crate" gives "Crate(Clone)", and its children keep their names.
    root->SetName(original.name() + "(Clone)");
    Transform& placed = root->transform();
    if (parent) placed.SetParent(parent, false);
    if (position) placed.SetPosition(*position);
    if (rotation) placed.SetRotation(*rotation);
    RefreshActiveInHierarchy(*root);
    EndDeferredWake();
    return *root;
}

Component* World::CloneCounterpart(const Component& original) const {
    auto found = lastCloneMap_.find(IdKey(original.id()));
    if (found == lastCloneMap_.end()) return nullptr;
    // The cast holds because a component's id is only ever mapped to its copy's id; a copy since
    // destroyed resolves to null.
    return static_cast<Component*>(detail::HandleTable::Resolve(found->second));
}
