/*
 * Places objects in a tree and converts between local and world space. Only the local pose is
 * stored; world values are worked out on each call by recursing up the parents, and the setters
 * convert back into the parent's space. A child's parent_ and its parent's children_ must always
 * change together. Changes of parent also advance the world's hierarchy revision, and SetParent
 * ends by letting the world refresh the object's activity.
 */
#include "platform/transform.h"

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/log.h"

#include <algorithm>

// Copies the pose but not parent_ or children_: the original's relatives do not list the copy.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // The local position is a point in the parent's space. Under an unrotated parent at x = 10
    // with scale 2, a local x of 1 gives 10 + 2 * 1 = 12.
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    // The inverse goes on the left, so that rotation() multiplies it away: parent *
    // (inverse(parent) * rotation) = rotation.
    localRotation_ = parent_ ? parent_->rotation().inverse() * rotation : rotation;
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotations between the levels: (2,1,1) over (3,1,1) gives
    // (6,1,1).
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move; InverseTransformPoint undoes these in the opposite order,
    // starting from the outermost parent.
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = localRotation_.inverse() * (inParent - localPosition_);
    const auto safeDivide = [](float value, float scale) {
        // A zero scale flattens its axis and has no inverse. Zero is returned there instead of
        // infinity or NaN.
        return scale != 0.0f ? value / scale : 0.0f;
    };
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    const Vector3 direction = worldTarget - position();
    // The limit is on the squared length, so a target within about 1e-6 units gives no usable
    // direction and the rotation stays.
    if (direction.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(direction, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would keep root() and the walks up the parents from ever ending.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("\"", name(), "\" cannot be put under its own descendant \"", parent->name(),
                   "\".");
        return;
    }
    if (parent && parent->gameObject().isTemplate() != gameObject().isTemplate()) {
        Log::Error("\"", name(), "\" and \"", parent->name(),
                   "\" cannot be parented: one is a template and the other a scene object.");
        return;
    }
    // Read before Detach, while the old parent still defines the world pose.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    Detach();
    parent_ = parent;
    // Needed besides the one in Detach, which returns early when there was no old parent.
    World::HierarchyChanged();
    if (parent_) parent_->children_.push_back(this);
    // Position and rotation are restored but localScale_ is not, so lossyScale() may change.
    // Without the flag the local pose is kept and the object moves with its new parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    // Comes last because it may run component hooks, which then see the finished hierarchy.
    World::Current().OnParentChanged(gameObject());
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    World::HierarchyChanged();
}

Transform* Transform::root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return at;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::Current().RootSiblingIndex(gameObject());
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts without this transform: in [A, B, C], moving A to 1 gives [B, A, C], and 9
    // is clamped to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// Looks at direct children only; the first with exactly this name wins.
Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the parent, so a transform is not its own child; SetParent tests that case
    // separately.
    for (const Transform* at = parent_; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}
