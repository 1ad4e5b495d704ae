/*
 * Parses kobupack's command line and hands it either to packing a folder or to listing a pack,
 * turning their results into lines on out and err and an exit status. RunPackTool picks the mode:
 * "--list" is taken only as the first argument and leads to List, and anything else goes through
 * the option loop to Pack. Both paths print their PackReport through PrintReport, warnings before
 * errors. Usage is the only source of status 2, so 2 means the command line was refused and 1 that
 * the work itself failed.
 */
#include "packwriter/PackTool.hpp"

#include <cinttypes>
#include <cstring>
#include <string>
#include <vector>

#include "packwriter/GamePack.hpp"
#include "packwriter/PackListing.hpp"
#include "packwriter/PackWriter.hpp"

namespace {

const char *const usageText =
    "usage: kobupack <data folder> <output pack> [--scramble] [--generation 3|4|5]\n"
    "       kobupack --list <pack> [<data folder>]\n"
    "Packs the folder named Data, and for --generation 4 the Bytecode folder beside it, into one data\n"
    "pack. The generation (5 when not given) must be the game's. --list prints a pack's header and\n"
    "entries: MD5 of the lower-cased path, offset, size, scrambled or plain, and the path when the\n"
    "data folder given (or the engine's fixed names) has a file of that hash.\n";

int Usage(FILE *err)
{
    fputs(usageText, err);
    return 2;
}

// A command line that cannot be taken: what is wrong with it, then the usage.
int Refuse(FILE *err, const char *what, const char *given)
{
    // The opening quote sits at the end of what, so only the closing one is added here.
    // Refuse(err, "unknown option \"", "-x") prints: kobupack: unknown option "-x". With given
    // null, nothing follows what.
    fprintf(err, "kobupack: %s%s%s\n", what, given ? given : "", given ? "\"" : "");
    return Usage(err);
}

// Warnings, then errors; true when there were no errors.
bool PrintReport(const PackReport &report, FILE *err)
{
    for (const std::string &warning : report.warnings)
        fprintf(err, "kobupack: warning: %s\n", warning.c_str());
    for (const std::string &error : report.errors)
        fprintf(err, "kobupack: %s\n", error.c_str());
    return report.errors.empty();
}

int Pack(const char *folder, const char *output, bool scramble, char generation, FILE *out, FILE *err)
{
    GamePackResult result;
    const bool written = BuildGamePack(folder, output, scramble, generation, &result);
    // The report is printed whether or not the pack was written, so the reasons for a refusal
    // reach err before the not-written line.
    PrintReport(result.report, err);
    if (!written) {
        fprintf(err, "kobupack: %s not written\n", output);
        return 1;
    }
    fprintf(out, "kobupack: %d files written to %s", result.fileCount, output);
    // The bytecode folder is named only when some files came from it. It is looked up again here
    // just to print its path.
    if (result.bytecodeCount)
        fprintf(out, " (%d of them from %s)", result.bytecodeCount, FindBytecodeFolder(folder).c_str());
    fputc('\n', out);
    return 0;
}

// The paths packing folder would store, to name a listing's entries by.
bool KnownPaths(const char *folder, std::vector<std::string> *paths, FILE *err)
{
    std::string error;
    // ListFolderFiles clears the vector it fills, so the bytecode paths are gathered into a
    // separate vector and appended afterwards.
    if (!ListFolderFiles(folder, paths, nullptr, &error)) {
        fprintf(err, "kobupack: %s\n", error.c_str());
        return false;
    }
    const std::string bytecode = FindBytecodeFolder(folder);
    std::vector<std::string> bytecodePaths;
    // A missing or unreadable bytecode folder is passed over, and entries are then named from the
    // data folder's paths alone.
    if (!bytecode.empty() && ListFolderFiles(bytecode, &bytecodePaths, nullptr, &error))
        paths->insert(paths->end(), bytecodePaths.begin(), bytecodePaths.end());
    return true;
}

int List(const char *packPath, const char *folder, FILE *out, FILE *err)
{
    std::vector<std::string> known;
    // Without a data folder, known stays empty and only the engine's fixed names can name entries.
    if (folder && !KnownPaths(folder, &known, err))
        return 1;
    PackListing listing;
    std::string error;
    if (!ReadPackListing(packPath, known, &listing, &error)) {
        fprintf(err, "kobupack: %s\n", error.c_str());
        return 1;
    }

    const char generation = listing.generation;
    // A character outside '3' to '5' is shown as a number. The uint8_t cast makes a negative char
    // print as 128 to 255 rather than as a negative value.
    if (generation >= '3' && generation <= '5')
        fprintf(out, "%s: generation %c", packPath, generation);
    else
        fprintf(out, "%s: generation character %d", packPath, (uint8_t)generation);
    fprintf(out, ", %d files, %" PRId64 " bytes\n", listing.fileCount, listing.fileSize);
    fprintf(out, "%-32s %10s %10s  %-9s  %s\n", "hash", "offset", "size", "stored", "path");
    for (const PackListingEntry &row : listing.entries) {
        const DataPackEntry &entry = row.entry;
        // The 16 hash bytes print as 32 hex digits, which fills the 32-wide hash column of the
        // heading line.
        for (uint8_t byte : entry.hash.bytes)
            fprintf(out, "%02x", byte);
        fprintf(out, " %10u %10d  %-9s  %s\n", entry.offset, entry.size, entry.scrambled ? "scrambled" : "plain",
                row.path.empty() ? "?" : row.path.c_str());
    }
    // The table is printed even when the report has errors, and those errors then make the exit
    // status 1.
    return PrintReport(listing.report, err) ? 0 : 1;
}

} // namespace

int RunPackTool(int argc, const char *const *argv, FILE *out, FILE *err)
{
    if (argc >= 2 && strcmp(argv[1], "--list") == 0) {
        // The pack and the optional folder may not begin with '-', so a misplaced option after
        // --list is refused as a wrong command line.
        if (argc < 3 || argc > 4 || argv[2][0] == '-' || (argc == 4 && argv[3][0] == '-'))
            return Usage(err);
        return List(argv[2], argc == 4 ? argv[3] : nullptr, out, err);
    }

    const char *folder = nullptr;
    const char *output = nullptr;
    bool scramble = false;
    // With no --generation given, the pack gets generation 5.
    char generation = '5';
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--scramble") == 0) {
            scramble = true;
        }
        else if (strcmp(argv[i], "--generation") == 0) {
            if (i + 1 >= argc)
                return Refuse(err, "--generation takes 3, 4 or 5", nullptr);
            const char *value = argv[++i];
            // Only a single character from 3 to 5 is accepted: "35" fails the length test, and "2"
            // fails the range test.
            if (strlen(value) != 1 || value[0] < '3' || value[0] > '5')
                return Refuse(err, "--generation takes 3, 4 or 5, not \"", value);
            generation = value[0];
        }
        else if (strcmp(argv[i], "--list") == 0) {
            return Refuse(err, "--list goes first, before the pack", nullptr);
        }
        else if (argv[i][0] == '-' && argv[i][1]) {
            return Refuse(err, "unknown option \"", argv[i]);
        }
        else if (!folder) {
            folder = argv[i];
        }
        else if (!output) {
            output = argv[i];
        }
        else {
            // A third positional argument is a wrong command line.
            return Usage(err);
        }
    }
    if (!folder || !output)
        return Usage(err);
    return Pack(folder, output, scramble, generation, out, err);
}
