/*
 * Turns the text of an input script into a list of lines, each holding a frame count and the
 * mouse, key and pad input that goes with it. The parser cuts the text into lines and words, takes
 * an optional "step" line for the length of a frame unit, and reads every other line as a count
 * followed by input words. Key, pad button and axis names go through lookups that answer -1 for an
 * unknown name, which the parser turns into an error. The first bad line ends the parse, and no
 * partial script is returned.
 */
#include "InputScript.h"

#include "engine/Engine.h"
#include "engine/InputSnapshot.h"
#include "engine/Keys.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// The whole word must be a number: "1.5x" fails because strtod stops at the x. An empty word is
// refused first, since strtod would stop at its terminator and it would pass as 0. strtod also
// takes "nan" and "inf", so callers check ranges themselves.
bool ParseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0';
}

// Takes digits only, so signs and fractions fail, and at most nine of them: 999999999 still fits
// an int. Zero is accepted, and out is untouched on failure.
bool ParseCount(const std::string& word, int& out) {
    if (word.empty() || word.size() > 9) return false;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
    }
    out = std::atoi(word.c_str());
    return true;
}

}  // namespace

// The sum is in the script's own units; ticksPerUnit is not applied here.
int InputScript::TotalFrames() const {
    int total = 0;
    for (const InputLine& line : lines) total += line.count;
    return total;
}

// Letters and digits are offsets from the first code of their run, so "D" is Key::A + 3. Names are
// case-sensitive, which keeps keys apart from lower-case script words such as "lmb".
int ScriptKeyCode(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return Key::A + (name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return Key::Num0 + (name[0] - '0');
    static const std::map<std::string, int> named = {
        {"SPACE", Key::Space},   {"ENTER", Key::Enter}, {"ESCAPE", Key::Escape},
        {"BACKSPACE", Key::Backspace}, {"LEFT", Key::Left}, {"RIGHT", Key::Right},
        {"UP", Key::Up},         {"DOWN", Key::Down},   {"LSHIFT", Key::LeftShift},
        {"MINUS", Key::Minus},   {"PERIOD", Key::Period}, {"SLASH", Key::Slash},
    };
    auto it = named.find(name);
    return it == named.end() ? -1 : it->second;
}

// The result is used as a bit position in a pad line's buttons mask.
int ScriptPadButton(const std::string& name) {
    static const std::map<std::string, int> named = {
        {"south", PadButton::South},        {"east", PadButton::East},          {"west", PadButton::West},
        {"north", PadButton::North},        {"lb", PadButton::LeftShoulder},    {"rb", PadButton::RightShoulder},
        {"back", PadButton::Back},          {"start", PadButton::Start},        {"guide", PadButton::Guide},
        {"lthumb", PadButton::LeftThumb},   {"rthumb", PadButton::RightThumb},  {"dup", PadButton::DpadUp},
        {"dright", PadButton::DpadRight},   {"ddown", PadButton::DpadDown},     {"dleft", PadButton::DpadLeft},
    };
    auto it = named.find(name);
    return it == named.end() ? -1 : it->second;
}

// The result indexes a pad line's axes and axisSet.
int ScriptPadAxis(const std::string& name) {
    static const std::map<std::string, int> named = {
        {"leftx", PadAxis::LeftX},   {"lefty", PadAxis::LeftY}, {"rightx", PadAxis::RightX},
        {"righty", PadAxis::RightY}, {"lt", PadAxis::LeftTrigger}, {"rt", PadAxis::RightTrigger},
    };
    auto it = named.find(name);
    return it == named.end() ? -1 : it->second;
}

// On failure error holds the line number and the reason; on success it is left as it was. Empty
// text gives a script without lines.
std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Blank and comment lines count too, so the number in an error matches the text.
        ++number;
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.empty()) continue;

        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (tokens[0] == "step") {
            // A value above 0 in ticksPerUnit doubles as the mark that a "step" was already read,
            // as an accepted step is at least one tick.
            if (!script.lines.empty() || script.ticksPerUnit > 0) return fail("\"step\" comes once, before the first run");
            double seconds = 0.0;
            const std::string& value = tokens.size() == 2 ? tokens[1] : std::string();
            if (value.rfind("1/", 0) == 0) {
                double rate = 0.0;
                if (ParseNumber(value.substr(2), rate) && rate > 0.0) seconds = 1.0 / rate;
            } else {
                ParseNumber(value, seconds);
            }
            // A unit must be whole ticks, or the script would land between them.
            const double ticks = seconds / static_cast<double>(Engine::TickSeconds);
            const double whole = std::round(ticks);
            // With a tick of 1/60 s, 1/30 gives 2 ticks and passes, while 0.02 gives 1.2 and
            // fails. The tolerance absorbs floating-point rounding, the negated comparison also
            // catches NaN, and the limit of 1000 keeps the cast to int in range.
            if (!(seconds > 0.0) || whole < 1.0 || whole > 1000.0 || std::fabs(ticks - whole) > 1e-3)
                return fail("\"step\" needs a whole number of game ticks (1/60 s), such as 1/30 or 1/60");
            script.ticksPerUnit = static_cast<int>(whole);
            continue;
        }
        InputLine line;
        line.sourceLine = number;
        if (!ParseCount(tokens[0], line.count)) return fail("expected a frame count, got \"" + tokens[0] + "\"");
        for (size_t i = 1; i < tokens.size(); ++i) {
            const std::string& word = tokens[i];
            if (word == "mouse") {
                // The bounds test comes first, so a line that ends early fails before a missing
                // word is read.
                if (i + 2 >= tokens.size() || !ParseNumber(tokens[i + 1], line.mouseX) ||
                    !ParseNumber(tokens[i + 2], line.mouseY))
                    return fail("\"mouse\" needs X and Y");
                line.moveMouse = true;
                i += 2;
            } else if (word == "scroll") {
                if (i + 1 >= tokens.size() || !ParseNumber(tokens[i + 1], line.scrollY))
                    return fail("\"scroll\" needs DY");
                line.scroll = true;
                i += 1;
            } else if (word == "tap") {
                // Taps are stored apart from the held keys, so a line can tell "tap A" from a
                // plain "A".
                if (i + 1 >= tokens.size()) return fail("\"tap\" needs a key or lmb");
                const std::string& what = tokens[++i];
                if (what == "lmb") {
                    line.tapLeft = true;
                } else {
                    const int code = ScriptKeyCode(what);
                    if (code < 0) return fail("unknown key \"" + what + "\"");
                    line.tappedKeys.insert(code);
                }
            } else if (word == "button" || word == "axis" || word == "connect" || word == "disconnect") {
                const bool isAxis = word == "axis";
                // Number of words that follow: pad and button for "button", pad, axis and value
                // for "axis", the pad alone for the other two. It serves both the bounds check and
                // the skip at the end of the branch.
                const size_t needs = word == "button" ? 2 : isAxis ? 3 : 1;
                int pad = 0;
                if (i + needs >= tokens.size() || !ParseCount(tokens[i + 1], pad) || pad < 1 || pad > MaxPads)
                    return fail("\"" + word + "\" needs a pad number 1 to " + std::to_string(MaxPads) +
                                (word == "button" ? " and a button" : isAxis ? ", an axis and a value" : ""));
                // Pads are numbered from 1 in the script and from 0 in the array.
                InputLine::PadLine& padLine = line.pads[static_cast<size_t>(pad - 1)];
                if (word == "connect") {
                    padLine.named = true;
                } else if (word == "disconnect") {
                    padLine.disconnect = true;
                } else if (word == "button") {
                    const int button = ScriptPadButton(tokens[i + 2]);
                    if (button < 0) return fail("unknown pad button \"" + tokens[i + 2] + "\"");
                    padLine.named = true;
                    // Bits are added, so "button 1 south button 1 east" holds both.
                    padLine.buttons |= 1u << button;
                } else {
                    const int axis = ScriptPadAxis(tokens[i + 2]);
                    double value = 0.0;
                    if (axis < 0) return fail("unknown pad axis \"" + tokens[i + 2] + "\"");
                    // Written as a negated range so that NaN, which fails both comparisons, is
                    // refused.
                    if (!ParseNumber(tokens[i + 3], value) || !(value >= -1.0 && value <= 1.0))
                        return fail("an axis value runs from -1 to 1, got \"" + tokens[i + 3] + "\"");
                    padLine.named = true;
                    // Tells an axis set to 0 from one the line doesn't mention.
                    padLine.axisSet[static_cast<size_t>(axis)] = true;
                    padLine.axes[static_cast<size_t>(axis)] = static_cast<float>(value);
                }
                // Tested after each pad word, so the clash is found in whichever order the two
                // words come.
                if (padLine.named && padLine.disconnect) return fail("a pad cannot be used and disconnected in one line");
                i += needs;
            } else if (word == "lmb") {
                line.leftButton = true;
            } else if (word == "rmb") {
                line.rightButton = true;
            } else if (word == "shift") {
                line.shift = true;
            } else if (word == "ctrl") {
                line.ctrl = true;
            } else {
                // Any word left over must be a key name, held for this line.
                int code = ScriptKeyCode(word);
                if (code < 0) return fail("unknown key \"" + word + "\"");
                line.keys.insert(code);
            }
        }
        script.lines.push_back(std::move(line));
    }
    return script;
}
