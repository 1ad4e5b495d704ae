#include "Graphics/Shaders.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Log.hpp"
#include "Graphics/RenderDevice.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Mods/ModCallbacks.hpp"
#include "Platform/PlatformPresent.hpp"

ShaderEntry shaders[SHADER_CAPACITY];
int32_t shaderCount = 0;
int32_t userShaderCount = 0;

namespace {

// A shader file larger than this is not a shader.
constexpr int32_t ShaderFileLimit = 1 << 20;

// Reads "Data/Shaders/GL3/<name>.glsl" through the data-file layer; false when it does not open.
bool ReadShaderFile(const char *name, std::string *source)
{
    char path[0x100];
    snprintf(path, sizeof(path), "Data/Shaders/GL3/%s.glsl", name);
    OpenFileState file = {};
    if (!OpenFile(&file, path, FileModeRead))
        return false;
    if (file.size < 0 || file.size > ShaderFileLimit) {
        PrintLog(LogNormal, "Shader file %s is too large (%d bytes)", path, (int)file.size);
        CloseFile(&file);
        source->clear();
        return true;
    }
    source->assign((size_t)file.size, '\0');
    const int32_t read = ReadBytes(&file, source->data(), file.size);
    source->resize(read > 0 ? (size_t)read : 0);
    CloseFile(&file);
    return true;
}

// Compiles one stage of source; 0 on failure, with the compiler's messages in log.
int32_t CompileStage(bool vertexStage, const std::string &source, char *log, int32_t logSize)
{
    const std::string text = std::string(ShaderPrologue(vertexStage)) + source;
    return presentDevice->CompileShader(vertexStage ? Platform::ShaderStageVertex : Platform::ShaderStagePixel,
                                        text.c_str(), log, logSize);
}

// Compiles both stages of one source into the entry, quietly; an entry whose fragment stage does
// not compile keeps neither (the device's passthrough halves draw it).
void CompileQuietly(ShaderEntry &entry, const std::string &source)
{
    char log[4096];
    entry.vertexShader = CompileStage(true, source, log, sizeof(log));
    entry.pixelShader = entry.vertexShader ? CompileStage(false, source, log, sizeof(log)) : 0;
    if (entry.vertexShader && !entry.pixelShader) {
        presentDevice->ReleaseShader(entry.vertexShader);
        entry.vertexShader = 0;
    }
}

// A file whose fragment stage does not compile, or whose stages do not link, gives up both of its
// stages: the entry draws as its name does without a file (the engine's own source, else the
// passthrough). Both replacement stages come from one source, so the picture is the game's
// whatever the file's vertex stage handed on.
void FallBackFromFile(ShaderEntry &entry, const char *name)
{
    if (entry.vertexShader)
        presentDevice->ReleaseShader(entry.vertexShader);
    if (entry.pixelShader)
        presentDevice->ReleaseShader(entry.pixelShader);
    const char *builtIn = BuiltInShaderSource(name);
    CompileQuietly(entry, builtIn ? builtIn : PassthroughShaderSource());
}

} // namespace

void LoadShader(const char *name, bool32 linear)
{
    if (!name)
        return;
    for (int32_t s = 0; s < shaderCount; ++s)
        if (strcmp(shaders[s].name, name) == 0)
            return;
    if (shaderCount >= SHADER_CAPACITY)
        return;

    ShaderEntry &entry = shaders[shaderCount];
    memset(&entry, 0, sizeof(entry));
    entry.linear = linear ? 1 : 0;
    // Names of 32 characters or more are cut to the field; a longer name then matches its cut form.
    snprintf(entry.name, sizeof(entry.name), "%s", name);

    std::string source;
    bool passthrough = false;
    if (!ReadShaderFile(name, &source)) {
        const char *builtIn = BuiltInShaderSource(name);
        // Neither a file nor a source of the engine's own: the plain passthrough, which still
        // dims the picture. It is compiled quietly: the name's own shader was never found.
        passthrough = !builtIn;
        source = builtIn ? builtIn : PassthroughShaderSource();
    }

    if (passthrough && presentDevice) {
        CompileQuietly(entry, source);
    }
    else if (!source.empty() && presentDevice) {
        char log[4096];
        entry.vertexShader = CompileStage(true, source, log, sizeof(log));
        if (!entry.vertexShader) {
            if (log[0])
                PrintLog(LogNormal, "ERROR COMPILING VERTEX SHADER: %s", log);
            return; // not added
        }
        PrintLog(LogNormal, "Successfully compiled vertex shader!");
        if (log[0])
            PrintLog(LogNormal, "Vertex shader warnings:\n%s", log);

        entry.pixelShader = CompileStage(false, source, log, sizeof(log));
        if (!entry.pixelShader) {
            // Kept, drawn as if the file were not there.
            PrintLog(LogNormal, "ERROR COMPILING PIXEL SHADER:\n%s", log);
            FallBackFromFile(entry, name);
        }
        else {
            PrintLog(LogNormal, "Successfully compiled pixel shader!");
            if (log[0])
                PrintLog(LogNormal, "Pixel shader warnings:\n%s", log);
            if (!presentDevice->LinkShaders(entry.vertexShader, entry.pixelShader, log, sizeof(log))) {
                PrintLog(LogNormal, "ERROR LINKING SHADERS:\n%s", log);
                FallBackFromFile(entry, name);
            }
        }
    }
    shaderCount++;
}

void ReleaseShaders()
{
    for (int32_t s = 0; s < SHADER_CAPACITY; ++s) {
        if (presentDevice) {
            if (shaders[s].vertexShader)
                presentDevice->ReleaseShader(shaders[s].vertexShader);
            if (shaders[s].pixelShader)
                presentDevice->ReleaseShader(shaders[s].pixelShader);
        }
        shaders[s].vertexShader = 0;
        shaders[s].pixelShader = 0;
    }
    shaderCount = 0;
    userShaderCount = 0;
}

bool InitShaders()
{
    // Loading again (after the game's mods are in) replaces the list.
    ReleaseShaders();
    memset(shaders, 0, sizeof(shaders));

    if (videoSettings.shaderSupport && presentDevice) {
        LoadShader("None", 0);
        LoadShader("Clean", 1);
        LoadShader("CRT-Kaztron", 1);
        LoadShader("CRT-Kaz64", 1);
        RunModCallbacks(OnShaderLoad, nullptr);
        userShaderCount = shaderCount;
        LoadShader("YUV-420", 1);
        LoadShader("YUV-422", 1);
        LoadShader("YUV-444", 1);
        LoadShader("RGB-Image", 1);
        if (!shaderCount)
            videoSettings.shaderSupport = 0;
    }

    if (!videoSettings.shaderSupport || !shaderCount) {
        shaderCount = 1;
        shaders[0].linear = videoSettings.windowed ? 0 : 1;
        for (int32_t s = 1; s < SHADER_CAPACITY; ++s)
            shaders[s].linear = 1;
    }

    if (videoSettings.screenShader >= shaderCount)
        videoSettings.screenShader = 0;
    lastShaderID = -1;
    return true;
}
