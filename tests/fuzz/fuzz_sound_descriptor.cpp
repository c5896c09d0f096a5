// The sound descriptor reader and an audio source's file form, without a mixer behind them.
#include <string>

#include "FuzzSupport.h"
#include "audio/AudioSource.h"
#include "audio/Sound.h"
#include "scenes/JsonDocuments.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzFolder("fuzz_sound_descriptor");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput("Assets/Audio/fuzz.json", data, size);
    Sound sound("Assets/Audio/fuzz.json", false);
    sound.Read("Assets/Audio/fuzz.json");
    AudioSource source;
    JsonDocument document;
    document.Parse(R"({"AudioSource": "Assets/Audio/fuzz.json"})");
    source.Read(document);
    TidyFuzzFolder();
    return 0;
}
