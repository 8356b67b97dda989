#pragma once

#include "engine/core/engine.h"
#include "engine/core/routine_scheduler.h"
#include "platform/registered.h"
#include "platform/scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Every game object of the running scene and of the templates, and the
// lifecycle rules that run over them. The frame loop (Engine::RunFrame) calls
// the phases in order; game code reaches the world only through platform/.
//
// Changes to the object set during a phase never disturb that phase: objects
// created mid-phase wait for their Start, destruction waits for the end of the
// frame, and a scene load happens after that.
class World {
public:
    World(BuildList build, std::vector<TemplateEntry> templates);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    // --- objects and components (called from GameObject and Component)
    GameObject& CreateObject(std::string name);
    void OnAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnParentChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void MarkSurvivesSceneLoad(GameObject& object);
    // True from Destroy on (of the component, its object or an ancestor) until it is gone.
    bool IsBeingDestroyed(const Component& component) const;
    GameObject* FindObject(std::string_view name) const;
    void FindByTag(std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) const;
    int RootSiblingIndex(const GameObject& object) const;
    void ForEachActiveObject(void (*visit)(GameObject&, void* context), void* context) const;
    // What ForEachActiveObject would visit the component's object, and where.
    static bool IsInRunningScene(const Component& component);
    static detail::SceneOrder SceneOrderOf(const Component& component);
    // Shared by every world, so that a new world never repeats an old one's value.
    static std::uint64_t ActiveSetRevision() { return activeSetRevision_; }
    // Changes whenever a transform takes or leaves a parent, shared by every
    // world like the one above: what a walk up the hierarchy found stays true
    // while it stays the same.
    static std::uint64_t HierarchyRevision() { return hierarchyRevision_; }
    static void HierarchyChanged() { ++hierarchyRevision_; }
    RoutineScheduler& routines() { return routines_; }

    // --- templates and cloning
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    GameObject* LoadTemplate(std::string_view name);
    GameObject& Clone(const GameObject& original, Transform* parent, const Vector3* position,
                      const Quaternion* rotation);
    Component* CloneCounterpart(const Component& original) const;

    // --- scenes
    const BuildList& build() const { return build_; }
    int SceneIndex(std::string_view name) const;
    void RequestSceneLoad(int buildIndex);
    bool LoadSceneNow(int buildIndex);
    const std::string& activeSceneName() const { return activeSceneName_; }
    // Called after each scene is built and its objects are awake.
    void SetSceneLoadedListener(std::function<void()> listener) {
        sceneLoaded_ = std::move(listener);
    }
    int activeSceneIndex() const { return activeSceneIndex_; }

    // --- frame phases, in the order the frame loop calls them
    void RunPendingStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void ResumeRoutines() { routines_.ResumeDue(); }
    void RunLateUpdates();
    void EndFrame();  // deferred destruction, then a requested scene load

    // Destroys every object, survivors included, as the game closes.
    void DestroyEverything();

    std::size_t objectCount() const { return objects_.size(); }

private:
    enum class Phase { Idle, FixedUpdate, Update, LateUpdate };

    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component, bool stopRoutines);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void RefreshActiveInHierarchy(GameObject& object);
    void BeginDeferredWake() { ++deferWakeDepth_; }
    void EndDeferredWake();
    void RunHook(std::vector<ObjectId>& list, void (Component::*hook)());
    void DestroyPendingObjects();
    void DestroyTreeNow(GameObject& root);
    bool QueueObjectsLeftUnderDestroyed();
    void DestroyComponentNow(Component& component);
    void Compact();
    GameObject& CloneTree(const GameObject& original, Transform* parent);
    void BuildScene(int buildIndex);
    void UnloadScene();
    bool RequestDestroyOfSceneRoots();
    // Frees a tree with no hooks run: for an unload whose hooks never stop creating.
    void DiscardTreeWithoutHooks(GameObject& root);

    static inline World* current_ = nullptr;
    static inline std::uint64_t activeSetRevision_ = 1;
    static inline std::uint64_t hierarchyRevision_ = 1;
    static void ActiveSetChanged() { ++activeSetRevision_; }

    BuildList build_;
    std::unordered_map<std::string, TemplateBuilder> templateBuilders_;
    std::unordered_map<std::string, ObjectId> builtTemplates_;

    // Scene objects in creation order; destroyed ones are reset, then erased.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templateObjects_;
    bool buildingTemplate_ = false;

    // Components per hook, in creation order. Ids of destroyed ones resolve to
    // nothing and are compacted away at the end of the frame.
    std::vector<ObjectId> fixedUpdates_;
    std::vector<ObjectId> updates_;
    std::vector<ObjectId> lateUpdates_;
    std::vector<ObjectId> startQueue_;

    // Components attached while a scene is built or a clone is made: they wake
    // together, in creation order, when the outermost build ends.
    int deferWakeDepth_ = 0;
    std::vector<ObjectId> pendingWake_;

    std::vector<ObjectId> destroyQueue_;
    // The batch being destroyed; kept so that its capacity is reused every frame.
    std::vector<ObjectId> destroyBatch_;
    std::vector<GameObject*> destroyTree_;
    bool anyDestroyed_ = false;
    std::unordered_map<std::uint64_t, ObjectId> lastCloneMap_;  // original id -> clone id

    RoutineScheduler routines_;
    std::uint64_t nextSerial_ = 1;

    std::function<void()> sceneLoaded_;
    std::string activeSceneName_;
    int activeSceneIndex_ = -1;
    int pendingSceneIndex_ = -1;
};

// Packs an id for use as a map key.
inline std::uint64_t IdKey(ObjectId id) {
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}
