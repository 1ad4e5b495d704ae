// Bytecode files: compiled scripts of the global object types and of each stage, appended to the
// script storage at the current positions.
//
// Layout (little-endian): int32 code word count N, runs of code words; int32 jump-table word count
// M, runs of jump-table words; uint16 object type count K, then the code entry points of every
// type (4 per type in generation 3, 3 in generation 4, uint32 each), then their jump entry points;
// uint16 function count F, F code entry points, F jump entry points. A run is a header byte h and
// h & 0x7F words: one byte each (0-255) when h is below 0x80, else four bytes (signed) each.

#include <cstdio>
#include <cstring>

#include "Core/Log.hpp"
#include "KOBU/SceneList.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptReader.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Scene/SceneInfo.hpp"

namespace Legacy {

namespace {

// The last code word stays End for the entries without code.
constexpr int32_t CodeWordLimit = ScriptCodeSize - 1;

struct BytecodeFile {
    OpenFileState file;
    ScriptReader reader;
    char path[0x100];
};

BytecodeFile bytecode;

// Reads the runs of one word section into array from pos on. A run of no words, or the end of the
// file, ends the section early; words past the array's end are read and dropped.
void ReadWordSection(int32_t count, int32_t *array, int32_t limit, int32_t &pos, const char *section)
{
    ScriptReader &reader = bytecode.reader;
    int32_t dropped = 0;
    while (count > 0) {
        if (ScriptReaderAtEnd(reader)) {
            PrintLog(LogNormal, "WARNING: Bytecode file %s ends inside its %s, %d words short", bytecode.path,
                     section, count);
            break;
        }
        const int32_t header = NextScriptByte(reader);
        const int32_t words = header & 0x7F;
        if (words == 0) {
            PrintLog(LogNormal, "WARNING: Bytecode file %s has an empty run in its %s; the %s ends there",
                     bytecode.path, section, section);
            break;
        }
        count -= words;
        for (int32_t w = 0; w < words; ++w) {
            int32_t word;
            if (header < 0x80) {
                word = NextScriptByte(reader);
                if (word < 0)
                    word = 0;
            }
            else {
                word = ReadScriptInt32(reader);
            }
            if (pos >= 0 && pos < limit)
                array[pos++] = word;
            else
                ++dropped;
        }
    }
    if (dropped)
        PrintLog(LogNormal, "WARNING: Bytecode file %s: %d words of its %s do not fit and are dropped", bytecode.path,
                 dropped, section);
}

inline bool EntryFits(const ScriptPtr &entry)
{
    return (uint32_t)entry.scriptCodePtr < (uint32_t)ScriptCodeSize
           && (uint32_t)entry.jumpTablePtr < (uint32_t)JumpTableSize;
}

template <typename ObjectScript, typename ScriptFunction, int32_t EntryCount>
void ReadBytecode(int32_t *code, int32_t &codePos, int32_t *jump, int32_t &jumpPos, ObjectScript *objects,
                  ScriptPtr ObjectScript::*const (&entries)[EntryCount], ScriptFunction *functions,
                  int32_t &functionCount, int32_t firstType)
{
    ScriptReader &reader = bytecode.reader;
    ReadWordSection(ReadScriptInt32(reader), code, CodeWordLimit, codePos, "code");
    ReadWordSection(ReadScriptInt32(reader), jump, JumpTableSize, jumpPos, "jump table");

    // Both passes read every type; types past the last record are read and dropped.
    const int32_t types = ReadScriptUInt16(reader);
    // Past the end of the file every value reads as 0.
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t k = 0; k < types; ++k) {
            const int64_t type = (int64_t)firstType + k;
            const bool kept = type >= 0 && type < ObjectTypeCount;
            const bool ended = ScriptReaderAtEnd(reader);
            if (ended && !kept && type >= ObjectTypeCount)
                break;
            for (int32_t e = 0; e < EntryCount; ++e) {
                const int32_t value = ended ? 0 : ReadScriptInt32(reader);
                if (!kept)
                    continue;
                ScriptPtr &entry = objects[type].*entries[e];
                (pass == 0 ? entry.scriptCodePtr : entry.jumpTablePtr) = value;
            }
        }
    }
    for (int32_t k = 0; k < types; ++k) {
        const int64_t type = (int64_t)firstType + k;
        if (type < 0 || type >= ObjectTypeCount)
            continue;
        for (int32_t e = 0; e < EntryCount; ++e) {
            ScriptPtr &entry = objects[type].*entries[e];
            if (!EntryFits(entry))
                entry = {NoScriptCode, NoJumpTable};
        }
    }

    // Function records from 0 on. They carry no names, so no later name finds them; later
    // functions (compiled after the file) go after them.
    const int32_t count = ReadScriptUInt16(reader);
    const int32_t kept = count < ScriptFunctionCapacity ? count : ScriptFunctionCapacity;
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t f = 0; f < count; ++f) {
            const bool ended = ScriptReaderAtEnd(reader);
            if (ended && f >= kept)
                break;
            const int32_t value = ended ? 0 : ReadScriptInt32(reader);
            if (f < kept)
                (pass == 0 ? functions[f].scriptCodePtr : functions[f].jumpTablePtr) = value;
        }
    }
    for (int32_t f = 0; f < kept; ++f) {
        ScriptPtr entry = {functions[f].scriptCodePtr, functions[f].jumpTablePtr};
        if (!EntryFits(entry)) {
            functions[f].scriptCodePtr = NoScriptCode;
            functions[f].jumpTablePtr = NoJumpTable;
        }
        functions[f].name[0] = 0;
    }
    if (functionCount < kept)
        functionCount = kept;
}

// Opens the global file or the current stage's file ("prefix" + stage folder + ".bin").
bool OpenBytecode(const char *prefix, const char *globalPath, bool32 isGlobal)
{
    if (isGlobal) {
        snprintf(bytecode.path, sizeof(bytecode.path), "%s", globalPath);
    }
    else {
        if (!sceneInfo.listData || !sceneInfo.listCategory)
            return false;
        int32_t stageCount = 0;
        for (int32_t c = 0; c < sceneInfo.categoryCount; ++c) {
            const SceneListCategory &list = sceneInfo.listCategory[c];
            if (list.sceneOffsetStart + list.sceneCount > stageCount)
                stageCount = list.sceneOffsetStart + list.sceneCount;
        }
        if (sceneInfo.listPos >= stageCount)
            return false;
        const SceneListEntry &stage = sceneInfo.listData[sceneInfo.listPos];
        snprintf(bytecode.path, sizeof(bytecode.path), "%s%.*s.bin", prefix,
                 (int)strnlen(stage.folder, sizeof(stage.folder)), stage.folder);
    }
    bytecode.file = {};
    if (!OpenFile(&bytecode.file, bytecode.path, FileModeRead))
        return false;
    StartScriptReader(bytecode.reader, &bytecode.file);
    return true;
}

} // namespace

void v3::LoadBytecode(int32_t firstType, bool32 isGlobal)
{
    if (!OpenBytecode("Data/Scripts/Bytecode/", "Data/Scripts/Bytecode/GlobalCode.bin", isGlobal))
        return;
    static ScriptPtr ObjectScript::*const entries[4] = {&ObjectScript::subMain, &ObjectScript::subPlayerInteraction,
                                                        &ObjectScript::subDraw, &ObjectScript::subStartup};
    ReadBytecode(scriptCode, scriptCodePos, jumpTable, jumpTablePos, objectScriptList, entries, scriptFunctionList,
                 scriptFunctionCount, firstType);
    CloseFile(&bytecode.file);
    InvalidateDecodedScripts(3);
}

void v4::LoadBytecode(int32_t firstType, bool32 isGlobal)
{
    if (!OpenBytecode("Bytecode/", "Bytecode/GlobalCode.bin", isGlobal))
        return;
    static ScriptPtr ObjectScript::*const entries[3] = {&ObjectScript::eventUpdate, &ObjectScript::eventDraw,
                                                        &ObjectScript::eventStartup};
    ReadBytecode(scriptCode, scriptCodePos, jumpTable, jumpTablePos, objectScriptList, entries, scriptFunctionList,
                 scriptFunctionCount, firstType);
    CloseFile(&bytecode.file);
    InvalidateDecodedScripts(4);
}

} // namespace Legacy
