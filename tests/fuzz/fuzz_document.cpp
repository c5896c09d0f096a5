// The document reader with scene and archetype loading: the input is a scene file and an
// archetype at once, read strictly, its objects created from archetypes, then unloaded.
#include <string>

#include "FuzzSupport.h"
#include "objects/GameObjectManager.h"
#include "scenes/JsonDocuments.h"
#include "scenes/SceneSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzFolder("fuzz_document");
    // A scene that places the fuzzed archetype, so both readers see the input.
    const std::string placing = R"({"SceneName": "Scene_Place", "Objects": [{"Name": "Object_Fuzz", "Translation": [1, 2, 3]}]})";
    WriteInput(ResolvePath("Scene_Place"), reinterpret_cast<const uint8_t*>(placing.data()), placing.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(ResolvePath("Scene_Fuzz"), data, size);
    WriteInput(ResolvePath("Object_Fuzz"), data, size);
    GameObjectManager objects{LoadDocument};
    SceneSystem scenes{&objects};
    scenes.LoadScene("Scene_Fuzz");
    scenes.LoadScene("Scene_Place");
    (void)scenes.GetParTimes("Scene_Fuzz");
    // Saving merges into what is there: the input as the file being replaced.
    WriteInput(ResolvePath("Stats_Fuzz"), data, size);
    JsonDocument document = LoadDocument("Scene_Fuzz");
    if (document.IsObject()) SaveDocument(document, "Stats_Fuzz");
    TidyFuzzFolder();
    return 0;
}
