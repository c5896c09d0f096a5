/*
 * Loads the atlas, skeleton and animation data behind a skeleton name, and supplies the callbacks
 * through which the skeleton runtime gets files and textures. Load builds the three parts in
 * order, since the skeleton needs the atlas and the animation data needs the skeleton, and it
 * stops at the first failure. Page textures come from Graphics; a page holds a small heap copy of
 * the GL name, which PageTexture reads and DisposePageTexture frees.
 */
#include "graphics/SpineData.h"


#include "engine/AssetPath.h"
#include "engine/GameFiles.h"
#include "engine/Trace.h"
#include "graphics/Graphics.h"

namespace {

// The runtime reads the atlas and skeleton files the sprite names through this.
bool ReadWholeFile(void*, const std::string& path, std::vector<char>& bytes) {
    if (!ConfineToGameFolder(path, "SpineData", "ReadFile")) return false;
    std::string text;
    if (ReadGameFile(path, FileLimit::Skeleton, "skeleton file", "SpineData", "ReadFile", text) != GameFileCheck::Ok)
        return false;
    // ReadGameFile fills a string, while the runtime wants a vector, hence the copy.
    bytes.assign(text.begin(), text.end());
    return true;
}

void CreatePageTexture(void* user, tarn::skel::AtlasPage& page, const std::string& path) {
    auto* graphics = static_cast<Graphics*>(user);
    if (!graphics) return;
    // The page name comes from the atlas file.
    if (!ConfineToGameFolder(path, "SpineData", "CreatePageTexture")) return;
    int width = 0, height = 0;
    const unsigned texture = graphics->LoadTextureLinear(path, width, height);
    if (texture == 0) return;
    // The page keeps its own copy of the name; the texture itself belongs to the graphics cache.
    page.rendererObject = new unsigned(texture);
    // Both fields point at the same heap integer, so it is freed once, through rendererObject.
    page.texture = page.rendererObject;
    page.width = width;
    page.height = height;
}

void DisposePageTexture(void*, tarn::skel::AtlasPage& page) {
    delete static_cast<unsigned*>(page.rendererObject);
    page.rendererObject = nullptr;
    // Cleared too, as it pointed at the integer just freed; PageTexture then gives 0 for the page.
    page.texture = nullptr;
}

void ReportUnreadable(const std::string& error) {
    TraceLog() << "Unable to read skeleton file: " << error << std::endl;
}

}  // namespace

SpineData::~SpineData() {
    // The runtime wants its users gone before the data they were made from.
    stateData.reset();
    skeletonData.reset();
    atlas.reset();
}

std::unordered_map<std::string, std::shared_ptr<SpineData>>& SpineData::Cache() {
    // Created on the first call and shared by all later ones.
    static std::unordered_map<std::string, std::shared_ptr<SpineData>> cache;
    return cache;
}

tarn::skel::Services SpineData::MakeServices(Graphics* graphics) {
    tarn::skel::Services services;
    services.user = graphics;
    services.readFile = ReadWholeFile;
    services.createPageTexture = CreatePageTexture;
    services.disposePageTexture = DisposePageTexture;
    return services;
}

unsigned SpineData::PageTexture(const tarn::skel::AtlasPage* page) {
    if (!page || !page->texture) return 0;
    return *static_cast<const unsigned*>(page->texture);
}

// The result is never null: after a failure the caller gets an object with parts missing, so
// skeletonData and stateData have to be tested before use.
std::shared_ptr<SpineData> SpineData::Load(const std::string& name, const std::string& atlasPath,
                                           const std::string& jsonPath, void* atlasUser, Graphics* graphics) {
    auto data = std::make_shared<SpineData>();
    data->name = name;
    const tarn::skel::Services services = MakeServices(graphics);
    std::string error;
    data->atlas = tarn::skel::Atlas::Load(atlasPath, services, atlasUser, error);
    if (!data->atlas) {
        ReportUnreadable(error);
        return data;
    }
    data->skeletonData = tarn::skel::SkeletonData::LoadJson(jsonPath, data->atlas.get(), services, error, 1.0f);
    if (!data->skeletonData) {
        ReportUnreadable(error);
        return data;
    }
    // Made from a reference to skeletonData, which therefore has to outlive it.
    data->stateData = std::make_unique<tarn::skel::AnimationStateData>(*data->skeletonData);
    data->stateData->defaultMix = 0.0f;
    return data;
}
