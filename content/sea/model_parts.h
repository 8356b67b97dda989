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
// The rival's warships: dark navy grey, apart from the whalers' rust and, by
// lightness, from the player's teal and cream under any colour blindness;
// with a rust band on the funnel and a rust flag to say whose they are.
inline constexpr Color kWarshipGrey{0.30f, 0.33f, 0.37f, 1.0f};
inline constexpr Color kWarshipDark{0.20f, 0.22f, 0.25f, 1.0f};
inline constexpr Color kWarshipDeck{0.40f, 0.43f, 0.47f, 1.0f};

// An empty child at `local` in the parent's frame.
GameObject& Child(const std::string& name, GameObject& parent, Vector3 local = {});
// A child drawn as `mesh`, scaled and coloured.
GameObject& Shape(const std::string& name, GameObject& parent, PrimitiveMesh mesh, Vector3 local,
                  Vector3 scale, Color color);

}  // namespace ModelParts
