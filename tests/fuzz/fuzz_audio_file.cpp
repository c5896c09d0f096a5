// The mixer's audio file decoder (libsndfile underneath), whole-file decode at the output rate.
#include <memory>

#include "FuzzSupport.h"
#include "mixer/AudioFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzFolder("fuzz_audio_file");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Decoding takes a path, so the bytes go through a file that each run overwrites.
    WriteInput("Assets/Audio/fuzz.wav", data, size);
    std::unique_ptr<tarn::mix::detail::SampleData> sample;
    int rate = 0, channels = 0;
    int64_t frames = 0;
    (void)tarn::mix::detail::DecodeFile("Assets/Audio/fuzz.wav", &sample, &rate, &frames, &channels);
    std::unique_ptr<tarn::mix::detail::AudioFile> file;
    if (tarn::mix::detail::AudioFile::Open("Assets/Audio/fuzz.wav", &file) == tarn::mix::OK) {
        float left[256], right[256];
        float* out[2] = {left, right};
        // At most 64 reads of 256 frames, 16384 in all, so a long file cannot hold up a run; a
        // result of 0 or less ends it sooner.
        for (int i = 0; i < 64 && file->Read(out, 256) > 0; ++i) {
        }
    }
    TidyFuzzFolder();
    return 0;
}
