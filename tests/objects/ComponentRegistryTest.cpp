/*
 * Holds the table of component types to a written-out copy, then checks what is built on it: the
 * reading order, the managers of a registry and the lookups by name and number. Three orders are
 * in play and must not be mixed up: the table's rows, the update places and the reading order. A
 * new or renumbered type therefore has to be changed here as well as in the table. The last test
 * reads the table's source as text, because the constant a row was written with cannot be seen in
 * its compiled value.
 */
#include "objects/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "objects/ComponentType.h"
#include "objects/IComponentManager.h"

namespace {

// Rows are compared with the table by index, so both must list the types in the same order. The
// index is not the type number: 30 and 31 are not used, so row 30 holds number 32.
struct Expected {
    const char* name;
    int typeNumber;
    int iterationPosition;
};

// The game's component types: name, type number, place in the update order.
const Expected kExpected[] = {
    {"Animation", 0, 10},
    {"Physics", 1, 2},
    {"Transform", 2, 1},
    {"Sprite", 3, 5},
    {"Collider", 4, 8},
    {"AudioSource", 5, 4},
    {"LevelSound", 6, 3},
    {"PlayerSound", 7, 13},
    {"ParticleEmitter", 8, 16},
    {"BehaviorPlayerController", 9, 12},
    {"BehaviorCameraFollow", 10, 17},
    {"BehaviorObjectLevelStats", 11, 18},
    {"BehaviorTimer", 12, 19},
    {"BehaviorParallax", 13, 22},
    {"BehaviorDeliveryPoint", 14, 23},
    {"BehaviorLevelGoal", 15, 27},
    {"BehaviorTargetArrow", 16, 26},
    {"BehaviorUI", 17, 28},
    {"Spectrum", 18, 32},
    {"BehaviorMusicPlayer", 19, 33},
    {"BehaviorSpineController", 20, 34},
    {"BehaviorRaycasts", 21, 35},
    {"BehaviorButton", 22, 36},
    {"BehaviorMenuButton", 23, 39},
    {"BehaviorDance", 24, 41},
    {"BehaviorWinDisplay", 25, 25},
    {"BehaviorTextBox", 26, 42},
    {"BehaviorSlider", 27, 45},
    {"BehaviorSliderText", 28, 9},
    {"BehaviorMusicControl", 29, 46},
    {"BehaviorTurnstile", 32, 47},
    {"BehaviorPackageHUD", 33, 49},
    {"BehaviorPauseButton", 34, 50},
    {"BehaviorParDisplay", 35, 52},
    {"BehaviorPackage", 36, 7},
    {"BehaviorSplash", 37, 53},
    {"BehaviorTurnstileIndicator", 38, 56},
    {"BehaviorTurnstileSpinner", 39, 31},
    {"BehaviorSecretLevels", 40, 57},
    {"BehaviorParticleController", 41, 6},
    {"BehaviorJukeboxTracklist", 42, 44},
    {"BehaviorLevelSelectCassette", 43, 15},
    {"BehaviorJukeboxTimeDisplay", 44, 58},
    {"BehaviorUIText", 45, 11},
    {"BehaviorJukeboxScroll", 46, 60},
    {"BehaviorToggleButton", 47, 59},
    {"BehaviorLevelSelectGoalTime", 48, 61},
    {"BehaviorLevelSelectBestTime", 49, 51},
    {"BehaviorLevelSelectTransition", 50, 21},
    {"BehaviorLevelStartTransition", 51, 30},
    {"BehaviorLevelSelectStars", 52, 20},
    {"BehaviorResultsScreenStars", 53, 38},
    {"BehaviorResultsStarIcon", 54, 29},
    {"BehaviorCreditsScroll", 55, 43},
    {"BehaviorCreditsExit", 56, 14},
    {"BehaviorCursor", 57, 62},
    {"BehaviorJukeboxCD", 58, 37},
    {"BehaviorFigureEight", 59, 40},
    {"BehaviorAchievementTriggerArea", 60, 24},
    {"BehaviorDestroyWinTime", 61, 48},
    {"BehaviorLevelNameDisplay", 62, 55},
    {"BehaviorBestTimeTextColor", 63, 63},
    {"BehaviorCatPet", 64, 54},
    {"BehaviorControlBinding", 65, 64},
};

TEST(ComponentRegistry, TableHoldsEverySixtyFourTypesWithTheirNumbersAndUpdatePlaces) {
    const auto& types = ComponentTypes();
    ASSERT_EQ(types.size(), 64u);
    for (size_t i = 0; i < 64; ++i) {
        EXPECT_STREQ(types[i].name, kExpected[i].name);
        EXPECT_EQ(types[i].typeNumber, kExpected[i].typeNumber) << kExpected[i].name;
        EXPECT_EQ(types[i].iterationPosition, kExpected[i].iterationPosition) << kExpected[i].name;
        EXPECT_STREQ(ComponentTypeName(kExpected[i].typeNumber), kExpected[i].name);
    }
    // The two gaps in the numbering and the values just outside both ends give null, not a
    // neighbour's name.
    for (int unused : {30, 31, -1, 66}) EXPECT_EQ(ComponentTypeName(unused), nullptr) << unused;
    // The set drops duplicates, so 64 entries with 1 as the lowest and 64 as the highest mean that
    // each place from 1 to 64 is taken exactly once.
    std::set<int> positions;
    for (const auto& info : types) positions.insert(info.iterationPosition);
    EXPECT_EQ(positions.size(), 64u);
    EXPECT_EQ(*positions.begin(), 1);
    EXPECT_EQ(*positions.rbegin(), 64);
}

TEST(ComponentRegistry, ReadingOrderPutsTheCoreTypesFirstAndToggleBeforeScroll) {
    std::vector<std::string> names;
    for (int n : ComponentReadingOrder()) names.push_back(ComponentTypeName(n));
    ASSERT_EQ(names.size(), 64u);
    // Not in number order: BehaviorPlayerController (9) is read before Collider (4).
    const std::vector<std::string> head = {"Transform", "Physics", "Sprite", "Animation", "BehaviorPlayerController",
                                           "Collider", "AudioSource", "LevelSound",
                                           "PlayerSound", "ParticleEmitter", "BehaviorCameraFollow"};
    for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(names[i], head[i]) << i;
    // Gives the index of a name in the reading order, or 64 when it is missing.
    auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_EQ(at("BehaviorToggleButton") + 1, at("BehaviorJukeboxScroll"));
    EXPECT_EQ(names.back(), "BehaviorControlBinding");
    // After the first ten, ascending type numbers but for that one swap.
    const auto& order = ComponentReadingOrder();
    // Starts at 11 so that the first pair compared is the last of the head, number 10, with the
    // type after it.
    for (size_t i = 11; i < order.size(); ++i) {
        // The numbers run 45, 47, 46, 48 here. Both conditions meet the same pair, 47 before 46;
        // the pairs on either side still rise and are checked.
        if (order[i] == 46 || order[i - 1] == 47) continue;
        EXPECT_LT(order[i - 1], order[i]) << i;
    }
}

TEST(ComponentRegistry, HoldsAManagerPerExistingTypeInUpdateOrderAndLookupsAgree) {
    ComponentRegistry registry;
    // Below the lowest place, which is 1, so the first manager passes as well.
    int previousPosition = 0;
    for (const auto& [name, manager] : registry.Managers()) {
        ASSERT_NE(manager, nullptr);
        // Stays 0 if the manager's name is not in the table, which then fails the check for a
        // rising place.
        int position = 0;
        int number = -1;
        for (const auto& info : ComponentTypes()) {
            if (name == info.name) position = info.iterationPosition, number = info.typeNumber;
        }
        // Strictly rising, so this also rules out two managers for one type.
        EXPECT_GT(position, previousPosition) << name;
        previousPosition = position;
        EXPECT_EQ(registry.Find(name), manager);
        EXPECT_EQ(registry.FindByType(number), manager);
    }
    size_t withManagers = 0;
    // Adds 1 for each type that can make a manager; a type without makeManager has no entry in the
    // registry.
    for (const auto& info : ComponentTypes()) withManagers += info.makeManager != nullptr;
    EXPECT_EQ(registry.Managers().size(), withManagers);
    EXPECT_EQ(registry.Find("NoSuchComponent"), nullptr);
    EXPECT_EQ(registry.FindByType(30), nullptr);
}

// Components added to one registry must not turn up in another. The sizes are compared first
// because the loop indexes both lists with the same i.
TEST(ComponentRegistry, EveryRegistryHasItsOwnManagers) {
    ComponentRegistry a, b;
    ASSERT_EQ(a.Managers().size(), b.Managers().size());
    for (size_t i = 0; i < a.Managers().size(); ++i) EXPECT_NE(a.Managers()[i].second, b.Managers()[i].second);
}

}  // namespace

// Every table line names its type number by the constant of the same name, so a renamed or
// renumbered type cannot drift between the table and the constants.
TEST(ComponentRegistry, EveryTableLineUsesTheConstantOfItsOwnName) {
    // Opened from the source folder that the build passes in, so the test does not depend on the
    // working folder.
    std::ifstream table(std::string(TARNWICK_SOURCE_DIR) + "/Source/ComponentTable.cpp");
    ASSERT_TRUE(table.good());
    // Captures the quoted name and the constant's name, as in {"BehaviorTimer",
    // ComponentType::BehaviorTimer, and so on. The raw string needs its own delimiter because the
    // pattern itself contains a bracket followed by a quote, which would end a plain one.
    const std::regex line(R"re(\{"(\w+)", ComponentType::(\w+),)re");
    int lines = 0;
    for (std::string text; std::getline(table, text);) {
        std::smatch match;
        if (!std::regex_search(text, match, line)) continue;
        EXPECT_EQ(match[1].str(), match[2].str());
        ++lines;
    }
    // Lines that do not match are skipped above, so without this count a row laid out differently
    // would go unchecked.
    EXPECT_EQ(lines, static_cast<int>(ComponentTypes().size()));
    EXPECT_STREQ(ComponentTypeName(ComponentType::BehaviorTimer), "BehaviorTimer");
    // One past the highest type number, 65, and not the number of types, which is 64 because of
    // the two unused numbers.
    EXPECT_EQ(ComponentType::Count, 66);
}
