#pragma once
#include <string>
#include <vector>

#include "physics/LineSegment.h"

class Scene;

// One static line object per level line (entity type 5, named after the map): a transform at
// the origin, so the line's points are world points, and a Line collider holding the line.
void CreateCollisionObjects(Scene& scene, const std::vector<LineSegment>& lines, const std::string& mapName);
