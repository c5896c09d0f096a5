// The table of component types: one line per type, in type-number order. A new component is
// its class plus the manager on its line here.
#include "audio/AudioSourceManager.h"
#include "audio/LevelSound.h"
#include "audio/PlayerSound.h"
#include "audio/SpectrumManager.h"
#include "gameplay/BehaviorBestTimeTextColor.h"
#include "gameplay/BehaviorCatPet.h"
#include "gameplay/BehaviorDeliveryPoint.h"
#include "gameplay/BehaviorDestroyWinTime.h"
#include "gameplay/BehaviorLevelGoal.h"
#include "gameplay/BehaviorLevelNameDisplay.h"
#include "gameplay/BehaviorObjectLevelStats.h"
#include "gameplay/BehaviorPackage.h"
#include "gameplay/BehaviorPackageHUD.h"
#include "gameplay/BehaviorPlayerController.h"
#include "gameplay/BehaviorTargetArrow.h"
#include "gameplay/BehaviorTimer.h"
#include "gameplay/BehaviorTurnstile.h"
#include "gameplay/BehaviorTurnstileIndicator.h"
#include "gameplay/BehaviorTurnstileSpinner.h"
#include "graphics/Animation.h"
#include "graphics/BehaviorCameraFollow.h"
#include "graphics/BehaviorParallax.h"
#include "graphics/BehaviorSpineController.h"
#include "graphics/SpriteManager.h"
#include "music/BehaviorDanceManager.h"
#include "music/BehaviorFigureEight.h"
#include "music/BehaviorJukeboxCD.h"
#include "music/BehaviorJukeboxScroll.h"
#include "music/BehaviorJukeboxTimeDisplay.h"
#include "music/BehaviorJukeboxTracklist.h"
#include "music/BehaviorMusicControlManager.h"
#include "music/BehaviorMusicPlayer.h"
#include "objects/ComponentRegistry.h"
#include "objects/ComponentType.h"
#include "objects/TransformManager.h"
#include "particles/BehaviorParticleController.h"
#include "particles/ParticleEmitterManager.h"
#include "physics/BehaviorAchievementTriggerArea.h"
#include "physics/BehaviorRaycasts.h"
#include "physics/ColliderManager.h"
#include "physics/Physics.h"
#include "screens/BehaviorCreditsExit.h"
#include "screens/BehaviorCreditsScroll.h"
#include "screens/BehaviorLevelSelectBestTime.h"
#include "screens/BehaviorLevelSelectCassette.h"
#include "screens/BehaviorLevelSelectGoalTime.h"
#include "screens/BehaviorLevelSelectStars.h"
#include "screens/BehaviorLevelSelectTransition.h"
#include "screens/BehaviorLevelStartTransition.h"
#include "screens/BehaviorParDisplay.h"
#include "screens/BehaviorResultsScreenStars.h"
#include "screens/BehaviorResultsStarIcon.h"
#include "screens/BehaviorSecretLevels.h"
#include "screens/BehaviorSplash.h"
#include "screens/BehaviorWinDisplay.h"
#include "ui/BehaviorButtonManager.h"
#include "ui/BehaviorControlBinding.h"
#include "ui/BehaviorCursor.h"
#include "ui/BehaviorMenuButton.h"
#include "ui/BehaviorPauseButton.h"
#include "ui/BehaviorSlider.h"
#include "ui/BehaviorSliderText.h"
#include "ui/BehaviorTextBox.h"
#include "ui/BehaviorToggleButton.h"
#include "ui/BehaviorUI.h"
#include "ui/BehaviorUIText.h"

namespace {

// name, type number, update position, reading position, manager
constexpr ComponentTypeInfo kTypes[] = {
    {"Animation", ComponentType::Animation, 10, 4, MakeManager<ComponentManager<Animation>>},
    {"Physics", ComponentType::Physics, 2, 2, MakeManager<PhysicsManager>},
    {"Transform", ComponentType::Transform, 1, 1, MakeManager<TransformManager>},
    {"Sprite", ComponentType::Sprite, 5, 3, MakeManager<SpriteManager>},
    {"Collider", ComponentType::Collider, 8, 6, MakeManager<ColliderManager>},
    {"AudioSource", ComponentType::AudioSource, 4, 7, MakeManager<AudioSourceManager>},
    {"LevelSound", ComponentType::LevelSound, 3, 8, MakeManager<DocumentComponentManager<LevelSound>>},
    {"PlayerSound", ComponentType::PlayerSound, 13, 9, MakeManager<DocumentComponentManager<PlayerSound>>},
    {"ParticleEmitter", ComponentType::ParticleEmitter, 16, 10, MakeManager<ParticleEmitterManager>},
    {"BehaviorPlayerController", ComponentType::BehaviorPlayerController, 12, 5, MakeManager<BehaviorPlayerControllerManager>},
    {"BehaviorCameraFollow", ComponentType::BehaviorCameraFollow, 17, 11, MakeManager<DrawingComponentManager<BehaviorCameraFollow>>},
    {"BehaviorObjectLevelStats", ComponentType::BehaviorObjectLevelStats, 18, 12, MakeManager<BehaviorObjectLevelStatsManager>},
    {"BehaviorTimer", ComponentType::BehaviorTimer, 19, 13, MakeManager<BehaviorTimerManager>},
    {"BehaviorParallax", ComponentType::BehaviorParallax, 22, 14, MakeManager<ComponentManager<BehaviorParallax>>},
    {"BehaviorDeliveryPoint", ComponentType::BehaviorDeliveryPoint, 23, 15, MakeManager<BehaviorDeliveryPointManager>},
    {"BehaviorLevelGoal", ComponentType::BehaviorLevelGoal, 27, 16, MakeManager<BehaviorLevelGoalManager>},
    {"BehaviorTargetArrow", ComponentType::BehaviorTargetArrow, 26, 17, MakeManager<BehaviorTargetArrowManager>},
    {"BehaviorUI", ComponentType::BehaviorUI, 28, 18, MakeManager<ComponentManager<BehaviorUI>>},
    {"Spectrum", ComponentType::Spectrum, 32, 19, MakeManager<SpectrumManager>},
    {"BehaviorMusicPlayer", ComponentType::BehaviorMusicPlayer, 33, 20, MakeManager<ComponentManager<BehaviorMusicPlayer>>},
    {"BehaviorSpineController", ComponentType::BehaviorSpineController, 34, 21, MakeManager<BehaviorSpineControllerManager>},
    {"BehaviorRaycasts", ComponentType::BehaviorRaycasts, 35, 22, MakeManager<BehaviorRaycastsManager>},
    {"BehaviorButton", ComponentType::BehaviorButton, 36, 23, MakeManager<BehaviorButtonManager>},
    {"BehaviorMenuButton", ComponentType::BehaviorMenuButton, 39, 24, MakeManager<ComponentManager<BehaviorMenuButton>>},
    {"BehaviorDance", ComponentType::BehaviorDance, 41, 25, MakeManager<BehaviorDanceManager>},
    {"BehaviorWinDisplay", ComponentType::BehaviorWinDisplay, 25, 26, MakeManager<ComponentManager<BehaviorWinDisplay>>},
    {"BehaviorTextBox", ComponentType::BehaviorTextBox, 42, 27, MakeManager<ComponentManager<BehaviorTextBox>>},
    {"BehaviorSlider", ComponentType::BehaviorSlider, 45, 28, MakeManager<ComponentManager<BehaviorSlider>>},
    {"BehaviorSliderText", ComponentType::BehaviorSliderText, 9, 29, MakeManager<ComponentManager<BehaviorSliderText>>},
    {"BehaviorMusicControl", ComponentType::BehaviorMusicControl, 46, 30, MakeManager<BehaviorMusicControlManager>},
    {"BehaviorTurnstile", ComponentType::BehaviorTurnstile, 47, 31, MakeManager<BehaviorTurnstileManager>},
    {"BehaviorPackageHUD", ComponentType::BehaviorPackageHUD, 49, 32, MakeManager<BehaviorPackageHUDManager>},
    {"BehaviorPauseButton", ComponentType::BehaviorPauseButton, 50, 33, MakeManager<ComponentManager<BehaviorPauseButton>>},
    {"BehaviorParDisplay", ComponentType::BehaviorParDisplay, 52, 34, MakeManager<ComponentManager<BehaviorParDisplay>>},
    {"BehaviorPackage", ComponentType::BehaviorPackage, 7, 35, MakeManager<BehaviorPackageManager>},
    {"BehaviorSplash", ComponentType::BehaviorSplash, 53, 36, MakeManager<ComponentManager<BehaviorSplash>>},
    {"BehaviorTurnstileIndicator", ComponentType::BehaviorTurnstileIndicator, 56, 37, MakeManager<BehaviorTurnstileIndicatorManager>},
    {"BehaviorTurnstileSpinner", ComponentType::BehaviorTurnstileSpinner, 31, 38, MakeManager<BehaviorTurnstileSpinnerManager>},
    {"BehaviorSecretLevels", ComponentType::BehaviorSecretLevels, 57, 39, MakeManager<ComponentManager<BehaviorSecretLevels>>},
    {"BehaviorParticleController", ComponentType::BehaviorParticleController, 6, 40, MakeManager<BehaviorParticleControllerManager>},
    {"BehaviorJukeboxTracklist", ComponentType::BehaviorJukeboxTracklist, 44, 41, MakeManager<ComponentManager<BehaviorJukeboxTracklist>>},
    {"BehaviorLevelSelectCassette", ComponentType::BehaviorLevelSelectCassette, 15, 42, MakeManager<ComponentManager<BehaviorLevelSelectCassette>>},
    {"BehaviorJukeboxTimeDisplay", ComponentType::BehaviorJukeboxTimeDisplay, 58, 43, MakeManager<ComponentManager<BehaviorJukeboxTimeDisplay>>},
    {"BehaviorUIText", ComponentType::BehaviorUIText, 11, 44, MakeManager<ComponentManager<BehaviorUIText>>},
    {"BehaviorJukeboxScroll", ComponentType::BehaviorJukeboxScroll, 60, 46, MakeManager<BehaviorJukeboxScrollManager>},
    {"BehaviorToggleButton", ComponentType::BehaviorToggleButton, 59, 45, MakeManager<ComponentManager<BehaviorToggleButton>>},
    {"BehaviorLevelSelectGoalTime", ComponentType::BehaviorLevelSelectGoalTime, 61, 47, MakeManager<ComponentManager<BehaviorLevelSelectGoalTime>>},
    {"BehaviorLevelSelectBestTime", ComponentType::BehaviorLevelSelectBestTime, 51, 48, MakeManager<ComponentManager<BehaviorLevelSelectBestTime>>},
    {"BehaviorLevelSelectTransition", ComponentType::BehaviorLevelSelectTransition, 21, 49, MakeManager<ComponentManager<BehaviorLevelSelectTransition>>},
    {"BehaviorLevelStartTransition", ComponentType::BehaviorLevelStartTransition, 30, 50, MakeManager<ComponentManager<BehaviorLevelStartTransition>>},
    {"BehaviorLevelSelectStars", ComponentType::BehaviorLevelSelectStars, 20, 51, MakeManager<ComponentManager<BehaviorLevelSelectStars>>},
    {"BehaviorResultsScreenStars", ComponentType::BehaviorResultsScreenStars, 38, 52, MakeManager<ComponentManager<BehaviorResultsScreenStars>>},
    {"BehaviorResultsStarIcon", ComponentType::BehaviorResultsStarIcon, 29, 53, MakeManager<ComponentManager<BehaviorResultsStarIcon>>},
    {"BehaviorCreditsScroll", ComponentType::BehaviorCreditsScroll, 43, 54, MakeManager<ComponentManager<BehaviorCreditsScroll>>},
    {"BehaviorCreditsExit", ComponentType::BehaviorCreditsExit, 14, 55, MakeManager<ComponentManager<BehaviorCreditsExit>>},
    {"BehaviorCursor", ComponentType::BehaviorCursor, 62, 56, MakeManager<ComponentManager<BehaviorCursor>>},
    {"BehaviorJukeboxCD", ComponentType::BehaviorJukeboxCD, 37, 57, MakeManager<ComponentManager<BehaviorJukeboxCD>>},
    {"BehaviorFigureEight", ComponentType::BehaviorFigureEight, 40, 58, MakeManager<ComponentManager<BehaviorFigureEight>>},
    {"BehaviorAchievementTriggerArea", ComponentType::BehaviorAchievementTriggerArea, 24, 59, MakeManager<BehaviorAchievementTriggerAreaManager>},
    {"BehaviorDestroyWinTime", ComponentType::BehaviorDestroyWinTime, 48, 60, MakeManager<BehaviorDestroyWinTimeManager>},
    {"BehaviorLevelNameDisplay", ComponentType::BehaviorLevelNameDisplay, 55, 61, MakeManager<BehaviorLevelNameDisplayManager>},
    {"BehaviorBestTimeTextColor", ComponentType::BehaviorBestTimeTextColor, 63, 62, MakeManager<BehaviorBestTimeTextColorManager>},
    {"BehaviorCatPet", ComponentType::BehaviorCatPet, 54, 63, MakeManager<BehaviorCatPetManager>},
    {"BehaviorControlBinding", ComponentType::BehaviorControlBinding, 64, 64, MakeManager<ComponentManager<BehaviorControlBinding>>},
};

// A type number outside the registry's arrays, or used twice, must not build.
constexpr bool NumbersFitAndAreUnique() {
    // One flag for each number from 0 to Count - 1, the same range the test below accepts. The
    // empty braces set every flag to false, which the check relies on: a flag already true has to
    // mean that an earlier line of the table took that number. The array lives only while the
    // compiler evaluates the function, so it costs the running game nothing.
    bool seen[ComponentType::Count] = {};
    // Walks the lines in table order and looks at the type number alone. Names, update positions,
    // reading positions and managers play no part, so a slip in those columns has to be caught by
    // eye. The lines' own order is not tested either: two swapped lines with correct numbers still
    // pass.
    for (const ComponentTypeInfo& info : kTypes) {
        // The order of the three tests matters. The two range tests come first and || stops at the
        // first true one, so seen is never indexed with a negative number or with Count itself.
        // The highest number that passes is Count - 1. Casting nothing and testing both ends is
        // needed because the number is signed.
        if (info.typeNumber < 0 || info.typeNumber >= ComponentType::Count || seen[info.typeNumber]) return false;
        // Marked only after the test, or each line would collide with itself. If a copied line
        // keeps the number of the line it came from, the first of the two sets the flag here and
        // the second finds it true above, so the function returns false and the build stops.
        seen[info.typeNumber] = true;
    }
    // Reached when no line was out of range and no number came twice. It follows that the table
    // has at most Count lines. It does not follow that each number below Count has a line: a
    // number added to ComponentType without a line here leaves its flag false, and nothing looks
    // at the flags afterwards.
    return true;
}
// Evaluated by the compiler, which is why both the table and the function are constexpr, and why
// anything put in a line must be a constant expression. The position columns are outside this
// check. At present each of them holds every number from 1 to 64 exactly once, and the two differ
// for many types: Sprite is 5 for updating but 3 for reading, while Transform is 1 in both. A new
// line needs a free number in each column, and putting a type in the middle means renumbering
// those after it.
static_assert(NumbersFitAndAreUnique(), "component type numbers must be unique and below ComponentType::Count");

}  // namespace

// The way to the table for code outside this file, since kTypes sits in an unnamed namespace. The
// vector keeps the order of the lines above, which is neither the update order nor the reading
// order. Code that needs one of those has to go by the position stored in each entry: Animation is
// the first entry, yet its update position is 10 and its reading position 4.
const std::vector<ComponentTypeInfo>& ComponentTypes() {
    // Built on the first call and kept until the program ends, so code that runs before main can
    // call this too without depending on the order in which source files are initialised. The
    // language makes the first call build it once even if several threads arrive together. The
    // entries name MakeManager functions without calling them, so copying the table creates no
    // managers.
    static const std::vector<ComponentTypeInfo> types(std::begin(kTypes), std::end(kTypes));
    // The same vector on each call, so a reference or a pointer to an entry may be kept for the
    // whole run: it is const and never grows, and its elements do not move.
    return types;
}
