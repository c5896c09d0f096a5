/*
 * Checks that the inspector panel of a particle emitter shows the settings read from its
 * archetype.
 */
#include <gtest/gtest.h>

#include "particles/ParticleEmitter.h"
#include "support/ScriptedInspectBackend.h"

namespace {

TEST(ParticleEmitterInspect, PanelShowsEveryArchetypeKeyWithTheValueRead) {
    // The values avoid the defaults, for example a lifetime of 1.5 instead of 2 and a depth of 36
    // instead of 35, so showing a default would not pass for showing what was read.
    ExpectPanelShowsEveryKey<ParticleEmitter>(
        R"({"Name": "Dust", "PlayOnAwake": true, "Looping": true, "Duration": 0.25, "Prewarm": true,)"
        R"( "MaxParticles": 40, "Frequency": 30, "UseGravity": true, "Type": "Cone", "Offset": [1, 2],)"
        R"( "Width": 10, "Height": 20, "Radius": 5, "Angle": 45, "Rotation": 90, "Length": 7,)"
        R"( "Particle_LifeTime": 1.5, "Particle_Speed": 200, "Particle_SpeedVariance": 20,)"
        R"( "Particle_Direction": [0, 1], "Particle_StartScale": [8, 9], "Particle_EndScale": [1, 2],)"
        R"( "Particle_ScaleVariance": 0.5, "Particle_StartAlpha": 0.75, "Particle_EndAlpha": 0.125,)"
        R"( "Particle_Rotation": 3, "Particle_Z": 36})");
}

}  // namespace
