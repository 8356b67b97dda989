#include "platform/device.h"
#include "platform/render.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kGravity = 9.81f;  // m/s², downwards

}  // namespace

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    runTime_ = 0.0f;
    emitDebt_ = 0.0f;
    burstDue_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
    burstDue_ = false;
}

void ParticleSystem::Clear() { count_ = 0; }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A pooled effect comes back with a fresh run, not with the frozen sparks
    // of its last one.
    Stop();
    Clear();
}

void ParticleSystem::Reserve() {
    const int capacity = std::max(maxParticles, 0);
    if (static_cast<int>(particles_.size()) == capacity) return;
    particles_.resize(static_cast<std::size_t>(capacity));
    count_ = std::min(count_, capacity);
}

void ParticleSystem::Simulate(float deltaSeconds) {
    // Only when first played (unless reserved) or when maxParticles changed;
    // steady frames reuse the storage.
    Reserve();

    // Age and move; a dead particle takes the last live one's place.
    const Vector3 fall{0.0f, -kGravity * gravityModifier * deltaSeconds, 0.0f};
    for (int i = 0; i < count_;) {
        Particle& particle = particles_[static_cast<std::size_t>(i)];
        particle.age += deltaSeconds;
        if (particle.age >= particle.lifetime) {
            particle = particles_[static_cast<std::size_t>(--count_)];
            continue;
        }
        particle.velocity += fall;
        particle.position += particle.velocity * deltaSeconds;
        ++i;
    }

    if (emitting_) {
        if (burstDue_) {
            burstDue_ = false;
            Emit(burstCount);
        }
        runTime_ += deltaSeconds;
        emitDebt_ += std::max(rateOverTime, 0.0f) * deltaSeconds;
        const auto due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        if (runTime_ >= duration) {
            if (loop && duration > 0.0f) {
                runTime_ = std::fmod(runTime_, duration);
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Vector3 origin = transform().position();
    const Quaternion facing = transform().rotation();
    // Uniform over the spherical cap within `spread` of forward: the cosine of
    // the angle from forward is uniform between cos(spread) and 1.
    const float cosSpread =
        std::cos(std::clamp(spread, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f);
    const int room = static_cast<int>(particles_.size()) - count_;
    for (int i = 0; i < std::min(count, room); ++i) {
        const float cosAngle = 1.0f - Random::value() * (1.0f - cosSpread);
        const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
        const float around = Random::value() * 2.0f * std::numbers::pi_v<float>;
        const Vector3 local{sinAngle * std::cos(around), sinAngle * std::sin(around), cosAngle};
        Particle& particle = particles_[static_cast<std::size_t>(count_++)];
        particle.position = origin;
        particle.velocity = facing * local * startSpeed;
        particle.age = 0.0f;
        particle.lifetime = startLifetime;
    }
}
