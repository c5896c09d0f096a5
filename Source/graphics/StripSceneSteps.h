#pragma once

class SceneSystem;

// Background strips (objects of entity type 7) repeat across the level: a loading step, added
// after the tile map's, copies each strip along x until the copies cross the level's width.
// A strip narrower than `MinStripWidth` is not repeated and at most `MaxStripCopies` copies are
// made, each refusal with a trace line.
namespace Strips {
constexpr int EntityType = 7;
constexpr float MinStripWidth = 64.0f;
constexpr int MaxStripCopies = 1000;
}  // namespace Strips

void RegisterStripSceneSteps(SceneSystem& scenes);
