/*
 * Holds the GL objects through which a DrawList reaches the batched shader. Create records the
 * vertex layout once, Upload replaces the contents for each list, and Release deletes the objects.
 * Each of them needs a current GL context, and Upload does nothing until Create has made the
 * vertex array.
 */
#include "graphics/BatchBuffer.h"

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>

namespace {

void Attribute(GLuint program, const char* name, GLint size, size_t offset) {
    const GLint location = glGetAttribLocation(program, name);
    // GL answers -1 for a name that is not an active attribute of the program; the remaining
    // attributes are still set up.
    if (location < 0) return;
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, sizeof(DrawList::Vertex),
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset)));
}

}  // namespace

void BatchBuffer::Create(GLuint program) {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array remembers this binding, so Upload reaches the index buffer just by binding
    // the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    if (program) {
        Attribute(program, "inPosition", 2, offsetof(DrawList::Vertex, x));
        Attribute(program, "inTexCoord", 2, offsetof(DrawList::Vertex, u));
        Attribute(program, "inVertexColor", 4, offsetof(DrawList::Vertex, r));
        // Three floats in a row from alpha on: alpha, textured and z.
        Attribute(program, "inVertexAlpha", 3, offsetof(DrawList::Vertex, alpha));
    }
    // The array is unbound first so that later buffer binds cannot alter what it recorded.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void BatchBuffer::Upload(const DrawList& list) {
    if (!vertexArray) return;
    const auto vertexBytes = static_cast<GLsizeiptr>(list.vertices.size() * sizeof(DrawList::Vertex));
    const auto indexBytes = static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t));
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
    // An empty list still drops the old storage above but has nothing to copy.
    if (vertexBytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, list.vertices.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STREAM_DRAW);
    if (indexBytes > 0) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, list.indices.data());
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void BatchBuffer::Release() {
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    // With the names at zero a second Release deletes nothing and Upload returns early.
    vertexArray = vertexBuffer = indexBuffer = 0;
}
