#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <string_view>
#include <vector>

// Placement of a game object: local position, rotation and scale relative to
// its parent, and its children in order. Every game object has exactly one,
// created with it. A child's index among its parent's children is meaningful
// to the game (region indices), so the order is kept exactly as built.
class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }

    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
    // Rotates by Euler angles in degrees about the object's own axes.
    void Rotate(Vector3 degrees) { localRotation_ = localRotation_ * Quaternion::Euler(degrees); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr for the scene root), appended
    // as the last child. With `worldPositionStays` the world placement is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Position among the parent's children (or among the scene's roots: 0).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // The direct child named `name`, or nullptr.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class World;
    void Detach();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;       // kept in step with parent_->children_
    std::vector<Transform*> children_;  // not owned; each is another object's transform
};
