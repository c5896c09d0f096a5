#pragma once
// A recorded run: the level, the game version and tick length it was played with, its finish
// time, and the input of every tick from the level's start. The ticks are deterministic, so the
// input alone plays the run again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputBindings.h"
#include "engine/InputSnapshot.h"

class Replay {
public:
    // What a reading found; only Ok has every tick. OtherVersion and OtherTick still fill the
    // header, so a record's time can be shown beside the note that it cannot be played.
    enum class Status { Ok, Missing, Damaged, OtherVersion, OtherTick };

    // 2 added the bindings the run was played with and the game pads; 1 is still read (the
    // default bindings, no pads).
    // 3 added whether the view led the skater (the cursor's aim depends on it).
    static constexpr std::uint16_t FormatVersion = 3;
    static constexpr std::uint16_t OldestFormat = 1;
    // A run longer than an hour is not a finished run of any level.
    static constexpr std::uint32_t MaxTicks = 60u * 60u * 60u;
    static constexpr std::size_t MaxFileBytes = 4u << 20;

    std::string level;         // the scene's name, "Scene_LevelOne"
    std::string gameVersion;   // the game's version that played it
    std::uint32_t ticksPerSecond = 0;
    float finishTime = 0.0f;   // the level timer's time at the exit, seconds
    std::vector<InputSnapshot> ticks;
    // The camera ran ahead of the skater; runs kept before it could (formats 1 and 2) did not.
    bool viewLeads = false;
    // The bindings from the first tick on, and every change after it: from tick `from` on
    // (a rebinding on the controls screen during the run).
    struct BindingsFrom {
        std::uint32_t from = 0;
        InputBindings bindings;
    };
    std::vector<BindingsFrom> bindings{{0, InputBindings::Defaults()}};
    // The bindings in force at a tick.
    const InputBindings& BindingsAt(std::size_t tick) const;

    // The game's version and tick rate, as this build writes them.
    static std::string CurrentGameVersion();
    static std::uint32_t CurrentTicksPerSecond();

    // The file's bytes: a header with the bindings, then runs of ticks with equal input (the
    // edges, cursor, scroll, pads and any rebinding), ending in a checksum of everything before it.
    std::string Encode() const;
    // Fills this replay from `bytes`; `reason` says why anything but Ok was found.
    Status Decode(std::string_view bytes, std::string& reason);

    // Writes atomically (a temporary file renamed into place); false, with a trace line, when it fails.
    bool Write(const std::string& path) const;
    // Reads and checks the file; a refused one gets a trace line naming it and the reason.
    Status Read(const std::string& path);

    // Where a level's best run and its last run are kept, beside the records.
    static std::string BestPath(const std::string& level);
    static std::string LastPath(const std::string& level);
};
