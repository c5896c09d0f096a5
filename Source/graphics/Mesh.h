#pragma once

// A vertex array of (x, y, u, v) vertices with 32-bit indices. The owner releases it.
struct Mesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    // A copy of the vertices and indices on the CPU (not owned), for the batched draw path;
    // a mesh without one is drawn on its own.
    const float* hostVertices = nullptr;
    const unsigned* hostIndices = nullptr;
    int vertexCount = 0;

    // The unit quad centred on the origin; attribute locations are asked from `program`.
    static Mesh CreateQuad(unsigned program);
    // Uploads vertices (4 floats each) and indices into a new vertex array.
    static Mesh Create(unsigned program, const float* vertices, int vertexCount, const unsigned* indices,
                       int indexCount, unsigned usage);
    void Release();
};
