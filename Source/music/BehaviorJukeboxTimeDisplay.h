#pragma once
#include <string>

#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// The jukebox timer: elapsed time and track length as "mm:ss / mm:ss".
class BehaviorJukeboxTimeDisplay : public DescribedComponent<BehaviorJukeboxTimeDisplay> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorJukeboxTimeDisplay;
    static constexpr const char* TypeName = "BehaviorJukeboxTimeDisplay";

    // Empty until the first Show.
    std::string text;

    // It has no settings.
    void Show(float elapsedSeconds, unsigned lengthMs);

    // Takes the elapsed time in seconds but the length in milliseconds.
    static std::string Format(float elapsedSeconds, unsigned lengthMs);

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.State("text", text);
    }
};
