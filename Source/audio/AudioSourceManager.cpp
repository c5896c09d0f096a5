#include "audio/AudioSourceManager.h"

#include <vector>

#include "objects/GameObject.h"

Component* AudioSourceManager::Create(const JsonValue& document, int ownerId) {
    auto* source = new AudioSource();
    source->Read(document);
    source->ownerId = ownerId;
    Add(source);
    return source;
}

void AudioSourceManager::Remove(int ownerId) {
    auto* source = static_cast<AudioSource*>(Find(ownerId));
    if (!source) return;
    source->pendingRemoval = true;
    // The object's record is freed now; the source only lets its sound end.
    if (GameObject* owner = source->owner) std::erase(owner->components, static_cast<Component*>(source));
    source->owner = nullptr;
}

void AudioSourceManager::Update(float dt) {
    ForEach([this, dt](Component* component) {
        auto* source = static_cast<AudioSource*>(component);
        if (!source->pendingRemoval) {
            source->Update(dt);
            return;
        }
        // A looping sound would never end, so it is cut at once.
        if (!source->ownGroup.IsPlaying() || source->settings.loopCount != 0)
            IComponentManager::Remove(source->ownerId);
    });
}
