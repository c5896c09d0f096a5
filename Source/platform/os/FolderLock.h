#pragma once
// A lock on a folder held for as long as the object lives, so two running copies of the game
// never write the same files. It is a lock file inside the folder: an advisory lock elsewhere,
// a file opened without sharing on Windows. A process that dies drops it with its handles.
#include <string>

namespace tarn::os {

class FolderLock {
public:
    enum class Result { Held, HeldElsewhere, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock file `fileName` in `folder` (made when missing); an earlier lock of this
    // object is let go first. HeldElsewhere when another handle, in this process or another,
    // holds it; Failed when the file cannot be opened at all.
    Result Acquire(const std::string& folder, const std::string& fileName);
    void Release();
    bool Held() const;

private:
#ifdef _WIN32
    void* handle = nullptr;
#else
    int descriptor = -1;
#endif
};

}  // namespace tarn::os
