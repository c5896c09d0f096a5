/*
 * Decides from the text alone whether a path may be opened, and makes refused paths printable.
 * ConfineToGameFolder asks IsInsideGameFolder, which checks the root folder and then passes each
 * part to IsOrdinaryName; that in turn rejects Windows device names. No state is kept between
 * calls.
 */
#include "engine/AssetPath.h"

#include <cctype>

#include "engine/Trace.h"

namespace {

// toupper is undefined for negative values, which a plain char above 127 can be.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

// Windows opens a device for these whatever extension follows, and ignores trailing spaces.
bool IsReservedDeviceName(std::string_view name) {
    // Cutting at the first dot reduces "con.tar.gz" to "con", which is still a device.
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (EqualsIgnoringCase(base, device)) return true;
    }
    for (std::string_view port : {"COM", "LPT"}) {
        if (base.size() < 4 || !EqualsIgnoringCase(base.substr(0, 3), port)) continue;
        const std::string_view number = base.substr(3);
        // Exactly one digit counts: COM1 is refused, COM10 is not.
        if (number.size() == 1 && number[0] >= '0' && number[0] <= '9') return true;
        // Superscript one, two and three in UTF-8 count as digits there too.
        if (number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3") return true;
    }
    return false;
}

}  // namespace

bool IsOrdinaryName(std::string_view name) {
    if (name.empty()) return false;
    bool onlyDotsAndSpaces = true;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) return false;
        if (c != '.' && c != ' ') onlyDotsAndSpaces = false;
    }
    // This catches "..", so no path can climb to a parent folder.
    if (onlyDotsAndSpaces) return false;
    if (name.back() == '.' || name.back() == ' ') return false;
    return !IsReservedDeviceName(name);
}

bool IsInsideGameFolder(std::string_view path) {
    if (path.substr(0, 2) == "./") path.remove_prefix(2);
    bool underRoot = false;
    for (std::string_view root : {"Assets/", "Source/Shaders/"}) {
        // The comparison is case-sensitive and includes the slash, so "assets/a" and plain
        // "Assets" both fail.
        if (path.substr(0, root.size()) == root) underRoot = true;
    }
    if (!underRoot) return false;
    while (true) {
        const size_t slash = path.find('/');
        // An empty part fails too, which rules out doubled and trailing slashes: "Assets/" leaves
        // an empty last part.
        if (!IsOrdinaryName(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

bool ConfineToGameFolder(std::string_view path, std::string_view className, std::string_view operation) {
    if (IsInsideGameFolder(path)) return true;
    TraceError(className, operation, "Refused a path outside the game folder: \"" + PrintableText(path) + "\"");
    return false;
}

std::string PrintableText(std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Without the unsigned cast a byte above 127 could be negative and index outside digits. A
        // newline comes out as \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e) {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}
