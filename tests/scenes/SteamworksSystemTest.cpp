/*
 * Checks which achievement ids SteamworksSystem asks its backend for, after a finished level, a
 * number or a name. The tests read the backend's request list back, so order and repeats count as
 * well as the ids.
 */
#include "scenes/SteamworksSystem.h"

#include <gtest/gtest.h>

#include "achievements/AchievementBackend.h"

namespace {

TEST(SteamworksSystem, LevelCompletionAsksForCompletionAndPerfectRuns) {
    struct Case {
        const char* scene;
        int rating;
        std::vector<std::string> expected;
    };
    // The perfect id joins the completion id at rating 6 and not at 5; Scene_RaveRoom asks for
    // nothing even at 6.
    const Case cases[] = {
        {"Scene_Tutorial", 5, {"ACH_COMPLETE_TUTORIAL"}},
        {"Scene_Tutorial", 6, {"ACH_COMPLETE_TUTORIAL", "ACH_PERFECT_TUTORIAL"}},
        {"Scene_LevelOne", 6, {"ACH_COMPLETE_1", "ACH_PERFECT_1"}},
        {"Scene_LevelTwo", 5, {"ACH_COMPLETE_2"}},
        {"Scene_LevelTwo", 6, {"ACH_COMPLETE_2", "ACH_PERFECT_2"}},
        {"Scene_LevelThree", 1, {"ACH_COMPLETE_3"}},
        {"Scene_LevelThree", 6, {"ACH_COMPLETE_3", "ACH_PERFECT_3"}},
        {"Scene_RaveRoom", 6, {}},
    };
    for (const Case& c : cases) {
        // A new system for each row keeps earlier requests out of the list.
        SteamworksSystem system;
        system.LevelCompleted(c.scene, c.rating);
        EXPECT_EQ(system.Backend().Requested(), c.expected) << c.scene << " " << c.rating;
    }
}

TEST(SteamworksSystem, NumbersMapToTheirIdsAndOthersAskNothing) {
    SteamworksSystem system;
    // Five numbers yield three ids; the others, like the empty name below, add no request.
    for (int n : {0, 11, 16, 17, -1}) system.Unlock(n);
    system.UnlockByName("ACH_OTHER_VOSTREL");
    system.UnlockByName("");
    EXPECT_EQ(system.Backend().Requested(),
              (std::vector<std::string>{"ACH_STAR_HALF", "ACH_PERFECT_ALL", "ACH_ULTIMATE", "ACH_OTHER_VOSTREL"}));
}

}  // namespace
