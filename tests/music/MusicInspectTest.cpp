// The music decorations' inspector panels name their fields after their archetype keys.
#include <gtest/gtest.h>

#include "music/BehaviorDance.h"
#include "music/BehaviorFigureEight.h"
#include "support/ScriptedInspectBackend.h"

namespace {

TEST(MusicInspect, PanelsShowEveryArchetypeKeyWithTheValueRead) {
    ExpectPanelShowsEveryKey<BehaviorFigureEight>(R"({"RadiusX": 40, "RadiusY": 90, "FreqX": 2.5, "FreqY": 5})");
    for (const char* type : {"y", "x", "xy", "alternate"}) {
        ExpectPanelShowsEveryKey<BehaviorDance>(
            (std::string(R"({"type": ")") + type + R"(", "intensity": 0.05})").c_str());
    }
}

}  // namespace
