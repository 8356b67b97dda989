#pragma once

#include "platform/math.h"
#include "platform/render.h"

#include <vector>

// One corner of a flat-shaded triangle: every corner of a face carries that
// face's normal, so lighting needs no smoothing and the low-poly edges stay sharp.
struct MeshVertex {
    Vector3 position;  // metres, in the mesh's own space
    Vector3 normal;    // unit length, pointing out of the solid
};

// The generated meshes as plain triangle lists (three vertices a triangle),
// built on the CPU so they can be checked without a GL context and uploaded
// once by the renderer.
//
// Winding: Cross(b - a, c - a) points along the face's normal, which in our
// left-handed world makes front faces clockwise on screen.
namespace MeshPrimitives {

// The mesh at the sizes documented beside PrimitiveMesh.
std::vector<MeshVertex> Build(PrimitiveMesh mesh);

}  // namespace MeshPrimitives
