/*
 * Hooks a handler onto the owner's collider at Init; when an object of the player's entity type
 * touches it, the handler asks SteamworksSystem to unlock the named achievement.
 */
#include "physics/BehaviorAchievementTriggerArea.h"

#include "engine/Engine.h"
#include "objects/GameObject.h"
#include "physics/Collider.h"
#include "scenes/SteamworksSystem.h"

namespace {
constexpr int kPlayerEntity = 1;
}

void BehaviorAchievementTriggerArea::Init() {
    Component::Init();
    if (auto* collider = Sibling<Collider>()) collider->collisionHandlers.push_back(&OnContact);
}

// Being static, it holds no component and finds the area through self at each contact.
void BehaviorAchievementTriggerArea::OnContact(GameObject* self, GameObject* other) {
    if (!self || !other || other->entityType != kPlayerEntity) return;
    auto* steamworks = GetEngine().Get<SteamworksSystem>();
    if (!steamworks) return;
    // Nothing remembers earlier requests: every contact asks again.
    const auto* area = self->Get<BehaviorAchievementTriggerArea>();
    if (area && !area->achievementName.empty()) steamworks->UnlockByName(area->achievementName);
}

