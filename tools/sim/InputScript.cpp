#include "InputScript.h"

#include "engine/Engine.h"
#include "engine/Keys.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

bool ParseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0';
}

bool ParseCount(const std::string& word, int& out) {
    if (word.empty() || word.size() > 9) return false;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
    }
    out = std::atoi(word.c_str());
    return true;
}

}  // namespace

int InputScript::TotalFrames() const {
    int total = 0;
    for (const InputLine& line : lines) total += line.count;
    return total;
}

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

std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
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
                if (i + 1 >= tokens.size()) return fail("\"tap\" needs a key or lmb");
                const std::string& what = tokens[++i];
                if (what == "lmb") {
                    line.tapLeft = true;
                } else {
                    const int code = ScriptKeyCode(what);
                    if (code < 0) return fail("unknown key \"" + what + "\"");
                    line.tappedKeys.insert(code);
                }
            } else if (word == "lmb") {
                line.leftButton = true;
            } else if (word == "rmb") {
                line.rightButton = true;
            } else if (word == "shift") {
                line.shift = true;
            } else if (word == "ctrl") {
                line.ctrl = true;
            } else {
                int code = ScriptKeyCode(word);
                if (code < 0) return fail("unknown key \"" + word + "\"");
                line.keys.insert(code);
            }
        }
        script.lines.push_back(std::move(line));
    }
    return script;
}
