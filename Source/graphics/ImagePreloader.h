#pragma once
// Decodes a fixed list of PNG files on a few worker threads, so start-up opens the window, the
// audio device and the first scene while they decode. The workers only read and decode files:
// every image is taken on the main thread, which uploads it. Nothing of the engine is touched
// off the main thread.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "graphics/PngImage.h"

class ImagePreloader {
public:
    // A decoded image and whether every pixel's alpha is 255, found on the worker too.
    struct Image {
        std::string path;
        std::unique_ptr<PngImage> png;
        bool opaque = false;
    };

    // Images decoded and waiting to be taken at most, so the decoded art is not all held at once.
    static constexpr size_t MaxWaiting = 3;

    // Starts decoding at once, in list order, on `threads` workers (at least one).
    ImagePreloader(std::vector<std::string> paths, unsigned threads);
    // Stops the workers after the image each is decoding; what was not taken is dropped.
    ~ImagePreloader();
    ImagePreloader(const ImagePreloader&) = delete;
    ImagePreloader& operator=(const ImagePreloader&) = delete;

    // A worker count that leaves the main thread a core: between 1 and 4.
    static unsigned DefaultThreads();
    // Whether every pixel's alpha is 255; false for an image that did not decode.
    static bool EveryPixelOpaque(const PngImage& png);

    // Whether `path` is in the list and not yet taken.
    bool Holds(const std::string& path) const;
    // Waits for the image of `path` and hands it over; its png is null when the path is not
    // held (any more) or the file did not decode.
    Image Take(const std::string& path);
    // Hands over the first image not yet taken, without waiting, once it is decoded; false while
    // it is still decoding (images go up in list order, whatever order the workers finish in).
    bool TakeDecoded(Image& out);
    // Whether every image has been taken.
    bool Empty() const;

private:
    enum class State { Queued, Decoding, Decoded, Taken };
    struct Entry {
        Image image;
        State state = State::Queued;
    };

    void Work();
    // Marks a decoded entry taken and hands its image over; the mutex is held.
    Image Hand(Entry& entry);
    // Decodes an entry outside the lock and marks it waiting; called with the lock held.
    void Decode(Entry& entry, std::unique_lock<std::mutex>& lock);
    // The entry of a path not yet taken, or null; called with the lock held.
    Entry* Held(const std::string& path);
    static bool HeldAs(const Entry& entry, const std::string& path);

    std::vector<Entry> entries;
    size_t next = 0;     // the first entry no worker has started
    size_t waiting = 0;  // entries decoded and not yet taken
    bool stopping = false;
    mutable std::mutex mutex;
    std::condition_variable decoded;
    std::condition_variable room;  // an image was taken, or the preloader is stopping
    std::vector<std::thread> workers;
};
