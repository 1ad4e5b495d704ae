/*
 * Writes the sample mod's folder, with its identifying and descriptive fields and its logic file
 * name, under root's mods directory. It then writes a mod list naming it with the flag n and
 * reports true.
 */
#include "ModData.hpp"

#include "fixtures/ModFolderWriter.hpp"

bool WriteSampleMod(const std::string &root)
{
    // Plain concatenation, so root must already end in a path separator.
    const std::string mods = root + "mods";
    WriteModFolder(mods, "Sample", {{"ModID", "Sample"},
                                    {"Name", "Sample mod"},
                                    {"Description", "Gold orbiters and a corner mark"},
                                    {"Version", "1.0"},
                                    {"LogicFile", "SampleMod"}});
    WriteModList(mods, {{"Sample", "n"}});
    return true;
}
