#include <cstdint>
#include <iostream>
#include <string_view>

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

int main(int argc, char** argv) {
    UseGameFolder();
    InstallStopSignals();
    // A package's check that the game starts, reaches its main menu and quits by itself.
    const bool smoke = argc == 2 && std::string_view(argv[1]) == "--smoke";
    if (!StartUp()) {
        ShutDown();
        return 1;
    }
    bool shown = true;
    if (smoke) {
        shown = RunUntilSceneShown("Scene_MainMenu", 60.0);
        std::cout << (shown ? "smoke: Scene_MainMenu shown\n" : "smoke: Scene_MainMenu not shown within 60 s\n");
    } else {
        GetEngine().Run();
    }
    ShutDown();
    return shown ? 0 : 1;
}
