/*
 * Holds the timer text of a track and passes it to the object's sprite. The component keeps no
 * clock of its own; the text is renewed when Show is called.
 */
#pragma once
#include <string>

#include "objects/Component.h"
#include "objects/ComponentType.h"

// The jukebox timer: elapsed time and track length as "mm:ss / mm:ss".
class BehaviorJukeboxTimeDisplay : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorJukeboxTimeDisplay;
    static constexpr const char* TypeName = "BehaviorJukeboxTimeDisplay";

    // Empty until the first Show.
    std::string text;

    BehaviorJukeboxTimeDisplay() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorJukeboxTimeDisplay(*this); }
    // It has no settings.
    void Read(const JsonValue&) {}
    void Show(float elapsedSeconds, unsigned lengthMs);
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    // Takes the elapsed time in seconds but the length in milliseconds.
    static std::string Format(float elapsedSeconds, unsigned lengthMs);
};
