/*
 * Builds the transforms used for placing and viewing things, and combines or applies them.
 * Elements are addressed as (row, column) and points are treated as column vectors, so translation
 * sits in column 3 and a product applies its right-hand matrix first. The builders fill in a
 * matrix that starts zeroed or as the identity.
 */
#include "engine/Matrix4.h"

#include <cmath>

Matrix4 Matrix4::Identity() {
    Matrix4 r;
    for (int i = 0; i < 4; ++i) r(i, i) = 1.0f;
    return r;
}

Matrix4 Matrix4::Translation(float x, float y, float z) {
    Matrix4 r = Identity();
    r(0, 3) = x;
    r(1, 3) = y;
    r(2, 3) = z;
    return r;
}

// Turns +x toward +y for a positive angle: a quarter turn takes (1, 0) to (0, 1).
Matrix4 Matrix4::RotationZ(float radians) {
    Matrix4 r = Identity();
    const float c = std::cos(radians), s = std::sin(radians);
    r(0, 0) = c;
    r(0, 1) = -s;
    r(1, 0) = s;
    r(1, 1) = c;
    return r;
}

Matrix4 Matrix4::Scale(float x, float y, float z) {
    Matrix4 r;
    r(0, 0) = x;
    r(1, 1) = y;
    r(2, 2) = z;
    r(3, 3) = 1.0f;
    return r;
}

// Maps the box to -1..1 on each axis, so opposite bounds must differ. With left 0 and right 1600,
// x = 1600 gives 2 / 1600 * 1600 - 1 = 1.
Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Matrix4 r = Identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (farPlane - nearPlane);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

// The eye must differ from the target and up must not be parallel to the view direction, because
// both vector lengths are divisors.
Matrix4 Matrix4::LookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float upX,
                        float upY, float upZ) {
    float fx = targetX - eyeX, fy = targetY - eyeY, fz = targetZ - eyeZ;
    float fl = std::sqrt(fx * fx + fy * fy + fz * fz);
    fx /= fl, fy /= fl, fz /= fl;
    // side = forward x up
    float sx = fy * upZ - fz * upY, sy = fz * upX - fx * upZ, sz = fx * upY - fy * upX;
    float sl = std::sqrt(sx * sx + sy * sy + sz * sz);
    sx /= sl, sy /= sl, sz /= sl;
    // true up = side x forward
    float ux = sy * fz - sz * fy, uy = sz * fx - sx * fz, uz = sx * fy - sy * fx;
    Matrix4 r = Identity();
    r(0, 0) = sx, r(0, 1) = sy, r(0, 2) = sz;
    r(1, 0) = ux, r(1, 1) = uy, r(1, 2) = uz;
    // Forward is negated because the view looks down -z; that is also why the eye term in (2, 3)
    // is positive.
    r(2, 0) = -fx, r(2, 1) = -fy, r(2, 2) = -fz;
    r(0, 3) = -(sx * eyeX + sy * eyeY + sz * eyeZ);
    r(1, 3) = -(ux * eyeX + uy * eyeY + uz * eyeZ);
    r(2, 3) = fx * eyeX + fy * eyeY + fz * eyeZ;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * other(k, column);
            r(row, column) = sum;
        }
    }
    return r;
}

// Returns w undivided. Translation(5, 0, 0) applied to (1, 2, 3) gives (6, 2, 3, 1).
std::array<float, 4> Matrix4::Apply(float x, float y, float z) const {
    const float in[4] = {x, y, z, 1.0f};
    std::array<float, 4> out{};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) out[static_cast<size_t>(row)] += (*this)(row, k) * in[k];
    }
    return out;
}
