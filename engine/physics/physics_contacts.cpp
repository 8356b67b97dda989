// Contacts: what touches after a step, compared with what touched before it,
// delivered as enter, stay and exit callbacks.
//
// A pair touches when Bullet's manifold for it holds a point that overlaps
// (for a trigger) or that the solver pushed on or that overlaps (for solid
// colliders). Pairs are kept sorted by the two colliders' serials, so the
// callbacks of one step come in the same order in every run: all trigger
// exits, then trigger enters, then trigger stays, then collision enters.
#include "engine/physics/physics_convert.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"

#include <algorithm>
#include <tuple>

using detail::BodyState;
using detail::ColliderState;
using detail::PhysicsLink;

namespace {

bool SerialLess(std::uint64_t aLow, std::uint64_t aHigh, std::uint64_t bLow, std::uint64_t bHigh) {
    return std::tie(aLow, aHigh) < std::tie(bLow, bHigh);
}

}  // namespace

Collider* PhysicsWorld::ColliderAt(const btCollisionObject& object, int childIndex) const {
    const auto* link = static_cast<const PhysicsLink*>(object.getUserPointer());
    if (!link || link->parked) return nullptr;
    if (link->collider) return link->collider;
    const BodyState& body = *link->body->state_;
    if (body.built.empty()) return nullptr;
    if (!body.usesCompound) return body.built.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(body.built.size())) return nullptr;
    return body.built[static_cast<std::size_t>(childIndex)];
}

void PhysicsWorld::AddTouch(const btCollisionObject& object0, const btCollisionObject& object1,
                            const btManifoldPoint& point, bool trigger, Vector3 impulseOnFirst) {
    Collider* first = ColliderAt(object0, point.m_index0);
    Collider* second = ColliderAt(object1, point.m_index1);
    if (!first || !second || first == second) return;
    const ColliderState& a = *first->state_;
    const ColliderState& b = *second->state_;
    const bool firstIsLow = a.serial < b.serial;
    Touch touch{};
    touch.low = firstIsLow ? first : second;
    touch.high = firstIsLow ? second : first;
    touch.lowSerial = std::min(a.serial, b.serial);
    touch.highSerial = std::max(a.serial, b.serial);
    touch.lowLife = touch.low->state_->life;
    touch.highLife = touch.high->state_->life;
    touch.trigger = trigger;
    touch.impulseOnLow = firstIsLow ? impulseOnFirst : -impulseOnFirst;
    touch.point = FromBullet(point.getPositionWorldOnB());
    collecting_.push_back(touch);
}

void PhysicsWorld::CollectContacts() {
    collecting_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        const bool trigger = !object0.hasContactResponse() || !object1.hasContactResponse();
        // Without a compound on either side every point is of the same pair,
        // which is then added once.
        const bool perPoint =
            object0.getCollisionShape()->isCompound() || object1.getCollisionShape()->isCompound();
        btVector3 impulse(0, 0, 0);  // on object0, summed over the points of one pair
        int touchingPoint = -1;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Triggers need a true overlap; solid pairs also count when the solver pushed.
            const bool touches =
                trigger ? point.getDistance() < 0.0f
                        : point.getDistance() <= 0.0f || point.getAppliedImpulse() > 0.0f;
            if (!touches) continue;
            // The normal points from object1 to object0: it pushes object0.
            if (!trigger) impulse += point.m_normalWorldOnB * point.getAppliedImpulse();
            if (touchingPoint < 0) touchingPoint = p;
            if (perPoint) {
                AddTouch(object0, object1, point, trigger, FromBullet(impulse));
                impulse.setZero();
            }
        }
        if (!perPoint && touchingPoint >= 0) {
            AddTouch(object0, object1, manifold.getContactPoint(touchingPoint), trigger,
                     FromBullet(impulse));
        }
    }
    // One entry per pair, impulses summed over its points.
    std::sort(collecting_.begin(), collecting_.end(), [](const Touch& a, const Touch& b) {
        return SerialLess(a.lowSerial, a.highSerial, b.lowSerial, b.highSerial);
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < collecting_.size(); ++i) {
        if (kept > 0 && collecting_[kept - 1].lowSerial == collecting_[i].lowSerial &&
            collecting_[kept - 1].highSerial == collecting_[i].highSerial) {
            collecting_[kept - 1].impulseOnLow += collecting_[i].impulseOnLow;
            continue;
        }
        collecting_[kept++] = collecting_[i];
    }
    collecting_.resize(kept);
}

void PhysicsWorld::DiffContacts() {
    for (auto& list : events_) list.clear();
    const auto add = [this](EventKind kind, const Touch& touch) {
        events_[static_cast<std::size_t>(kind)].push_back(touch);
    };
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < touching_.size() || now < collecting_.size()) {
        const bool takeBefore =
            now == collecting_.size() ||
            (before < touching_.size() &&
             SerialLess(touching_[before].lowSerial, touching_[before].highSerial,
                        collecting_[now].lowSerial, collecting_[now].highSerial));
        const bool takeNow =
            before == touching_.size() ||
            (now < collecting_.size() &&
             SerialLess(collecting_[now].lowSerial, collecting_[now].highSerial,
                        touching_[before].lowSerial, touching_[before].highSerial));
        if (takeBefore) {
            if (touching_[before].trigger) add(EventKind::TriggerExit, touching_[before]);
            ++before;
        } else if (takeNow) {
            const Touch& touch = collecting_[now];
            add(touch.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, touch);
            ++now;
        } else {
            if (collecting_[now].trigger) add(EventKind::TriggerStay, collecting_[now]);
            ++before;
            ++now;
        }
    }
    touching_.swap(collecting_);
}

void PhysicsWorld::DispatchContacts() {
    // Callbacks may switch colliders off (dropping their entries from
    // touching_) or on again; an event whose collider left since it was
    // collected is skipped.
    for (std::size_t kind = 0; kind < events_.size(); ++kind) {
        for (std::size_t i = 0; i < events_[kind].size(); ++i) {
            const Touch touch = events_[kind][i];
            const auto eventKind = static_cast<EventKind>(kind);
            Deliver(eventKind, *touch.low, touch.lowLife, *touch.high, touch.highLife,
                    touch.impulseOnLow, touch.point);
            Deliver(eventKind, *touch.high, touch.highLife, *touch.low, touch.lowLife,
                    -touch.impulseOnLow, touch.point);
        }
    }
}

bool PhysicsWorld::StillValid(const Collider& collider, std::uint32_t life) const {
    // Colliders named by events are alive all through the dispatch (destruction
    // waits for the end of the frame); one that left, or left and came back,
    // since the event was collected gets nothing more.
    const ColliderState* state = collider.state_.get();
    return state && state->live && state->life == life;
}

void PhysicsWorld::Deliver(EventKind kind, Collider& self, std::uint32_t selfLife, Collider& other,
                           std::uint32_t otherLife, Vector3 impulseOnSelf, Vector3 point) {
    GameObject* receivers[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* body = self.state_ ? self.state_->body : nullptr) {
        if (&body->gameObject() != receivers[0]) receivers[1] = &body->gameObject();
    }
    for (GameObject* receiver : receivers) {
        if (!receiver) continue;
        // Index loop: a callback may add components.
        for (std::size_t c = 0; c < receiver->components().size(); ++c) {
            if (!StillValid(self, selfLife) || !StillValid(other, otherLife)) return;
            Component& component = *receiver->components()[c];
            if (!component.isActiveAndEnabled()) continue;
            switch (kind) {
                case EventKind::TriggerEnter:
                    component.OnTriggerEnter(other);
                    break;
                case EventKind::TriggerStay:
                    component.OnTriggerStay(other);
                    break;
                case EventKind::TriggerExit:
                    component.OnTriggerExit(other);
                    break;
                case EventKind::CollisionEnter: {
                    Rigidbody* otherBody = other.isTrigger() ? nullptr : other.state_->body;
                    const Collision collision{other, otherBody, impulseOnSelf, point};
                    component.OnCollisionEnter(collision);
                    break;
                }
            }
        }
    }
}

void PhysicsWorld::DropTouchesOf(const Collider& collider) {
    std::erase_if(touching_, [&](const Touch& touch) {
        return touch.low == &collider || touch.high == &collider;
    });
}
