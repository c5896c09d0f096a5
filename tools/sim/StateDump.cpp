/*
 * Builds one JSON document that describes the engine at the moment of the call and returns it as
 * text. DumpEngineState fills it section by section from the systems it gets from the engine, then
 * walks the scenes and hands their objects to DumpObject, which calls a helper for each of four
 * component kinds it finds. Values are made with the allocator of that one document, which is why
 * it is passed down to the helpers. A system that is absent does not stop the dump: its values
 * fall back to defaults, or its keys are left out.
 */
#include "StateDump.h"

#include "audio/Maestro.h"
#include "audio/TempoTools.h"

#include <GLFW/glfw3.h>
#include <rapidjson/document.h>

#include "engine/Engine.h"
#include "engine/JsonWrite.h"
#include "engine/IAudioVolumes.h"
#include "engine/ICameraView.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "graphics/Graphics.h"
#include "objects/Component.h"
#include "objects/ComponentRegistry.h"
#include "objects/GameObject.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

using Allocator = rapidjson::Document::AllocatorType;

JsonValue Floats(std::initializer_list<float> values, Allocator& allocator) { return JsonFloats(values, allocator); }

// Given an allocator, the RapidJSON constructor copies the characters, so the value does not
// depend on the lifetime of `text`. The length comes from the terminating null, so anything after
// an embedded null character is dropped.
JsonValue Text(const std::string& text, Allocator& allocator) { return JsonValue(text.c_str(), allocator); }

void DumpTransform(Transform& transform, JsonValue& object, Allocator& allocator) {
    JsonValue out(rapidjson::kObjectType);
    out.AddMember("translation",
                  Floats({transform.translation.x, transform.translation.y, transform.translation.z}, allocator),
                  allocator);
    // Widening a float to double is exact, so the document holds the very value the component has;
    // 0.1f goes in as about 0.100000001.
    out.AddMember("rotation", static_cast<double>(transform.rotation), allocator);
    out.AddMember("scale", Floats({transform.scale.x, transform.scale.y}, allocator), allocator);
    // AddMember moves `out` into the object and leaves it null, so its own members have to be
    // added before this point. The other helpers follow the same order.
    object.AddMember("transform", out, allocator);
}

void DumpSprite(const Sprite& sprite, JsonValue& object, Allocator& allocator) {
    JsonValue out(rapidjson::kObjectType);
    out.AddMember("frameIndex", sprite.frameIndex, allocator);
    out.AddMember("alpha", static_cast<double>(sprite.alpha), allocator);
    out.AddMember("color", Floats({sprite.color.x, sprite.color.y, sprite.color.z, sprite.color.w}, allocator), allocator);
    out.AddMember("text", Text(sprite.text, allocator), allocator);
    out.AddMember("doDraw", sprite.doDraw, allocator);
    object.AddMember("sprite", out, allocator);
}

void DumpPhysics(const Physics& physics, JsonValue& object, Allocator& allocator) {
    JsonValue out(rapidjson::kObjectType);
    out.AddMember("velocity", Floats({physics.velocity.x, physics.velocity.y}, allocator), allocator);
    out.AddMember("acceleration", Floats({physics.acceleration.x, physics.acceleration.y}, allocator), allocator);
    object.AddMember("physics", out, allocator);
}

// The size fields are written whatever the shape is, so each collider has the same keys and a
// reader needs `shape` to know how to take them.
void DumpCollider(const Collider& collider, JsonValue& object, Allocator& allocator) {
    JsonValue out(rapidjson::kObjectType);
    out.AddMember("shape", collider.shape, allocator);
    out.AddMember("enabled", collider.enabled, allocator);
    out.AddMember("isStatic", collider.isStatic, allocator);
    out.AddMember("width", static_cast<double>(collider.width), allocator);
    out.AddMember("height", static_cast<double>(collider.height), allocator);
    out.AddMember("radius", static_cast<double>(collider.radius), allocator);
    // Stays an empty array, not a missing key, for a collider without segments.
    JsonValue segments(rapidjson::kArrayType);
    for (const LineSegment& segment : collider.segments) {
        // Made anew for each segment, because PushBack moves the value out and leaves it null.
        JsonValue line(rapidjson::kObjectType);
        line.AddMember("name", Text(segment.name, allocator), allocator);
        line.AddMember("kind", segment.kind, allocator);
        line.AddMember("p0", Floats({segment.p0.x, segment.p0.y}, allocator), allocator);
        line.AddMember("p1", Floats({segment.p1.x, segment.p1.y}, allocator), allocator);
        segments.PushBack(line, allocator);
    }
    out.AddMember("segments", segments, allocator);
    object.AddMember("collider", out, allocator);
}

// Lists the component names in the object's own order and gathers what the components report about
// themselves under "state". The transform, physics, collider and sprite keys appear only when the
// object has that component, while "components" and "state" are there even when empty.
JsonValue DumpObject(const GameObject& object, Allocator& allocator) {
    JsonValue out(rapidjson::kObjectType);
    out.AddMember("name", Text(object.name, allocator), allocator);
    out.AddMember("id", object.id, allocator);
    out.AddMember("entityType", object.entityType, allocator);
    out.AddMember("destroyed", object.destroyed, allocator);
    out.AddMember("fromTileMap", object.fromTileMap, allocator);
    JsonValue components(rapidjson::kArrayType);
    JsonValue state(rapidjson::kObjectType);
    for (Component* component : object.components) {
        const char* name = ComponentTypeName(component->type);
        // A type without a name still adds an empty string, so the array has one entry for each
        // component and its indexes match object.components.
        components.PushBack(Text(name ? name : "", allocator), allocator);
        JsonValue fields(rapidjson::kObjectType);
        // The name is tested first because it becomes the key: a component without one is not
        // asked for its state. When ReportState returns false, `fields` is dropped and no key is
        // written.
        if (name && component->ReportState(fields, allocator)) state.AddMember(Text(name, allocator), fields, allocator);
    }
    out.AddMember("components", components, allocator);
    if (auto* transform = object.Get<Transform>()) DumpTransform(*transform, out, allocator);
    if (auto* physics = object.Get<Physics>()) DumpPhysics(*physics, out, allocator);
    if (auto* collider = object.Get<Collider>()) DumpCollider(*collider, out, allocator);
    if (const auto* sprite = object.Get<Sprite>()) DumpSprite(*sprite, out, allocator);
    out.AddMember("state", state, allocator);
    return out;
}

}  // namespace

// `frame` is only copied into the document; the rest is read from the live systems. RunSimulation
// therefore calls this after its last frame and before ShutDown.
std::string DumpEngineState(int frame) {
    Engine& engine = GetEngine();
    rapidjson::Document doc;
    // A new Document is a null value, and AddMember works only on an object.
    doc.SetObject();
    Allocator& allocator = doc.GetAllocator();
    doc.AddMember("frame", frame, allocator);

    JsonValue window(rapidjson::kObjectType);
    Window* windowSystem = engine.Get<Window>();
    // The pointer is tested first, so without a window system both flags are written as false.
    window.AddMember("fullscreen", windowSystem && windowSystem->IsFullscreen(), allocator);
    window.AddMember("vsync", windowSystem && windowSystem->VSync(), allocator);
    // The zeros stand when there is no window handle to ask. GLFW gives this size in screen
    // coordinates, which can differ from the framebuffer's size in pixels.
    int width = 0, height = 0;
    if (windowSystem && windowSystem->handle) glfwGetWindowSize(windowSystem->handle, &width, &height);
    window.AddMember("width", width, allocator);
    window.AddMember("height", height, allocator);
    doc.AddMember("window", window, allocator);

    JsonValue camera(rapidjson::kObjectType);
    Input* input = engine.Get<Input>();
    // The view is reached through the input system, so a missing input system and an input without
    // a camera both give position 0, 0 and scale 1.
    const ICameraView* view = input ? input->camera : nullptr;
    camera.AddMember("position", Floats({view ? view->CameraX() : 0.0f, view ? view->CameraY() : 0.0f}, allocator),
                     allocator);
    camera.AddMember("scale", static_cast<double>(view ? view->CameraScale() : 1.0f), allocator);
    doc.AddMember("camera", camera, allocator);

    JsonValue music(rapidjson::kObjectType);
    // Without TempoTools these keys are left out instead of being set to zero, so a reader can
    // tell a missing system from a stopped one. "music" itself is still written, if need be as an
    // empty object.
    if (const TempoTools* tempo = engine.Get<TempoTools>()) {
        music.AddMember("tempo", static_cast<double>(tempo->tempo), allocator);
        music.AddMember("beatLength", static_cast<double>(tempo->beatLength), allocator);
        music.AddMember("beatCount", tempo->beatCount, allocator);
        music.AddMember("onBeat", tempo->onBeat, allocator);
        music.AddMember("beatLead", static_cast<double>(tempo->beatLead), allocator);
        music.AddMember("beatProgress", tempo->BeatProgress(), allocator);
        music.AddMember("running", tempo->running, allocator);
    }
    if (const Maestro* maestro = engine.Get<Maestro>())
        music.AddMember("queuedCues", static_cast<int>(maestro->queue.size()), allocator);
    doc.AddMember("music", music, allocator);

    // The top sound groups' volumes: the saved music and effects volumes live there.
    JsonValue audio(rapidjson::kObjectType);
    JsonValue groups(rapidjson::kArrayType);
    if (auto* volumes = engine.Get<IAudioVolumes>()) {
        // The position in the array is the group number, 0 to 2. Without a volume service the
        // array stays empty.
        for (int group = 0; group < 3; ++group) groups.PushBack(static_cast<double>(volumes->GroupVolume(group)), allocator);
    }
    audio.AddMember("groupVolumes", groups, allocator);
    doc.AddMember("audio", audio, allocator);
    // What the last frame drew (or, headless, would have drawn).
    JsonValue drawList(rapidjson::kObjectType);
    const Graphics* graphics = FindGraphics();
    drawList.AddMember("headless", graphics && graphics->headless, allocator);
    drawList.AddMember("drawCalls", graphics ? graphics->LastDrawCalls() : 0, allocator);
    // The cast gives RapidJSON an exact 64-bit unsigned type, whatever type the count and the
    // literal 0 combine to.
    drawList.AddMember("items", static_cast<uint64_t>(graphics ? graphics->LastItemCount() : 0), allocator);
    doc.AddMember("drawList", drawList, allocator);

    SceneSystem* scenes = engine.Get<SceneSystem>();
    doc.AddMember("currentLevel", scenes ? scenes->levels.current : 0, allocator);
    doc.AddMember("levelSize", Floats({scenes ? scenes->levelSize.x : 0.0f, scenes ? scenes->levelSize.y : 0.0f}, allocator),
                  allocator);
    JsonValue sceneList(rapidjson::kArrayType);
    if (scenes) {
        // Nothing is filtered: inactive scenes, scenes waiting to be unloaded and objects marked
        // destroyed are written too, with flags that tell them apart. The order is that of the
        // engine's own lists.
        for (const Scene* scene : scenes->scenes) {
            JsonValue out(rapidjson::kObjectType);
            out.AddMember("name", Text(scene->name, allocator), allocator);
            out.AddMember("active", scene->active, allocator);
            out.AddMember("initialised", scene->initialised, allocator);
            out.AddMember("unloadRequested", scene->unloadRequested, allocator);
            JsonValue objects(rapidjson::kArrayType);
            for (const GameObject* object : scene->objects) objects.PushBack(DumpObject(*object, allocator), allocator);
            out.AddMember("objects", objects, allocator);
            sceneList.PushBack(out, allocator);
        }
    }
    doc.AddMember("scenes", sceneList, allocator);
    return WritePretty(doc);
}
