#pragma once
#include "objects/ComponentManager.h"
#include "objects/Transform.h"

// Transforms have no per-frame work: their matrices are rebuilt on demand.
class TransformManager : public ComponentManager<Transform> {
public:
    void Update(float) override {}
};
