#version 330 core

in vec2 texCoord;
flat in vec4 itemColor;
flat in float itemAlpha;
flat in int itemTextured;

uniform sampler2D tex;

out vec4 outColor;

void main()
{
    vec4 color;
    if (itemTextured == 1)
    {
        color = texture(tex, texCoord);
        // A clear colour (alpha 0) means "no tint": the art shows as drawn.
        if (itemColor.a > 0.0)
            color *= itemColor;
    }
    else
    {
        color = itemColor;
    }
    outColor = vec4(color.rgb, color.a * itemAlpha);
}
