/*
 * Turns achievement numbers and finished levels into unlock requests on one owned backend.
 * LevelCompleted picks numbers by scene name and passes them to Unlock, which looks the id up in a
 * fixed table; UnlockByName skips the table and hands its text on as given. Lines the backend logs
 * go to the engine's trace, flushed one by one.
 */
#include "scenes/SteamworksSystem.h"

#include <array>

#include "achievements/AchievementBackend.h"
#include "engine/Engine.h"

namespace {

// An entry's position is its number, so reordering breaks the pairs in LevelCompleted:
// Scene_LevelOne's 4 and 8 must stay ACH_COMPLETE_1 and ACH_PERFECT_1.
constexpr std::array<const char*, 17> kIds = {
    "ACH_STAR_HALF",      "ACH_STAR_ONEANDHALF", "ACH_STAR_THREE",       "ACH_COMPLETE_TUTORIAL",
    "ACH_COMPLETE_1",     "ACH_COMPLETE_2",      "ACH_COMPLETE_3",       "ACH_PERFECT_TUTORIAL",
    "ACH_PERFECT_1",      "ACH_PERFECT_2",       "ACH_PERFECT_3",        "ACH_PERFECT_ALL",
    "ACH_SCENE_CREDITS",  "ACH_SCENE_RAVE",      "ACH_OTHER_IDLESPECIAL", "ACH_OTHER_VOSTREL",
    "ACH_ULTIMATE",
};

}  // namespace

SteamworksSystem::SteamworksSystem()
    : backend(std::make_unique<tarn::ach::AchievementBackend>([](std::string_view line) {
          GetEngine().trace << "SteamworksSystem | " << line << "\n";
          GetEngine().trace.flush();
      })) {}

// Defined here because unique_ptr needs the complete backend type to delete it, and the header
// only forward-declares it.
SteamworksSystem::~SteamworksSystem() = default;

const char* SteamworksSystem::IdOf(int number) {
    if (number < 0 || number >= static_cast<int>(kIds.size())) return nullptr;
    return kIds[static_cast<size_t>(number)];
}

void SteamworksSystem::Unlock(int number) {
    if (const char* id = IdOf(number)) backend->Unlock(id);
}

void SteamworksSystem::UnlockByName(std::string_view id) { backend->Unlock(id); }

void SteamworksSystem::LevelCompleted(std::string_view sceneName, int rating) {
    struct Level {
        const char* scene;
        int complete;
        int perfect;
    };
    static constexpr Level levels[] = {
        {"Scene_Tutorial", 3, 7}, {"Scene_LevelOne", 4, 8}, {"Scene_LevelTwo", 5, 9}, {"Scene_LevelThree", 6, 10}};
    for (const Level& level : levels) {
        if (sceneName != level.scene) continue;
        Unlock(level.complete);
        if (rating == 6) Unlock(level.perfect);
        return;
    }
}
