#include "os/FolderLock.h"

#include "os/OsPaths.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tarn::os {

FolderLock::~FolderLock() { Release(); }

#ifdef _WIN32

FolderLock::Result FolderLock::Acquire(const std::string& folder, const std::string& fileName) {
    Release();
    std::string path = folder;
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    path += fileName;
    // No sharing: a second open fails while this handle lives; the file goes with the handle.
    HANDLE file = CreateFileW(PathFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ? Result::HeldElsewhere
                                                                                : Result::Failed;
    }
    handle = file;
    return Result::Held;
}

void FolderLock::Release() {
    if (handle) CloseHandle(static_cast<HANDLE>(handle));
    handle = nullptr;
}

bool FolderLock::Held() const { return handle != nullptr; }

#else

FolderLock::Result FolderLock::Acquire(const std::string& folder, const std::string& fileName) {
    Release();
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName;
    // The file stays behind: removing it while another copy waits to open it would let two
    // copies lock two different files of the same name.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Result::Failed;
    // flock belongs to the open file, so a second handle in this same process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    descriptor = fd;
    return Result::Held;
}

void FolderLock::Release() {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
}

bool FolderLock::Held() const { return descriptor >= 0; }

#endif

}  // namespace tarn::os
