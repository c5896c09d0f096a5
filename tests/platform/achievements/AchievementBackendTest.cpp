/*
 * Checks that an unlock request with a non-empty id hands one line of text to the callback given
 * at construction and is counted, while an empty id returns false and adds neither a line nor a
 * count.
 */
#include "achievements/AchievementBackend.h"

#include <gtest/gtest.h>

namespace {

TEST(AchievementBackend, ReportsOneLinePerRequestAndIgnoresEmptyIds) {
    std::vector<std::string> lines;
    tarn::ach::AchievementBackend backend([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(backend.Unlock("ACH_SCENE_RAVE"));
    EXPECT_FALSE(backend.Unlock(""));
    EXPECT_TRUE(backend.Unlock("ACH_SCENE_RAVE"));  // nothing is remembered: asked again
    EXPECT_EQ(lines, (std::vector<std::string>{"Achievement unlock requested: ACH_SCENE_RAVE",
                                               "Achievement unlock requested: ACH_SCENE_RAVE"}));
    EXPECT_EQ(backend.Requested().size(), 2u);
}

}  // namespace
