#pragma once

#include <glm/glm.hpp>

// What every pass of the scene renderer needs to know about this frame's
// camera and sun. Directions are unit length, in world space.
struct GlSceneView {
    glm::mat4 viewProjection{1.0f};     // world to clip space
    glm::vec3 eye{0.0f};                // camera position
    glm::vec3 right{1.0f, 0.0f, 0.0f};  // camera axes, for billboards
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the sunlight travels
    glm::vec3 lightColor{1.0f};                   // colour times intensity
    glm::vec3 ambient{0.3f};
    float timeSeconds = 0.0f;  // into the swell
    // The haze the far world fades into: the sky's colour at the horizon,
    // reached at hazeEnd metres from the eye, starting at hazeStart.
    glm::vec3 hazeColor{0.62f, 0.76f, 0.88f};
    float hazeStart = 150.0f;
    float hazeEnd = 900.0f;
    float farPlane = 1000.0f;  // metres, as the camera's far clip plane
};
