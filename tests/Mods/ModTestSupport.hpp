#pragma once
// Shared set-up of the mod tests: a fresh working folder holding "mods", a clean mod list and
// data-file layer, and the test mod libraries.

#include <string>

#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "fixtures/ModFolderWriter.hpp"
#include "fixtures/PackFixture.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModServices.hpp"
#include "support/TempDir.hpp"

// The folder of this variant's test libraries (ModGood.so and the other cases).
std::string ModTestLibrary(const std::string &name);

class ModScope {
public:
    ModScope();
    ~ModScope();
    ModScope(const ModScope &) = delete;
    ModScope &operator=(const ModScope &) = delete;

    // Copies a test mod library into a mod folder under the given file name.
    void CopyLibrary(const std::string &folder, const std::string &library, const std::string &fileName) const;
    // The lines the test libraries noted since the scope began.
    std::string ProbeLog() const;

    const std::string modsFolder = "mods";
    TempDir dir{"kobu-mods"};

private:
    DataFileScope files;
    EngineGeneration savedGeneration;
    bool ownsStorage = false;
};
