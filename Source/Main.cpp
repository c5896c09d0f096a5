#include <cstdint>

#include "GameStartup.h"
#include "engine/Engine.h"

// Ask hybrid-graphics laptop drivers for the discrete graphics processor.
extern "C" {
#ifdef _WIN32
__declspec(dllexport) uint32_t NvOptimusEnablement = 1;
__declspec(dllexport) int32_t AmdPowerXpressRequestHighPerformance = 1;
#else
__attribute__((visibility("default"))) uint32_t NvOptimusEnablement = 1;
__attribute__((visibility("default"))) int32_t AmdPowerXpressRequestHighPerformance = 1;
#endif
}

int main() {
    UseGameFolder();
    InstallStopSignals();
    if (!StartUp()) {
        ShutDown();
        return 1;
    }
    GetEngine().Run();
    ShutDown();
    return 0;
}
