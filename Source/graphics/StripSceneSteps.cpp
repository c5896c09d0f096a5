/*
 * Repeats background strips along x while a scene loads. RegisterStripSceneSteps adds a load step
 * that calls RepeatStrips, which measures each strip by its transform's x scale and places new
 * objects of the same name beside it. The step reads levelSize, so that must be set by an earlier
 * step.
 */
#include "graphics/StripSceneSteps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

void RepeatStrips(SceneSystem& system, Scene& scene) {
    using namespace Strips;
    // The loop walks a copy of the list, so objects added to the scene below are not taken for
    // originals and repeated again.
    const std::vector<GameObject*> before = scene.objects;
    for (GameObject* original : before) {
        if (original->entityType != EntityType) continue;
        auto* transform = original->Get<Transform>();
        if (!transform || transform->scale.x <= 0.0f) continue;
        const float width = transform->scale.x;
        // A hair-thin strip would ask for millions of copies.
        if (!(width >= MinStripWidth)) {
            // The negated comparison also brings a NaN width here.
            TraceError("Strips", "Repeat",
                       "Strip \"" + original->name + "\" is " + std::to_string(width) + " units wide, less than " +
                           std::to_string(static_cast<int>(MinStripWidth)) + "; it is not repeated");
            continue;
        }
        // A level 1000 wide and a strip 300 wide give 3 copies, at +300, +600 and +900; with the
        // original they cover 1200.
        const double wanted = std::floor(static_cast<double>(system.levelSize.x) / static_cast<double>(width));
        // Limiting the value before the cast keeps it within int range, and the extra 1 lets the
        // next test still notice the excess: 5000 becomes 1001.
        int copies = wanted > 0.0 ? static_cast<int>(std::min(wanted, static_cast<double>(MaxStripCopies) + 1.0)) : 0;
        if (copies > MaxStripCopies) {
            TraceError("Strips", "Repeat",
                       "Strip \"" + original->name + "\" would need more than " + std::to_string(MaxStripCopies) +
                           " copies to cross the level; only " + std::to_string(MaxStripCopies) + " are made");
            copies = MaxStripCopies;
        }
        for (int i = 1; i <= copies; ++i) {
            GameObject* copy = system.CreateObjectIn(scene, original->name);
            if (!copy) continue;
            if (auto* copyTransform = copy->Get<Transform>()) {
                copyTransform->SetTranslation(transform->translation.x + static_cast<float>(i) * width,
                                              transform->translation.y, transform->translation.z);
            }
        }
    }
}

}  // namespace

void RegisterStripSceneSteps(SceneSystem& scenes) {
    scenes.loadSteps.push_back([](SceneSystem& system, Scene& scene, const JsonValue&) { RepeatStrips(system, scene); });
}
