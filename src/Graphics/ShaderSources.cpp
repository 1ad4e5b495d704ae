// Built-in screen shader sources, for the names the engine depends on when no file supplies them.
// Each holds both stages, like a shader file; ShaderPrologue comes first.

#include <cstring>

#include "Graphics/Shaders.hpp"

namespace {

// c0 = (screen width, height, texture width, height), c1 = (texture width, height),
// c2 = (picture width, height on the display), c3.x = brightness.
const char *const VertexPrologue = R"(#version 330 core
#define VERTEX 1
#define TARSK_REV02
uniform vec4 c0;
uniform vec4 c1;
uniform vec4 c2;
uniform vec4 c3;
uniform sampler2D screenTexture;
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec4 inColour;
layout(location = 2) in vec2 inTexCoord;
#line 1
)";

const char *const FragmentPrologue = R"(#version 330 core
#define FRAGMENT 1
#define TARSK_REV02
uniform vec4 c0;
uniform vec4 c1;
uniform vec4 c2;
uniform vec4 c3;
uniform sampler2D screenTexture;
out vec4 outColour;
#line 1
)";

// The common vertex stage: position and texture coordinate through, colour through.
#define KOBU_VERTEX_STAGE                                                                                              \
    "#ifdef VERTEX\n"                                                                                                  \
    "out vec2 texCoord;\n"                                                                                             \
    "out vec4 colour;\n"                                                                                               \
    "void main()\n"                                                                                                    \
    "{\n"                                                                                                              \
    "    gl_Position = vec4(inPosition, 1.0);\n"                                                                       \
    "    texCoord = inTexCoord;\n"                                                                                     \
    "    colour = inColour;\n"                                                                                         \
    "}\n"                                                                                                              \
    "#endif\n"

// Point or linear sampling as the entry's filter says, dimmed by the brightness factor.
const char *const PlainSource = KOBU_VERTEX_STAGE R"(
#ifdef FRAGMENT
in vec2 texCoord;
in vec4 colour;
void main()
{
    vec4 texel = texture(screenTexture, texCoord) * colour;
    outColour = vec4(texel.rgb * c3.x, 1.0);
}
#endif
)";

// Sharp pixels at any scale: each screen pixel is a flat block, blended only across the one
// display pixel where two blocks meet (used with linear filtering).
const char *const CleanSource = KOBU_VERTEX_STAGE R"(
#ifdef FRAGMENT
in vec2 texCoord;
in vec4 colour;
void main()
{
    vec2 textureSize = max(c0.zw, vec2(1.0));
    vec2 scale = max(c2.xy / max(c0.xy, vec2(1.0)), vec2(1.0));
    vec2 texel = texCoord * textureSize;
    vec2 fromCentre = fract(texel) - 0.5;
    vec2 plateau = 0.5 - 0.5 / scale;
    vec2 blend = (fromCentre - clamp(fromCentre, -plateau, plateau)) * scale + 0.5;
    vec4 sampled = texture(screenTexture, (floor(texel) + blend) / textureSize) * colour;
    outColour = vec4(sampled.rgb * c3.x, 1.0);
}
#endif
)";

// Video frames: the image texture holds Y' in red for every pixel and Cb and Cr in green and blue
// for every chroma sample, packed at the top left (at half the x of the pixel for 4:2:0 and 4:2:2,
// half its y too for 4:2:0). CHROMA_SCALE maps a pixel's coordinate to its chroma sample's; the
// Y'CbCr values are BT.601 video range, as Theora stores them.
#define KOBU_YUV_FRAGMENT_STAGE                                                                                        \
    "#ifdef FRAGMENT\n"                                                                                               \
    "in vec2 texCoord;\n"                                                                                             \
    "in vec4 colour;\n"                                                                                               \
    "void main()\n"                                                                                                   \
    "{\n"                                                                                                             \
    "    float luma = texture(screenTexture, texCoord).r;\n"                                                          \
    "    vec2 chroma = texture(screenTexture, texCoord * CHROMA_SCALE).gb;\n"                                         \
    "    vec3 ycc = vec3(luma, chroma) * 255.0 - vec3(16.0, 128.0, 128.0);\n"                                         \
    "    vec3 rgb = vec3(1.164383 * ycc.x + 1.596027 * ycc.z,\n"                                                      \
    "                    1.164383 * ycc.x - 0.391762 * ycc.y - 0.812968 * ycc.z,\n"                                   \
    "                    1.164383 * ycc.x + 2.017232 * ycc.y) / 255.0;\n"                                             \
    "    outColour = vec4(clamp(rgb, 0.0, 1.0) * colour.rgb * c3.x, 1.0);\n"                                          \
    "}\n"                                                                                                             \
    "#endif\n"

const char *const Yuv420Source = KOBU_VERTEX_STAGE "#define CHROMA_SCALE vec2(0.5, 0.5)\n" KOBU_YUV_FRAGMENT_STAGE;
const char *const Yuv422Source = KOBU_VERTEX_STAGE "#define CHROMA_SCALE vec2(0.5, 1.0)\n" KOBU_YUV_FRAGMENT_STAGE;
const char *const Yuv444Source = KOBU_VERTEX_STAGE "#define CHROMA_SCALE vec2(1.0, 1.0)\n" KOBU_YUV_FRAGMENT_STAGE;

struct BuiltIn {
    const char *name;
    const char *source;
};

const BuiltIn BuiltIns[] = {
    {"None", PlainSource},     {"Clean", CleanSource},    {"RGB-Image", PlainSource},
    {"YUV-420", Yuv420Source}, {"YUV-422", Yuv422Source}, {"YUV-444", Yuv444Source},
};

} // namespace

const char *ShaderPrologue(bool vertexStage)
{
    return vertexStage ? VertexPrologue : FragmentPrologue;
}

const char *PassthroughShaderSource()
{
    return PlainSource;
}

const char *BuiltInShaderSource(const char *name)
{
    for (const BuiltIn &builtIn : BuiltIns)
        if (name && strcmp(builtIn.name, name) == 0)
            return builtIn.source;
    return nullptr;
}
