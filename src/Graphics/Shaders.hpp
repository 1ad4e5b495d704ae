#pragma once
// The screen shaders: the table the user's shader setting indexes, loaded after every device
// creation from "Data/Shaders/GL3/<name>.glsl" or the built-in sources.

#include <cstdint>

#include "KOBU/Types.hpp"

constexpr int32_t SHADER_CAPACITY = 32;

struct ShaderEntry {
    uint8_t linear;       // 1: the screens are sampled with linear filtering, 0: point
    char name[32];
    int32_t vertexShader; // device stage ids; 0: none (the passthrough half draws)
    int32_t pixelShader;
};

extern ShaderEntry shaders[SHADER_CAPACITY];
extern int32_t shaderCount;
// Entries the user may choose from (F3 cycles through them); the rest serve videos and images.
extern int32_t userShaderCount;

// Loads the shader list for the device just created. Always true.
bool InitShaders();

// Adds one shader; nothing when the name is loaded already or the table is full. Mods call it
// from their OnShaderLoad callback.
void LoadShader(const char *name, bool32 linear);

// Releases every entry's stages; both counts become 0.
void ReleaseShaders();

// The text put before a shader file's source for one stage ("VERTEX" or "FRAGMENT"): the version
// line, the stage macro, the engine's defines and the fixed interface.
const char *ShaderPrologue(bool vertexStage);

// The built-in source of a shader name, or null when the engine has none for it.
const char *BuiltInShaderSource(const char *name);

// The source a shader falls back to when neither a file nor a built-in source has its name: the
// screen drawn as it is, dimmed by the brightness factor.
const char *PassthroughShaderSource();
