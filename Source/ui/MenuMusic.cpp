#include "ui/MenuMusic.h"

#include "audio/ILevelSoundView.h"
#include "audio/SoundGroup.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"
#include "objects/GameObject.h"

namespace {

SoundGroup* MusicGroupOf(GameObject* object) {
    Component* levelSound = object ? object->FindComponent(ComponentType::LevelSound) : nullptr;
    auto* music = dynamic_cast<ILevelSoundView*>(levelSound);
    return music ? music->MusicGroup() : nullptr;
}

}  // namespace

void MuteMusic(GameObject* musicObject) {
    SoundGroup* group = MusicGroupOf(musicObject);
    if (!group) return;
    group->targetVolume = group->GetVolume();
    group->SetVolume(0.0f);
}

void RestoreMusic(GameObject* musicObject) {
    SoundGroup* group = MusicGroupOf(musicObject);
    if (!group) return;
    group->SetVolume(group->targetVolume);
    // The tempo tools are not in the engine yet; handing them the level sound's Tempo() waits
    // for them.
}
