/*
 * Runs the UI's share of each frame and feeds it pointer input. The Input calls only queue events
 * on the current engine's router; BeginFrame delivers them, and EndOfUpdates moves fades and then
 * lays out lists. Both walks go through UiRegistry ids and skip components that are gone, disabled
 * or inactive.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_registry.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace {

template <class T>
T* Resolve(ObjectId id) {
    // The cast is unchecked, so T must match the registry list the id came from.
    return static_cast<T*>(detail::HandleTable::Resolve(id));
}

void QueuePointer(PointerRouter::Phase phase, int pointer, Vector2 screenPoint) {
    // With no engine or no UiSystem the event is dropped.
    if (!Engine::HasCurrent()) return;
    if (auto* ui = Engine::Current().GetSystem<UiSystem>()) {
        ui->router().Queue(phase, pointer, screenPoint);
    }
}

}  // namespace

void UiSystem::BeginFrame() {
    // Entries cloned into a list after last frame's layout must be in place
    // before a press is tested against them.
    const bool pointerUsed = router_.hasPending();
    if (pointerUsed) ArrangeLayoutGroups();
    router_.Deliver();
    if (pointerUsed) focus_.PointerUsed();
    focus_.Step();
}

void UiSystem::EndOfUpdates() {
    AdvanceFades();
    ArrangeLayoutGroups();
}

void UiSystem::ArrangeLayoutGroups() {
    // This iterates the live list: Arrange must not create or destroy layout groups.
    for (ObjectId id : UiRegistry::layoutGroups()) {
        auto* group = Resolve<VerticalLayoutGroup>(id);
        if (group && group->isActiveAndEnabled()) group->Arrange();
    }
}

void UiSystem::AdvanceFades() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (ObjectId id : UiRegistry::graphics()) {
        auto* graphic = Resolve<Graphic>(id);
        // A fade on an inactive graphic pauses, and resumes where it stopped.
        if (graphic && graphic->isActiveAndEnabled()) graphic->AdvanceFade(scaled, unscaled);
    }
}

void Input::PointerDown(int pointer, Vector2 screenPoint) {
    QueuePointer(PointerRouter::Phase::Down, pointer, screenPoint);
}

void Input::PointerMove(int pointer, Vector2 screenPoint) {
    QueuePointer(PointerRouter::Phase::Move, pointer, screenPoint);
}

void Input::PointerUp(int pointer, Vector2 screenPoint) {
    QueuePointer(PointerRouter::Phase::Up, pointer, screenPoint);
}

void Input::PointerCancel(int pointer) { QueuePointer(PointerRouter::Phase::Cancel, pointer, {}); }
