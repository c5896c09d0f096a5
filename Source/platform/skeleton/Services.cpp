#include "skeleton/Skeleton.h"

#include <fstream>

namespace tarn::skel {

namespace {

constexpr size_t MaxFileBytes = 64u << 20;  // larger files are not skeleton data

// Atlas and skeleton files are text; one saved by a Windows editor may start with a byte order mark.
void SkipByteOrderMark(std::vector<char>& bytes) {
    if (bytes.size() >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF')
        bytes.erase(bytes.begin(), bytes.begin() + 3);
}

}  // namespace

bool ReadFile(const Services& services, const std::string& path, std::vector<char>& bytes) {
    bytes.clear();
    if (services.readFile) {
        if (!services.readFile(services.user, path, bytes)) return false;
        SkipByteOrderMark(bytes);
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<size_t>(size) > MaxFileBytes) return false;
    file.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    if (size > 0 && !file.read(bytes.data(), size)) return false;
    SkipByteOrderMark(bytes);
    return true;
}

}  // namespace tarn::skel
