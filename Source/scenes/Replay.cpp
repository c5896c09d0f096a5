/*
 * Turns a recorded run's input into a compact, checksummed byte string and back, and keeps it as a
 * file. Encode writes a header with the starting state, then runs of equal ticks that carry only
 * what changed. Decode applies those changes to one rolling snapshot and copies it out once per
 * tick. Both must agree on the order and width of the values, so a layout change has to be made in
 * both, with a new format number to tell the files apart. Write and Read add the file access
 * around them.
 */
#include "scenes/Replay.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "engine/ByteReader.h"
#include "engine/ByteWriting.h"
#include "engine/Engine.h"
#include "engine/GameFiles.h"
#include "engine/SaveFolder.h"
#include "engine/Trace.h"
#include "scenes/JsonDocuments.h"

namespace {

constexpr char Magic[4] = {'T', 'R', 'P', 'L'};
// Flag bits of a run, saying which optional parts follow it. Without the cursor, pad or binding
// bit the earlier value stands; without the scroll bit there was no scroll.
constexpr std::uint8_t CursorFollows = 1u << 0;
constexpr std::uint8_t ScrollFollows = 1u << 1;
constexpr std::uint8_t PadsFollow = 1u << 2;
constexpr std::uint8_t BindingsFollow = 1u << 3;
// Both limits are checked while reading, before the counted items are read, so a damaged count
// cannot start a long loop.
constexpr std::size_t MaxBindingsPerAction = 4;
constexpr std::size_t MaxEdgesPerTick = 64;

bool SameEdges(const InputSnapshot& a, const InputSnapshot& b) {
    if (a.edges.size() != b.edges.size()) return false;
    for (std::size_t i = 0; i < a.edges.size(); ++i) {
        const InputEdge& x = a.edges[i];
        const InputEdge& y = b.edges[i];
        if (x.kind != y.kind || x.code != y.code || x.down != y.down || x.mods != y.mods) return false;
    }
    return true;
}

// Ticks that hand the game the same input: a quiet tick repeats whatever came before it.
bool SameInput(const InputSnapshot& a, const InputSnapshot& b) {
    // Held keys and buttons are not compared: Decode rebuilds them from the edges, so ticks
    // without edges cannot differ in them.
    return SameEdges(a, b) && a.cursorX == b.cursorX && a.cursorY == b.cursorY && a.scrolled == b.scrolled &&
           a.scrollY == b.scrollY && a.pads == b.pads;
}

// Keyboard tables come first, then pad tables, each action as a count and its codes, and last the
// dead zone's raw bits. ReadBindings relies on this order.
void PutBindings(std::string& out, const InputBindings& bindings) {
    for (const auto* table : {&bindings.keys, &bindings.pad}) {
        for (const std::vector<int>& codes : *table) {
            PutVarint(out, static_cast<std::uint32_t>(codes.size()));
            for (int code : codes) PutVarint(out, static_cast<std::uint32_t>(code));
        }
    }
    std::uint32_t bits;
    std::memcpy(&bits, &bindings.deadZone, sizeof bits);
    PutU32(out, bits);
}

bool ReadBindings(ByteReader& in, InputBindings& bindings) {
    for (int side = 0; side < 2; ++side) {
        auto& table = side == 0 ? bindings.keys : bindings.pad;
        for (std::vector<int>& codes : table) {
            const std::uint32_t count = in.Varint();
            if (in.failed || count > MaxBindingsPerAction) return false;
            codes.clear();
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint32_t code = in.Varint();
                // A code above 0xFFFF becomes -1 before the check, so a huge unsigned value is
                // never converted to some other int.
                const int value = code > 0xFFFFu ? -1 : static_cast<int>(code);
                if (in.failed || !(side == 0 ? InputBindings::IsKeyCode(value) : InputBindings::IsPadCode(value)))
                    return false;
                codes.push_back(value);
            }
        }
    }
    const std::uint32_t bits = in.U32();
    std::memcpy(&bindings.deadZone, &bits, sizeof bits);
    // A NaN dead zone fails both comparisons and is refused along with values out of range.
    return !in.failed && bindings.deadZone >= 0.0f && bindings.deadZone <= InputBindings::MaxDeadZone;
}

// An unconnected pad takes a single zero byte; its buttons and axes are not kept.
void PutPads(std::string& out, const PadStates& pads) {
    for (const PadState& pad : pads) {
        PutU8(out, pad.connected ? 1u : 0u);
        if (!pad.connected) continue;
        PutU16(out, pad.buttons);
        for (std::int16_t axis : pad.axes) PutU16(out, static_cast<std::uint16_t>(axis));
    }
}

bool ReadPads(ByteReader& in, PadStates& pads) {
    for (PadState& pad : pads) {
        const std::uint8_t connected = in.U8();
        if (connected > 1u) return false;
        // The reset keeps an unplugged pad from holding on to buttons and axes of an earlier tick.
        pad = PadState{};
        if (!connected) continue;
        pad.connected = true;
        pad.buttons = in.U16();
        // Bits at or above the button count belong to no button, so a set one means damage.
        if (pad.buttons >> PadButton::Count) return false;
        for (std::int16_t& axis : pad.axes) {
            const std::uint16_t bits = in.U16();
            std::memcpy(&axis, &bits, sizeof axis);
            // Refuses just -32768, which leaves a range that is symmetric around zero.
            if (axis < -32767) return false;
        }
    }
    return !in.failed;
}

}  // namespace

// The last entry that starts at or before the tick wins, so the list must be in rising order. With
// entries from 0 and 300, tick 299 gets the first and tick 300 the second. Defaults serve when
// none applies. The reference may point into `bindings`, so it must not outlive a change to that
// list.
const InputBindings& Replay::BindingsAt(std::size_t tick) const {
    static const InputBindings defaults = InputBindings::Defaults();
    const InputBindings* found = &defaults;
    for (const BindingsFrom& change : bindings) {
        if (change.from <= tick) found = &change.bindings;
    }
    return *found;
}

std::string Replay::CurrentGameVersion() { return TARNWICK_GAME_VERSION; }

std::uint32_t Replay::CurrentTicksPerSecond() {
    // Rounding matters because a step such as 1/60 held as a float inverts to about 59.999997,
    // which a plain cast would cut to 59.
    return static_cast<std::uint32_t>(std::lround(1.0 / static_cast<double>(Engine::TickSeconds)));
}

std::string Replay::BestPath(const std::string& level) { return SaveFolderPath() + "Replay_" + level + "_Best.replay"; }
std::string Replay::LastPath(const std::string& level) { return SaveFolderPath() + "Replay_" + level + "_Last.replay"; }

// Needs `bindings` in rising order of their start. The tick count goes into the header so that
// Decode can tell whether the runs add up to the whole recording.
std::string Replay::Encode() const {
    std::string out(Magic, sizeof Magic);
    PutU16(out, FormatVersion);
    PutText(out, level);
    PutText(out, gameVersion);
    PutU32(out, ticksPerSecond);
    std::uint32_t timeBits;
    std::memcpy(&timeBits, &finishTime, sizeof timeBits);
    PutU32(out, timeBits);
    PutU32(out, static_cast<std::uint32_t>(ticks.size()));

    // Keys and buttons already held when the run began (the skater's key kept down through the
    // level's start): the first tick's state with its own edges undone.
    InputSnapshot before;
    // If the first tick holds a key and also has its down edge, the key is left out here and
    // Decode presses it from the edge. A key held with no edge stays in and is listed in the
    // header.
    if (!ticks.empty()) {
        before.keysDown = ticks.front().keysDown;
        before.buttonsDown = ticks.front().buttonsDown;
        for (const InputEdge& edge : ticks.front().edges) {
            if (edge.kind == InputEdge::ButtonEdge) {
                if (edge.down) before.buttonsDown &= ~(1u << edge.code);
                else before.buttonsDown |= 1u << edge.code;
            } else if (edge.code >= 0 && edge.code < Key::Count) {
                before.keysDown.set(static_cast<std::size_t>(edge.code), !edge.down);
            }
        }
    }
    PutVarint(out, static_cast<std::uint32_t>(before.keysDown.count()));
    for (int key = 0; key < Key::Count; ++key)
        if (before.IsKeyDown(key)) PutVarint(out, static_cast<std::uint32_t>(key));
    PutU8(out, static_cast<std::uint8_t>(before.buttonsDown));
    // The header carries the bindings of tick 0, which is why `rebindsAt` ignores a change at that
    // tick.
    PutBindings(out, BindingsAt(0));
    PutU8(out, viewLeads ? 1 : 0);

    // A rebinding starts a run of its own.
    auto rebindsAt = [&](std::size_t tick) {
        for (const BindingsFrom& change : bindings) {
            if (change.from == tick && tick > 0) return true;
        }
        return false;
    };
    // What the reader already knows as the runs go by. Cursor and pads are written only where they
    // differ from this, so it must be updated whenever they are written.
    double cursorX = 0.0, cursorY = 0.0;
    PadStates pads{};
    // Each pass writes one run, as long as the input matches its first tick and no rebinding cuts
    // it. Five equal ticks with a rebinding at tick 3 become runs of 3 and 2.
    for (std::size_t start = 0; start < ticks.size();) {
        std::size_t end = start + 1;
        while (end < ticks.size() && SameInput(ticks[start], ticks[end]) && !rebindsAt(end)) ++end;
        const InputSnapshot& tick = ticks[start];
        PutVarint(out, static_cast<std::uint32_t>(end - start));
        const bool cursorMoved = tick.cursorX != cursorX || tick.cursorY != cursorY;
        const bool padsChanged = tick.pads != pads;
        const bool rebound = rebindsAt(start);
        PutU8(out, static_cast<std::uint8_t>((cursorMoved ? CursorFollows : 0) | (tick.scrolled ? ScrollFollows : 0) |
                                             (padsChanged ? PadsFollow : 0) | (rebound ? BindingsFollow : 0)));
        PutVarint(out, static_cast<std::uint32_t>(tick.edges.size()));
        for (const InputEdge& edge : tick.edges) {
            // Bit 0 marks a mouse button and bit 1 a press: 3 is a button pressed, 2 a key
            // pressed, 0 a key released.
            PutU8(out, static_cast<std::uint8_t>((edge.kind == InputEdge::ButtonEdge ? 1u : 0u) | (edge.down ? 2u : 0u)));
            PutVarint(out, static_cast<std::uint32_t>(edge.code));
            PutVarint(out, static_cast<std::uint32_t>(edge.mods));
        }
        // The optional parts follow in a fixed order: cursor, scroll, pads, bindings. They have no
        // labels of their own, only the flag bits.
        if (cursorMoved) {
            PutDouble(out, tick.cursorX);
            PutDouble(out, tick.cursorY);
            cursorX = tick.cursorX;
            cursorY = tick.cursorY;
        }
        if (tick.scrolled) PutDouble(out, tick.scrollY);
        if (padsChanged) {
            PutPads(out, tick.pads);
            pads = tick.pads;
        }
        if (rebound) PutBindings(out, BindingsAt(start));
        start = end;
    }
    // The checksum covers everything before it, the magic included, so it has to be added last.
    PutU32(out, Crc32(out));
    return out;
}

// On any status but Ok, `ticks` is empty and `bindings` holds the defaults, since the run is built
// in locals and moved in at the end. The header members may by then hold the refused file's
// values.
Replay::Status Replay::Decode(std::string_view bytes, std::string& reason) {
    ticks.clear();
    bindings = {{0, InputBindings::Defaults()}};
    // Magic, format, two empty texts of one byte each, tick rate, finish time, tick count and
    // checksum: 24 bytes. The size check also keeps the subtraction of the trailer's 4 bytes from
    // wrapping.
    constexpr std::size_t smallest = sizeof Magic + 2 + 1 + 1 + 4 + 4 + 4 + 4;
    if (bytes.size() < smallest || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
        reason = "not a replay file";
        return Status::Damaged;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    ByteReader trailer(bytes.substr(bytes.size() - 4));
    if (Crc32(body) != trailer.U32()) {
        reason = "its checksum does not match (damaged or cut short)";
        return Status::Damaged;
    }
    ByteReader in(body.substr(sizeof Magic));
    const std::uint16_t format = in.U16();
    if (format < OldestFormat || format > FormatVersion) {
        reason = "format " + std::to_string(format) + ", this game reads " + std::to_string(FormatVersion);
        return Status::OtherVersion;
    }
    level = in.Text();
    gameVersion = in.Text();
    ticksPerSecond = in.U32();
    const std::uint32_t timeBits = in.U32();
    std::memcpy(&finishTime, &timeBits, sizeof finishTime);
    const std::uint32_t tickCount = in.U32();
    // The level's name becomes part of a file path in BestPath and LastPath, so it must be one
    // that stays in its folder.
    if (in.failed || !IsSafeDocumentName(level) || gameVersion.empty()) {
        reason = "its header is damaged";
        return Status::Damaged;
    }
    // Capping the tick count here bounds the memory reserved for the ticks further down, before
    // one of them has been read.
    if (!std::isfinite(finishTime) || finishTime < 0.0f || tickCount > MaxTicks) {
        reason = "its finish time or length is out of range";
        return Status::Damaged;
    }

    // The rolling state: a run changes only what it carries, and the rest stays from the run
    // before.
    InputSnapshot state;
    const std::uint32_t heldCount = in.Varint();
    for (std::uint32_t i = 0; i < heldCount && !in.failed; ++i) {
        const std::uint32_t key = in.Varint();
        // The count itself is tested inside the loop, so one that is too large is refused on the
        // first pass.
        if (key >= static_cast<std::uint32_t>(Key::Count) || heldCount > static_cast<std::uint32_t>(Key::Count)) {
            reason = "its keys held at the start are damaged";
            return Status::Damaged;
        }
        state.keysDown.set(key);
    }
    state.buttonsDown = in.U8();
    if (in.failed) {
        reason = "its header is damaged";
        return Status::Damaged;
    }
    // Files before the bindings were kept were played with the default ones and no pads.
    std::vector<BindingsFrom> readBindings{{0, InputBindings::Defaults()}};
    if (format >= 2 && !ReadBindings(in, readBindings.front().bindings)) {
        reason = "its bindings are damaged";
        return Status::Damaged;
    }
    const std::uint8_t view = format >= 3 ? in.U8() : 0;
    if (in.failed || view > 1) {
        reason = "its header is damaged";
        return Status::Damaged;
    }
    // A format 1 file with a pad or binding bit set is refused as damaged, as that format had
    // neither.
    const std::uint8_t knownFlags =
        format >= 2 ? (CursorFollows | ScrollFollows | PadsFollow | BindingsFollow) : (CursorFollows | ScrollFollows);
    std::vector<InputSnapshot> read;
    read.reserve(tickCount);
    while (!in.AtEnd() && !in.failed) {
        const std::uint32_t repeat = in.Varint();
        const std::uint8_t flags = in.U8();
        const std::uint32_t edgeCount = in.Varint();
        // The run is compared with the ticks still due, which cannot wrap because `read` never
        // grows past `tickCount`. With 90 of 100 ticks read, a repeat of 11 is refused.
        if (in.failed || repeat == 0 || repeat > tickCount - read.size() || (flags & ~knownFlags) ||
            edgeCount > MaxEdgesPerTick) {
            reason = "a run of ticks is damaged";
            return Status::Damaged;
        }
        state.edges.clear();
        for (std::uint32_t i = 0; i < edgeCount; ++i) {
            const std::uint8_t kind = in.U8();
            const std::uint32_t code = in.Varint();
            const std::uint32_t mods = in.Varint();
            const bool button = kind & 1u;
            const bool down = kind & 2u;
            const std::uint32_t limit = static_cast<std::uint32_t>(button ? int{MouseButton::Count} : int{Key::Count});
            bool repeated = false;
            // A key or button may have just one edge in a tick; a second one for the same code is
            // damage, whatever its direction.
            for (const InputEdge& seen : state.edges)
                repeated |= seen.kind == (button ? InputEdge::ButtonEdge : InputEdge::KeyEdge) &&
                            seen.code == static_cast<int>(code);
            if (in.failed || kind > 3u || code >= limit || mods > 0xFFFFu || repeated) {
                reason = "an input edge is damaged";
                return Status::Damaged;
            }
            state.edges.push_back({button ? InputEdge::ButtonEdge : InputEdge::KeyEdge, static_cast<int>(code), down,
                                   static_cast<int>(mods)});
            if (button) {
                if (down) state.buttonsDown |= 1u << code;
                else state.buttonsDown &= ~(1u << code);
            } else {
                state.keysDown.set(code, down);
            }
        }
        if (flags & CursorFollows) {
            state.cursorX = in.Double();
            state.cursorY = in.Double();
        }
        state.scrolled = flags & ScrollFollows;
        // Scroll is set afresh for each run, unlike the cursor and pads, so an old amount cannot
        // carry over.
        state.scrollY = state.scrolled ? in.Double() : 0.0;
        if (in.failed || !std::isfinite(state.cursorX) || !std::isfinite(state.cursorY) || !std::isfinite(state.scrollY)) {
            reason = "a cursor or scroll value is damaged";
            return Status::Damaged;
        }
        if ((flags & PadsFollow) && !ReadPads(in, state.pads)) {
            reason = "a game pad's state is damaged";
            return Status::Damaged;
        }
        if (flags & BindingsFollow) {
            // The change starts at the tick about to be added. Every run adds at least one tick,
            // so these starts rise strictly, as BindingsAt needs. A change before the first tick
            // is refused because the header already gives those bindings.
            BindingsFrom change{static_cast<std::uint32_t>(read.size()), InputBindings::Defaults()};
            if (read.empty() || !ReadBindings(in, change.bindings)) {
                reason = "a rebinding is damaged";
                return Status::Damaged;
            }
            readBindings.push_back(std::move(change));
        }
        read.push_back(state);
        // The rest of a run repeats its input (a scroll too) without the edges, which happened once.
        InputSnapshot quiet = state;
        quiet.edges.clear();
        // A repeat of 5 gives one tick with the edges and four without.
        for (std::uint32_t i = 1; i < repeat; ++i) read.push_back(quiet);
    }
    if (in.failed || read.size() != tickCount) {
        reason = "it holds " + std::to_string(read.size()) + " of its " + std::to_string(tickCount) + " ticks";
        return Status::Damaged;
    }
    // Tick rate and game version are judged only once the whole file has been read, so a damaged
    // file is reported as damaged and not as one from another game version.
    if (ticksPerSecond != CurrentTicksPerSecond()) {
        reason = "it was played at " + std::to_string(ticksPerSecond) + " ticks a second, this game runs " +
                 std::to_string(CurrentTicksPerSecond());
        return Status::OtherTick;
    }
    if (gameVersion != CurrentGameVersion()) {
        reason = "it was played with version " + gameVersion + ", this is " + CurrentGameVersion();
        return Status::OtherVersion;
    }
    ticks = std::move(read);
    bindings = std::move(readBindings);
    viewLeads = view == 1;
    return Status::Ok;
}

// Returns false without a trace line when saving is not allowed; only a failed write is traced.
bool Replay::Write(const std::string& path) const {
    if (!SavingAllowed()) return false;
    if (WriteFileWhole(path, Encode())) return true;
    TraceError("Replay", "Write", "Could not write \"" + path + "\"");
    return false;
}

// The old ticks go first, so even a missing file leaves no earlier run behind. `bindings` is reset
// only once Decode runs.
Replay::Status Replay::Read(const std::string& path) {
    ticks.clear();
    std::string bytes;
    const GameFileCheck check = ReadGameFile(path, MaxFileBytes, "replay", "Replay", "Read", bytes);
    if (check == GameFileCheck::Missing) return Status::Missing;
    if (check == GameFileCheck::Refused) return Status::Damaged;
    std::string reason;
    const Status status = Decode(bytes, reason);
    if (status != Status::Ok) TraceError("Replay", "Read", "Refused \"" + path + "\": " + reason);
    return status;
}
