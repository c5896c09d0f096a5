#pragma once

#include "graphics/DrawList.h"

// The vertex array the batched path draws from, refilled every frame. Each fill orphans the
// old storage first, so the driver never waits for the previous frame's draws to finish.
class BatchBuffer {
public:
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;

    // Attribute locations are asked from `program`.
    void Create(unsigned program);
    void Upload(const DrawList& list);
    void Release();
};
