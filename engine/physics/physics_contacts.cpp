// Contacts: what touches after a step, compared with what touched before it,
// delivered as enter, stay and exit callbacks.
//
// A pair touches when Bullet's manifold for it holds a point that overlaps
// (for a trigger) or that the solver pushed on or that overlaps (for solid
// colliders), or when a swept body crossed a trigger in the step. Pairs are
// kept sorted by the two colliders' serials, so the callbacks of one step come
// in the same order in every run.
//
// A pair is forgotten only when a step no longer finds it (an exit), when one
// side leaves the world or when one side is destroyed (silently). A side that
// leaves because it or its object is switched off hears the exits of all its
// touches at once, as it goes; the other side hears its exit at the next
// step, from departed_. Either way a side hears an exit only after it heard
// the enter, so receivers that count what is inside them never drift. Bodies
// coming and going and shapes being rebuilt keep their colliders' serials and
// lives, so a pair found again after such a change is a stay, not a new enter.
#include "engine/physics/physics_convert.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

using detail::BodyState;
using detail::ColliderState;
using detail::PhysicsLink;

namespace {

// The component hook each event calls, by EventKind.
constexpr std::uint16_t kHookOf[] = {
    detail::kHookTriggerExit, detail::kHookCollisionExit,  detail::kHookTriggerEnter,
    detail::kHookTriggerStay, detail::kHookCollisionEnter, detail::kHookCollisionStay,
};

bool SerialLess(std::uint64_t aLow, std::uint64_t aHigh, std::uint64_t bLow, std::uint64_t bHigh) {
    return std::tie(aLow, aHigh) < std::tie(bLow, bHigh);
}

}  // namespace

// Metres per second of an object's material at a world point as the step
// began, before the solver resolved the contact (a kinematic body's velocity
// is its move over the step); static objects stand still.
btVector3 PhysicsWorld::PointVelocityBeforeSolve(const btCollisionObject& object,
                                                 const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    const auto* link = static_cast<const PhysicsLink*>(object.getUserPointer());
    if (!body || !link || !link->body) return {0, 0, 0};
    const btVector3 arm = point - body->getCenterOfMassPosition();
    if (body->isKinematicObject()) return body->getVelocityInLocalPoint(arm);
    return link->velocityBeforeSolve + link->spinBeforeSolve.cross(arm);
}

void PhysicsWorld::SortBySerials(std::vector<Touch>& touches) {
    const auto less = [](const Touch& a, const Touch& b) {
        return SerialLess(a.lowSerial, a.highSerial, b.lowSerial, b.highSerial);
    };
    for (std::size_t i = 1; i < touches.size(); ++i) {
        if (!less(touches[i], touches[i - 1])) continue;
        const Touch moving = touches[i];
        const auto end = touches.begin() + static_cast<std::ptrdiff_t>(i);
        const auto at = std::upper_bound(touches.begin(), end, moving, less);
        std::move_backward(at, end, end + 1);
        *at = moving;
    }
}

void PhysicsWorld::SortKeysBySerials(std::vector<SortKey>& keys, std::vector<SortKey>& scratch) {
    // A byte at a time from the least significant, each pass stable, so ties
    // keep their order. Serials are small numbers in 64-bit fields: most of
    // their bytes are the same in every key, and a byte that is the same
    // everywhere needs no pass (a scene of a few thousand colliders takes four).
    constexpr std::size_t kBytes = 2 * sizeof(std::uint64_t);
    const auto byteOf = [](const SortKey& key, std::size_t byte) {
        const std::uint64_t word = byte < sizeof(std::uint64_t) ? key.highSerial : key.lowSerial;
        return static_cast<std::size_t>((word >> (8 * (byte % sizeof(std::uint64_t)))) & 0xFF);
    };
    std::array<std::array<std::uint32_t, 256>, kBytes> counts{};
    for (const SortKey& key : keys) {
        for (std::size_t byte = 0; byte < kBytes; ++byte) ++counts[byte][byteOf(key, byte)];
    }
    scratch.resize(keys.size());
    for (std::size_t byte = 0; byte < kBytes; ++byte) {
        std::array<std::uint32_t, 256>& count = counts[byte];
        if (keys.empty() || count[byteOf(keys.front(), byte)] == keys.size()) continue;
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : count) start += std::exchange(bucket, start);
        for (const SortKey& key : keys) scratch[count[byteOf(key, byte)]++] = key;
        keys.swap(scratch);
    }
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject& object, int childIndex) const {
    const auto* link = static_cast<const PhysicsLink*>(object.getUserPointer());
    if (!link || link->parked) return nullptr;
    if (link->collider) return link->collider;
    if (link->solid) return link->solid;
    const BodyState& body = *link->body->state_;
    if (body.built.empty()) return nullptr;
    if (!body.usesCompound) return body.built.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(body.built.size())) return nullptr;
    return body.built[static_cast<std::size_t>(childIndex)];
}

bool PhysicsWorld::TouchSideAt(const btCollisionObject& object, int childIndex,
                               TouchSide& side) const {
    const auto* link = static_cast<const PhysicsLink*>(object.getUserPointer());
    if (!link || link->parked) return false;
    if (Collider* named = link->collider ? link->collider : link->solid) {
        side = {named, link->touchSerial, link->touchLife};
        return true;
    }
    Collider* collider = ColliderAt(object, childIndex);
    if (!collider) return false;
    side = {collider, collider->state_->serial, collider->state_->life};
    return true;
}

void PhysicsWorld::AddTouch(const btCollisionObject& object0, const btCollisionObject& object1,
                            const btManifoldPoint& point, bool trigger, Vector3 impulseOnFirst) {
    TouchSide first{};
    TouchSide second{};
    if (!TouchSideAt(object0, point.m_index0, first) ||
        !TouchSideAt(object1, point.m_index1, second) || first.collider == second.collider)
        return;
    const bool firstIsLow = first.serial < second.serial;
    const float sign = firstIsLow ? 1.0f : -1.0f;
    const btVector3 where = point.getPositionWorldOnB();
    const TouchSide& low = firstIsLow ? first : second;
    const TouchSide& high = firstIsLow ? second : first;
    Touch touch{};
    touch.low = low.collider;
    touch.high = high.collider;
    touch.lowSerial = low.serial;
    touch.highSerial = high.serial;
    touch.lowLife = low.life;
    touch.highLife = high.life;
    touch.trigger = trigger;
    touch.departed = Departed::None;
    touch.impulseOnLow = impulseOnFirst * sign;
    touch.point = FromBullet(where);
    // Bullet's normal points from object1 to object0: it pushes object0.
    touch.normalOnLow = FromBullet(point.m_normalWorldOnB) * sign;
    // Trigger contacts carry no velocity.
    if (!trigger) {
        touch.relativeVelocityOnLow = FromBullet(PointVelocityBeforeSolve(object1, where) -
                                                 PointVelocityBeforeSolve(object0, where)) *
                                      sign;
    }
    collecting_.push_back(touch);
}

void PhysicsWorld::AddSweptTouch(Collider& mover, Collider& trigger, Vector3 point) {
    const bool moverIsLow = mover.state_->serial < trigger.state_->serial;
    Touch touch{};
    touch.low = moverIsLow ? &mover : &trigger;
    touch.high = moverIsLow ? &trigger : &mover;
    touch.lowSerial = touch.low->state_->serial;
    touch.highSerial = touch.high->state_->serial;
    touch.lowLife = touch.low->state_->life;
    touch.highLife = touch.high->state_->life;
    touch.trigger = true;
    touch.departed = Departed::None;
    touch.point = point;
    collecting_.push_back(touch);
}

void PhysicsWorld::CollectContacts() {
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
    SweepTriggers();
    // One entry per pair, impulses summed over its points. New pairs join the
    // end of Bullet's manifold list whatever their serials, so the list is
    // sorted afresh; sorting small keys and moving each touch once costs far
    // less than sorting the touches. Ties keep their collection order, so of
    // a swept crossing and a real overlap of one pair the overlap speaks.
    order_.clear();
    for (std::size_t i = 0; i < collecting_.size(); ++i) {
        order_.push_back(
            {collecting_[i].lowSerial, collecting_[i].highSerial, static_cast<std::uint32_t>(i)});
    }
    SortKeysBySerials(order_, orderScratch_);
    sorted_.clear();
    for (const SortKey& key : order_) {
        const Touch& touch = collecting_[key.index];
        if (!sorted_.empty() && sorted_.back().lowSerial == touch.lowSerial &&
            sorted_.back().highSerial == touch.highSerial) {
            sorted_.back().impulseOnLow += touch.impulseOnLow;
            continue;
        }
        sorted_.push_back(touch);
    }
    collecting_.swap(sorted_);
}

bool PhysicsWorld::MayBeHeard(EventKind kind, const Touch& touch) {
    const std::uint16_t hook = kHookOf[static_cast<std::size_t>(kind)];
    const auto heardBy = [hook](const Collider& side) {
        if (side.gameObject().MayHaveHooks(hook)) return true;
        const Rigidbody* body = side.state_ ? side.state_->body : nullptr;
        return body && body->gameObject().MayHaveHooks(hook);
    };
    return heardBy(*touch.low) || heardBy(*touch.high);
}

void PhysicsWorld::DiffContacts() {
    for (auto& list : events_) list.clear();
    // Most touches (crates on a floor, hulls on the sea) concern objects where
    // nothing listens: they stay in touching_ for the next diff but are not
    // copied into the event lists only to be skipped at delivery.
    const auto add = [this](EventKind kind, const Touch& touch) {
        if (MayBeHeard(kind, touch)) events_[static_cast<std::size_t>(kind)].push_back(touch);
    };
    const auto exitOf = [](const Touch& touch) {
        return touch.trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
    };
    // A touch whose enter nobody may hear counts as told on both sides: a
    // receiver of stays and exits alone (a healer) still hears it end.
    const auto enter = [this](Touch& touch) {
        const EventKind kind = touch.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
        if (MayBeHeard(kind, touch)) {
            events_[static_cast<std::size_t>(kind)].push_back(touch);
        } else {
            touch.heardLow = true;
            touch.heardHigh = true;
        }
    };
    // Partners of colliders that left first, in serial order like the rest.
    for (const Touch& touch : departed_) add(exitOf(touch), touch);
    departed_.clear();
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
            add(exitOf(touching_[before]), touching_[before]);
            ++before;
        } else if (takeNow) {
            enter(collecting_[now]);
            ++now;
        } else {
            const Touch& was = touching_[before];
            Touch& is = collecting_[now];
            if (was.trigger != is.trigger) {
                // A trigger flag changed: the old kind ends, the new one begins.
                add(exitOf(was), was);
                enter(is);
            } else {
                is.heardLow = was.heardLow;
                is.heardHigh = was.heardHigh;
                add(is.trigger ? EventKind::TriggerStay : EventKind::CollisionStay, is);
            }
            ++before;
            ++now;
        }
    }
    // Departed exits came first; put them in serial order with the rest.
    // Insertion sort: both runs are sorted already, and it needs no buffer
    // (std::stable_sort takes one from the heap).
    for (auto* exits : {&events_[static_cast<std::size_t>(EventKind::TriggerExit)],
                        &events_[static_cast<std::size_t>(EventKind::CollisionExit)]}) {
        SortBySerials(*exits);
    }
    touching_.swap(collecting_);
    collecting_.clear();
}

void PhysicsWorld::DispatchContacts() {
    // Callbacks may switch colliders off (moving their entries from touching_
    // to departed_) or on again; an event whose collider left since it was
    // collected is skipped.
    for (const auto& list : events_) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Touch touch = list[i];
            const auto kind = static_cast<EventKind>(&list - events_.data());
            const bool enter = kind == EventKind::TriggerEnter || kind == EventKind::CollisionEnter;
            // Marked before the call: a receiver that switches its own
            // object off in the enter hears this touch's exit as it goes.
            if (enter) MarkHeard(touch, true);
            Deliver(kind, touch, true);
            if (enter) MarkHeard(touch, false);
            Deliver(kind, touch, false);
        }
    }
}

void PhysicsWorld::MarkHeard(const Touch& touch, bool lowSide) {
    const auto at = std::lower_bound(
        touching_.begin(), touching_.end(), touch, [](const Touch& a, const Touch& b) {
            return SerialLess(a.lowSerial, a.highSerial, b.lowSerial, b.highSerial);
        });
    // Gone since it was collected (a side left): nobody is to hear its exit from here.
    if (at == touching_.end() || at->lowSerial != touch.lowSerial ||
        at->highSerial != touch.highSerial || at->lowLife != touch.lowLife ||
        at->highLife != touch.highLife) {
        return;
    }
    (lowSide ? at->heardLow : at->heardHigh) = true;
}

bool PhysicsWorld::StillValid(const Collider& collider, std::uint32_t life) const {
    // Colliders named by events are alive all through the dispatch (destruction
    // waits for the end of the frame); one that left, or left and came back,
    // since the event was collected gets nothing more.
    const ColliderState* state = collider.state_.get();
    return state && state->live && state->life == life;
}

void PhysicsWorld::Deliver(EventKind kind, const Touch& touch, bool lowSide) {
    Collider& self = lowSide ? *touch.low : *touch.high;
    Collider& other = lowSide ? *touch.high : *touch.low;
    const std::uint32_t selfLife = lowSide ? touch.lowLife : touch.highLife;
    const std::uint32_t otherLife = lowSide ? touch.highLife : touch.lowLife;
    const Departed selfMark = lowSide ? Departed::Low : Departed::High;
    // The side that left heard its exits as it went; the one that stayed hears
    // of a partner that is switched off but still exists (destroyed ones are
    // forgotten).
    if (touch.departed == selfMark) return;
    const bool exit = kind == EventKind::TriggerExit || kind == EventKind::CollisionExit;
    if (exit && !(lowSide ? touch.heardLow : touch.heardHigh)) return;
    const bool otherDeparted = touch.departed != Departed::None;
    const auto valid = [&] {
        return StillValid(self, selfLife) &&
               (otherDeparted ? other.state_ != nullptr : StillValid(other, otherLife));
    };
    GameObject* receivers[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* body = self.state_ ? self.state_->body : nullptr) {
        if (&body->gameObject() != receivers[0]) receivers[1] = &body->gameObject();
    }
    Notify(kind, touch, lowSide, receivers, valid,
           [](const Component& component) { return component.isActiveAndEnabled(); });
}

void PhysicsWorld::TellLeavingSide(std::size_t from, Collider& leaving, Rigidbody* body) {
    GameObject* receivers[2] = {&leaving.gameObject(), nullptr};
    if (body && &body->gameObject() != receivers[0]) receivers[1] = &body->gameObject();
    // The receivers are being switched off with it, or stay on beside a
    // collider switched off alone; either way they are told. Those being
    // destroyed, or switched off by themselves before, are not.
    const auto hears = [](const Component& component) {
        return component.enabled() && !component.destroyPending();
    };
    // Index loop, each touch copied: a callback may switch off another
    // collider, which stacks its own touches above these and takes them off
    // again before it returns.
    for (std::size_t i = from; i < leavingExits_.size(); ++i) {
        const Touch touch = leavingExits_[i];
        const bool lowSide = touch.low == &leaving;
        const Collider& other = lowSide ? *touch.high : *touch.low;
        const auto valid = [&] { return leaving.state_ && other.state_; };
        Notify(touch.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, touch, lowSide,
               receivers, valid, hears);
    }
    leavingExits_.resize(from);
}

template <class Valid, class Hears>
void PhysicsWorld::Notify(EventKind kind, const Touch& touch, bool lowSide,
                          GameObject* const (&receivers)[2], const Valid& valid,
                          const Hears& hears) {
    Collider& self = lowSide ? *touch.low : *touch.high;
    Collider& other = lowSide ? *touch.high : *touch.low;
    const std::uint16_t hook = kHookOf[static_cast<std::size_t>(kind)];
    const float sign = lowSide ? 1.0f : -1.0f;
    for (GameObject* receiver : receivers) {
        if (!receiver || !receiver->MayHaveHooks(hook)) continue;
        // Index loop: a callback may add components.
        for (std::size_t c = 0; c < receiver->components().size(); ++c) {
            Component& component = *receiver->components()[c];
            // Most components (transforms, colliders, bodies) listen to
            // nothing; they cost a bit test, not a call.
            if (!component.HasHooks(hook)) continue;
            if (!valid()) return;
            if (!hears(component)) continue;
            const TriggerContact trigger{other, self};
            Rigidbody* otherBody = other.isTrigger() ? nullptr : other.state_->body;
            const Collision collision{other,
                                      self,
                                      otherBody,
                                      touch.impulseOnLow * sign,
                                      touch.point,
                                      touch.normalOnLow * sign,
                                      touch.relativeVelocityOnLow * sign};
            switch (kind) {
                case EventKind::TriggerEnter:
                    component.OnTriggerEnter(trigger);
                    break;
                case EventKind::TriggerStay:
                    component.OnTriggerStay(trigger);
                    break;
                case EventKind::TriggerExit:
                    component.OnTriggerExit(trigger);
                    break;
                case EventKind::CollisionEnter:
                    component.OnCollisionEnter(collision);
                    break;
                case EventKind::CollisionStay:
                    component.OnCollisionStay(collision);
                    break;
                case EventKind::CollisionExit:
                    component.OnCollisionExit(collision);
                    break;
            }
        }
    }
}

void PhysicsWorld::DepartTouchesOf(const Collider& leaving) {
    // A touch whose other side had already left has nobody to tell now.
    std::erase_if(departed_, [&](const Touch& touch) {
        return (touch.low == &leaving && touch.departed == Departed::High) ||
               (touch.high == &leaving && touch.departed == Departed::Low);
    });
    std::erase_if(touching_, [&](Touch& touch) {
        if (touch.low != &leaving && touch.high != &leaving) return false;
        const bool lowLeaves = touch.low == &leaving;
        touch.departed = lowLeaves ? Departed::Low : Departed::High;
        touch.impulseOnLow = Vector3::zero();
        departed_.push_back(touch);
        if (lowLeaves ? touch.heardLow : touch.heardHigh) leavingExits_.push_back(touch);
        return true;
    });
}

void PhysicsWorld::ForgetTouchesOf(const Collider& collider) {
    const auto names = [&](const Touch& touch) {
        return touch.low == &collider || touch.high == &collider;
    };
    std::erase_if(touching_, names);
    std::erase_if(departed_, names);
}
