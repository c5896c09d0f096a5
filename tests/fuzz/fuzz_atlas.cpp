// The skeleton runtime's atlas reader.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "skeleton/Skeleton.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzFolder("fuzz_atlas");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    // The view covers exactly size bytes with no terminator promised behind them, so parsing has
    // to go by length.
    auto atlas = tarn::skel::Atlas::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                          "Assets/Art/fuzz.atlas", tarn::skel::Services(), nullptr, error);
    // The lookup exercises the parsed result too; the region need not exist.
    if (atlas) (void)atlas->FindRegion("body");
    return 0;
}
