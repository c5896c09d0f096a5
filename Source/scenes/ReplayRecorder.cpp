#include "scenes/ReplayRecorder.h"

#include "engine/Engine.h"
#include "engine/ICameraView.h"

void ReplayRecorder::Begin(const std::string& level) {
    run = Replay{};
    run.level = level;
    run.gameVersion = Replay::CurrentGameVersion();
    run.ticksPerSecond = Replay::CurrentTicksPerSecond();
    const ICameraView* camera = GetEngine().Get<ICameraView>();
    run.viewLeads = camera && camera->ViewLeads();
    track = GhostTrack{};
    // Room for a five-minute run from the start, so keeping the ticks does not grow the list
    // while the level plays.
    run.ticks.reserve(static_cast<size_t>(run.ticksPerSecond) * 300u);
    recording = true;
    finishing = false;
}

void ReplayRecorder::Record(const InputSnapshot& tick) {
    static const InputBindings defaults = InputBindings::Defaults();
    Record(tick, defaults);
}

void ReplayRecorder::Record(const InputSnapshot& tick, const InputBindings& bindings) {
    if (!recording) return;
    if (run.ticks.size() >= Replay::MaxTicks) {
        // Nobody finishes a level after an hour; stop keeping input rather than grow without end.
        recording = false;
        run.ticks.clear();
        return;
    }
    if (run.ticks.empty()) {
        run.bindings = {{0, bindings}};
    } else if (!(run.bindings.back().bindings == bindings)) {
        run.bindings.push_back({static_cast<std::uint32_t>(run.ticks.size()), bindings});
    }
    run.ticks.push_back(tick);
    if (finishing) Write();
}

void ReplayRecorder::Finish(const std::string& level, float finishTime) {
    if (!recording || level != run.level || finishing) return;
    run.finishTime = finishTime;
    finishing = true;
}

void ReplayRecorder::Stop(const std::string& level) {
    if (level != run.level) return;
    recording = false;
    finishing = false;
    run.ticks.clear();
    track = GhostTrack{};
}

void ReplayRecorder::Write() {
    recording = false;
    finishing = false;
    track.level = run.level;
    track.gameVersion = run.gameVersion;
    track.ticksPerSecond = run.ticksPerSecond;
    track.finishTime = run.finishTime;
    track.replayTicks = static_cast<std::uint32_t>(run.ticks.size());
    if (run.Write(Replay::LastPath(run.level))) track.Write(GhostTrack::LastPath(run.level));
    // A best kept from another version or tick rate still counts by its time.
    Replay best;
    const Replay::Status status = best.Read(Replay::BestPath(run.level));
    const bool keepsBest = (status == Replay::Status::Ok || status == Replay::Status::OtherVersion ||
                            status == Replay::Status::OtherTick) &&
                           best.finishTime <= run.finishTime;
    if (!keepsBest && run.Write(Replay::BestPath(run.level))) track.Write(GhostTrack::BestPath(run.level));
    track = GhostTrack{};
    finished = std::move(run);
    run = Replay{};
}
