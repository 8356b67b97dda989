/*
 * Heals one whale at a time, driven by trigger contacts. A contact either adds time for the
 * current target or, when there is none in need, picks its own whale, whose healing starts with a
 * later contact.
 */
#include "mission/whale_healer.h"

#include "mission/health.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tags_and_layers.h"
#include "platform/time.h"

namespace Brinora {

namespace {

bool NeedsHealing(const Health& health) { return !health.isHealthy() && !health.isDead(); }

}  // namespace

void WhaleHealer::OnTriggerStay(const TriggerContact& contact) {
    GameObject& other = contact.collider.gameObject();
    if (!other.CompareTag(Tags::Whale)) return;
    Health* health = other.GetComponent<Health>();
    if (targetHealth && NeedsHealing(*targetHealth)) {
        if (health != targetHealth.get()) return;
        healTimer += Time::deltaTime();
        // Strictly greater: at 0.4 s a contact and healingTime 1, the point comes at 1.2 s, and
        // the excess is dropped.
        if (healTimer > healingTime) {
            Log::Debug("healing");
            targetHealth->Heal(1);
            healTimer = 0.0f;
        }
        return;
    }
    if (health && NeedsHealing(*health)) targetHealth = health;
}

void WhaleHealer::OnTriggerExit(const TriggerContact& /*contact*/) { targetHealth.Reset(); }

}  // namespace Brinora
