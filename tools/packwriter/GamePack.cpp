#include "packwriter/GamePack.hpp"

#include <algorithm>
#include <filesystem>
#include <strings.h>

#include "Core/DataPack.hpp"
#include "Core/Generation.hpp"
#include "packwriter/PackWriter.hpp"

namespace fs = std::filesystem;

const char *const PackGameConfigPath = "Data/Game/GameConfig.bin";

namespace {

// Data paths are looked up with the letters A-Z lower-cased (strcasecmp in the C locale alike).
bool SameNameAnyCase(const std::string &name, const char *wanted) { return strcasecmp(name.c_str(), wanted) == 0; }

// The folder called name (any letter case) inside folder; empty when there is none.
std::string FindSubfolder(const fs::path &folder, const char *name)
{
    std::error_code code;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        if (SameNameAnyCase(it->path().filename().string(), name) && it->is_directory(code))
            return it->path().string();
    }
    return {};
}

// Checks the folder's name: the engine asks for every file of a game under "Data/" (and, in
// generation 4, its bytecode under "Bytecode/"), so the files of a folder of another name are never found.
bool CheckDataFolderName(const fs::path &folder, PackReport *report)
{
    const std::string name = folder.filename().string();
    if (SameNameAnyCase(name, "Data"))
        return true;
    std::string text = "the folder \"" + name + "\" would be stored as \"" + name +
                       "/...\", but the engine looks for a game's files under \"Data/\": pack the folder named Data";
    const std::string inside = FindSubfolder(folder, "Data");
    if (!inside.empty())
        text += " (" + inside + ")";
    report->errors.push_back(text);
    return false;
}

} // namespace

std::string FindBytecodeFolder(const std::string &folder)
{
    fs::path root;
    if (!ResolveFolder(folder, &root))
        return {};
    return FindSubfolder(root.parent_path(), "Bytecode");
}

void CheckPackGeneration(char generation, bool hasConfig, const uint8_t *configHead, int32_t configSize,
                         PackReport *report)
{
    int32_t pack = generation - '0';
    if (pack < 3 || pack > 5) {
        report->warnings.push_back("the header's generation character (byte " + std::to_string((uint8_t)generation) +
                                   ") is not 3, 4 or 5: the engine keeps the generation it has, 5 at start-up");
        pack = 5;
    }
    const std::string config = PackGameConfigPath;
    if (!hasConfig) {
        report->warnings.push_back("there is no " + config + ": the game has no configuration unless a mod supplies one");
        return;
    }

    const int32_t found = GameConfigGeneration(configHead, configSize);
    if (found == pack)
        return;
    const std::string is = " generation " + std::to_string(found);
    const std::string says = "the pack is generation " + std::to_string(pack);
    const std::string fix = "pack it with --generation " + std::to_string(found);
    if (found == 5 || pack == 5) {
        // The other generation's loader would read it: a generation 5 one finds no "CFG" signature,
        // a legacy one takes a generation 5 file for its own.
        report->errors.push_back(config + " is a" + is + " game's configuration, but " + says +
                                 ", so the engine would read it as a generation " + std::to_string(pack) + " one; " +
                                 fix);
        return;
    }
    // Generations 3 and 4 tell each other apart by the configuration's second string; the pack's
    // header overrides that, so a generation 3 game of another second string still runs.
    report->warnings.push_back(config + " reads as a" + is + " configuration (its second string is" +
                               (found == 3 ? "" : " not") + " \"Data\"), but " + says +
                               ", and the engine runs it as the pack says; " + fix + " unless the game is generation " +
                               std::to_string(pack));
}

bool BuildGamePack(const std::string &dataFolder, const std::string &outputPath, bool scramble, char generation,
                   GamePackResult *result)
{
    PackReport &report = result->report;
    std::string error;
    fs::path folder;
    if (!ResolveFolder(dataFolder, &folder, &error)) {
        report.errors.push_back(error);
        return false;
    }
    if (!CheckDataFolderName(folder, &report))
        return false;

    PackWriter writer;
    writer.generation = generation;
    if (!PackWriterAddFolder(writer, dataFolder, scramble, &error)) {
        report.errors.push_back(error);
        return false;
    }
    const size_t dataFiles = writer.files.size();
    const std::string bytecode = FindBytecodeFolder(dataFolder);
    if (!bytecode.empty()) {
        if (generation == '4') {
            if (!PackWriterAddFolder(writer, bytecode, scramble, &error)) {
                report.errors.push_back(error);
                return false;
            }
        }
        else {
            report.warnings.push_back(bytecode + " is not packed: only generation 4 reads bytecode from \"Bytecode/\"" +
                                      (generation == '3' ? " (generation 3 from \"Data/Scripts/Bytecode/\")" : ""));
        }
    }

    HashMD5 configHash;
    HashDataPath(PackGameConfigPath, &configHash);
    const PackWriterFile *config = nullptr;
    for (size_t i = 0; i < writer.files.size() && !config; ++i) {
        if (writer.hashes[i] == configHash)
            config = &writer.files[i];
    }
    CheckPackGeneration(generation, config != nullptr, config ? config->bytes.data() : nullptr,
                        config ? (int32_t)std::min(config->bytes.size(), (size_t)GAMECONFIG_GENERATION_BYTES) : 0,
                        &report);
    if (!report.errors.empty())
        return false;

    if (!WritePackFile(writer, outputPath, &error)) {
        report.errors.push_back(error);
        return false;
    }
    result->fileCount = (int32_t)writer.files.size();
    result->bytecodeCount = (int32_t)(writer.files.size() - dataFiles);
    return true;
}
