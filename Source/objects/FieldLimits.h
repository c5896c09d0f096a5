#pragma once
#include <limits>

// The range a setting may take: an edit in the inspector is held inside it.
struct FieldLimits {
    float min = -std::numeric_limits<float>::infinity();
    float max = std::numeric_limits<float>::infinity();

    float Clamp(float value) const { return value < min ? min : (value > max ? max : value); }
    int Clamp(int value) const {
        const float held = Clamp(static_cast<float>(value));
        return held == static_cast<float>(value) ? value : static_cast<int>(held);
    }
};
