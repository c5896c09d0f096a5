/*
 * Checks that a run survives being encoded to bytes and decoded again, that format 1 files still
 * play, and that damaged or foreign bytes are refused with a fitting status. Most tests start from
 * MakeReplayRun, which touches each kind of input a tick can hold, and compare tick by tick with
 * ExpectSameReplayTicks. Decode works on bytes in memory and gives a reason on refusal; Read and
 * Write add the file, so only their tests need a save folder, which they reset when done.
 */
#include "scenes/Replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/SaveFolder.h"
#include "support/TestSupport.h"

namespace {

// A short run: Right held from the start, a jump, a click with shift, the cursor moving, a scroll,
// a game pad plugged in, pressed, pushed and pulled out, and a rebinding of the jump.
Replay MakeReplayRun() {
    Replay run;
    run.level = "Scene_LevelOne";
    run.gameVersion = Replay::CurrentGameVersion();
    run.ticksPerSecond = Replay::CurrentTicksPerSecond();
    run.finishTime = 12.3456f;
    // One snapshot is carried through the loop: held keys, buttons, cursor and pads last from tick
    // to tick, while edges and scroll are cleared at the top of each pass because they belong to a
    // single tick.
    InputSnapshot tick;
    tick.keysDown.set(Key::D);
    tick.cursorX = 800.0;
    tick.cursorY = 450.0;
    for (int i = 0; i < 300; ++i) {
        tick.edges.clear();
        tick.scrolled = false;
        tick.scrollY = 0.0;
        if (i == 40 || i == 52) {
            const bool down = i == 40;
            // The edge and the held state are changed together by hand, since the comparison after
            // decoding looks at both.
            tick.edges.push_back({InputEdge::KeyEdge, Key::Space, down, 0});
            tick.keysDown.set(Key::Space, down);
        }
        if (i == 90) {
            // The shift edge goes in before the click that carries the Shift modifier. Neither is
            // released, so both stay held to the last tick.
            tick.edges.push_back({InputEdge::KeyEdge, Key::LeftShift, true, 0});
            tick.edges.push_back({InputEdge::ButtonEdge, MouseButton::Left, true, KeyMod::Shift});
            tick.keysDown.set(Key::LeftShift);
            tick.buttonsDown |= 1u;
        }
        // Ten steps of 3.25 take the cursor from 800 to 832.5. These values are exact in binary,
        // and the cursor is compared for exact equality later.
        if (i >= 100 && i < 110) tick.cursorX += 3.25;
        if (i == 200 || i == 201) {
            tick.scrolled = true;
            tick.scrollY = -1.5;
        }
        // The pad is plugged in at 120, before it is pressed at 130. The stick then eases from
        // 0.75 at tick 140 to 0.56 at tick 159, a new value each tick, and returns to zero at 160.
        if (i == 120) tick.pads[1] = PadState::Idle();
        if (i == 130) tick.pads[1].buttons = 1u << PadButton::South;
        if (i == 150) tick.pads[1].buttons = 0;
        if (i >= 140 && i < 160) tick.pads[1].SetAxis(PadAxis::LeftX, 0.75f - 0.01f * static_cast<float>(i - 140));
        if (i == 160) tick.pads[1].SetAxis(PadAxis::LeftX, 0.0f);
        // A default PadState is an unconnected pad, unlike the Idle one set at 120.
        if (i == 250) tick.pads[1] = PadState{};
        run.ticks.push_back(tick);
    }
    InputBindings rebound = InputBindings::Defaults();
    rebound.BindKey(Action::Jump, Key::Up);
    rebound.deadZone = 0.3f;
    // A new Replay already holds one entry of bindings, so this one lands at index 1, where the
    // refusal cases below change it.
    run.bindings.push_back({180, rebound});
    return run;
}

void ExpectSameReplayTicks(const Replay& a, const Replay& b) {
    // The sizes are asserted because the loop indexes both lists by the same number. A failed
    // assert leaves this helper only; the calling test goes on.
    ASSERT_EQ(a.ticks.size(), b.ticks.size());
    for (size_t i = 0; i < a.ticks.size(); ++i) {
        const InputSnapshot& x = a.ticks[i];
        const InputSnapshot& y = b.ticks[i];
        SCOPED_TRACE("tick " + std::to_string(i));
        ASSERT_EQ(x.edges.size(), y.edges.size());
        for (size_t e = 0; e < x.edges.size(); ++e) {
            EXPECT_EQ(x.edges[e].kind, y.edges[e].kind);
            EXPECT_EQ(x.edges[e].code, y.edges[e].code);
            EXPECT_EQ(x.edges[e].down, y.edges[e].down);
            EXPECT_EQ(x.edges[e].mods, y.edges[e].mods);
        }
        EXPECT_EQ(x.keysDown, y.keysDown);
        EXPECT_EQ(x.buttonsDown, y.buttonsDown);
        EXPECT_EQ(x.cursorX, y.cursorX);
        EXPECT_EQ(x.cursorY, y.cursorY);
        EXPECT_EQ(x.scrolled, y.scrolled);
        EXPECT_EQ(x.scrollY, y.scrollY);
        EXPECT_EQ(x.pads, y.pads);
        // Compares the bindings in force at the tick rather than the lists of changes, so a change
        // that takes effect one tick early or late shows up here.
        EXPECT_EQ(a.BindingsAt(i), b.BindingsAt(i));
    }
}

TEST(Replay, RoundTripKeepsEveryTickAndTheHeader) {
    const Replay run = MakeReplayRun();
    const std::string bytes = run.Encode();
    // Runs of equal ticks are stored once: three minutes more of holding a key add a few bytes.
    Replay longer = run;
    // Adds 10800 ticks, three minutes at 60 a second, to the 300 of the run. The last tick has no
    // edges and no scroll, so its copies are equal to it and lengthen its stored run; the file may
    // grow by at most 3 bytes.
    longer.ticks.resize(run.ticks.size() + 3 * 60 * 60, run.ticks.back());
    EXPECT_LT(longer.Encode().size(), bytes.size() + 4);
    Replay back;
    std::string reason;
    ASSERT_EQ(back.Decode(bytes, reason), Replay::Status::Ok) << reason;
    EXPECT_EQ(back.level, run.level);
    EXPECT_EQ(back.gameVersion, run.gameVersion);
    EXPECT_EQ(back.ticksPerSecond, run.ticksPerSecond);
    EXPECT_EQ(back.finishTime, run.finishTime);
    ExpectSameReplayTicks(run, back);
    // The change made at tick 180 holds from that tick on, so 179 still has the defaults. Jump
    // then answers to Up as well as Space.
    EXPECT_EQ(back.BindingsAt(179), InputBindings::Defaults());
    EXPECT_EQ(back.BindingsAt(180).KeyText(Action::Jump), "Up / Space");
    EXPECT_TRUE(back.ticks[135].pads[1].IsButtonDown(PadButton::South));
    EXPECT_FALSE(back.ticks[260].pads[1].connected);
    EXPECT_FALSE(back.viewLeads);
    // Whether the view led the skater is kept: the cursor's aim depends on it.
    Replay led = run;
    led.viewLeads = true;
    ASSERT_EQ(back.Decode(led.Encode(), reason), Replay::Status::Ok) << reason;
    EXPECT_TRUE(back.viewLeads);
}

// The longest-standing files: format 1, written before the bindings and the pads were kept.
// They are built here byte by byte as that format lays them out.
std::string FormatOneReplayBytes() {
    // The bytes are laid out by hand because Encode writes the present format. The order below is
    // the format itself: the four letters, the format number, the header, the state at the start,
    // the runs and last the checksum.
    std::string out = "TRPL";
    auto u8 = [&](unsigned v) { out.push_back(static_cast<char>(v & 0xFFu)); };
    // Least significant byte first: 30 goes out as 1E 00 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(v >> (8 * i));
    };
    // A text is its length in one byte and then its characters, so "Scene_LevelTwo" starts with
    // 14.
    auto text = [&](const std::string& t) {
        u8(static_cast<unsigned>(t.size()));
        out += t;
    };
    u8(1), u8(0);  // format 1
    text("Scene_LevelTwo");
    text(Replay::CurrentGameVersion());
    u32(Replay::CurrentTicksPerSecond());
    const float time = 42.5f;
    std::uint32_t bits;
    // Copies the bit pattern of the float instead of converting its value: 42.5 becomes
    // 0x422A0000, not 42.
    std::memcpy(&bits, &time, sizeof bits);
    u32(bits);
    u32(30);            // ticks
    u8(1), u8(Key::D);  // D held from the start
    u8(0);              // no buttons
    // Runs: a repeat, flags (1: the cursor follows), the edges (kind: 1 a button, 2 down; code; mods).
    u8(10), u8(0), u8(1), u8(2), u8(Key::W), u8(0);  // ten ticks: W down
    // The repeats of the two runs, 10 and 20, add up to the 30 ticks declared above. Kind 0 has
    // neither bit set, so it is a key going up, and flag 1 is why the two cursor values come next.
    u8(20), u8(1), u8(1), u8(0), u8(Key::W), u8(0);  // twenty: W up, the cursor moves
    const double x = 400.0, y = 300.0;
    for (double v : {x, y}) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        for (int i = 0; i < 8; ++i) u8(static_cast<unsigned>(b >> (8 * i)));
    }
    // The usual bitwise CRC-32, taken over all bytes from the first letter on. It has to be
    // computed after everything else is in place and before its own four bytes are added.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : out) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    u32(crc ^ 0xFFFFFFFFu);
    return out;
}

TEST(Replay, AFormatOneFileStillPlaysWithTheDefaultBindingsAndNoPads) {
    Replay read;
    std::string reason;
    ASSERT_EQ(read.Decode(FormatOneReplayBytes(), reason), Replay::Status::Ok) << reason;
    EXPECT_EQ(read.level, "Scene_LevelTwo");
    EXPECT_EQ(read.finishTime, 42.5f);
    ASSERT_EQ(read.ticks.size(), 30u);
    // W comes from the edge on the first tick of the first run and D from the keys held at the
    // start. Tick 10 opens the second run, where W goes up.
    EXPECT_TRUE(read.ticks[0].IsKeyDown(Key::W));
    EXPECT_TRUE(read.ticks[0].IsKeyDown(Key::D));
    EXPECT_FALSE(read.ticks[10].IsKeyDown(Key::W));
    EXPECT_EQ(read.ticks[29].cursorX, 400.0);
    for (const InputSnapshot& tick : read.ticks) EXPECT_FALSE(tick.pads[0].connected);
    EXPECT_EQ(read.BindingsAt(0), InputBindings::Defaults());
    // The defaults are stored as a single entry covering the whole run, not as an empty list.
    EXPECT_EQ(read.bindings.size(), 1u);
    EXPECT_FALSE(read.viewLeads);  // kept before the camera could lead
    // Written again, it is this format's file of the same run.
    Replay again;
    ASSERT_EQ(again.Decode(read.Encode(), reason), Replay::Status::Ok) << reason;
    ExpectSameReplayTicks(read, again);
}

TEST(Replay, WrittenFileReadsBackAndLeavesNoTemporary) {
    ScopedWorkingFolder folder;
    SetSaveFolderPath("Save/");
    std::filesystem::create_directory("Save");
    const Replay run = MakeReplayRun();
    const std::string path = Replay::BestPath(run.level);
    EXPECT_EQ(std::filesystem::path(path).filename(), "Replay_Scene_LevelOne_Best.replay");
    ASSERT_TRUE(run.Write(path));
    Replay back;
    EXPECT_EQ(back.Read(path), Replay::Status::Ok);
    ExpectSameReplayTicks(run, back);
    // Counts the regular files left in the folder: a temporary file that stayed behind would make
    // it two.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("Save")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
    // A file that is not there has its own status, apart from Damaged.
    EXPECT_EQ(Replay().Read(Replay::LastPath("Scene_LevelTwo")), Replay::Status::Missing);
    SetSaveFolderPath("");
}

// Every damaged or foreign file is refused, whatever part of it is wrong.
TEST(Replay, DamagedAndForeignFilesAreRefused) {
    const std::string good = MakeReplayRun().Encode();
    struct Case {
        const char* name;
        // A function rather than a string, so the bytes are built inside the loop under the trace
        // naming the case. The lambdas hold `good` by reference, which outlives them.
        std::function<std::string()> bytes;
        Replay::Status expected;
    };
    // Changes the run before it is encoded, so the bytes are a whole, well-formed file around one
    // bad value. The refusal then has to come from the check of that value, while the cases
    // cutting or adding bytes spoil the finished file.
    const auto encoded = [](const std::function<void(Replay&)>& change) {
        Replay run = MakeReplayRun();
        change(run);
        return run.Encode();
    };
    const std::vector<Case> cases = {
        {"empty", [] { return std::string(); }, Replay::Status::Damaged},
        {"another file", [] { return std::string("{\"Name\": \"Stats_Records\"}"); }, Replay::Status::Damaged},
        {"last byte cut", [&] { return good.substr(0, good.size() - 1); }, Replay::Status::Damaged},
        {"half cut", [&] { return good.substr(0, good.size() / 2); }, Replay::Status::Damaged},
        {"byte added", [&] { return good + "x"; }, Replay::Status::Damaged},
        {"another game version", [&] { return encoded([](Replay& r) { r.gameVersion = "0.0.0-old"; }); },
         Replay::Status::OtherVersion},
        {"another tick length", [&] { return encoded([](Replay& r) { r.ticksPerSecond = 120; }); },
         Replay::Status::OtherTick},
        {"key beyond the keyboard", [&] {
             // Key::Count is one past the last key, the smallest code that must be refused.
             return encoded([](Replay& r) { r.ticks[5].edges.push_back({InputEdge::KeyEdge, Key::Count, true, 0}); });
         }, Replay::Status::Damaged},
        {"two edges of one key in a tick", [&] {
             return encoded([](Replay& r) {
                 r.ticks[5].edges.push_back({InputEdge::KeyEdge, Key::W, true, 0});
                 r.ticks[5].edges.push_back({InputEdge::KeyEdge, Key::W, false, 0});
             });
         }, Replay::Status::Damaged},
        {"cursor not a number", [&] { return encoded([](Replay& r) { r.ticks[7].cursorX = std::nan(""); }); },
         Replay::Status::Damaged},
        {"negative finish time", [&] { return encoded([](Replay& r) { r.finishTime = -1.0f; }); },
         Replay::Status::Damaged},
        {"level name leaving the folder", [&] { return encoded([](Replay& r) { r.level = "../Stats_Records"; }); },
         Replay::Status::Damaged},
        {"pad button beyond the pad", [&] {
             // Pad 1 is plugged in at tick 120, so at tick 130 its state is part of the run.
             return encoded([](Replay& r) { r.ticks[130].pads[1].buttons = static_cast<std::uint16_t>(1u << 15); });
         }, Replay::Status::Damaged},
        {"pad axis below its range", [&] {
             return encoded([](Replay& r) { r.ticks[130].pads[1].axes[0] = -32768; });
         }, Replay::Status::Damaged},
        {"a binding to no key", [&] {
             return encoded([](Replay& r) { r.bindings[0].bindings.keys[Action::Jump] = {5000}; });
         }, Replay::Status::Damaged},
        {"a rebinding to no pad button", [&] {
             return encoded([](Replay& r) { r.bindings[1].bindings.pad[Action::Jump] = {40}; });
         }, Replay::Status::Damaged},
        {"a dead zone out of range", [&] {
             return encoded([](Replay& r) { r.bindings[1].bindings.deadZone = 3.0f; });
         }, Replay::Status::Damaged},
        {"a format to come", [&] {
             std::string bytes = good;
             // Byte 4 is the low byte of the format number, right after the four letters.
             bytes[4] = 9;
             return bytes;
         }, Replay::Status::Damaged},
        {"longer than an hour", [&] {
             // One tick over the limit. The added ticks equal the last one, so the encoded bytes
             // stay short.
             return encoded([](Replay& r) { r.ticks.resize(Replay::MaxTicks + 1, r.ticks.back()); });
         }, Replay::Status::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replay read;
        std::string reason;
        EXPECT_EQ(read.Decode(c.bytes(), reason), c.expected);
        // A refusal must give a reason and leave no ticks that a caller could play by mistake.
        EXPECT_FALSE(reason.empty());
        EXPECT_TRUE(read.ticks.empty());
    }
}

TEST(Replay, EveryFlippedBitIsRefused) {
    const std::string good = MakeReplayRun().Encode();
    for (size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bad = good;
            bad[at] = static_cast<char>(bad[at] ^ (1 << bit));
            Replay read;
            std::string reason;
            // The status must be Damaged even when the bit lies in the game version or the tick
            // rate. The damage therefore has to be noticed before those fields are compared, or
            // such a file would be reported as OtherVersion or OtherTick.
            ASSERT_EQ(read.Decode(bad, reason), Replay::Status::Damaged) << "byte " << at << " bit " << bit;
        }
    }
}

TEST(Replay, RefusedFileGetsATraceLineNamingIt) {
    ScopedWorkingFolder folder;
    SetSaveFolderPath("Save/");
    std::filesystem::create_directory("Save");
    const std::string path = Replay::LastPath("Scene_Tutorial");
    const std::string good = MakeReplayRun().Encode();
    // Losing three bytes cuts into the checksum at the end, so the file exists but is refused.
    WriteWholeFile(path, good.substr(0, good.size() - 3));
    // Capturing starts before Read, so the line written during it is in the text.
    TraceCapture trace;
    Replay read;
    EXPECT_EQ(read.Read(path), Replay::Status::Damaged);
    EXPECT_NE(trace.Text().find("Replay | ERROR | Read | Refused \"" + path + "\""), std::string::npos) << trace.Text();
    SetSaveFolderPath("");
}

}  // namespace
