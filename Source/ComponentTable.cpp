// The table of component types: one line per type, in type-number order. A new component is
// its class plus the manager on its line here.
#include "audio/AudioSourceManager.h"
#include "gameplay/BehaviorPackage.h"
#include "gameplay/BehaviorPlayerController.h"
#include "graphics/Animation.h"
#include "graphics/BehaviorCameraFollow.h"
#include "graphics/BehaviorParallax.h"
#include "graphics/BehaviorSpineController.h"
#include "graphics/SpriteManager.h"
#include "objects/ComponentRegistry.h"
#include "objects/TransformManager.h"
#include "particles/BehaviorParticleController.h"
#include "particles/ParticleEmitterManager.h"
#include "physics/BehaviorAchievementTriggerArea.h"
#include "physics/BehaviorRaycasts.h"
#include "physics/ColliderManager.h"
#include "physics/Physics.h"

const std::vector<ComponentTypeInfo>& ComponentTypes() {
    // name, type number, update position, reading position, manager
    static const std::vector<ComponentTypeInfo> types = {
        {"Animation", 0, 10, 4, MakeManager<ComponentManager<Animation>>},
        {"Physics", 1, 2, 2, MakeManager<PhysicsManager>},
        {"Transform", 2, 1, 1, MakeManager<TransformManager>},
        {"Sprite", 3, 5, 3, MakeManager<SpriteManager>},
        {"Collider", 4, 8, 6, MakeManager<ColliderManager>},
        {"AudioSource", 5, 4, 7, MakeManager<AudioSourceManager>},
        {"LevelSound", 6, 3, 8, nullptr},
        {"PlayerSound", 7, 13, 9, nullptr},
        {"ParticleEmitter", 8, 16, 10, MakeManager<ParticleEmitterManager>},
        {"BehaviorPlayerController", 9, 12, 5, MakeManager<BehaviorPlayerControllerManager>},
        {"BehaviorCameraFollow", 10, 17, 11, MakeManager<ComponentManager<BehaviorCameraFollow>>},
        {"BehaviorObjectLevelStats", 11, 18, 12, nullptr},
        {"BehaviorTimer", 12, 19, 13, nullptr},
        {"BehaviorParallax", 13, 22, 14, MakeManager<ComponentManager<BehaviorParallax>>},
        {"BehaviorDeliveryPoint", 14, 23, 15, nullptr},
        {"BehaviorLevelGoal", 15, 27, 16, nullptr},
        {"BehaviorTargetArrow", 16, 26, 17, nullptr},
        {"BehaviorUI", 17, 28, 18, nullptr},
        {"Spectrum", 18, 32, 19, nullptr},
        {"BehaviorMusicPlayer", 19, 33, 20, nullptr},
        {"BehaviorSpineController", 20, 34, 21, MakeManager<BehaviorSpineControllerManager>},
        {"BehaviorRaycasts", 21, 35, 22, MakeManager<BehaviorRaycastsManager>},
        {"BehaviorButton", 22, 36, 23, nullptr},
        {"BehaviorMenuButton", 23, 39, 24, nullptr},
        {"BehaviorDance", 24, 41, 25, nullptr},
        {"BehaviorWinDisplay", 25, 25, 26, nullptr},
        {"BehaviorTextBox", 26, 42, 27, nullptr},
        {"BehaviorSlider", 27, 45, 28, nullptr},
        {"BehaviorSliderText", 28, 9, 29, nullptr},
        {"BehaviorMusicControl", 29, 46, 30, nullptr},
        {"BehaviorTurnstile", 32, 47, 31, nullptr},
        {"BehaviorPackageHUD", 33, 49, 32, nullptr},
        {"BehaviorPauseButton", 34, 50, 33, nullptr},
        {"BehaviorParDisplay", 35, 52, 34, nullptr},
        {"BehaviorPackage", 36, 7, 35, MakeManager<BehaviorPackageManager>},
        {"BehaviorSplash", 37, 53, 36, nullptr},
        {"BehaviorTurnstileIndicator", 38, 56, 37, nullptr},
        {"BehaviorTurnstileSpinner", 39, 31, 38, nullptr},
        {"BehaviorSecretLevels", 40, 57, 39, nullptr},
        {"BehaviorParticleController", 41, 6, 40, MakeManager<BehaviorParticleControllerManager>},
        {"BehaviorJukeboxTracklist", 42, 44, 41, nullptr},
        {"BehaviorLevelSelectCassette", 43, 15, 42, nullptr},
        {"BehaviorJukeboxTimeDisplay", 44, 58, 43, nullptr},
        {"BehaviorUIText", 45, 11, 44, nullptr},
        {"BehaviorJukeboxScroll", 46, 60, 46, nullptr},
        {"BehaviorToggleButton", 47, 59, 45, nullptr},
        {"BehaviorLevelSelectGoalTime", 48, 61, 47, nullptr},
        {"BehaviorLevelSelectBestTime", 49, 51, 48, nullptr},
        {"BehaviorLevelSelectTransition", 50, 21, 49, nullptr},
        {"BehaviorLevelStartTransition", 51, 30, 50, nullptr},
        {"BehaviorLevelSelectStars", 52, 20, 51, nullptr},
        {"BehaviorResultsScreenStars", 53, 38, 52, nullptr},
        {"BehaviorResultsStarIcon", 54, 29, 53, nullptr},
        {"BehaviorCreditsScroll", 55, 43, 54, nullptr},
        {"BehaviorCreditsExit", 56, 14, 55, nullptr},
        {"BehaviorCursor", 57, 62, 56, nullptr},
        {"BehaviorJukeboxCD", 58, 37, 57, nullptr},
        {"BehaviorFigureEight", 59, 40, 58, nullptr},
        {"BehaviorAchievementTriggerArea", 60, 24, 59, MakeManager<BehaviorAchievementTriggerAreaManager>},
        {"BehaviorDestroyWinTime", 61, 48, 60, nullptr},
        {"BehaviorLevelNameDisplay", 62, 55, 61, nullptr},
        {"BehaviorBestTimeTextColor", 63, 63, 62, nullptr},
        {"BehaviorCatPet", 64, 54, 63, nullptr},
    };
    return types;
}
