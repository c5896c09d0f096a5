/*
 * Turns the command line into a SimOptions value and answers two small questions about it: the
 * step of a given frame and whether the inspector is compiled in. ParseSimOptions walks the
 * arguments once from left to right, checks each value as it meets it and stops at the first
 * mistake with a message in `error`. Checks that need two flags together, such as a screenshot
 * frame against --frames, are left to the caller, because flags may come in any order.
 */
#include "SimOptions.h"

#include <cmath>
#include <cstdlib>

namespace {

// Accepts whole decimal numbers from 0 to 100000000 and leaves `out` untouched on failure, so a
// default set beforehand survives.
bool ToInt(const std::string& text, int& out) {
    // For an empty string strtol would return 0 with `end` on the terminator, which would pass the
    // test below as a valid 0.
    if (text.empty()) return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // `end` stops at the first character that is not part of the number, so "12x" fails on the x.
    // A number too large for long comes back as the largest long and fails the upper limit, which
    // also keeps the cast to int in range.
    if (*end != '\0' || value < 0 || value > 100000000) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

// Decided when the program is compiled, so the answer cannot change during a run.
bool InspectorBuilt() {
#if defined(TARNWICK_INSPECTOR)
    return true;
#else
    return false;
#endif
}

float FrameStep(const SimOptions& options, int frame) {
    if (options.dtSequence.empty()) return options.dt;
    // Frames count from 1 and must not be lower. With three steps, frames 1, 2 and 3 take indexes
    // 0, 1 and 2, and frame 4 starts again at 0.
    return options.dtSequence[static_cast<size_t>(frame - 1) % options.dtSequence.size()];
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        // Refers to the element itself, so it still names the flag after `value` has moved `i` on,
        // and the messages below can use it.
        const std::string& flag = args[i];
        // Takes the next argument as the flag's value and advances `i`, so the loop does not read
        // it again as a flag. The argument is taken as it is, even if it starts with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (flag == "--scene") {
            if (!value(options.scene)) return std::nullopt;
        } else if (flag == "--frames") {
            // Lets the run tell an explicit "--frames 60" from the default 60, which matters for a
            // replay that otherwise sets its own length.
            options.framesGiven = true;
            if (!value(text)) return std::nullopt;
            if (!ToInt(text, options.frames)) {
                error = "--frames needs a whole number of frames, got \"" + text + "\"";
                return std::nullopt;
            }
        } else if (flag == "--dt") {
            if (!value(text)) return std::nullopt;
            char* end = nullptr;
            double dt = std::strtod(text.c_str(), &end);
            // strtod also reads "inf" and "nan", so the finite test is needed besides the range;
            // the text test catches an empty value, which would otherwise read as 0.
            if (text.empty() || *end != '\0' || !std::isfinite(dt) || dt <= 0.0 || dt > 10.0) {
                error = "--dt needs a step in seconds above 0, got \"" + text + "\"";
                return std::nullopt;
            }
            options.dt = static_cast<float>(dt);
        } else if (flag == "--dt-sequence") {
            if (!value(text)) return std::nullopt;
            // A repeated --dt-sequence replaces the earlier one, whereas --screenshot and --load
            // add to their lists.
            options.dtSequence.clear();
            size_t start = 0;
            // The bound includes the end of the text so that a trailing comma is caught: in
            // "0.01," the next item starts at 5, the text's length, comes out empty and is
            // refused.
            while (start <= text.size()) {
                const size_t comma = text.find(',', start);
                const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                char* end = nullptr;
                const double dt = std::strtod(item.c_str(), &end);
                if (item.empty() || *end != '\0' || !std::isfinite(dt) || dt <= 0.0 || dt > 10.0) {
                    error = "--dt-sequence needs steps in seconds above 0, separated by commas, got \"" + text + "\"";
                    return std::nullopt;
                }
                options.dtSequence.push_back(static_cast<float>(dt));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (flag == "--input") {
            if (!value(options.inputFile)) return std::nullopt;
        } else if (flag == "--record") {
            if (!value(options.recordFile)) return std::nullopt;
        } else if (flag == "--replay") {
            if (!value(options.replayFile)) return std::nullopt;
        } else if (flag == "--dump") {
            if (!value(options.dumpFile)) return std::nullopt;
        } else if (flag == "--screenshot") {
            if (!value(text)) return std::nullopt;
            size_t colon = text.find(':');
            SimOptions::Screenshot shot;
            // The npos test comes first because the substr after it relies on a real colon. Only
            // the first colon splits, so "90:C:/a.png" gives frame 90 and file "C:/a.png"; "90:"
            // is refused for lacking a file.
            if (colon == std::string::npos || !ToInt(text.substr(0, colon), shot.frame) || colon + 1 >= text.size()) {
                error = "--screenshot needs FRAME:FILE.png, got \"" + text + "\"";
                return std::nullopt;
            }
            shot.file = text.substr(colon + 1);
            options.screenshots.push_back(shot);
        } else if (flag == "--track") {
            if (!value(text)) return std::nullopt;
            const size_t colon = text.find(':');
            // The first colon ends the object name, so a tracked name cannot contain one, while
            // the file path can.
            if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) {
                error = "--track needs OBJECT:FILE, got \"" + text + "\"";
                return std::nullopt;
            }
            options.trackObject = text.substr(0, colon);
            options.trackFile = text.substr(colon + 1);
        } else if (flag == "--audio-out") {
            if (!value(options.audioOutFile)) return std::nullopt;
        } else if (flag == "--load") {
            if (!value(text)) return std::nullopt;
            size_t colon = text.find(':');
            SimOptions::Load load;
            if (colon == std::string::npos || !ToInt(text.substr(0, colon), load.frame) || colon + 1 >= text.size()) {
                error = "--load needs FRAME:SCENE, got \"" + text + "\"";
                return std::nullopt;
            }
            load.scene = text.substr(colon + 1);
            options.loads.push_back(load);
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--camera-lead") {
            options.cameraLead = true;
        } else if (flag == "--track-bits") {
            options.trackBits = true;
        } else if (flag == "--input-loop") {
            options.inputLoop = true;
        } else if (flag == "--cycle-scenes") {
            if (!value(text)) return std::nullopt;
            char* end = nullptr;
            double seconds = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0.0 || seconds > 86400.0) {
                error = "--cycle-scenes needs seconds of game time per scene above 0, got \"" + text + "\"";
                return std::nullopt;
            }
            options.cycleSeconds = static_cast<float>(seconds);
        } else if (flag == "--cycle-log") {
            if (!value(options.cycleLogFile)) return std::nullopt;
        } else if (flag == "--inspect" || flag == "--inspect-object" || flag == "--inspect-closed") {
            // Tested before any value is read, so a build without the inspector reports that
            // first.
            if (!InspectorBuilt()) {
                error = flag + " needs a build with the inspector (cmake -DTARNWICK_INSPECTOR=ON)";
                return std::nullopt;
            }
            if (flag == "--inspect-object") {
                if (!value(options.inspectObject)) return std::nullopt;
                if (options.inspectObject.empty()) {
                    error = "--inspect-object needs an object name";
                    return std::nullopt;
                }
            }
            // The last of the three flags decides the state: --inspect-object after
            // --inspect-closed opens the inspector, and the other order leaves it closed with the
            // object still set.
            options.inspector = flag == "--inspect-closed" ? SimOptions::Inspector::Closed : SimOptions::Inspector::Open;
        } else if (flag == "--seed") {
            if (!value(text)) return std::nullopt;
            int seed = -1;
            if (!ToInt(text, seed) || seed < 0) {
                error = "--seed needs a whole number from 0, got \"" + text + "\"";
                return std::nullopt;
            }
            // The seed is set only here, so "--seed 0" stays distinct from giving no seed at all.
            options.seed = static_cast<unsigned>(seed);
        } else if (flag == "--save-repeat") {
            if (!value(text)) return std::nullopt;
            if (!ToInt(text, options.saveRepeat)) {
                error = "--save-repeat needs a whole number of saves, got \"" + text + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown argument \"" + flag + "\"";
            return std::nullopt;
        }
    }
    return options;
}
