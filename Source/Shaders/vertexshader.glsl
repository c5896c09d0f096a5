#version 330 core

in vec2 inPosition;
in vec2 inTexCoord;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
uniform vec2 texScale;
uniform vec2 texOffset;

out vec2 texCoord;

void main()
{
    gl_Position = projection * view * model * vec4(inPosition, 0.0, 1.0);
    // One cell of the sheet fills the quad.
    texCoord = inTexCoord * texScale + texOffset;
}
