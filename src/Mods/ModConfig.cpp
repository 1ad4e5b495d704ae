// Mod config files: INI files and the binary config format, and the "modConfig.cfg" cache.
//
// Binary config (little-endian): u8 category count; per category u8 name length, the name, u8 key
// count; per key u8 flags (bits 0-6 the key length, bit 7 an integer value), the key, then an i32
// value, or a u8 length and the text.

#include <cstdio>
#include <cstring>

#include "Core/ByteOrder.hpp"
#include "Core/WholeFile.hpp"
#include "Core/Ini.hpp"
#include "Mods/ModPaths.hpp"
#include "Mods/ModSettings.hpp"
#include "Mods/ModStatus.hpp"

namespace {

constexpr size_t ConfigCountLimit = 255; // categories, and keys of one category
constexpr size_t ConfigTextLimit = 255;  // names and text values
constexpr size_t ConfigKeyLimit = 127;

// Fills the zeroed buffer from the file: bytes past its end stay 0. Gives the number read.
size_t ReadConfigBytes(FILE *file, void *bytes, size_t count) { return fread(bytes, 1, count, file); }

// count bytes as text; bytes past the end of the file read as 0, so the text stops there.
std::string ReadConfigText(FILE *file, int32_t count)
{
    char bytes[256] = {};
    ReadConfigBytes(file, bytes, (size_t)count);
    return std::string(bytes, strnlen(bytes, (size_t)count));
}

int32_t ReadConfigInteger(FILE *file)
{
    uint8_t bytes[4] = {};
    ReadConfigBytes(file, bytes, 4);
    return (int32_t)LoadLE32(bytes);
}

uint8_t ReadConfigByte(FILE *file)
{
    uint8_t byte = 0;
    ReadConfigBytes(file, &byte, 1);
    return byte;
}

bool EndsWith(const std::string &text, const char *suffix)
{
    const size_t length = strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

bool ReadIniConfig(ModEntry *mod, const std::string &path)
{
    const std::string found = FindFileNoCase(path);
    if (found.empty())
        return false;
    if (IniDictionary *ini = IniLoad(found.c_str())) {
        ReadIniIntoStore(ini, &mod->config, false, false);
        IniFreeDictionary(ini);
    }
    return true;
}

void PutText(FILE *file, const std::string &text, size_t limit)
{
    const size_t length = text.size() < limit ? text.size() : limit;
    fputc((int)length, file);
    fwrite(text.data(), 1, length, file);
}

} // namespace

void LoadModConfigFile(ModEntry *mod, const char *path)
{
    if (!mod || !path)
        return;
    // Straight from the folder, not through the data files: no other mod's file stands in for it.
    const std::string found = FindFileNoCase(path);
    FILE *file = found.empty() ? nullptr : fopen(found.c_str(), "rb");
    if (!file)
        return;

    const uint8_t categoryCount = ReadConfigByte(file);
    for (uint8_t c = 0; c < categoryCount; ++c) {
        const std::string category = ReadConfigText(file, ReadConfigByte(file));
        const uint8_t keyCount = ReadConfigByte(file);
        for (uint8_t k = 0; k < keyCount; ++k) {
            const uint8_t flags = ReadConfigByte(file);
            const std::string key = ReadConfigText(file, flags & 0x7F);
            std::string value;
            if (flags & 0x80)
                value = std::to_string(ReadConfigInteger(file));
            else
                value = ReadConfigText(file, ReadConfigByte(file));
            mod->config[category][key] = value;
        }
    }
    fclose(file);
}

void WriteModConfigCache(const ModEntry &mod)
{
    FileReplacement output;
    if (!BeginFileReplacement(&output, FileToWrite(mod.path + "/modConfig.cfg")))
        return;
    FILE *file = output.file;

    // Every count and length fits its field, so the cache always reads back whole: categories
    // without a name are left out, and counts stop at 255.
    size_t categories = 0;
    for (const auto &entry : mod.config)
        categories += entry.first.empty() ? 0 : 1;
    if (categories > ConfigCountLimit)
        categories = ConfigCountLimit;
    fputc((int)categories, file);

    size_t written = 0;
    for (const auto &[category, keys] : mod.config) {
        if (category.empty())
            continue;
        if (written++ == categories)
            break;
        PutText(file, category, ConfigTextLimit);
        const size_t keyCount = keys.size() < ConfigCountLimit ? keys.size() : ConfigCountLimit;
        fputc((int)keyCount, file);
        size_t k = 0;
        for (auto entry = keys.begin(); k < keyCount; ++entry, ++k) {
            const std::string &key = entry->first;
            const size_t keyLength = key.size() < ConfigKeyLimit ? key.size() : ConfigKeyLimit;
            int32_t number = 0;
            const bool integer = ReadModInteger(entry->second, &number);
            fputc((int)(keyLength | (integer ? 0x80 : 0)), file);
            fwrite(key.data(), 1, keyLength, file);
            if (integer) {
                const uint32_t bits = (uint32_t)number;
                const uint8_t bytes[4] = {(uint8_t)bits, (uint8_t)(bits >> 8), (uint8_t)(bits >> 16), (uint8_t)(bits >> 24)};
                fwrite(bytes, 1, 4, file);
            }
            else {
                PutText(file, entry->second, ConfigTextLimit);
            }
        }
    }
    FinishFileReplacement(&output);
}

void LoadModConfig(ModEntry *mod, const std::string &configFiles)
{
    LoadModConfigFile(mod, (mod->path + "/modConfig.cfg").c_str());
    if (!mod->active || configFiles.empty())
        return;

    bool iniRead = false;
    for (const std::string &name : SplitModNameList(configFiles)) {
        // Config names from mod data stay inside the mod folder.
        if (!IsPlainComponent(name))
            continue;
        DrawModLoadStatus(("Reading config " + name + "...").c_str());
        const std::string base = mod->path + "/" + name;
        if (name.size() >= 5 && EndsWith(name, ".ini")) {
            iniRead |= ReadIniConfig(mod, base);
        }
        else if (EndsWith(name, ".cfg")) {
            LoadModConfigFile(mod, base.c_str());
        }
        else if (!FindFileNoCase(base + ".ini").empty()) {
            iniRead |= ReadIniConfig(mod, base + ".ini");
        }
        else if (!FindFileNoCase(base + ".cfg").empty()) {
            LoadModConfigFile(mod, (base + ".cfg").c_str());
        }
    }

    if (iniRead && !mod->config.empty()) {
        DrawModLoadStatus("Saving config...");
        WriteModConfigCache(*mod);
    }
}
