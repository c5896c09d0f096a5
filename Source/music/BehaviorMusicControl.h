#pragma once
#include <string>

#include "objects/Component.h"
#include "objects/ComponentType.h"

class IMusicPlayerControls;

// One of the five on-screen music controls (volume up, volume down, skip, back, mute) acting
// on the scene's "MusicPlayer" when clicked.
class BehaviorMusicControl : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorMusicControl;
    static constexpr const char* TypeName = "BehaviorMusicControl";
    enum Kind { VolumeUp = 0, VolumeDown = 1, Skip = 2, Back = 3, Mute = 4 };
    static constexpr float volumeStep = 0.1f;
    static constexpr float volumeCap = 0.8f;

    int kind = Mute;

    BehaviorMusicControl() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorMusicControl(*this); }
    // "Type" in its own member, or in the object itself.
    void Read(const JsonValue& own);
    void ReadObject(const JsonValue& object);
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    // The kind's action on `player`.
    void Perform(IMusicPlayerControls& player) const;
    static int KindOf(const std::string& typeName);
    // The "Type" name of a kind; "Mute" for a number that is none.
    static const char* NameOf(int kind);

private:
    IMusicPlayerControls* Player() const;
};
