/*
 * Worker threads claim list entries in order, decode them without the lock and mark them Decoded,
 * while the consumer takes images by path or from the front of the list. One mutex guards the
 * entry states and both counters. Workers pause on `room` while MaxWaiting or more images wait,
 * and Hand wakes one; Take sleeps on `decoded` until a worker has finished its entry.
 */
#include "graphics/ImagePreloader.h"

#include <algorithm>

ImagePreloader::ImagePreloader(std::vector<std::string> paths, unsigned threads) {
    entries.resize(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) entries[i].image.path = std::move(paths[i]);
    // No more workers than entries: 2 paths with 4 threads start 2, and an empty list starts none.
    // The entries are filled before the first thread starts and never resized, so references to
    // them stay valid while the lock is released.
    const size_t count = std::min<size_t>(std::max(threads, 1u), entries.size());
    for (size_t i = 0; i < count; ++i) workers.emplace_back([this] { Work(); });
}

ImagePreloader::~ImagePreloader() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    room.notify_all();
    for (std::thread& worker : workers) worker.join();
}

bool ImagePreloader::EveryPixelOpaque(const PngImage& png) {
    if (!png.pixels) return false;
    const size_t bytes = static_cast<size_t>(png.width) * static_cast<size_t>(png.height) * 4;
    // Alpha is the fourth byte of a pixel: a 2 x 1 image checks bytes 3 and 7.
    for (size_t i = 3; i < bytes; i += 4) {
        if (png.pixels[i] != 255) return false;
    }
    return true;
}

unsigned ImagePreloader::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // 8 cores give 4 workers and 2 give 1; an unknown core count is reported as 0 and gives 1.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

void ImagePreloader::Work() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
        room.wait(lock, [&] { return stopping || waiting < MaxWaiting; });
        if (stopping || next >= entries.size()) return;
        Entry& entry = entries[next++];
        // Take may have started this entry itself; it is then no longer Queued and is skipped.
        if (entry.state != State::Queued) continue;
        Decode(entry, lock);
        decoded.notify_all();
    }
}

void ImagePreloader::Decode(Entry& entry, std::unique_lock<std::mutex>& lock) {
    entry.state = State::Decoding;
    const std::string path = entry.image.path;
    lock.unlock();
    auto png = std::make_unique<PngImage>(path);
    const bool opaque = EveryPixelOpaque(*png);
    lock.lock();
    entry.image.png = std::move(png);
    entry.image.opaque = opaque;
    entry.state = State::Decoded;
    ++waiting;
}

bool ImagePreloader::HeldAs(const Entry& entry, const std::string& path) {
    // The state is tested first, because a Taken entry has had its image moved out, path included.
    return entry.state != State::Taken && entry.image.path == path;
}

ImagePreloader::Entry* ImagePreloader::Held(const std::string& path) {
    for (Entry& entry : entries) {
        if (HeldAs(entry, path)) return &entry;
    }
    return nullptr;
}

bool ImagePreloader::Holds(const std::string& path) const {
    const std::lock_guard<std::mutex> lock(mutex);
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) { return HeldAs(entry, path); });
}

ImagePreloader::Image ImagePreloader::Take(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex);
    Entry* found = Held(path);
    if (!found) return Image{path, nullptr, false};
    Entry& entry = *found;
    if (entry.state == State::Queued) {
        // No worker has started it: decoding it here is quicker than waiting for one.
        Decode(entry, lock);
    }
    // Passes at once after a decode here; otherwise a worker already has the entry and will finish
    // it.
    decoded.wait(lock, [&] { return entry.state == State::Decoded; });
    return Hand(entry);
}

ImagePreloader::Image ImagePreloader::Hand(Entry& entry) {
    entry.state = State::Taken;
    // Decode counted this image, on whichever thread it ran, so the unsigned count does not wrap.
    --waiting;
    room.notify_one();
    return std::move(entry.image);
}

bool ImagePreloader::TakeDecoded(Image& out) {
    const std::lock_guard<std::mutex> lock(mutex);
    // Strictly in list order: which worker finishes first must not change the order images go up.
    for (Entry& entry : entries) {
        if (entry.state == State::Taken) continue;
        // With entry 0 Taken, 1 Decoding and 2 Decoded, the answer is false.
        if (entry.state != State::Decoded) return false;
        out = Hand(entry);
        return true;
    }
    return false;
}

bool ImagePreloader::Empty() const {
    const std::lock_guard<std::mutex> lock(mutex);
    return std::all_of(entries.begin(), entries.end(), [](const Entry& entry) { return entry.state == State::Taken; });
}
