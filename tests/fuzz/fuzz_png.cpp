// PNG loading for textures.
#include "FuzzSupport.h"
#include "graphics/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PngImage image(data, size);
    if (image.pixels) {
        // Touch the last pixel: the size must match what was allocated.
        volatile unsigned char last = image.pixels[static_cast<size_t>(image.width) * image.height * 4 - 1];
        (void)last;
    }
    return 0;
}
