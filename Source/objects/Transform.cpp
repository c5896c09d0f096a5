#include "objects/Transform.h"

#include <array>

#include "objects/IComponentManager.h"

void Transform::Read(const JsonValue& own) {
    std::array<float, 3> t{translation.x, translation.y, translation.z};
    if (ReadFloats(own, "Translation", t)) translation = {t[0], t[1], t[2]};
    ReadFloat(own, "Rotation", rotation);
    std::array<float, 2> s{scale.x, scale.y};
    if (ReadFloats(own, "Scale", s)) scale = {s[0], s[1]};
}

void Transform::Write(JsonValue& object, JsonDocument::AllocatorType&) {
    if (!canSave) return;
    JsonValue* own = object.IsObject() && object.HasMember("Transform") ? &object["Transform"] : nullptr;
    if (!own || !own->IsObject()) return;
    auto overwrite = [&](const char* key, std::initializer_list<float> values) {
        auto it = own->FindMember(key);
        if (it == own->MemberEnd() || !it->value.IsArray()) return;
        rapidjson::SizeType i = 0;
        for (float v : values) {
            if (i < it->value.Size()) it->value[i].SetDouble(static_cast<double>(v));
            ++i;
        }
    };
    overwrite("Translation", {translation.x, translation.y, translation.z});
    overwrite("Scale", {scale.x, scale.y});
    auto rot = own->FindMember("Rotation");
    if (rot != own->MemberEnd()) rot->value.SetDouble(static_cast<double>(rotation));
}

const Matrix4& Transform::GetMatrix() {
    if (dirty) {
        // The depth axis collapses: every vertex sits at depth translation.z.
        matrix = Matrix4::Translation(translation.x, translation.y, translation.z) * Matrix4::RotationZ(rotation) *
                 Matrix4::Scale(scale.x, scale.y, 0.0f);
        dirty = false;
    }
    return matrix;
}

void Transform::SetTranslation(float x, float y, float z) {
    translation = {x, y, z};
    dirty = true;
}

Transform* Transform::AddDefault(IComponentManager& manager, int ownerId) {
    auto* transform = new Transform();
    transform->scale = {100.0f, 100.0f};
    transform->ownerId = ownerId;
    manager.Add(transform);
    return transform;
}
