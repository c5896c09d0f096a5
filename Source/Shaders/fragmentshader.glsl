#version 330 core

in vec2 texCoord;

uniform sampler2D tex;
uniform vec4 inColor;
uniform float inAlpha;
uniform int texExists;

out vec4 outColor;

void main()
{
    vec4 color;
    if (texExists == 1)
    {
        color = texture(tex, texCoord);
        // A clear colour (alpha 0) means "no tint": the art shows as drawn.
        if (inColor.a > 0.0)
            color *= inColor;
    }
    else
    {
        color = inColor;
    }
    outColor = vec4(color.rgb, color.a * inAlpha);
}
