#pragma once
// The three star icons of a row, shared by the level select and the results screen.
#include <array>
#include <string>

class Component;
class GameObject;

// Spawns three `archetype` objects into the most recently loaded scene, icon i at the
// spawner's translation plus i x `spacing` in x (transform and screen anchoring), with the
// tick ids tickBase + 2i (half) and tickBase + 2i + 1 (full). Missing icons stay null.
std::array<GameObject*, 3> SpawnStarIcons(const Component& spawner, const std::string& archetype, float spacing,
                                          int tickBase);
