/*
 * Builds a row of three star icons and hands each the two tick ids it will fill on. The ids run on
 * from icon to icon, so one rising series of ticks fills the row from the first icon to the last.
 */
#include "screens/StarIcons.h"

#include "engine/Engine.h"
#include "objects/Component.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "screens/BehaviorResultsStarIcon.h"
#include "ui/BehaviorUI.h"

std::array<GameObject*, 3> SpawnStarIcons(const Component& spawner, const std::string& archetype, float spacing,
                                          int tickBase) {
    std::array<GameObject*, 3> icons{};
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    // With no scene to spawn into, the caller gets three null pointers.
    if (!scenes || scenes->scenes.empty()) return icons;
    Vec3 at;
    if (const Transform* transform = spawner.Sibling<Transform>()) at = transform->translation;
    const std::string sceneName = scenes->scenes.back()->name;
    for (int i = 0; i < 3; ++i) {
        GameObject* icon = scenes->SpawnObject(sceneName, archetype);
        // Stored even when null, so a failed spawn leaves a gap and the later icons keep their
        // index and place.
        icons[static_cast<size_t>(i)] = icon;
        if (!icon) continue;
        // A spawner at x 100 with spacing 150 puts the icons at 100, 250 and 400.
        const float x = at.x + static_cast<float>(i) * spacing;
        if (Transform* transform = icon->Get<Transform>()) {
            transform->translation = {x, at.y, at.z};
            transform->dirty = true;
        }
        if (BehaviorUI* ui = icon->Get<BehaviorUI>()) {
            // The UI component keeps a base position of its own, so it is given the same place as
            // the transform.
            ui->basePosition = {x, at.y};
            ui->baseDepth = at.z;
        }
        if (BehaviorResultsStarIcon* star = icon->Get<BehaviorResultsStarIcon>()) {
            // With a tick base of 0 the middle icon gets ids 2 and 3.
            star->AddTickId(tickBase + 2 * i);
            star->AddTickId(tickBase + 2 * i + 1);
        }
    }
    return icons;
}
