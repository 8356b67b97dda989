/*
 * Builds model pieces as children in the parent's frame; Shape starts from Child and then adds the
 * scale and a coloured MeshRenderer.
 */
#include "content/sea/model_parts.h"

#include "platform/game_object.h"
#include "platform/transform.h"

namespace ModelParts {

GameObject& Child(const std::string& name, GameObject& parent, Vector3 local) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    // Set after parenting, so the offset is measured from the parent and not from the world's
    // origin.
    child.transform().SetLocalPosition(local);
    return child;
}

GameObject& Shape(const std::string& name, GameObject& parent, PrimitiveMesh mesh, Vector3 local,
                  Vector3 scale, Color color) {
    GameObject& part = Child(name, parent, local);
    part.transform().SetLocalScale(scale);
    auto& renderer = part.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
    return part;
}

}  // namespace ModelParts
