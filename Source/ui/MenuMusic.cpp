#include "ui/MenuMusic.h"

#include "audio/ILevelSoundView.h"
#include "audio/SoundGroup.h"
#include "audio/TempoTools.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"
#include "objects/GameObject.h"

namespace {

ILevelSoundView* LevelSoundOf(GameObject* object) {
    Component* levelSound = object ? object->FindComponent(ComponentType::LevelSound) : nullptr;
    return dynamic_cast<ILevelSoundView*>(levelSound);
}

SoundGroup* MusicGroupOf(GameObject* object) {
    ILevelSoundView* music = LevelSoundOf(object);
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
    ILevelSoundView* music = LevelSoundOf(musicObject);
    SoundGroup* group = music ? music->MusicGroup() : nullptr;
    if (!group) return;
    group->SetVolume(group->targetVolume);
    // The decorations beat with this music again, whatever an overlay set; a music without a
    // tempo leaves the grid as it is rather than stopping it.
    TempoTools* tempo = TempoTools::Instance();
    if (tempo && music->Tempo() > 0.0f) tempo->SetTempo(music->Tempo());
}
