// The level list: the level being played and the place of a scene in the play order.
#include "scenes/LevelList.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelList, CurrentAndPlaceFollowTheNamesGiven) {
    LevelList levels;
    levels.names = {"Scene_A", "Scene_B", "Scene_C"};
    const struct {
        int current;
        const char* expected;  // empty outside the list
    } rows[] = {{0, "Scene_A"}, {2, "Scene_C"}, {3, ""}, {-1, ""}};
    for (const auto& row : rows) {
        levels.current = row.current;
        EXPECT_EQ(levels.Current(), row.expected) << row.current;
        EXPECT_EQ(levels.Holds(row.current), *row.expected != '\0') << row.current;
    }
    EXPECT_EQ(levels.IndexOf("Scene_B"), 1);
    EXPECT_EQ(levels.IndexOf("Scene_Other"), -1);
    EXPECT_EQ(LevelList().Current(), "");
}

}  // namespace
