#pragma once
// The complete example file of the screen shader page (docs/screen-shaders.md): its vertex stage
// hands on the texture coordinate alone.

#include <gtest/gtest.h>

#include <string>

inline const std::string ShaderPageExample = R"(#ifdef VERTEX
out vec2 texCoord;
void main()
{
    gl_Position = vec4(inPosition, 1.0);
    texCoord = inTexCoord;
}
#endif

#ifdef FRAGMENT
in vec2 texCoord;
void main()
{
    vec3 colour = texture(screenTexture, texCoord).rgb;
    // The screen line this fragment shows: texture rows are c0.w apart.
    float line = floor(texCoord.y * c0.w);
    if (mod(line, 2.0) == 1.0)
        colour *= 0.75;
    outColour = vec4(colour * c3.x, 1.0);
}
#endif
)";

// The page's example with one piece of it replaced.
inline std::string ShaderPageExampleWith(const std::string &from, const std::string &to)
{
    std::string text = ShaderPageExample;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}
