/*
 * Describes the running scene in two forms: a JSON object of readable values and a 64-bit hash,
 * which MissionReportJson appends as its last field. The hash is one Fnv1a accumulator passed
 * through the active objects, so it depends on the order in which they are visited as well as on
 * their values. The JSON is joined by hand, each optional part bringing its own leading comma.
 * Without a GameManager its fields are left out, while a missing camera or ship is written as
 * null.
 */
#include "app/mission_report.h"

#include "app/json_text.h"
#include "hud/floor_mouse_pos.h"
#include "mission/game_manager.h"
#include "mission/health.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// A running 64-bit FNV-1a hash. Each byte is xored in before the multiplication, which wraps
// modulo 2^64; the other order would be FNV-1 and give different values.
class Fnv1a {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ull;
        }
    }
    void Text(std::string_view text) { Bytes(text.data(), text.size()); }
    // Hashes the nearest whole number of steps instead of the float's bits: with a step of 0.001,
    // 1.2341 and 1.2344 both count as 1234.
    void Quantised(float value, float step) {
        const auto steps = static_cast<std::int64_t>(std::llround(value / step));
        Bytes(&steps, sizeof steps);
    }
    // The bytes go in as they lie in memory, so the hash also depends on the machine's byte order.
    void Int(int value) { Bytes(&value, sizeof value); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

void HashPose(Fnv1a& hash, const Transform& transform) {
    const Vector3 at = transform.position();
    const Quaternion turn = transform.rotation();
    for (const float v : {at.x, at.y, at.z}) hash.Quantised(v, 1e-3f);
    for (const float v : {turn.x, turn.y, turn.z, turn.w}) hash.Quantised(v, 1e-4f);
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

// Roll is left out: two poses that differ only in roll print alike here, though HashPose, which
// takes the whole quaternion, tells them apart.
std::string PoseJson(const Transform& transform) {
    const Vector3 at = transform.position();
    const Vector3 euler = transform.eulerAngles();
    return "{\"x\": " + Number(at.x) + ", \"y\": " + Number(at.y) + ", \"z\": " + Number(at.z) +
           ", \"pitch\": " + Number(euler.x) + ", \"yaw\": " + Number(euler.y) + "}";
}

std::string HealthJson(const Health& health) {
    return "{\"current\": " + std::to_string(health.currHealth) +
           ", \"max\": " + std::to_string(health.maxHealth) +
           ", \"dead\": " + (health.isDead() ? "true" : "false") + "}";
}

}  // namespace

std::uint64_t MissionStateHash() {
    Fnv1a hash;
    GameObject::ForEachActiveObject(
        [](GameObject& object, void* context) {
            // The lambda captures nothing; the accumulator reaches it through the context pointer
            // given as the last argument.
            auto& state = *static_cast<Fnv1a*>(context);
            state.Text(object.name());
            HashPose(state, object.transform());
            if (const auto* health = object.GetComponent<Health>()) {
                state.Int(health->currHealth);
                state.Int(health->maxHealth);
            }
        },
        &hash);
    const Vector3 aim = FloorMousePos::MousePosition();
    for (const float v : {aim.x, aim.y, aim.z}) hash.Quantised(v, 1e-3f);
    return hash.value();
}

std::string MissionReportJson(long long framesRun) {
    std::string json = "{\"scene\": " + JsonQuoted(SceneManager::activeSceneName()) +
                       ", \"frames\": " + std::to_string(framesRun) +
                       ", \"seconds\": " + Number(Time::time());
    // The decision, the rule that made it and the mission's own seconds to
    // it; absent where no mission runs.
    if (const GameManager* manager = GameManager::instance.get()) {
        const MissionRule rule = manager->decidedBy();
        // Undecided is tested first, so the rule is looked at only once there is a decision; then
        // every rule but Won reads as lost.
        json += std::string(", \"decision\": \"") +
                (!manager->decided()        ? "undecided"
                 : rule == MissionRule::Won ? "won"
                                            : "lost") +
                "\", \"rule\": " + JsonQuoted(MissionRuleName(rule)) +
                ", \"missionSeconds\": " + Number(static_cast<float>(manager->missionSeconds()));
    }
    const Camera* camera = Camera::main();
    json += ", \"camera\": " + (camera ? "{\"name\": " + JsonQuoted(camera->name()) +
                                             ", \"pose\": " + PoseJson(camera->transform()) + "}"
                                       : std::string("null"));
    const GameObject* ship = GameObject::FindWithTag(Tags::Player);
    json += ", \"ship\": ";
    if (ship) {
        const auto* health = ship->GetComponent<Health>();
        json += "{\"name\": " + JsonQuoted(ship->name()) +
                ", \"pose\": " + PoseJson(ship->transform()) +
                ", \"health\": " + (health ? HealthJson(*health) : std::string("null")) + "}";
    } else {
        json += "null";
    }
    // Every object that can be fought: the vessels (and, later, whatever else
    // carries Health), with whether it is still in play.
    std::vector<Health*> vessels;
    GameObject::FindObjectsOfType(vessels);
    json += ", \"vessels\": [";
    bool first = true;
    for (const Health* vessel : vessels) {
        // The player's ship has its own entry above. Skipping it before the comma is written keeps
        // the list well formed even when it is found first.
        if (vessel->gameObject().CompareTag(Tags::Player)) continue;
        json += first ? "" : ", ";
        first = false;
        json += "{\"name\": " + JsonQuoted(vessel->name()) +
                ", \"state\": " + JsonQuoted(vessel->isDead() ? "dead" : "active") +
                ", \"pose\": " + PoseJson(vessel->transform()) +
                ", \"health\": " + HealthJson(*vessel) + "}";
    }
    char hash[24];
    // Sixteen digits, padded with zeros, and written as a JSON string: many readers hold numbers
    // as doubles, which are exact only up to 2^53.
    std::snprintf(hash, sizeof hash, "%016" PRIx64, MissionStateHash());
    json += "], \"hash\": \"";
    json += hash;
    return json + "\"}";
}
