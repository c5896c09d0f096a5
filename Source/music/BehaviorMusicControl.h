#pragma once
#include <string>

#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class IMusicPlayerControls;

// One of the five on-screen music controls (volume up, volume down, skip, back, mute) acting
// on the scene's "MusicPlayer" when clicked.
class BehaviorMusicControl : public DescribedComponent<BehaviorMusicControl> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorMusicControl;
    static constexpr const char* TypeName = "BehaviorMusicControl";
    enum Kind { VolumeUp = 0, VolumeDown = 1, Skip = 2, Back = 3, Mute = 4 };
    static constexpr float volumeStep = 0.1f;
    static constexpr float volumeCap = 0.8f;

    int kind = Mute;

    // "Type" in its own member, or in the object itself.
    void ReadObject(const JsonValue& object);
    void Init() override;
    void Update(float dt) override;

    // The kind's action on `player`.
    void Perform(IMusicPlayerControls& player) const;
    static int KindOf(const std::string& typeName);
    // The "Type" name of a kind; "Mute" for a number that is none.
    static const char* NameOf(int kind);

    // Only a known name changes the kind on the panel; anything else would silently turn it
    // into Mute, as an unknown name in a file does.
    template <typename V>
    void Describe(V& v) {
        std::string typeName = NameOf(kind);
        if (v.Text("Type", typeName)) {
            const int chosen = KindOf(typeName);
            if (!v.Edits() || chosen != Mute || typeName == NameOf(Mute)) kind = chosen;
        }
        v.Dumped("kind", kind);
    }

private:
    IMusicPlayerControls* Player() const;
};
