#pragma once
#include <array>
#include <cstddef>

// A 4 x 4 float matrix stored column by column, as OpenGL uploads it: m[column * 4 + row].
class Matrix4 {
public:
    std::array<float, 16> m{};

    static Matrix4 Identity();
    static Matrix4 Translation(float x, float y, float z);
    static Matrix4 RotationZ(float radians);
    static Matrix4 Scale(float x, float y, float z);
    // Orthographic projection onto the box [left, right] x [bottom, top] x [near, far].
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // A view from `eye` toward `target` with `up` as the up direction.
    static Matrix4 LookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float upX,
                          float upY, float upZ);

    float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    Matrix4 operator*(const Matrix4& other) const;
    // The matrix applied to the point (x, y, z, 1).
    std::array<float, 4> Apply(float x, float y, float z) const;
    const float* Data() const { return m.data(); }
};
