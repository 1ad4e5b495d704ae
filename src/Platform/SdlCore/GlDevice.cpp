// The OpenGL 3.3 core presentation device. Entry points come from SDL_GL_GetProcAddress.

#define GL_GLEXT_PROTOTYPES 1 // declarations only, for the pointer types below; nothing links libGL
#include <SDL_opengl.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "Core/Log.hpp"
#include "Platform/SdlCore/SdlDevices.hpp"

namespace Platform::Sdl {

namespace {

#define KOBU_GL_FUNCTIONS(X)                                                                                           \
    X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindSampler) X(glBindTexture) X(glBindVertexArray)        \
    X(glBufferData) X(glClear) X(glClearColor) X(glCompileShader) X(glCreateProgram) X(glCreateShader)                  \
    X(glDeleteBuffers) X(glDeleteProgram) X(glDeleteSamplers) X(glDeleteShader) X(glDeleteTextures)                     \
    X(glDeleteVertexArrays) X(glDisable) X(glDrawArrays) X(glEnableVertexAttribArray) X(glGenBuffers)                   \
    X(glGenSamplers) X(glGenTextures) X(glGenVertexArrays) X(glGetError) X(glGetIntegerv) X(glGetProgramInfoLog)        \
    X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetUniformLocation) X(glLinkProgram)                   \
    X(glPixelStorei) X(glReadPixels) X(glSamplerParameteri) X(glShaderSource) X(glTexImage2D) X(glTexParameteri)        \
    X(glTexSubImage2D) X(glUniform1i) X(glUniform4fv) X(glUseProgram) X(glVertexAttribPointer) X(glViewport)           \
    X(glFinish)

// Holds one pointer per function in the list. Each pointer's type comes through decltype from the
// prototype declaration, so every GL call goes through a member here instead of a linked symbol.
struct GlFunctions {
#define KOBU_GL_MEMBER(name) decltype(&::name) name = nullptr;
    KOBU_GL_FUNCTIONS(KOBU_GL_MEMBER)
#undef KOBU_GL_MEMBER

    bool Load()
    {
        // Every name is looked up even after one fails. The result is true only when all pointers
        // resolved. CreateGlDevice reaches this through Init only after SDL_GL_CreateContext has
        // succeeded.
        bool complete = true;
#define KOBU_GL_LOAD(function)                                                                                         \
    function = (decltype(function))SDL_GL_GetProcAddress(#function);                                                   \
    complete = complete && function != nullptr;
        KOBU_GL_FUNCTIONS(KOBU_GL_LOAD)
#undef KOBU_GL_LOAD
        return complete;
    }
};

// The passthrough halves: what draws a shader entry that has no stage of its own. The texture is
// modulated by the vertex colour, with no brightness factor.
const char *const PassthroughVertex = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec4 inColour;
layout(location = 2) in vec2 inTexCoord;
out vec2 texCoord;
out vec4 colour;
void main()
{
    gl_Position = vec4(inPosition, 1.0);
    texCoord = inTexCoord;
    colour = inColour;
}
)";

const char *const PassthroughPixel = R"(#version 330 core
uniform sampler2D screenTexture;
in vec2 texCoord;
in vec4 colour;
out vec4 outColour;
void main()
{
    outColour = texture(screenTexture, texCoord) * colour;
}
)";

// Init sizes the vertex buffer for this many vertices, and SetVertices cuts longer uploads down to
// it. One upload therefore holds at most 21 whole triangles (63 vertices).
constexpr int32_t VertexCapacity = 64;

// format is the engine's texture format. width and height are the allocated size that
// UpdateTexture bounds against. staging is the CPU copy that LockTexture hands out and
// UnlockTexture uploads.
struct GlTexture {
    GLuint name = 0;
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> staging;
};

// constants holds the locations of uniforms c0 to c3, with -1 where the program lacks one;
// ApplyConstants skips those. sampler is the location of screenTexture.
struct GlProgram {
    GLuint name = 0;
    GLint constants[4] = {-1, -1, -1, -1};
    GLint sampler = -1;
};

class GlDevice final : public PresentDevice {
public:
    // The device owns context and deletes it in the destructor; the window is only borrowed.
    GlDevice(SDL_Window *window, SDL_GLContext context) : window(window), context(context) {}

    ~GlDevice() override
    {
        // Makes this context current first so that the names below are freed in the context that
        // created them.
        SDL_GL_MakeCurrent(window, context);
        for (auto &entry : programs)
            gl.glDeleteProgram(entry.second.name);
        // Released shader slots hold 0 and are skipped.
        for (GLuint shader : shaders)
            if (shader)
                gl.glDeleteShader(shader);
        for (GlTexture &texture : textures)
            gl.glDeleteTextures(1, &texture.name);
        if (passVertex)
            gl.glDeleteShader(passVertex);
        if (passPixel)
            gl.glDeleteShader(passPixel);
        if (sampler)
            gl.glDeleteSamplers(1, &sampler);
        if (buffer)
            gl.glDeleteBuffers(1, &buffer);
        if (vertexArray)
            gl.glDeleteVertexArrays(1, &vertexArray);
        SDL_GL_DeleteContext(context);
    }

    // Steps run in this order: load pointers, check the version, compile the passthrough stages,
    // set up the vertex state, set up the sampler and fixed state, then bind the passthrough
    // program. On a false return, CreateGlDevice deletes the device, and the destructor frees
    // whatever was made so far.
    bool Init(const DeviceParameters &parameters)
    {
        if (!gl.Load())
            return false;
        int major = 0, minor = 0;
        gl.glGetIntegerv(GL_MAJOR_VERSION, &major);
        gl.glGetIntegerv(GL_MINOR_VERSION, &minor);
        // The version is folded into one number. For example, 3.2 gives 32 and is refused, while
        // 4.1 gives 41 and passes.
        if (major * 10 + minor < 33)
            return false;

        // Swap with the display in windowed and borderless modes; exclusive full screen follows vsync.
        SDL_GL_SetSwapInterval(parameters.exclusive ? (parameters.vsync ? 1 : 0) : 1);

        char log[1024];
        passVertex = Compile(GL_VERTEX_SHADER, PassthroughVertex, log, sizeof(log));
        passPixel = Compile(GL_FRAGMENT_SHADER, PassthroughPixel, log, sizeof(log));
        if (!passVertex || !passPixel) {
            PrintLog(LogNormal, "OpenGL passthrough shader failed: %s", log);
            return false;
        }

        // The vertex array stays bound for the device's whole life, since nothing else here binds
        // one. The attribute setup below is recorded into it.
        gl.glGenVertexArrays(1, &vertexArray);
        gl.glBindVertexArray(vertexArray);
        gl.glGenBuffers(1, &buffer);
        gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
        gl.glBufferData(GL_ARRAY_BUFFER, VertexCapacity * sizeof(DeviceVertex), nullptr, GL_DYNAMIC_DRAW);
        gl.glEnableVertexAttribArray(0);
        // Attributes 0 to 2 match the passthrough shader's locations. They use a stride of
        // sizeof(DeviceVertex) and offsets 0, 12 and 16, so a change to DeviceVertex's layout must
        // change these offsets.
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DeviceVertex), (const void *)0);
        gl.glEnableVertexAttribArray(1);
        // With size GL_BGRA and normalized bytes, the packed colour's bytes are read in B, G, R, A
        // order and scaled to 0..1. This decodes it the same way Clear reads 0xAARRGGBB.
        gl.glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DeviceVertex), (const void *)12);
        gl.glEnableVertexAttribArray(2);
        gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(DeviceVertex), (const void *)16);

        // A sampler object on unit 0 overrides each texture's own filter and wrap settings. One
        // SetFilter call therefore changes sampling for every texture at once.
        gl.glGenSamplers(1, &sampler);
        gl.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glBindSampler(0, sampler);
        SetFilter(false);
        gl.glDisable(GL_DEPTH_TEST);
        gl.glDisable(GL_CULL_FACE);
        gl.glDisable(GL_BLEND);
        // Links and binds the passthrough pair, so drawing works before the engine binds any
        // shader of its own.
        BindShaders(0, 0);
        // Any error left by the setup calls above makes Init fail.
        return gl.glGetError() == GL_NO_ERROR;
    }

    bool ShaderSupport() override { return true; }

    // Gives the drawable size in pixels, which can differ from the window size on high-DPI
    // displays.
    void GetTargetSize(int32_t *width, int32_t *height) override
    {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        *width = w;
        *height = h;
    }

    // The id is the index into textures. Textures are removed only in the destructor, so ids stay
    // valid and are never reused.
    int32_t CreateTexture(int32_t format, int32_t width, int32_t height) override
    {
        if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
            return -1;
        GlTexture texture;
        texture.format = format;
        texture.width = width;
        texture.height = height;
        gl.glGenTextures(1, &texture.name);
        gl.glBindTexture(GL_TEXTURE_2D, texture.name);
        // Only level 0 is defined; a max level of 0 keeps the texture complete whatever
        // minification filter is in use.
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Any format other than TextureRGB565 is stored as 32-bit BGRA.
        if (format == TextureRGB565)
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr);
        else
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        // Creating the texture changed the GL_TEXTURE_2D binding. This restores the texture that
        // BindTexture last chose, so the next draw does not sample the new one.
        gl.glBindTexture(GL_TEXTURE_2D, bound >= 0 ? textures[(size_t)bound].name : 0);
        if (gl.glGetError() != GL_NO_ERROR) {
            gl.glDeleteTextures(1, &texture.name);
            return -1;
        }
        textures.push_back(std::move(texture));
        return (int32_t)textures.size() - 1;
    }

    // Uploads a width by rows rectangle at the texture's origin. rowLength is the source stride in
    // pixels; for example, 320 pixels can be taken from each 512-pixel row.
    bool UpdateTexture(int32_t id, const void *pixels, int32_t rowLength, int32_t width, int32_t rows) override
    {
        GlTexture *texture = Texture(id);
        if (!texture || !pixels || width <= 0 || rows <= 0 || width > texture->width || rows > texture->height
            || rowLength < width)
            return false;
        const bool rgb565 = texture->format == TextureRGB565;
        gl.glBindTexture(GL_TEXTURE_2D, texture->name);
        // Rows of 2-byte pixels need only 2-byte alignment, and 32-bit rows use 4.
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, rgb565 ? 2 : 4);
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
        gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, rows, rgb565 ? GL_RGB : GL_BGRA,
                           rgb565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
        // Resets the row length so later uploads are not read with this stride.
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        gl.glBindTexture(GL_TEXTURE_2D, bound >= 0 ? textures[(size_t)bound].name : 0);
        return true;
    }

    // Each lock gives a fresh zero-filled buffer for the whole texture. The pitch is in pixels,
    // not bytes; for example, a 256x224 RGB565 texture gives 114688 bytes and a pitch of 256.
    void *LockTexture(int32_t id, int32_t *pitch) override
    {
        GlTexture *texture = Texture(id);
        if (!texture)
            return nullptr;
        texture->staging.assign((size_t)texture->width * texture->height * (texture->format == TextureRGB565 ? 2 : 4), 0);
        *pitch = texture->width;
        return texture->staging.data();
    }

    void UnlockTexture(int32_t id) override
    {
        GlTexture *texture = Texture(id);
        if (!texture || texture->staging.empty())
            return;
        // Uploads the whole staging copy with a stride equal to the width, then frees its memory.
        UpdateTexture(id, texture->staging.data(), texture->width, texture->width, texture->height);
        texture->staging.clear();
        texture->staging.shrink_to_fit();
    }

    // Ids are the index plus one, so 0 can mean failure. Released ids are never handed out again.
    int32_t CompileShader(int32_t stage, const char *source, char *log, int32_t logSize) override
    {
        // Any stage value other than ShaderStageVertex compiles as a fragment shader.
        const GLuint shader = Compile(stage == ShaderStageVertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, source, log, logSize);
        if (!shader)
            return 0;
        shaders.push_back(shader);
        return (int32_t)shaders.size();
    }

    bool LinkShaders(int32_t vertexShader, int32_t pixelShader, char *log, int32_t logSize) override
    {
        if (log && logSize > 0)
            log[0] = 0;
        // With a passthrough of 0, StageName yields 0 for unknown or released ids. So both stages
        // here must be real shaders, unlike BindShaders, which fills in the passthrough halves.
        if (!StageName(vertexShader, 0) || !StageName(pixelShader, 0)) {
            if (log && logSize > 0)
                snprintf(log, (size_t)logSize, "%s", "a stage is not compiled");
            return false;
        }
        // A successful link stays cached, so a later BindShaders with the same pair reuses it.
        return Program(vertexShader, pixelShader, log, logSize) != nullptr;
    }

    void ReleaseShader(int32_t id) override
    {
        if (id <= 0 || id > (int32_t)shaders.size() || !shaders[(size_t)id - 1])
            return;
        // Deletes every cached program that uses this shader. If one of them is current, it is
        // cleared first, since erasing its entry would leave current dangling.
        for (auto entry = programs.begin(); entry != programs.end();) {
            if (entry->first.first == id || entry->first.second == id) {
                if (current == &entry->second) {
                    gl.glUseProgram(0);
                    current = nullptr;
                }
                gl.glDeleteProgram(entry->second.name);
                entry = programs.erase(entry);
            }
            else {
                ++entry;
            }
        }
        gl.glDeleteShader(shaders[(size_t)id - 1]);
        // The slot is zeroed, not removed, so the other ids keep their indices.
        shaders[(size_t)id - 1] = 0;
    }

    void BindShaders(int32_t vertexShader, int32_t pixelShader) override
    {
        char log[1024];
        GlProgram *program = Program(vertexShader, pixelShader, log, sizeof(log));
        if (!program) {
            // Stages that do not link draw as the passthrough halves.
            PrintLog(LogNormal, "ERROR LINKING SHADERS:\n%s", log);
            program = Program(0, 0, log, sizeof(log));
        }
        current = program;
        gl.glUseProgram(program ? program->name : 0);
        if (program) {
            // Points the program's sampler at unit 0, where Init bound the sampler object.
            gl.glUniform1i(program->sampler, 0);
            // Uniform values belong to each program, so the stored constants are set again on the
            // newly used one.
            ApplyConstants();
        }
    }

    // The copy is kept so that BindShaders can reapply it to whichever program is bound later.
    void SetConstants(const float values[4][4]) override
    {
        memcpy(constants, values, sizeof(constants));
        ApplyConstants();
    }

    void SetViewport(const DeviceViewport &viewport) override
    {
        int32_t width = 0, height = 0;
        GetTargetSize(&width, &height);
        // GL counts viewport rows from the bottom. For example, with a target height of 720, y 40
        // and height 600 become a GL y of 80.
        gl.glViewport(viewport.x, height - viewport.y - viewport.height, viewport.width, viewport.height);
    }

    void Clear(uint32_t colour) override
    {
        // Colour is 0xAARRGGBB; for example, 0xFF102030 gives red 16/255, green 32/255, blue
        // 48/255 and alpha 1.
        gl.glClearColor((float)((colour >> 16) & 0xFF) / 255.0f, (float)((colour >> 8) & 0xFF) / 255.0f,
                        (float)(colour & 0xFF) / 255.0f, (float)(colour >> 24) / 255.0f);
        gl.glClear(GL_COLOR_BUFFER_BIT);
    }

    void SetFilter(bool linear) override
    {
        gl.glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        gl.glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    }

    void SetVertices(const DeviceVertex *vertices, int32_t count) override
    {
        if (!vertices || count <= 0)
            return;
        count = count > VertexCapacity ? VertexCapacity : count;
        gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Each upload replaces the buffer's contents and size. vertexCount records how many
        // vertices DrawTriangles may reach.
        gl.glBufferData(GL_ARRAY_BUFFER, count * sizeof(DeviceVertex), vertices, GL_DYNAMIC_DRAW);
        vertexCount = count;
    }

    void BindTexture(int32_t id) override
    {
        GlTexture *texture = Texture(id);
        // An unknown id unbinds the texture and records -1.
        bound = texture ? id : -1;
        gl.glBindTexture(GL_TEXTURE_2D, texture ? texture->name : 0);
    }

    void DrawTriangles(int32_t firstVertex, int32_t triangles) override
    {
        // Ranges past the uploaded vertices are refused. For example, with 6 vertices, first 0
        // with 2 triangles draws, but first 3 with 2 triangles needs 9 vertices and is skipped.
        if (firstVertex < 0 || triangles <= 0 || firstVertex + triangles * 3 > vertexCount)
            return;
        gl.glDrawArrays(GL_TRIANGLES, firstVertex, triangles * 3);
    }

    bool Present() override
    {
        // Reads back before the swap, because the back buffer's contents are undefined after
        // swapping. The copy holds 32-bit pixels with the bottom row first.
        if (keepFrames) {
            GetTargetSize(&keptWidth, &keptHeight);
            kept.assign((size_t)keptWidth * keptHeight, 0);
            gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
            gl.glReadPixels(0, 0, keptWidth, keptHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, kept.data());
        }
        SDL_GL_SwapWindow(window);
        return true;
    }

    void KeepPresentedFrames(bool keep) override { keepFrames = keep; }

    // Copies a rectangle of the last kept frame, with y counted from the top. For example, with
    // keptHeight 720, y 0 comes from stored row 719.
    bool ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t *pixels) override
    {
        if (kept.empty() || !pixels || x < 0 || y < 0 || width < 0 || height < 0 || x + width > keptWidth
            || y + height > keptHeight)
            return false;
        // The read-back has the bottom row first.
        for (int32_t row = 0; row < height; ++row)
            memcpy(pixels + (size_t)row * width, kept.data() + (size_t)(keptHeight - 1 - (y + row)) * keptWidth + x,
                   (size_t)width * 4);
        return true;
    }

private:
    GlTexture *Texture(int32_t id)
    {
        if (id < 0 || id >= (int32_t)textures.size())
            return nullptr;
        return &textures[(size_t)id];
    }

    // Returns 0 when compiling fails. When a log is given, it receives the compiler's messages
    // even when compiling succeeds.
    GLuint Compile(GLenum type, const char *source, char *log, int32_t logSize)
    {
        if (log && logSize > 0)
            log[0] = 0;
        GLuint shader = gl.glCreateShader(type);
        gl.glShaderSource(shader, 1, &source, nullptr);
        gl.glCompileShader(shader);
        GLint status = 0;
        gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
        if (log && logSize > 0)
            gl.glGetShaderInfoLog(shader, logSize, nullptr, log);
        if (!status) {
            gl.glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    // The program of two stages (0: the passthrough half), linked on first use and kept; null when
    // they do not link, with the linker's messages in log.
    GlProgram *Program(int32_t vertexShader, int32_t pixelShader, char *log, int32_t logSize)
    {
        if (log && logSize > 0)
            log[0] = 0;
        // The key is the pair of ids before any passthrough substitution, so the passthrough pair
        // (0, 0) is linked once and then reused.
        const std::pair<int32_t, int32_t> key(vertexShader, pixelShader);
        auto found = programs.find(key);
        if (found != programs.end())
            return &found->second;
        const GLuint vertex = StageName(vertexShader, passVertex);
        const GLuint pixel = StageName(pixelShader, passPixel);
        GlProgram program;
        program.name = gl.glCreateProgram();
        gl.glAttachShader(program.name, vertex);
        gl.glAttachShader(program.name, pixel);
        gl.glLinkProgram(program.name);
        GLint status = 0;
        gl.glGetProgramiv(program.name, GL_LINK_STATUS, &status);
        if (!status) {
            if (log && logSize > 0)
                gl.glGetProgramInfoLog(program.name, logSize, nullptr, log);
            gl.glDeleteProgram(program.name);
            return nullptr;
        }
        // Looks up c0 to c3 by rewriting the second character of the name.
        char name[4] = {'c', '0', 0, 0};
        for (int32_t c = 0; c < 4; ++c) {
            name[1] = (char)('0' + c);
            program.constants[c] = gl.glGetUniformLocation(program.name, name);
        }
        program.sampler = gl.glGetUniformLocation(program.name, "screenTexture");
        // Values in a std::map keep their addresses when other entries are added. Pointers
        // returned here and held in current stay valid until ReleaseShader erases the entry.
        return &programs.emplace(key, program).first->second;
    }

    // Gives the GL name for a live shader id, and passthrough for 0, unknown or released ids.
    GLuint StageName(int32_t id, GLuint passthrough)
    {
        if (id > 0 && id <= (int32_t)shaders.size() && shaders[(size_t)id - 1])
            return shaders[(size_t)id - 1];
        return passthrough;
    }

    void ApplyConstants()
    {
        if (!current)
            return;
        for (int32_t c = 0; c < 4; ++c)
            if (current->constants[c] >= 0)
                gl.glUniform4fv(current->constants[c], 1, constants[c]);
    }

    SDL_Window *window;
    SDL_GLContext context;
    GlFunctions gl;
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    GLuint sampler = 0;
    GLuint passVertex = 0;
    GLuint passPixel = 0;
    int32_t vertexCount = 0;
    // Index of the texture BindTexture last chose, or -1. CreateTexture and UpdateTexture restore
    // it.
    int32_t bound = -1;
    std::vector<GlTexture> textures;
    std::vector<GLuint> shaders; // id = index + 1; 0 once released
    std::map<std::pair<int32_t, int32_t>, GlProgram> programs;
    GlProgram *current = nullptr;
    float constants[4][4] = {};
    bool keepFrames = false;
    // The last kept frame, empty until a frame is presented while keepFrames is set.
    std::vector<uint32_t> kept;
    int32_t keptWidth = 0;
    int32_t keptHeight = 0;
};

} // namespace

// The context attributes must be set before SDL_GL_CreateContext. When Init fails, deleting the
// device also deletes the context, and null is returned.
PresentDevice *CreateGlDevice(SDL_Window *window, const DeviceParameters &parameters)
{
    if (!window)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        PrintLog(LogNormal, "No OpenGL 3.3 context: %s", SDL_GetError());
        return nullptr;
    }
    GlDevice *device = new GlDevice(window, context);
    if (!device->Init(parameters)) {
        PrintLog(LogNormal, "OpenGL 3.3 core is not usable on this display");
        delete device;
        return nullptr;
    }
    return device;
}

} // namespace Platform::Sdl
