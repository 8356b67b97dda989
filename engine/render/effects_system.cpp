#include "engine/render/effects_system.h"

#include "engine/render/render_registry.h"
#include "platform/render.h"
#include "platform/time.h"

void EffectsSystem::EndOfUpdates() {
    const float deltaSeconds = Time::deltaTime();
    // The walk leaves the lists alone: an autodestructing trail only marks its
    // object for the end of the frame.
    for (ObjectId id : RenderRegistry::Of(detail::RenderKind::Trail)) {
        auto* trail = RenderRegistry::Resolve<TrailRenderer>(id);
        if (trail && trail->isActiveAndEnabled()) trail->Simulate(deltaSeconds);
    }
    for (ObjectId id : RenderRegistry::Of(detail::RenderKind::Particles)) {
        auto* particles = RenderRegistry::Resolve<ParticleSystem>(id);
        if (particles && particles->isActiveAndEnabled()) particles->Simulate(deltaSeconds);
    }
}
