/*
 * Loads a whole file into a byte buffer, through the program's readFile callback when set,
 * otherwise from a binary stream capped at 64 MiB.
 */
#include "skeleton/Skeleton.h"

#include <fstream>

namespace tarn::skel {

namespace {

constexpr size_t MaxFileBytes = 64u << 20;  // larger files are not skeleton data

}  // namespace

bool ReadFile(const Services& services, const std::string& path, std::vector<char>& bytes) {
    bytes.clear();
    if (services.readFile) return services.readFile(services.user, path, bytes);
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<size_t>(size) > MaxFileBytes) return false;
    file.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    // An empty file skips the read and succeeds with no bytes.
    if (size > 0 && !file.read(bytes.data(), size)) return false;
    return true;
}

}  // namespace tarn::skel
