/*
 * Holds music cues until their beat comes, then calls OnBeat on the source of each. Queue appends
 * a cue; Update acts only while the tempo tools run and report a beat, and takes a cue out before
 * handing its source the delay to that beat. The queue keeps raw source pointers, so a source has
 * to be removed before it is destroyed.
 */
#include "audio/Maestro.h"

#include <algorithm>

#include "audio/TempoTools.h"
#include "engine/Engine.h"
#include "engine/IListener.h"

namespace {
Maestro* instance = nullptr;
}

Maestro* Maestro::Instance() { return instance; }

Maestro::Maestro() {
    tempoTools = GetEngine().Get<TempoTools>();
    if (!tempoTools) tempoTools = TempoTools::Instance();
    instance = this;
}

Maestro::~Maestro() {
    if (instance == this) instance = nullptr;
}

void Maestro::Queue(int beatOffset, int phraseLength, IListener* source) {
    queue.push_back(Cue{0, beatOffset, phraseLength, source});
}

void Maestro::RemoveSource(IListener* source) {
    queue.erase(std::remove_if(queue.begin(), queue.end(), [source](const Cue& cue) { return cue.source == source; }),
                queue.end());
}

void Maestro::Update(float dt) {
    (void)dt;
    TempoTools* tempo = tempoTools ? tempoTools : TempoTools::Instance();
    if (!tempo || !tempo->running || tempo->onBeat != 1) return;
    const int count = tempo->beatCount;
    for (size_t i = 0; i < queue.size();) {
        Cue& cue = queue[i];
        if (cue.phraseLength <= 0) {
            ++i;
            continue;
        }
        // With phrase length 16 and offset 20, count 5 matches (4 == 4) but only lowers the offset
        // to 4, so the cue fires at count 21. At count 0 the grid test is skipped.
        if (count != 0) {
            if ((count - 1) % cue.phraseLength != cue.beatOffset % cue.phraseLength) {
                ++i;
                continue;
            }
            if (cue.beatOffset >= cue.phraseLength) {
                cue.beatOffset -= cue.phraseLength;  // waits one more phrase
                ++i;
                continue;
            }
        }
        // Taken out before the call: OnBeat may queue or remove cues.
        const Cue fired = cue;
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        // On the grid point itself, not the lead: the lead is not the time still to go.
        if (fired.source) fired.source->OnBeat(fired.counter, static_cast<float>(tempo->DelayToBeat()));
    }
}
