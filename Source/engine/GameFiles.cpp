/*
 * Decides whether a file may be read and, if so, loads it whole. CheckGameFile follows links to
 * the real path, holds a relative path to the working, install and save folders, then looks at
 * file type and size; the first failure is traced and ends the check. ReadGameFile runs that check
 * before opening and counts the bytes again as they arrive.
 */
#include "engine/GameFiles.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/AssetPath.h"
#include "engine/SaveFolder.h"
#include "engine/Trace.h"
#include "os/OsPaths.h"

namespace {

namespace fs = std::filesystem;

// An empty path stands for failure. fs::canonical needs the whole path to exist, so callers test
// for empty rather than catch an exception.
fs::path Canonical(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    return error ? fs::path() : resolved;
}

// Compares whole path components, so "/game2/a" is not within "/game", as a plain text prefix
// would have it. It does not resolve "..", so both paths should be canonical already.
bool IsWithin(const fs::path& path, const fs::path& folder) {
    // An empty folder has no components to disagree with, so without this line a failed Canonical
    // would accept every path.
    if (folder.empty()) return false;
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

// The folders a relative path may lead into: the working folder, where the game is installed, and
// the save folder. Worked out on each check, since tests move the working folder.
bool InGameFolders(const fs::path& resolved) {
    std::error_code error;
    if (IsWithin(resolved, Canonical(fs::current_path(error)))) return true;
    // InstallFolder is cut from a canonical path, so it is compared without resolving it again.
    if (!InstallFolder().empty() && IsWithin(resolved, tarn::os::PathFromUtf8(InstallFolder()))) return true;
    return !SaveFolderPath().empty() && IsWithin(resolved, Canonical(tarn::os::PathFromUtf8(SaveFolderPath())));
}

void Refuse(std::string_view className, std::string_view operation, const std::string& path, const std::string& reason) {
    TraceError(className, operation, "Refused \"" + PrintableText(path) + "\": " + reason);
}

std::string TooLarge(std::uintmax_t size, std::uintmax_t limit, std::string_view kind) {
    return "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) + " a " +
           std::string(kind) + " may have";
}

}  // namespace

const std::string& InstallFolder() {
    // Worked out once and kept for the whole run. For "/g/build/bin/app" it tries "/g/build/bin",
    // "/g/build" and then "/g", four folders at most, and stops at the root, whose parent is
    // itself. When none holds "Assets" the result is empty and InGameFolders skips it.
    static const std::string folder = [] {
        fs::path at = Canonical(tarn::os::PathFromUtf8(tarn::os::ExecutablePath()));
        for (int up = 0; up < 4 && !at.empty() && at.has_parent_path() && at != at.parent_path(); ++up) {
            at = at.parent_path();
            std::error_code error;
            if (fs::is_directory(at / "Assets", error)) return tarn::os::Utf8FromPath(at);
        }
        return std::string();
    }();
    return folder;
}

GameFileCheck CheckGameFile(const std::string& path, std::uintmax_t limit, std::string_view kind,
                            std::string_view className, std::string_view operation) {
    // UTF-8 (a save folder under any user name), wide on Windows.
    const fs::path native = tarn::os::PathFromUtf8(path);
    std::error_code error;
    // Looks at the link itself, not its target, so a dangling link still counts as present and is
    // refused below instead of passing for Missing.
    const fs::file_status entry = fs::symlink_status(native, error);
    if (error || !fs::exists(entry)) return GameFileCheck::Missing;
    const fs::path resolved = Canonical(native);
    if (resolved.empty()) {
        Refuse(className, operation, path, "it is a link that leads nowhere");
        return GameFileCheck::Refused;
    }
    // Paths from documents are always relative; an absolute one is the program's own choice.
    if (native.is_relative() && !InGameFolders(resolved)) {
        Refuse(className, operation, path,
               "it leads outside the game folder, to \"" + PrintableText(tarn::os::Utf8FromPath(resolved)) + "\"");
        return GameFileCheck::Refused;
    }
    const fs::file_status target = fs::status(resolved, error);
    if (error || !fs::is_regular_file(target)) {
        Refuse(className, operation, path, "it is not a regular file (a folder, device or pipe)");
        return GameFileCheck::Refused;
    }
    // Asked only after the type test, since a size means little for a folder or device. A file of
    // exactly `limit` bytes passes.
    const std::uintmax_t size = fs::file_size(resolved, error);
    if (error) {
        Refuse(className, operation, path, "its size cannot be read");
        return GameFileCheck::Refused;
    }
    if (size > limit) {
        Refuse(className, operation, path, TooLarge(size, limit, kind));
        return GameFileCheck::Refused;
    }
    return GameFileCheck::Ok;
}

GameFileCheck ReadGameFile(const std::string& path, std::uintmax_t limit, std::string_view kind,
                           std::string_view className, std::string_view operation, std::string& out) {
    // Cleared first, and again on each later refusal, so `out` is empty whenever the result is not
    // Ok.
    out.clear();
    const GameFileCheck check = CheckGameFile(path, limit, kind, className, operation);
    if (check != GameFileCheck::Ok) return check;
    std::ifstream in(tarn::os::PathFromUtf8(path), std::ios::binary);  // UTF-8, wide on Windows
    if (!in.is_open()) return GameFileCheck::Missing;
    // Read in pieces up to the limit, so a file that grows after the check still stops there.
    std::vector<char> piece(64 * 1024);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        // The last read usually comes up short and fails the stream, yet its bytes count: 100,000
        // bytes arrive as 65,536 and then 34,464. Appending by gcount before the loop tests the
        // stream keeps that tail.
        out.append(piece.data(), static_cast<size_t>(in.gcount()));
        if (out.size() > limit) {
            Refuse(className, operation, path, TooLarge(out.size(), limit, kind));
            out.clear();
            return GameFileCheck::Refused;
        }
    }
    // Reaching the end sets eof and fail, which is normal; only bad means a real read error.
    if (in.bad()) {
        Refuse(className, operation, path, "it could not be read to the end");
        out.clear();
        return GameFileCheck::Refused;
    }
    return GameFileCheck::Ok;
}
