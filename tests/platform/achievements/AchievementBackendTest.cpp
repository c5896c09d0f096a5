/*
 * Checks that the achievement backend passes each non-empty id to its callback as one line of
 * text, turns down empty ids, and holds a bounded list of recent requests beside a running count.
 * Both tests drive it through Unlock, then read the list and the count back.
 */
#include "achievements/AchievementBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    EXPECT_EQ(backend.RequestCount(), 2);
}

TEST(AchievementBackend, KeepsOnlyTheLatestRequestsHoweverOftenOneIsAsked) {
    tarn::ach::AchievementBackend backend(nullptr);
    // The last row expects ACH_512 at the front: 3 * kept - kept = 512, so the table holds only
    // while kKeptRequests is 256.
    const size_t kept = tarn::ach::AchievementBackend::kKeptRequests;
    // Rows: requests sent, then what the list holds at each end.
    const struct {
        size_t sent;
        size_t size;
        std::string first;
    } cases[] = {{kept - 1, kept - 1, "ACH_0"}, {kept, kept, "ACH_0"}, {kept + 1, kept, "ACH_1"}, {3 * kept, kept, "ACH_512"}};
    // Carries on from row to row, so the rows must stay in rising order of sent.
    size_t sent = 0;
    for (const auto& c : cases) {
        for (; sent < c.sent; ++sent) backend.Unlock("ACH_" + std::to_string(sent));
        ASSERT_EQ(backend.Requested().size(), c.size) << c.sent;
        EXPECT_EQ(backend.Requested().front(), c.first) << c.sent;
        EXPECT_EQ(backend.Requested().back(), "ACH_" + std::to_string(c.sent - 1)) << c.sent;
        EXPECT_EQ(backend.RequestCount(), static_cast<long long>(c.sent));
    }
}

}  // namespace
