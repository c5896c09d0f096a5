/*
 * Turns a recorded run, with its positions, shapes, animation changes and split times, into a
 * compact binary file and back. Encode and Decode go through the same fields in the same order, so
 * a change to one needs the same change in the other and a new FormatVersion. A checksum closes
 * the file, and Decode checks it before reading any field, then checks each section as it goes.
 * Write and Read add the file access around them, and BelongsTo tells whether a track was made
 * from a given replay.
 */
#include "scenes/GhostTrack.h"

#include <cmath>
#include <cstring>

#include "engine/ByteReader.h"
#include "engine/ByteWriting.h"
#include "engine/GameFiles.h"
#include "engine/SaveFolder.h"
#include "engine/Trace.h"
#include "scenes/JsonDocuments.h"

namespace {

constexpr char Magic[4] = {'T', 'G', 'H', 'O'};
// Decode refuses a file with any flag bit other than these two, so a new flag has to be added to
// its check as well.
constexpr std::uint8_t LoopFlag = 1u << 0;
constexpr std::uint8_t EmptyFlag = 1u << 1;
constexpr std::uint8_t TrackCount = 4;
constexpr std::size_t MaxAnimationName = 64;

// Rounds to the nearest whole number of steps. The result must fit 32 bits, which AddPose ensures
// by limiting the coordinate first.
std::int32_t Quantise(float v) { return static_cast<std::int32_t>(std::lround(v / GhostTrack::PositionStep)); }
float Unquantise(std::int32_t q) { return static_cast<float>(q) * GhostTrack::PositionStep; }

bool FiniteAll(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Lets floats be compared by their exact stored form, where a NaN can equal itself and 0 differs
// from -0.
std::uint32_t Bits(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

}  // namespace

// Rounds to the file's step on the way in, so a track in memory lies on the same grid as one read
// back. A coordinate that is not finite becomes 0, since it has no meaningful rounding.
void GhostTrack::AddPose(float x, float y) {
    // Out of any level's reach: kept at the edge rather than overflow the file's numbers.
    const float cx = std::isfinite(x) ? std::fmax(-MaxCoordinate, std::fmin(MaxCoordinate, x)) : 0.0f;
    const float cy = std::isfinite(y) ? std::fmax(-MaxCoordinate, std::fmin(MaxCoordinate, y)) : 0.0f;
    poses.push_back({Unquantise(Quantise(cx)), Unquantise(Quantise(cy))});
}

bool GhostTrack::BelongsTo(const Replay& replay) const {
    return level == replay.level && gameVersion == replay.gameVersion && ticksPerSecond == replay.ticksPerSecond &&
           Bits(finishTime) == Bits(replay.finishTime) && replayTicks == replay.ticks.size();
}

std::string GhostTrack::BestPath(const std::string& level) { return SaveFolderPath() + "Replay_" + level + "_Best.ghost"; }
std::string GhostTrack::LastPath(const std::string& level) { return SaveFolderPath() + "Replay_" + level + "_Last.ghost"; }

std::string GhostTrack::Encode() const {
    std::string out(Magic, sizeof Magic);
    PutU16(out, FormatVersion);
    PutText(out, level);
    PutText(out, gameVersion);
    PutU32(out, ticksPerSecond);
    PutFloat(out, finishTime);
    PutU32(out, replayTicks);

    // Positions as second differences: a skater at a steady speed, or falling, costs a byte an axis.
    PutU32(out, static_cast<std::uint32_t>(poses.size()));
    // Each axis stores the change in its step from one pose to the next, starting from zero.
    // Quantised positions 100, 103, 106, 109 have steps 100, 3, 3, 3 and are written as 100, -97,
    // 0, 0.
    std::int32_t x = 0, y = 0, dx = 0, dy = 0;
    for (const Pose& pose : poses) {
        const std::int32_t qx = Quantise(pose.x), qy = Quantise(pose.y);
        const std::int32_t ndx = qx - x, ndy = qy - y;
        PutSignedVarint(out, ndx - dx);
        PutSignedVarint(out, ndy - dy);
        x = qx, y = qy, dx = ndx, dy = ndy;
    }
    PutVarint(out, static_cast<std::uint32_t>(shapes.size()));
    for (const Shape& shape : shapes) {
        PutVarint(out, shape.tick);
        PutFloat(out, shape.rotation);
        PutFloat(out, shape.scaleX);
        PutFloat(out, shape.scaleY);
    }
    PutVarint(out, static_cast<std::uint32_t>(animations.size()));
    for (const AnimationChange& change : animations) {
        PutVarint(out, change.tick);
        PutU8(out, change.track);
        PutU8(out, static_cast<std::uint8_t>((change.loop ? LoopFlag : 0) | (change.empty ? EmptyFlag : 0)));
        PutFloat(out, change.mix);
        PutText(out, change.name);
    }
    PutVarint(out, static_cast<std::uint32_t>(splits.size()));
    for (float split : splits) PutFloat(out, split);
    // The checksum is worked out before its own bytes are appended, so it covers everything ahead
    // of it.
    PutU32(out, Crc32(out));
    return out;
}

// Damage or another file format leaves the track empty. A different tick rate or game version is
// reported too, but by then the track holds the decoded run.
GhostTrack::Status GhostTrack::Decode(std::string_view bytes, std::string& reason) {
    *this = GhostTrack{};
    // Four bytes of magic, two of format, at least one for each of two texts, and four each for
    // tick rate, finish time, replay ticks, pose count and checksum: 28. This also keeps the
    // subtraction of 4 below from wrapping.
    constexpr std::size_t smallest = sizeof Magic + 2 + 1 + 1 + 4 + 4 + 4 + 4 + 4;
    if (bytes.size() < smallest || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
        reason = "not a ghost file";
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
    if (format != FormatVersion) {
        reason = "format " + std::to_string(format) + ", this game reads " + std::to_string(FormatVersion);
        return Status::OtherVersion;
    }
    // Filled apart from this track, so an early return below leaves this one empty.
    GhostTrack read;
    read.level = in.Text();
    read.gameVersion = in.Text();
    read.ticksPerSecond = in.U32();
    read.finishTime = in.Float();
    read.replayTicks = in.U32();
    const std::uint32_t poseCount = in.U32();
    // A pose takes at least one byte per axis, so a count above half the bytes left must be false.
    // Checking here keeps a bad count from reserving a huge block.
    if (in.failed || !IsSafeDocumentName(read.level) || read.gameVersion.empty() || !std::isfinite(read.finishTime) ||
        read.replayTicks > Replay::MaxTicks || poseCount > Replay::MaxTicks || poseCount > in.Left() / 2) {
        reason = "its header is damaged";
        return Status::Damaged;
    }
    read.poses.reserve(poseCount);
    // Undoes Encode's differences by summing twice: 100, -97, 0, 0 gives steps 100, 3, 3, 3 and
    // positions 100, 103, 106, 109. The sums are 64-bit so that a wild difference reaches the
    // range check instead of overflowing.
    std::int64_t x = 0, y = 0, dx = 0, dy = 0;
    constexpr std::int64_t reach = static_cast<std::int64_t>(MaxCoordinate / PositionStep);
    for (std::uint32_t i = 0; i < poseCount; ++i) {
        dx += in.SignedVarint();
        dy += in.SignedVarint();
        x += dx;
        y += dy;
        if (in.failed || x < -reach || x > reach || y < -reach || y > reach) {
            reason = "a position is damaged";
            return Status::Damaged;
        }
        read.poses.push_back({Unquantise(static_cast<std::int32_t>(x)), Unquantise(static_cast<std::int32_t>(y))});
    }
    const std::uint32_t shapeCount = in.Varint();
    // Shape ticks strictly rise and run from 0 to poseCount, so there can be at most poseCount + 1
    // of them.
    if (in.failed || shapeCount > poseCount + 1u) {
        reason = "its shapes are damaged";
        return Status::Damaged;
    }
    for (std::uint32_t i = 0; i < shapeCount; ++i) {
        Shape shape;
        shape.tick = in.Varint();
        shape.rotation = in.Float();
        shape.scaleX = in.Float();
        shape.scaleY = in.Float();
        const bool ordered = read.shapes.empty() || shape.tick > read.shapes.back().tick;
        if (in.failed || !ordered || shape.tick > poseCount || !FiniteAll({shape.rotation, shape.scaleX, shape.scaleY})) {
            reason = "its shapes are damaged";
            return Status::Damaged;
        }
        read.shapes.push_back(shape);
    }
    const std::uint32_t animationCount = in.Varint();
    // The shortest entry is 8 bytes: one each for tick, track, flags and an empty name, and four
    // for the mix.
    if (in.failed || animationCount > in.Left() / 8) {
        reason = "its animations are damaged";
        return Status::Damaged;
    }
    for (std::uint32_t i = 0; i < animationCount; ++i) {
        AnimationChange change;
        change.tick = in.Varint();
        change.track = in.U8();
        const std::uint8_t flags = in.U8();
        change.loop = flags & LoopFlag;
        change.empty = flags & EmptyFlag;
        change.mix = in.Float();
        change.name = in.Text();
        // Equal ticks are allowed here, unlike for shapes, because several tracks may change in
        // one tick.
        const bool ordered = read.animations.empty() || change.tick >= read.animations.back().tick;
        // The empty flag and an empty name must come together; either one without the other is
        // refused.
        if (in.failed || !ordered || change.tick > poseCount || change.track >= TrackCount ||
            (flags & ~(LoopFlag | EmptyFlag)) || !std::isfinite(change.mix) || change.mix < 0.0f ||
            change.name.size() > MaxAnimationName || (change.empty != change.name.empty())) {
            reason = "its animations are damaged";
            return Status::Damaged;
        }
        read.animations.push_back(std::move(change));
    }
    const std::uint32_t splitCount = in.Varint();
    if (in.failed || splitCount > in.Left() / 4) {
        reason = "its turnstile times are damaged";
        return Status::Damaged;
    }
    for (std::uint32_t i = 0; i < splitCount; ++i) {
        const float split = in.Float();
        // A bad split is marked as a failed read, so the check after the loop reports it.
        if (!std::isfinite(split) || split < 0.0f) in.failed = true;
        read.splits.push_back(split);
    }
    // Bytes left over after the last split count as damage too.
    if (in.failed || !in.AtEnd()) {
        reason = "its turnstile times are damaged";
        return Status::Damaged;
    }
    // Copied out first, because the move below may leave the text in read changed.
    const std::string version = read.gameVersion;
    const std::uint32_t tps = read.ticksPerSecond;
    *this = std::move(read);
    if (tps != Replay::CurrentTicksPerSecond()) {
        reason = "it was played at " + std::to_string(tps) + " ticks a second, this game runs " +
                 std::to_string(Replay::CurrentTicksPerSecond());
        return Status::OtherTick;
    }
    if (version != Replay::CurrentGameVersion()) {
        reason = "it was played with version " + version + ", this is " + Replay::CurrentGameVersion();
        return Status::OtherVersion;
    }
    return Status::Ok;
}

// Returns false without a trace when saving is not allowed; a write that fails is traced.
bool GhostTrack::Write(const std::string& path) const {
    if (!SavingAllowed()) return false;
    if (WriteFileWhole(path, Encode())) return true;
    TraceError("GhostTrack", "Write", "Could not write \"" + path + "\"");
    return false;
}

// Clears the track before touching the file, so a missing or refused file cannot leave an earlier
// run behind.
GhostTrack::Status GhostTrack::Read(const std::string& path) {
    *this = GhostTrack{};
    std::string bytes;
    const GameFileCheck check = ReadGameFile(path, MaxFileBytes, "ghost", "GhostTrack", "Read", bytes);
    if (check == GameFileCheck::Missing) return Status::Missing;
    if (check == GameFileCheck::Refused) return Status::Damaged;
    std::string reason;
    const Status status = Decode(bytes, reason);
    if (status != Status::Ok) TraceError("GhostTrack", "Read", "Refused \"" + path + "\": " + reason);
    return status;
}
