#pragma once
// Engine generations: which generation the game data belongs to, and the engine's initialisation
// for it. KOBUv5 runs generation 5 only and never detects.

#include "Core/EngineCore.hpp"

#if KOBU_LEGACY
// Sets engineCore.generation from the first source that decides: a generation forced by the active
// mods; the game configuration of the first active mod that supplies one; the data pack's header;
// the loose game configuration. Leaves it unchanged when nothing decides.
void DetectEngineGeneration();

// The script language of a legacy generation for a platform language.
int32_t LegacyLanguage(int32_t platformLanguage, EngineGeneration generation);
#endif

// How many first bytes of a game configuration decide its generation: a length byte and up to 255
// bytes of the first string, the second string's length byte and four bytes.
constexpr int32_t GAMECONFIG_GENERATION_BYTES = 261;

// The generation a game configuration belongs to, from its first size bytes (fewer than
// GAMECONFIG_GENERATION_BYTES when the file is shorter): "CFG" and a zero byte is 5; otherwise 3
// when the second string is exactly "Data", else 4. The engine decides a loose or a mod's
// configuration by it, and the pack tool checks a pack's generation with it.
EngineGeneration GameConfigGeneration(const uint8_t *head, int32_t size);

// True while a legacy generation (3 or 4) runs; always false in KOBUv5.
bool LegacyGenerationRunning();

// Initialises the engine for engineCore.generation, marks it initialised and runs the mods'
// OnEngineInit callbacks.
void InitEngineGeneration();

// The generation 5 initialisation: class registry reset, function tables (followed by the mod
// loader's full pass, which fills the mod function table; the mod list itself stays empty until
// the loader reads the "mods" folder), game-logic link and game configuration.
void InitGen5Engine();
