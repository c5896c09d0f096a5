#version 330 core

in vec2 inPosition;
in vec2 inTexCoord;
// Batched vertices carry their item's state; a single item takes it from the uniforms.
in vec4 inVertexColor;
in vec3 inVertexAlpha;  // alpha, texture present (0 or 1), depth-test value

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
uniform vec2 texScale;
uniform vec2 texOffset;
uniform vec4 inColor;
uniform float inAlpha;
uniform int texExists;
// 1 when positions are already in world space and texture coordinates already address the cell.
uniform int perVertex;

out vec2 texCoord;
flat out vec4 itemColor;
flat out float itemAlpha;
flat out int itemTextured;

void main()
{
    if (perVertex == 1)
    {
        gl_Position = projection * (view * vec4(inPosition, 0.0, 1.0));
        // Only the hidden-work test reads z; the projection's z is 0 for every item.
        gl_Position.z = inVertexAlpha.z;
        texCoord = inTexCoord;
        itemColor = inVertexColor;
        itemAlpha = inVertexAlpha.x;
        itemTextured = inVertexAlpha.y > 0.5 ? 1 : 0;
    }
    else
    {
        vec4 world = model * vec4(inPosition, 0.0, 1.0);
        gl_Position = projection * (view * world);
        // One cell of the sheet fills the quad.
        texCoord = inTexCoord * texScale + texOffset;
        itemColor = inColor;
        itemAlpha = inAlpha;
        itemTextured = texExists;
    }
}
