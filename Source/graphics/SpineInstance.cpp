/*
 * Gives a sprite its own skeleton pose and animation tracks over data shared by name, and draws it
 * as one triangle mesh. A constructor finds or loads the data, and Build makes the mesh, skeleton
 * and animation state. Update then advances the tracks and poses the bones, and Draw flattens the
 * attachments into CPU buffers, uploads them and submits the mesh to Graphics. Without skeleton
 * data the skeleton and state stay null, and Update and Draw return early.
 */
#include "graphics/SpineInstance.h"

#include <GL/glew.h>

#include <cstdint>

#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"

namespace skel = tarn::skel;

SpineInstance::SpineInstance(const JsonValue& spine, const Sprite& sprite) {
    ReadString(spine, "name", name);
    ReadString(spine, "atlas", atlasName);
    ReadString(spine, "json", jsonName);
    ReadString(spine, "defaultanim", defaultAnim);
    ReadString(spine, "defaultskin", defaultSkin);
    ReadInt(spine, "tileoffset", tileOffset);

    auto& cache = SpineData::Cache();
    // The name alone is the key: a later object with the same name gets the data already loaded,
    // whatever atlas and json it names.
    if (auto found = cache.find(name); found != cache.end()) {
        data = found->second;
    } else {
        const unsigned texture = sprite.source ? sprite.source->texture : 0;
        // The GL name travels as the pointer's value: texture 7 becomes address 7, which must not
        // be dereferenced.
        void* atlasUser = reinterpret_cast<void*>(static_cast<std::uintptr_t>(texture));
        data = SpineData::Load(name, "Assets/Art/" + atlasName + ".atlas", "Assets/Art/" + jsonName + ".json",
                               atlasUser, sprite.graphics);
        cache.emplace(name, data);
        // The instance that loaded an entry removes it in its destructor; instances that found it
        // leave it in place.
        ownsData = true;
    }
    Build(sprite);
}

SpineInstance::SpineInstance(const SpineInstance& other, const Sprite& sprite)
    : tileOffset(other.tileOffset),
      name(other.name),
      defaultAnim(other.defaultAnim),
      defaultSkin(other.defaultSkin),
      atlasName(other.atlasName),
      jsonName(other.jsonName) {
    auto& cache = SpineData::Cache();
    // A clone finds the data by name and leaves ownsData false. With no entry, `data` stays null
    // and Build stops after the mesh.
    if (auto found = cache.find(name); found != cache.end()) data = found->second;
    Build(sprite);
}

SpineInstance::~SpineInstance() {
    // The state's user object is the skeleton, and both were made from `data`, so they go in this
    // order while it is still held.
    state.reset();
    skeleton.reset();
    mesh.Release();
    if (ownsData) {
        auto& cache = SpineData::Cache();
        // The cache may hold newer data under this name by now; comparing the pointers keeps such
        // an entry.
        if (auto found = cache.find(name); found != cache.end() && found->second == data) cache.erase(found);
    }
}

std::unique_ptr<SpineInstance> SpineInstance::Clone(const Sprite& sprite) const {
    return std::make_unique<SpineInstance>(*this, sprite);
}

void SpineInstance::Build(const Sprite& sprite) {
    // The buffers start empty and Draw fills them. Without graphics the vertex array stays 0,
    // which Draw tests.
    if (sprite.graphics) mesh = Mesh::Create(sprite.graphics->program, nullptr, 0, nullptr, 0, GL_DYNAMIC_DRAW);
    if (!data || !data->skeletonData || !data->stateData) return;
    skeleton = std::make_unique<skel::Skeleton>(*data->skeletonData);
    SetSkin(defaultSkin);
    state = std::make_unique<skel::AnimationState>(*data->stateData);
    state->userData = skeleton.get();
    PlayAnimation(defaultAnim, 0, true, 0.0f);
    // Posed before the first update, so a draw in the same frame is already in place.
    skeleton->UpdateWorldTransform();
    valid = true;
}

void SpineInstance::SetSkin(std::string_view skinName, skel::AnimationState* applied) {
    if (!skeleton) return;
    skeleton->SetToSetupPose();
    skeleton->SetSkin(skinName);
    // Comes after the skin change, so the slots take their attachments from the new skin. The
    // whole pose has been reset by then, which is why a caller with a running animation passes its
    // state as `applied`.
    skeleton->SetSlotsToSetupPose();
    if (applied) applied->Apply(*skeleton);
}

skel::TrackEntry* SpineInstance::PlayAnimation(std::string_view animation, int track, bool loop, float delay) {
    if (!state || !data || !data->skeletonData) return nullptr;
    const skel::Animation* found = data->skeletonData->FindAnimation(animation);
    if (!found) return nullptr;
    if (delay == 0.0f) return state->SetAnimation(track, found, loop);
    return state->AddAnimation(track, found, loop, delay);
}

void SpineInstance::Update(float dt) {
    if (!state || !skeleton) return;
    state->Update(dt);
    state->Apply(*skeleton);
    // Apply changes the pose, and Draw works from world transforms, so these are recomputed last.
    skeleton->UpdateWorldTransform();
}

void SpineInstance::Draw(Sprite& sprite) {
    if (!skeleton || !sprite.graphics || !sprite.transform || mesh.vertexArray == 0) return;
    vertices.clear();
    indices.clear();
    unsigned texture = 0;
    auto append = [&](float x, float y, float u, float v) {
        vertices.insert(vertices.end(), {x, y, u, v});
        // Vertices are not shared between triangles, so an index is simply the vertex's position:
        // the first region uses 0 to 5.
        indices.push_back(static_cast<unsigned>(indices.size()));
    };

    const auto& slots = skeleton->Slots();
    const auto& bones = skeleton->Bones();
    for (const int slotIndex : skeleton->DrawOrder()) {
        const skel::Slot& slot = slots[static_cast<size_t>(slotIndex)];
        const skel::Bone& bone = bones[static_cast<size_t>(slot.bone)];
        if (!slot.attachment || !bone.active) continue;
        if (slot.attachment->type == skel::AttachmentType::Region) {
            const auto& region = static_cast<const skel::RegionAttachment&>(*slot.attachment);
            world.resize(8);
            region.ComputeWorldVertices(bone, world.data());
            // Two triangles cover the four corners; corner 2 reads x and y from world[4] and
            // world[5].
            for (const int corner : {0, 1, 2, 2, 3, 0}) {
                const size_t i = static_cast<size_t>(corner) * 2;
                append(world[i], world[i + 1], region.uvs[i], region.uvs[i + 1]);
            }
            if (region.region) texture = SpineData::PageTexture(region.region->page);
        } else if (slot.attachment->type == skel::AttachmentType::Mesh) {
            const auto& meshAttachment = static_cast<const skel::MeshAttachment&>(*slot.attachment);
            world.resize(static_cast<size_t>(meshAttachment.vertexCount) * 2);
            meshAttachment.ComputeWorldVertices(*skeleton, slot, world.data());
            for (const uint32_t entry : meshAttachment.triangles) {
                const size_t i = static_cast<size_t>(entry) * 2;
                append(world[i], world[i + 1], meshAttachment.uvs[i], meshAttachment.uvs[i + 1]);
            }
            if (meshAttachment.region) texture = SpineData::PageTexture(meshAttachment.region->page);
        }
    }
    if (indices.empty()) return;

    glBindVertexArray(mesh.vertexArray);
    // The index buffer binding is stored in the vertex array, so the vertex array is bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    mesh.indexCount = static_cast<int>(indices.size());
    // These point into the scratch vectors and hold until the next Draw refills them. The instance
    // has to outlive a queued item that refers to its mesh.
    mesh.hostVertices = vertices.data();
    mesh.hostIndices = indices.data();
    // One region's 24 floats make 6 vertices.
    mesh.vertexCount = static_cast<int>(vertices.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // The offset stands on the right, so it applies before the sprite's own transform: a
    // tileOffset of 2 shifts y by -256 in the skeleton's units.
    const Matrix4 model =
        sprite.transform->DrawMatrix(GetEngine().tickFraction) * Matrix4::Translation(0.0f, -static_cast<float>(tileOffset) * tileSize, 0.0f);
    const Vec2 frameCounts = sprite.source ? sprite.source->FrameCounts() : Vec2{1.0f, 1.0f};
    const Vec2 offset = sprite.source ? sprite.source->CellOffset(sprite.frameIndex) : Vec2{};
    sprite.graphics->Submit(model, sprite.alpha, sprite.color, texture, offset, frameCounts, &mesh);
}
