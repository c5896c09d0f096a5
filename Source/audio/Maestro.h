#pragma once
#include <vector>

#include "engine/ISystem.h"

class TempoTools;

// The queue of triggered music cues; fires each on its beat by telling its source to start
// its next entry on that beat.
class Maestro : public ISystem {
public:
    struct Cue {
        int counter = 0;
        int beatOffset = 0;
        int phraseLength = 0;
        IListener* source = nullptr;
    };

    TempoTools* tempoTools = nullptr;
    std::vector<Cue> queue;

    Maestro();
    ~Maestro() override;
    std::string_view GetName() const override { return "Maestro"; }
    void Update(float dt) override;
    void ForgetListener(IListener* listener) override { RemoveSource(listener); }

    void Queue(int beatOffset, int phraseLength, IListener* source);
    // Drops every queued cue of that source.
    void RemoveSource(IListener* source);

    static Maestro* Instance();
};
