#pragma once

#include "content/ui_kit.h"
#include "platform/math.h"
#include "platform/render.h"

#include <string>

class GameObject;

// The pieces the sea's models are put together from: hulls, cabins, guns and
// whales are coloured primitives under their object, placed in its frame.
namespace ModelParts {

// The colours the vessels of both sides share.
inline constexpr Color kDeck{0.85f, 0.85f, 0.80f, 1.0f};
inline constexpr Color kGunMetal{0.25f, 0.27f, 0.30f, 1.0f};
inline constexpr Color kRust = UiKit::Palette::RustRed;
inline constexpr Color kTeal = UiKit::Palette::Teal;

// An empty child at `local` in the parent's frame.
GameObject& Child(const std::string& name, GameObject& parent, Vector3 local = {});
// A child drawn as `mesh`, scaled and coloured.
GameObject& Shape(const std::string& name, GameObject& parent, PrimitiveMesh mesh, Vector3 local,
                  Vector3 scale, Color color);

}  // namespace ModelParts
