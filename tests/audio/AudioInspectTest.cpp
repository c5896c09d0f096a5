// The audio components' inspector panels name their fields after their archetype keys.
#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "audio/Spectrum.h"
#include "support/ScriptedInspectBackend.h"

namespace {

TEST(AudioInspect, PanelsShowEveryArchetypeKeyWithTheValueRead) {
    // Volume and Doppler Scale differ from the defaults of 0 and 1.6, so a panel that showed an
    // unread component would not match.
    ExpectPanelShowsEveryKey<AudioSource>(
        R"({"Positional": true, "Pan Scale": 0.5, "Doppler Scale": 1.25, "Distance Scale": 2, "Loop Count": -1,)"
        R"( "Volume": 0.75, "Frequency": 1.5, "Pan": -0.25, "Play on Load": true, "Listener": "Object_Player"})");
    ExpectPanelShowsEveryKey<Spectrum>(
        R"({"source": "MusicPlayer", "draw": false, "bandCount": 32, "xPos": -400, "yPos": -300, "xSize": 1200,)"
        R"( "ySize": 400, "dataYScale": 1500, "dataYOffset": -200, "dataYMax": 450, "bipolar": true, "invert": true})");
}

TEST(AudioInspect, AnEditedVolumeIsTheSourcesVolume) {
    AudioSource source;
    ScriptedInspectBackend backend;
    // Edits are keyed by field label and are floats even for the integer loop count. The backend
    // is not passed to Inspect, so it has to exist before that call.
    backend.numberEdits = {{"Volume", 0.5f}, {"Loop Count", 2.0f}, {"Pan", 1.0f}};
    source.Inspect();
    // The edit lands in the source's own volume, a separate field from settings.volume.
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    EXPECT_EQ(source.settings.loopCount, 2);
    EXPECT_FLOAT_EQ(source.settings.pan, 1.0f);
    EXPECT_EQ(backend.Find("Positional")->kind, "show");
}

}  // namespace
