#pragma once
#include "audio/AudioSource.h"
#include "objects/ComponentManager.h"

// Audio sources are removed late: Remove only marks one, and Update lets a one-shot sound
// play to its end before the source goes.
class AudioSourceManager : public ComponentManager<AudioSource> {
public:
    // The whole object document: its "AudioSource" member may be a path, not only an object.
    Component* Create(const JsonValue& document, int ownerId) override;
    void Remove(int ownerId) override;
    void Update(float dt) override;
};
