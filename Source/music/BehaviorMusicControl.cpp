/*
 * Turns a click on a sibling button into one action on the scene's music player. ReadObject
 * settles the kind when the control is created; each Update looks the player up again and, on a
 * click, hands it to Perform. The player is reached only through IMusicPlayerControls, and nothing
 * happens when it or the button is absent.
 */
#include "music/BehaviorMusicControl.h"

#include <algorithm>
#include <string_view>

#include "audio/SceneMusic.h"
#include "graphics/Sprite.h"
#include "music/IMusicPlayerControls.h"
#include "objects/GameObject.h"
#include "ui/BehaviorButton.h"

namespace {

struct KindName {
    std::string_view name;
    int kind;
};

constexpr KindName kKinds[] = {
    {"VolumeUp", BehaviorMusicControl::VolumeUp},
    {"VolumeDown", BehaviorMusicControl::VolumeDown},
    {"Skip", BehaviorMusicControl::Skip},
    {"Back", BehaviorMusicControl::Back},
    {"Mute", BehaviorMusicControl::Mute},
};

}  // namespace

int BehaviorMusicControl::KindOf(const std::string& typeName) {
    for (const KindName& entry : kKinds) {
        if (entry.name == typeName) return entry.kind;
    }
    return Mute;
}

const char* BehaviorMusicControl::NameOf(int kind) {
    for (const KindName& entry : kKinds) {
        // data() can serve as a C string only because the table's names are whole string literals,
        // which end in a null character.
        if (entry.kind == kind) return entry.name.data();
    }
    return "Mute";
}

void BehaviorMusicControl::ReadObject(const JsonValue& object) {
    const JsonValue* own = JsonObject(object, TypeName);
    Read(own ? *own : object);
}

void BehaviorMusicControl::Init() {
    if (Sprite* sprite = Sibling<Sprite>()) sprite->textOffsetX = -10.0f;
    Component::Init();
}

IMusicPlayerControls* BehaviorMusicControl::Player() const {
    GameObject* object = FindSceneMusicNear(owner, "MusicPlayer");
    // The component base and the controls interface are separate bases of the player, so crossing
    // between them takes a dynamic_cast.
    return object ? dynamic_cast<IMusicPlayerControls*>(object->FindComponent(ComponentType::BehaviorMusicPlayer))
                  : nullptr;
}

void BehaviorMusicControl::Perform(IMusicPlayerControls& player) const {
    const float saved = player.SavedVolume();
    switch (kind) {
        case VolumeUp:
            // The step is clamped, so 0.75 goes to 0.8, not 0.85. A volume already above the cap
            // is left alone rather than lowered.
            if (saved < volumeCap) player.SetSavedVolume(std::min(saved + volumeStep, volumeCap));
            break;
        case VolumeDown:
            if (saved > 0.0f) player.SetSavedVolume(std::max(saved - volumeStep, 0.0f));
            break;
        case Skip: player.Next(); break;
        case Back: player.Previous(); break;
        default: player.ToggleMute(); break;
    }
}

void BehaviorMusicControl::Update(float dt) {
    Component::Update(dt);
    BehaviorButton* button = Sibling<BehaviorButton>();
    IMusicPlayerControls* player = Player();
    if (button && button->IsClicked() && player) Perform(*player);
}

