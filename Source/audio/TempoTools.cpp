#include "audio/TempoTools.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Engine.h"

namespace {
TempoTools* instance = nullptr;
}

TempoTools* TempoTools::Instance() { return instance; }

TempoTools::TempoTools() { instance = this; }

TempoTools::~TempoTools() {
    if (instance == this) instance = nullptr;
}

double TempoTools::Now() const { return clock ? clock->total : 0.0; }

void TempoTools::Init() {
    clock = GetEngine().Get<Clock>();
    if (!clock) clock = CurrentClock();
    beatCount = -1;
    startTime = lastBeatTime = Now();
    timeSinceBeat = 0.0;
    onBeat = 1;
    running = true;
}

void TempoTools::SetTempo(float beatsPerMinute) {
    tempo = beatsPerMinute;
    beatLength = beatsPerMinute > 0.0f ? 60.0f / beatsPerMinute : 0.0f;
}

void TempoTools::Update(float dt) {
    lastDt = dt;
    if (!running) return;
    const double L = beatLength;
    // Without a tempo there is no grid; the beat loop below would never end.
    if (!(L > 0.0)) {
        onBeat = 0;
        return;
    }
    const double t = Now();
    const double tol = L / 64.0;
    const double phase = std::fmod(t - startTime, L);
    double since = t - lastBeatTime;
    timeSinceBeat = since;
    const double hi = beatLead + (L - tol);
    const int near = (phase > hi || phase < tol) ? 1 : 0;
    if ((near == 0 && beatLead == 0.0f) || since < hi) {
        onBeat = 0;
        return;
    }
    onBeat = 1;
    do {
        since -= L;
        beatCount += 1;
    } while (since > L - tol);
    // The lead takes the offset from the last beat counted only; after one beat this is
    // since - L as before, after a long frame it no longer holds the skipped stretch.
    beatLead -= static_cast<float>(since);
    timeSinceBeat = since;
    lastBeatTime = startTime + beatCount * L;
}

double TempoTools::BeatProgress() const {
    if (!running || !(beatLength > 0.0f)) return 0.0;
    return (Now() - lastBeatTime) / beatLength;
}

double TempoTools::DelayToBeat() const {
    if (!(beatLength > 0.0f)) return 0.0;
    const double L = beatLength;
    const double t = Now();
    // The grid point the report belongs to: the nearest one (the first beat is reported a
    // whole beat after its count's time, together with the second).
    const double grid = startTime + std::round((t - startTime) / L) * L;
    const double delay = grid - t + lastDt;
    return delay > 0.0 ? delay : 0.0;
}
