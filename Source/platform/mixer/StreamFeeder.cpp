/*
 * Keeps the rings of registered stream playbacks filled, either from its own thread or, without
 * one, when FillAll is called. Add and Remove change the shared list under the mutex that is also
 * held during each Fill. The destructor sets stopping_, wakes the thread and joins it before the
 * members go.
 */
#include "StreamFeeder.h"

#include <algorithm>
#include <chrono>

#include "StreamPlayback.h"

namespace tarn::mix::detail {
namespace {
constexpr int kStepFrames = 8192;     // decoded per playback before the mutex is let go
constexpr int64_t kTopUp = 16384;     // manual mode refills a ring once this much is free
}

StreamFeeder::StreamFeeder(bool threaded) {
    if (threaded) {
        thread_ = std::thread([this] { Run(); });
    }
}

StreamFeeder::~StreamFeeder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void StreamFeeder::Add(StreamPlayback* playback) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        playbacks_.push_back(playback);
    }
    wake_.notify_all();
}

// Waits for a running Fill to end, so once it returns the feeder no longer touches the playback.
void StreamFeeder::Remove(StreamPlayback* playback) {
    std::lock_guard<std::mutex> lock(mutex_);
    playbacks_.erase(std::remove(playbacks_.begin(), playbacks_.end(), playback), playbacks_.end());
}

void StreamFeeder::FillAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (StreamPlayback* playback : playbacks_) {
        if (playback->Room() >= kTopUp) {
            while (playback->Fill(StreamPlayback::kRingFrames)) {
            }
        }
    }
}

void StreamFeeder::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        bool hungry = false;
        // Indexed, because Add or Remove may change the vector while the lock is let go below.
        for (size_t i = 0; i < playbacks_.size() && !stopping_; ++i) {
            // Fill comes first, or || would skip it once hungry is true.
            hungry = playbacks_[i]->Fill(kStepFrames) || hungry;
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
        }
        if (!hungry && !stopping_) {
            wake_.wait_for(lock, std::chrono::milliseconds(5));
        }
    }
}

}  // namespace tarn::mix::detail
