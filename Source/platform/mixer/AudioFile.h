#pragma once
// Reading audio files through libsndfile: opening with the layer's result codes, reading
// planar frames folded to mono or stereo, and decoding a whole file into memory at the
// output rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mixer/Mixer.h"

struct sf_private_tag;

namespace tarn::mix::detail {

// A sound decoded into memory at the output rate, or a stretch of one: a cued sub-sound
// points into its parent's frames, and keeps them alive, instead of copying them.
struct SampleData {
    int channels = 1;  // 1 or 2
    int64_t frames = 0;
    std::vector<float> data[2];               // the frames, when this sample holds its own
    std::shared_ptr<const SampleData> whole;  // the sample a stretch lies in
    int64_t offset = 0;                       // where the stretch starts in `whole`

    const float* Channel(int c) const { return whole ? whole->data[c].data() + offset : data[c].data(); }
};

class AudioFile {
public:
    ~AudioFile();
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;

    static Result Open(const std::string& path, std::unique_ptr<AudioFile>* file);

    int Rate() const { return rate_; }
    int Channels() const { return channels_; }          // after folding: 1 or 2
    int FileChannels() const { return fileChannels_; }
    int64_t Frames() const { return frames_; }          // at the file's rate; -1 when unknown
    // Cue point positions in frames at the file's rate, in file order (WAV "cue " chunks).
    std::vector<int64_t> Cues() const;

    // Reads up to `frames` frames into out[0..Channels()); returns how many (0 at the end).
    int Read(float* const* out, int frames);
    bool Failed() const;  // the last read stopped on an error rather than the end
    bool Rewind();

private:
    AudioFile() = default;

    sf_private_tag* file_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    int fileChannels_ = 0;
    int64_t frames_ = -1;
    std::vector<float> interleaved_;
};

// Decodes the whole file and converts it to the output rate. cues, when given, receives the
// file's cue points as frames at the output rate.
Result DecodeFile(const std::string& path, std::unique_ptr<SampleData>* sample, int* sourceRate,
                  int64_t* sourceFrames, int* fileChannels, std::vector<int64_t>* cues = nullptr);

// The part of a whole decoded sound from frame `from` up to `to`, sharing its frames.
std::shared_ptr<const SampleData> SliceSample(const std::shared_ptr<const SampleData>& whole, int64_t from, int64_t to);

}  // namespace tarn::mix::detail
