#pragma once
#include "engine/ISystem.h"

class Clock;

// The beat grid against the game clock: tempo, beat length, the last beat passed and whether
// this frame passed one. Decorations, the spectrum and the Maestro read it.
class TempoTools : public ISystem {
public:
    float tempo = 0.0f;
    float beatLength = 0.0f;
    int phraseLength = 0;
    bool running = false;
    int onBeat = 0;
    int beatCount = 0;
    double startTime = 0.0;
    double lastBeatTime = 0.0;
    double timeSinceBeat = 0.0;
    float beatLead = 0.0f;
    Clock* clock = nullptr;
    float lastDt = 0.0f;  // the frame time of the last step

    TempoTools();
    ~TempoTools() override;
    std::string_view GetName() const override { return "TempoTools"; }
    // Restarts the grid at the clock's current time; the lead is kept.
    void Init() override;
    void Update(float dt) override;

    // Sets the tempo and the beat length that follows from it (0 for a tempo of 0).
    void SetTempo(float beatsPerMinute);
    // 0 just after a beat, towards 1 just before the next; 0 while not running.
    double BeatProgress() const;
    // Seconds from the start of the audio this frame is about to mix to the grid point of the
    // beat just reported, never negative. The mix of a frame covers the clock's last dt.
    double DelayToBeat() const;
    double Now() const;

    static TempoTools* Instance();
};
