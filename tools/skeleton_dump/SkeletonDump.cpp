// skeleton-dump ATLAS JSON ANIMATION TIME... [--skin NAME] [--once]
//
// Poses the skeleton with the animation at each time and prints, for each time, a line
// "time T" and then one line per drawn slot in draw order: the slot name and the attachment
// name, quoted, then x y of each world vertex with four decimals. Diagnostics go to stderr;
// errors end with a non-zero exit.
#include "os/OsPaths.h"
#include "skeleton/Skeleton.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage =
    "usage: skeleton-dump ATLAS JSON ANIMATION TIME... [--skin NAME] [--once]\n"
    "  Prints every drawn slot's world vertices at each TIME (seconds) of ANIMATION.\n"
    "  --skin NAME  show the skin NAME (the default skin is always looked in)\n"
    "  --once       play the animation once instead of looping it\n";

// Returns the code so that main can report and leave in one statement. Mistakes in the arguments'
// form pass 2; files that do not load and unknown animation or skin names keep 1.
int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "skeleton-dump: %s\n", message.c_str());
    return code;
}

// Escapes only quotes and backslashes, so a"b becomes "a\"b"; other characters, line breaks
// included, pass unchanged.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Fixed(float value) {
    // The bound is half of the last printed decimal: -0.00004 becomes 0.0000, while -0.00006 still
    // prints as -0.0001.
    if (std::fabs(value) < 0.00005f) value = 0;  // no "-0.0000"
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
    return text;
}

bool ParseTime(const char* text, float& out) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Refuses text with no number, text with something after it such as "1.5s", and the "inf" and
    // "nan" that strtod accepts. `out` is written only on success.
    if (end == text || *end != '\0' || !std::isfinite(value) || value < 0 || value > 1e7) return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarn::skel;
    tarn::os::UseBinaryStandardStreams();  // "\n" line ends on every system
    std::vector<std::string> positional;
    std::string skinName;
    bool once = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--skin") {
            if (i + 1 >= argc) return Fail("--skin needs a skin name\n" + std::string(Usage), 2);
            // Takes the next argument as it is, even if it starts with "--".
            skinName = argv[++i];
        } else if (arg == "--once") {
            once = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            // A single dash is not treated as an option, so "-1" lands among the positional
            // arguments and is refused later as a time.
            return 0;
        } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            return Fail("unknown option " + arg + "\n" + Usage, 2);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() < 4) return Fail(std::string("needs an atlas, a skeleton, an animation and a time\n") + Usage, 2);
    std::vector<float> times;
    // The times start after the atlas, the skeleton and the animation. They are all parsed before
    // any file is loaded, so a bad one ends the run with nothing printed.
    for (size_t i = 3; i < positional.size(); ++i) {
        float time = 0;
        if (!ParseTime(positional[i].c_str(), time)) return Fail("\"" + positional[i] + "\" is not a time in seconds", 2);
        times.push_back(time);
    }

    std::string error;
    const Services services;
    // Declared before the skeleton data, which is given a pointer to it, so the atlas is destroyed
    // after the data.
    std::unique_ptr<Atlas> atlas = Atlas::Load(positional[0], services, nullptr, error);
    if (!atlas) return Fail(error);
    std::unique_ptr<SkeletonData> data = SkeletonData::LoadJson(positional[1], atlas.get(), services, error);
    if (!data) return Fail(error);
    for (const std::string& warning : data->warnings) std::fprintf(stderr, "skeleton-dump: warning: %s\n", warning.c_str());

    const Animation* animation = data->FindAnimation(positional[2]);
    if (!animation) {
        std::string names;
        for (const auto& a : data->animations) names += (names.empty() ? "" : ", ") + Quoted(a->Name());
        return Fail("no animation " + Quoted(positional[2]) + " in " + positional[1] +
                    (names.empty() ? std::string(" (it has none)") : "; it has " + names));
    }
    if (!skinName.empty() && !data->FindSkin(skinName)) return Fail("no skin " + Quoted(skinName) + " in " + positional[1]);

    const AnimationStateData stateData(*data);
    DrawList list;
    std::string line;
    for (float time : times) {
        // A new skeleton and state for each time make a pose depend on that time alone, so times
        // may repeat or come in any order.
        Skeleton skeleton(*data);
        skeleton.SetSkin(skinName);
        skeleton.SetSlotsToSetupPose();
        AnimationState state(stateData);
        state.SetAnimation(0, animation, !once);
        // The order matters: the state moves to the time, poses the skeleton, the world transforms
        // follow from that pose, and the draw list is built from them.
        state.Update(time);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        BuildDrawList(skeleton, list);
        std::printf("time %s\n", Fixed(time).c_str());
        for (const DrawSlot& draw : list.slots) {
            line = Quoted(data->slots[static_cast<size_t>(draw.slot)].name) + " " + Quoted(draw.attachment->name);
            for (uint32_t v = 0; v < draw.vertexCount; ++v) {
                // Positions are a flat list of x, y pairs: with firstVertex 4 and v 1, x is at
                // index 10 and y at 11.
                const size_t at = (draw.firstVertex + v) * 2;
                line += ' ';
                line += Fixed(list.positions[at]);
                line += ' ';
                line += Fixed(list.positions[at + 1]);
            }
            std::printf("%s\n", line.c_str());
        }
    }
    // Buffered output may fail only when it is flushed, for example on a full disk, so the result
    // decides the exit code.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
