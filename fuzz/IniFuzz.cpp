// Fuzz target: any bytes as an INI file, through IniLoad, then every section and key looked up
// with each typed getter, and the dictionary grown and changed.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Core/Ini.hpp"
#include "FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    const std::string path = FuzzLooseFile("Fuzz.ini", data, size);
    IniDictionary *ini = IniLoad(path.c_str());
    if (!ini)
        return 0;

    volatile int64_t sum = 0;
    const int32_t sections = IniGetSectionCount(ini);
    FuzzCheck(sections >= 0 && sections <= ini->count, "more sections than entries");
    for (int32_t s = 0; s < sections; ++s) {
        const char *section = IniGetSectionName(ini, s);
        FuzzCheck(section != nullptr, "a counted section has no name");
        const int32_t keyCount = IniGetSectionKeyCount(ini, section);
        FuzzCheck(keyCount >= 0 && keyCount <= ini->count, "a section has more keys than the dictionary");
        std::vector<const char *> keys((size_t)keyCount + 1);
        if (!IniGetSectionKeys(ini, section, keys.data()))
            continue;
        for (int32_t k = 0; k < keyCount; ++k) {
            const char *key = keys[(size_t)k];
            // Lookups cut a key at IniLineSize characters: a section and key longer than that
            // together are stored but cannot be found.
            FuzzCheck(IniFindEntry(ini, key) == 1 || strlen(key) > (size_t)IniLineSize, "a listed key is not found");
            sum = sum + (int64_t)strlen(IniGetString(ini, key, ""));
            sum = sum + IniGetInt(ini, key, -1) + IniGetBoolean(ini, key, -1);
            volatile double number = IniGetDouble(ini, key, 0.0);
            (void)number;
        }
    }
    // Growing past the first table size keeps every entry.
    const int32_t before = ini->count;
    for (int32_t k = 0; k < 200; ++k)
        IniDictionarySet(ini, ("Fuzz:" + std::to_string(k)).c_str(), k % 2 ? "v" : nullptr);
    FuzzCheck(ini->count >= before, "setting keys lost entries");
    IniFreeDictionary(ini);
    return 0;
}
