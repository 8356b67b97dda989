#pragma once

#include "platform/math.h"
#include "platform/physics.h"

#include <bullet/btBulletDynamicsCommon.h>

// Conversions between our value types and Bullet's. Both use right-handed
// quaternions with the same axes, so the conversions copy components.

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(Quaternion q) {
    const btQuaternion value(q.x, q.y, q.z, q.w);
    return value.length2() > 1e-12f ? value.normalized() : btQuaternion::getIdentity();
}
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// 1 on the axes a body may use, 0 on the frozen ones.
inline btVector3 LinearFactor(RigidbodyConstraints constraints) {
    return {HasAny(constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasAny(constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasAny(constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
inline btVector3 AngularFactor(RigidbodyConstraints constraints) {
    return {HasAny(constraints, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasAny(constraints, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasAny(constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}
