#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <cstdint>
#include <span>
#include <vector>

// What the 3D view draws: meshes built from primitives, the sun, the sea, and
// the effects (trails and particles). These components hold data only; the
// window's renderer draws them after every update, and the effects system
// moves trails and particles at the end of each frame's updates, so headless
// runs and tests see the same effect state as the game.
//
// The world's axes are x right, y up, z forward (left-handed), in metres.

namespace detail {

enum class RenderKind : std::uint8_t { Mesh, Light, Water, Line, Trail, Particles };
inline constexpr int kRenderKindCount = 6;

// A component the renderer and the effects system find without walking the
// scene: it is listed for its kind from construction to destruction.
class RenderListed : public Component {
public:
    RenderKind renderKind() const { return kind_; }

protected:
    explicit RenderListed(RenderKind kind);
    RenderListed(const RenderListed& other);
    ~RenderListed() override;

private:
    RenderKind kind_;
};

}  // namespace detail

// Something drawn in the 3D view. Switching it off (SetEnabled(false)) hides it.
class Renderer : public detail::RenderListed {
protected:
    using RenderListed::RenderListed;
};

// The generated meshes, each centred on its object's origin:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   1 wide, 2 tall along y
//   Cylinder  diameter 1, 2 tall along y
//   Hull      a low-poly ship hull 1 wide, 0.5 tall, 2 long along z; bow at +z, flat deck on top
//   Plane     10 x 10 in x and z, facing +y
enum class PrimitiveMesh : std::uint8_t { Box, Sphere, Capsule, Cylinder, Hull, Plane };
inline constexpr int kPrimitiveMeshCount = 6;

// A primitive mesh in one flat colour, placed by its object's world position,
// rotation and scale, lit by the sun.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() : Renderer(detail::RenderKind::Mesh) {}

    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Color color = Color::white();  // alpha is ignored: meshes are opaque
};

// A directional light shining along its object's forward. The first enabled
// one is the sun; a scene without one gets a default sun high up behind a
// camera that looks along +z, so the faces the camera sees are lit.
class Light final : public detail::RenderListed {
public:
    Light() : RenderListed(detail::RenderKind::Light) {}

    // Also the default sun's ambient light.
    static constexpr Color kDefaultAmbient{0.32f, 0.36f, 0.42f, 1.0f};

    Color color = Color::white();
    float intensity = 1.0f;           // multiplies color on lit faces
    Color ambient = kDefaultAmbient;  // added on every face, lit or not
};

// A sea surface: a grid centred on its object's x and z, at rest at its
// object's y, with a swell that rolls by itself over time.
class WaterSurface final : public detail::RenderListed {
public:
    WaterSurface() : RenderListed(detail::RenderKind::Water) {}

    float sizeX = 200.0f;  // metres
    float sizeZ = 200.0f;
    // Grid cells along x and z, each 1..256; the swell bends only at grid points,
    // so a cell should stay well under half a wavelength.
    int cellsX = 64;
    int cellsZ = 64;
    Color deepColor{0.02f, 0.14f, 0.30f, 0.9f};     // troughs; alpha is the surface's opacity
    Color shallowColor{0.10f, 0.42f, 0.55f, 0.9f};  // crests
    float swellAmplitude = 0.3f;                    // metres from rest to crest
    float swellWavelength = 14.0f;                  // metres between crests
    float swellSpeed = 2.5f;                        // metres per second the crests travel

    // World height of the surface at world x, z, `time` seconds into the swell:
    // the same swell the renderer draws.
    float HeightAt(float x, float z, float time) const;
};

// A ribbon behind a moving object: it records the object's world position
// whenever it has moved minVertexDistance since the last point, and each point
// fades out `time` seconds after it was recorded. The newest end is drawn with
// the start width and colour, the oldest with the end ones.
class TrailRenderer final : public Renderer {
public:
    TrailRenderer() : Renderer(detail::RenderKind::Trail) {}

    float time = 1.0f;        // seconds a point lives
    float startWidth = 0.5f;  // metres
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;  // metres between recorded points
    bool emitting = true;            // false: records nothing, the points fade out
    // Destroys the object once the trail has faded completely.
    bool autodestruct = false;
    // Points kept at most; a new point takes the oldest one's place when full.
    int maxPoints = 64;

    // Removes every point.
    void Clear();
    int pointCount() const { return count_; }
    // Oldest first. Out-of-range indices read the origin.
    Vector3 GetPosition(int index) const;
    // Seconds since the point was recorded.
    float pointAge(int index) const;

    // Sizes the ring for maxPoints now rather than at the first frame: a pool
    // does it for every trail it makes, so a pooled rocket's first flight, in a
    // mission's frame, allocates nothing.
    void Reserve();
    // Ages the points and records the object's position; the effects system
    // calls it once a frame with the frame's scaled time.
    void Simulate(float deltaSeconds);

private:
    struct Point {
        Vector3 position;
        float age = 0.0f;  // seconds
    };
    const Point* PointAt(int index) const;

    std::vector<Point> ring_;  // maxPoints long once the trail has run; count_ of them in use
    int first_ = 0;            // index in ring_ of the oldest point
    int count_ = 0;
    bool hadPoints_ = false;  // for autodestruct: only a trail that drew something fades out
};

// A player of particle effects (muzzle flashes, explosions, spray). Particles
// start at the object's position, flying in a random direction inside a cone
// around its forward, and live in world space from then on.
//
// A run lasts `duration` seconds: `burstCount` particles at its start, then
// `rateOverTime` a second. A looping run starts over at its end, burst
// included. Particles that would exceed maxParticles are not emitted.
class ParticleSystem final : public detail::RenderListed {
public:
    struct Particle {
        Vector3 position;  // world
        Vector3 velocity;  // metres per second
        float age = 0.0f;  // seconds
        float lifetime = 1.0f;
    };

    ParticleSystem() : RenderListed(detail::RenderKind::Particles) {}

    float duration = 5.0f;  // seconds of one run
    bool loop = true;
    bool playOnAwake = true;  // plays each time the object becomes active
    int burstCount = 0;
    float rateOverTime = 10.0f;  // particles per second
    float startLifetime = 5.0f;  // seconds
    float startSpeed = 5.0f;     // metres per second
    float spread = 25.0f;        // degrees from forward, 0..180; 180 sends particles all round
    float startSize = 1.0f;      // metres across, at birth
    float endSize = 1.0f;        // at the end of life
    Color startColor = Color::white();
    Color endColor = Color::white();
    float gravityModifier = 0.0f;  // 1 falls at 9.81 m/s²
    int maxParticles = 1000;
    bool additive = false;  // light adds up (flashes, fire); otherwise colours cover (smoke)

    // Starts a new run from its beginning, also over a running one; the burst
    // leaves at the end of this frame's updates, from where the object is then.
    void Play();
    // Ends emission; live particles finish their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    // From Play until Stop, or until a finished run's last particle is gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return count_; }
    std::span<const Particle> particles() const {
        return {particles_.data(), static_cast<std::size_t>(count_)};
    }

    // Sizes the storage for maxParticles now rather than at the first run: a
    // pool does it for every effect it makes, so a pooled effect's first run,
    // in a mission's frame, allocates nothing.
    void Reserve();
    // Moves the particles and emits new ones; the effects system calls it once
    // a frame with the frame's scaled time.
    void Simulate(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;  // maxParticles long once played; count_ live ones first
    int count_ = 0;
    float runTime_ = 0.0f;   // seconds into the current run
    float emitDebt_ = 0.0f;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
};
