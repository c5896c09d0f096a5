/*
 * Turns the text of an input script into a list of lines, each a frame count followed by the
 * inputs that go with it. ParseInputScript cuts comments, splits a line into words and hands them
 * to the small parsers for counts, numbers and key names. The first bad word ends the parse with
 * an empty result and a message naming its line, so a script is taken whole or not at all.
 */
#include "InputScript.h"

#include <GLFW/glfw3.h>

#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// The whole word must be a number: "1.5x" returns false, though out then already holds 1.5.
bool ParseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0';
}

bool ParseCount(const std::string& word, int& out) {
    // Nine digits give at most 999999999, which fits a 32-bit int, so atoi cannot overflow. Signs
    // fail the digit test below, while 0 is accepted.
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

// Names are upper case: "C" gives GLFW_KEY_A + 2, which is GLFW_KEY_C, since GLFW numbers letters
// and digits in sequence. Lower-case "c" gives -1, as does any other unknown name.
int ScriptKeyCode(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return GLFW_KEY_A + (name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return GLFW_KEY_0 + (name[0] - '0');
    static const std::map<std::string, int> named = {
        {"SPACE", GLFW_KEY_SPACE},   {"ENTER", GLFW_KEY_ENTER}, {"ESCAPE", GLFW_KEY_ESCAPE},
        {"BACKSPACE", GLFW_KEY_BACKSPACE}, {"LEFT", GLFW_KEY_LEFT}, {"RIGHT", GLFW_KEY_RIGHT},
        {"UP", GLFW_KEY_UP},         {"DOWN", GLFW_KEY_DOWN},   {"LSHIFT", GLFW_KEY_LEFT_SHIFT},
        {"MINUS", GLFW_KEY_MINUS},   {"PERIOD", GLFW_KEY_PERIOD}, {"SLASH", GLFW_KEY_SLASH},
    };
    auto it = named.find(name);
    return it == named.end() ? -1 : it->second;
}

std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank lines are skipped, so messages and sourceLine match the text as an
        // editor shows it.
        ++number;
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        // Lines that are blank or hold only a comment add no entry.
        if (tokens.empty()) continue;

        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        InputLine line;
        line.sourceLine = number;
        if (!ParseCount(tokens[0], line.count)) return fail("expected a frame count, got \"" + tokens[0] + "\"");
        for (size_t i = 1; i < tokens.size(); ++i) {
            const std::string& word = tokens[i];
            if (word == "mouse") {
                // The bounds test comes first, so tokens is not read past its end: for "1 mouse
                // 800", i + 2 is 3, equal to the size, and the line fails.
                if (i + 2 >= tokens.size() || !ParseNumber(tokens[i + 1], line.mouseX) ||
                    !ParseNumber(tokens[i + 2], line.mouseY))
                    return fail("\"mouse\" needs X and Y");
                line.moveMouse = true;
                // Steps over X and Y; otherwise an X of "5" would next be taken for the key 5.
                i += 2;
            } else if (word == "scroll") {
                if (i + 1 >= tokens.size() || !ParseNumber(tokens[i + 1], line.scrollY))
                    return fail("\"scroll\" needs DY");
                line.scroll = true;
                i += 1;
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
