/*
 * Uploads indexed geometry to the GPU and records its layout in a vertex array, so that drawing
 * needs only that one binding. The unit quad is built through the general Create and additionally
 * keeps CPU pointers to its data. Copies of a Mesh share the same GL names, so only one of them
 * may be released.
 */
#include "graphics/Mesh.h"

#include <GL/glew.h>

#include <cstdint>

Mesh Mesh::Create(GLuint program, const float* vertices, int vertexCount, const unsigned* indices, int count,
                  GLenum usage) {
    Mesh mesh;
    mesh.indexCount = count;
    glGenVertexArrays(1, &mesh.vertexArray);
    // Bound first, because the vertex array records the index buffer binding and the attribute
    // pointers set below.
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(float) * 4 * static_cast<size_t>(vertexCount)),
                 vertices, usage);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(unsigned) * static_cast<size_t>(count)),
                 indices, usage);

    const GLsizei stride = 4 * sizeof(float);
    const GLint position = program ? glGetAttribLocation(program, "inPosition") : -1;
    // An attribute the program lacks gives -1 and is skipped.
    if (position >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(position));
        glVertexAttribPointer(static_cast<GLuint>(position), 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    }
    const GLint texCoord = program ? glGetAttribLocation(program, "inTexCoord") : -1;
    if (texCoord >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(texCoord));
        // Each vertex takes 16 bytes, with u and v starting at byte 8.
        glVertexAttribPointer(static_cast<GLuint>(texCoord), 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(2 * sizeof(float))));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return mesh;
}

Mesh Mesh::CreateQuad(GLuint program) {
    // v = 0 is the image's first (top) row, so it goes on the quad's top edge.
    static const float vertices[] = {
        -0.5f, -0.5f, 0.0f, 1.0f,
        0.5f,  -0.5f, 1.0f, 1.0f,
        -0.5f, 0.5f,  0.0f, 0.0f,
        0.5f,  0.5f,  1.0f, 0.0f,
    };
    static const unsigned indices[] = {2, 1, 3, 0, 1, 2};
    Mesh mesh = Create(program, vertices, 4, indices, 6, GL_STATIC_DRAW);
    // These arrays are static, so the pointers stay valid for every copy of the mesh.
    mesh.hostVertices = vertices;
    mesh.hostIndices = indices;
    mesh.vertexCount = 4;
    return mesh;
}

void Mesh::Release() {
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    // Zeroed names make a second Release harmless.
    vertexArray = vertexBuffer = indexBuffer = 0;
    indexCount = 0;
    hostVertices = nullptr;
    hostIndices = nullptr;
    vertexCount = 0;
}
