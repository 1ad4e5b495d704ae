/*
 * Checks the loader of compiled script files for both generations. Scripts are compiled, and their
 * code words, jump words and entry points are snapshotted, written with WriteBytecode, cleared,
 * then read back through LoadBytecode, which must restore the same storage from loose files and
 * from packs. Hand-built files pin down the layout: a word count, then runs whose header byte
 * gives a length and whether the run holds bytes or full words, then the jump words, then the type
 * and function entry points. Further cases cover empty or truncated runs, negative and oversized
 * counts, entry points past the limits, and sections longer than the arrays.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "KOBU/SceneList.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptTestSupport.hpp"
#include "Scene/SceneInfo.hpp"
#include "fixtures/ByteWriter.hpp"
#include "fixtures/BytecodeWriter.hpp"

namespace Legacy {
// Comparing both halves lets EXPECT_EQ work on single entries and on Snapshot's vectors, and
// PrintTo makes a failure print the pair; both sit in namespace Legacy so argument-dependent
// lookup finds them for ScriptPtr.
bool operator==(const ScriptPtr &a, const ScriptPtr &b)
{
    return a.scriptCodePtr == b.scriptCodePtr && a.jumpTablePtr == b.jumpTablePtr;
}
void PrintTo(const ScriptPtr &entry, std::ostream *out) { *out << "{" << entry.scriptCodePtr << ", " << entry.jumpTablePtr << "}"; }
} // namespace Legacy

namespace {

using namespace Legacy;
using Words = std::vector<int32_t>;

// These are the global file paths of the two generations; the stage files sit in the same folders
// and are named after the stage folder, as in Data/Scripts/Bytecode/Zone1.bin and
// Bytecode/Zone1.bin.
const char *const GlobalV3 = "Data/Scripts/Bytecode/GlobalCode.bin";
const char *const GlobalV4 = "Bytecode/GlobalCode.bin";

// Generation 3 scripts that use every kind of code and jump-table word.
const char *const ScriptsV3[][2] = {
    {"Player.txt", "#alias 3:THREE\n#function Helper\nsubObjectMain\nif Object.Value0[+1] >= THREE\nCallFunction(Helper)\n"
                   "else\nObject.Value0 -= 300000\nendif\nendsub\nsubObjectDraw\nswitch Object.State\ncase 0:\n"
                   "DrawSprite(0)\nbreak\ncase 2:\ndefault:\nLoadSpriteSheet(\"Player/Sheet.gif\")\nendswitch\nendsub\n"
                   "function Helper\nwhile TempValue0 < -5\nTempValue0++\nloop\nendfunction\n"},
    {"Ring.txt", "subObjectStartup\nTempValue0 = -2147483648\nendsub\nsubObjectPlayerInteraction\nCallFunction(Helper)\n"
                 "endsub\n"},
};

// Generation 4 scripts with a public value and table, a reserved function, a foreach and a quoted
// text holding a comma and parentheses; Door reads the Speed that Lamp declares public.
const char *const ScriptsV4[][2] = {
    {"Lamp.txt", "publicvalue Speed = 70000\npublictable Table\n1,-2,300\nendtable\nreservefunction Blink\n"
                 "eventObjectUpdate\nforeach(TypeName[Lamp],arrayPos0,ALL)\nobject.value0[arrayPos0] += Speed\nnext\n"
                 "CallFunction(Blink)\nendevent\npublicfunction Blink\nswitch object.state\ncase 1:\nbreak\nendswitch\n"
                 "endfunction\n"},
    {"Door.txt", "eventObjectDraw\nPrint(\"open, (now)\",1,0)\nendevent\neventObjectStartup\ntemp0 = Speed\nendevent\n"},
};

// Storage as the loader fills it: the used code and jump words, the entry points of each object
// type from type 1 up, and the pair of each function record.
struct Snapshot {
    Words code;
    Words jump;
    std::vector<std::vector<ScriptPtr>> types;
    std::vector<ScriptPtr> functions;
};

// Type slot 0 is skipped, and the four subs are taken in the order main, player interaction, draw,
// startup; Write passes them on in that order, so the file format must use the same order.
Snapshot TakeV3(int32_t types)
{
    Snapshot s{{v3::scriptCode, v3::scriptCode + v3::scriptCodePos}, {v3::jumpTable, v3::jumpTable + v3::jumpTablePos}, {}, {}};
    for (int32_t t = 1; t <= types; ++t) {
        const v3::ObjectScript &o = v3::objectScriptList[t];
        s.types.push_back({o.subMain, o.subPlayerInteraction, o.subDraw, o.subStartup});
    }
    for (int32_t f = 0; f < v3::scriptFunctionCount; ++f)
        s.functions.push_back({v3::scriptFunctionList[f].scriptCodePtr, v3::scriptFunctionList[f].jumpTablePtr});
    return s;
}

// Works like TakeV3, with generation 4's three events taken in the order update, draw, startup.
Snapshot TakeV4(int32_t types)
{
    Snapshot s{{v4::scriptCode, v4::scriptCode + v4::scriptCodePos}, {v4::jumpTable, v4::jumpTable + v4::jumpTablePos}, {}, {}};
    for (int32_t t = 1; t <= types; ++t) {
        const v4::ObjectScript &o = v4::objectScriptList[t];
        s.types.push_back({o.eventUpdate, o.eventDraw, o.eventStartup});
    }
    for (int32_t f = 0; f < v4::scriptFunctionCount; ++f)
        s.functions.push_back({v4::scriptFunctionList[f].scriptCodePtr, v4::scriptFunctionList[f].jumpTablePtr});
    return s;
}

std::string Write(const Snapshot &s)
{
    BytecodeData data;
    data.code = s.code;
    data.jump = s.jump;
    for (const std::vector<ScriptPtr> &type : s.types) {
        data.types.emplace_back();
        for (const ScriptPtr &entry : type)
            data.types.back().push_back({(uint32_t)entry.scriptCodePtr, (uint32_t)entry.jumpTablePtr});
    }
    for (const ScriptPtr &entry : s.functions)
        data.functions.push_back({(uint32_t)entry.scriptCodePtr, (uint32_t)entry.jumpTablePtr});
    return WriteBytecode(data);
}

std::vector<uint8_t> Bytes(const std::string &text) { return {text.begin(), text.end()}; }

class Bytecode : public LegacyScriptTest {
protected:
    // A stage list with one stage in folder "Zone1", the current stage.
    void UseStage()
    {
        memset(stage, 0, sizeof(stage));
        strcpy(stage[0].folder, "Zone1");
        lists[0] = {};
        lists[0].sceneCount = 1;
        sceneInfo.listData = stage;
        sceneInfo.listCategory = lists;
        sceneInfo.categoryCount = 1;
        sceneInfo.listPos = 0;
    }
    SceneListEntry stage[1];
    SceneListCategory lists[4];
};

TEST_F(Bytecode, CompileWriteResetAndLoadGiveTheSameStorage)
{
    enum Source { Loose, Pack, PackInMemory, Scrambled };
    for (Source source : {Loose, Pack, PackInMemory, Scrambled}) {
        // Each source starts from fresh storage, because one fixture serves all four passes.
        SetUp();
        NameObjectType(1, "Lamp");
        for (int32_t s = 0; s < 2; ++s)
            CompileV3(ScriptsV3[s][0], ScriptsV3[s][1], s + 1);
        ASSERT_FALSE(ScriptErrorShown());
        const Snapshot compiledV3 = TakeV3(2);
        for (int32_t s = 0; s < 2; ++s)
            CompileV4(ScriptsV4[s][0], ScriptsV4[s][1], s + 1);
        ASSERT_FALSE(ScriptErrorShown());
        const Snapshot compiledV4 = TakeV4(2);
        // This guards against an empty compile, which would let the round trip pass without
        // testing anything.
        ASSERT_GT(compiledV3.code.size(), 40u);
        ASSERT_GT(compiledV4.code.size(), 40u);

        if (source == Loose) {
            WriteWholeFile(GlobalV3, Write(compiledV3));
            WriteWholeFile(GlobalV4, Write(compiledV4));
        }
        else {
            const bool scrambled = source == Scrambled;
            WriteTestPack("Data.pack", {{GlobalV3, Bytes(Write(compiledV3)), scrambled},
                                        {GlobalV4, Bytes(Write(compiledV4)), scrambled}});
            ASSERT_TRUE(LoadDataPack("Data.pack", source == PackInMemory));
        }

        // Storage is cleared before loading, so a match can only come from the file.
        v3::ClearScriptData();
        v4::ClearScriptData();
        // The first argument is the slot that the file's first type goes to; the second, 1,
        // selects the global file rather than the stage file.
        v3::LoadBytecode(1, 1);
        v4::LoadBytecode(1, 1);
        EXPECT_EQ(TakeV3(2).code, compiledV3.code) << source;
        EXPECT_EQ(TakeV3(2).jump, compiledV3.jump) << source;
        EXPECT_EQ(TakeV3(2).types, compiledV3.types) << source;
        EXPECT_EQ(TakeV3(2).functions, compiledV3.functions) << source;
        EXPECT_EQ(TakeV4(2).code, compiledV4.code) << source;
        EXPECT_EQ(TakeV4(2).jump, compiledV4.jump) << source;
        EXPECT_EQ(TakeV4(2).types, compiledV4.types) << source;
        EXPECT_EQ(TakeV4(2).functions, compiledV4.functions) << source;
        EXPECT_EQ(v3::scriptFunctionList[0].name[0], 0); // loaded records are nameless
        // The pack is dropped so that the next source cannot read from it.
        UnloadDataPacks();
    }
}

TEST_F(Bytecode, RunsOfBytesAndWords)
{
    std::string file;
    // The code section holds 5 words in two runs. Header 0x03 is a run of three byte values, so 7,
    // 255 and 0 become words, with 255 kept unsigned. Header 0x82 has its top bit set and is a run
    // of two full words, so 0xFFFFFFFF gives -1 and then 300 follows.
    PutU32(file, 5);
    PutU8(file, 0x03);
    PutU8(file, 7);
    PutU8(file, 255);
    PutU8(file, 0);
    PutU8(file, 0x82);
    PutU32(file, 0xFFFFFFFF);
    PutU32(file, 300);
    PutU32(file, 2); // jump words: one run of 5 bytes, read whole
    PutU8(file, 0x05);
    for (uint8_t b = 1; b <= 5; ++b)
        PutU8(file, b);
    PutU16(file, 0);
    PutU16(file, 0);
    WriteWholeFile(GlobalV3, file);

    // Loaded code is appended at the current position, so the five words land from word 10 on.
    v3::scriptCodePos = 10;
    v3::LoadBytecode(1, 1);
    EXPECT_EQ((Words{v3::scriptCode + 10, v3::scriptCode + v3::scriptCodePos}), (Words{7, 255, 0, -1, 300}));
    EXPECT_EQ(JumpV3(), (Words{1, 2, 3, 4, 5}));
}

TEST_F(Bytecode, EntryPointsOfTypesAndFunctions)
{
    BytecodeData global;
    // Two types of four entries each; loaded from slot 5, they fill slots 5 and 6.
    global.types = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {{11, 12}, {13, 14}, {15, 16}, {17, 18}}};
    global.functions = {{100, 10}, {101, 11}, {102, 12}};
    WriteWholeFile(GlobalV3, WriteBytecode(global));
    v3::LoadBytecode(5, 1);
    const v3::ObjectScript &five = v3::objectScriptList[5];
    const v3::ObjectScript &six = v3::objectScriptList[6];
    EXPECT_EQ(five.subMain, (ScriptPtr{1, 2}));
    EXPECT_EQ(five.subStartup, (ScriptPtr{7, 8}));
    EXPECT_EQ(six.subPlayerInteraction, (ScriptPtr{13, 14}));
    // Slot 4 lies before the file's range and keeps the value an unset entry holds.
    EXPECT_EQ(v3::objectScriptList[4].subMain, (ScriptPtr{0x3FFFF, 0x3FFF}));
    EXPECT_EQ(v3::scriptFunctionCount, 3);

    // A stage file overwrites function records 0-2 whatever the global file put there.
    UseStage();
    BytecodeData stageFile;
    stageFile.functions = {{200, 20}, {201, 21}, {202, 22}};
    WriteWholeFile("Data/Scripts/Bytecode/Zone1.bin", WriteBytecode(stageFile));
    // The second argument 0 reads the current stage's file; its function records replace the first
    // three in place, so the count does not grow.
    v3::LoadBytecode(7, 0);
    EXPECT_EQ(v3::scriptFunctionList[1].scriptCodePtr, 201);
    EXPECT_EQ(v3::scriptFunctionList[2].jumpTablePtr, 22);
    EXPECT_EQ(v3::scriptFunctionCount, 3);

    // Generation 4 reads three entry points per type, from its own folder.
    BytecodeData v4File;
    v4File.types = {{{1, 2}, {3, 4}, {5, 6}}};
    WriteWholeFile("Bytecode/Zone1.bin", WriteBytecode(v4File));
    v4::LoadBytecode(9, 0);
    EXPECT_EQ(v4::objectScriptList[9].eventStartup, (ScriptPtr{5, 6}));
}

TEST_F(Bytecode, FunctionsCompiledAfterALoadAppend)
{
    BytecodeData global;
    global.code = {0, 0};
    global.functions = {{0, 0}, {1, 0}};
    WriteWholeFile(GlobalV3, WriteBytecode(global));
    // Record 0 is named before the load, but the load leaves loaded records nameless. The compiled
    // Stale therefore matches nothing and gets a third record after the two loaded ones, while
    // record 0 keeps its loaded position.
    strcpy(v3::scriptFunctionList[0].name, "Stale");
    v3::LoadBytecode(1, 1);
    CompileV3("Mod.txt", "function Stale\nendfunction\n", 3);
    EXPECT_EQ(v3::scriptFunctionCount, 3);
    EXPECT_STREQ(v3::scriptFunctionList[2].name, "Stale");
    EXPECT_EQ(v3::scriptFunctionList[0].scriptCodePtr, 0);
}

TEST_F(Bytecode, MissingFileChangesNothing)
{
    v3::LoadBytecode(1, 1);
    v4::LoadBytecode(1, 0); // no stage list either
    EXPECT_EQ(v3::scriptCodePos, 0);
    EXPECT_EQ(v4::scriptCodePos, 0);
    EXPECT_EQ(v3::objectScriptList[1].subMain, (ScriptPtr{0x3FFFF, 0x3FFF}));
}

TEST_F(Bytecode, MalformedFiles)
{
    struct Case {
        const char *name;
        std::string bytes;
        Words code;       // code words stored
        int32_t types;    // object types read (entry point of type 1 + k is {k, k})
        int32_t functionCount;
        const char *warning;
    };
    // Builds a file from a code count and runs, a jump count and runs, and a 16-bit type count.
    // Each type then has two passes of four words, every word being k, so type 1 + k reads {k, k}
    // whichever pass holds which half. A 16-bit function count follows, with two passes of 5s.
    auto file = [](int32_t codeCount, const std::string &runs, int32_t jumpCount, const std::string &jumpRuns,
                   int32_t types, int32_t functions) {
        std::string out;
        PutU32(out, (uint32_t)codeCount);
        out += runs;
        PutU32(out, (uint32_t)jumpCount);
        out += jumpRuns;
        PutU16(out, (uint32_t)types);
        for (int32_t pass = 0; pass < 2; ++pass) {
            for (int32_t k = 0; k < types; ++k) {
                for (int32_t e = 0; e < 4; ++e)
                    PutU32(out, (uint32_t)k);
            }
        }
        PutU16(out, (uint32_t)functions);
        for (int32_t pass = 0; pass < 2; ++pass) {
            for (int32_t f = 0; f < functions; ++f)
                PutU32(out, 5);
        }
        return out;
    };
    const std::string threeBytes = std::string("\x03\x01\x02\x03", 4);
    // The cases, in order. A zero-length run ends the code, yet the later sections are still
    // found. A run is read whole even past its count, so 2 words asked gives 3 stored. A word run
    // of length 0 warns the same way as an empty byte run. Asking 9 words and giving 3 reports 6
    // short. A negative count reads no runs. 300 types are read. 1000 functions are capped at 512
    // records. A lone count byte cannot hold the count.
    const Case cases[] = {
        {"empty byte run", file(5, std::string("\x00", 1), 0, "", 1, 1), {}, 1, 1, "has an empty run in its code"},
        {"short run, then the jump table", file(2, threeBytes, 1, threeBytes, 1, 0), {1, 2, 3}, 1, 0, nullptr},
        {"empty word run", file(5, std::string("\x80", 1), 0, "", 0, 0), {}, 0, 0, "has an empty run in its code"},
        {"file ends inside the code", std::string("\x09\x00\x00\x00\x03\x01\x02\x03", 8), {1, 2, 3}, 0, 0,
         "ends inside its code, 6 words short"},
        {"negative count reads no runs", file(-4, "", 0, "", 2, 1), {}, 2, 1, nullptr},
        {"300 types", file(0, "", 0, "", 300, 1), {}, 300, 1, nullptr},
        {"1000 functions", file(0, "", 0, "", 0, 1000), {}, 0, 512, nullptr},
        {"only a count", std::string("\x01", 1), {}, 0, 0, "ends inside its code"},
    };
    for (const Case &c : cases) {
        SetUp();
        WriteWholeFile(GlobalV3, c.bytes);
        LogWatch log;
        v3::LoadBytecode(1, 1);
        EXPECT_EQ(CodeV3(), c.code) << c.name;
        // Only slots below 256 are checked, however many types a case declares.
        for (int32_t k = 0; k < c.types && 1 + k < 256; ++k) {
            EXPECT_EQ(v3::objectScriptList[1 + k].subDraw, (ScriptPtr{k, k})) << c.name;
        }
        EXPECT_EQ(v3::scriptFunctionCount, c.functionCount) << c.name;
        if (c.functionCount) {
            // The last stored record must hold the file's 5, which shows that the function section
            // was read in step.
            EXPECT_EQ(v3::scriptFunctionList[c.functionCount - 1].scriptCodePtr, 5) << c.name;
        }
        if (c.warning) {
            EXPECT_NE(log.Text().find(c.warning), std::string::npos) << c.name;
        }
    }
}

TEST_F(Bytecode, OutOfRangeEntriesAndOverlongSections)
{
    BytecodeData data;
    // Code pointer 0x40000, jump pointer 0x4000 and code pointer 0xFFFFFFFF each exceed the limits
    // and turn the whole entry into the unset pair, while {3, 4} is in range and kept.
    data.types = {{{0x40000, 1}, {5, 0x4000}, {0xFFFFFFFF, 0}, {3, 4}}};
    // 0x3FFFF is the largest code pointer accepted and is kept as it is; 262144 is 0x40000, one
    // past it, and is replaced by 0x3FFFF.
    data.functions = {{0x3FFFF, 0x3FFF}, {262144, 0}};
    WriteWholeFile(GlobalV3, WriteBytecode(data));
    v3::LoadBytecode(1, 1);
    const v3::ObjectScript &type = v3::objectScriptList[1];
    EXPECT_EQ(type.subMain, (ScriptPtr{0x3FFFF, 0x3FFF}));
    EXPECT_EQ(type.subPlayerInteraction, (ScriptPtr{0x3FFFF, 0x3FFF}));
    EXPECT_EQ(type.subDraw, (ScriptPtr{0x3FFFF, 0x3FFF}));
    EXPECT_EQ(type.subStartup, (ScriptPtr{3, 4}));
    EXPECT_EQ(v3::scriptFunctionList[1].scriptCodePtr, 0x3FFFF);

    // Words past the arrays are read and dropped; the sections after them stay in step.
    SetUp();
    BytecodeData big;
    big.code.assign(ScriptCodeSize + 10, 9);
    big.jump.assign(JumpTableSize + 10, 300);
    big.types = {{{1, 1}, {2, 2}, {3, 3}, {4, 4}}};
    WriteWholeFile(GlobalV3, WriteBytecode(big));
    LogWatch log;
    v3::LoadBytecode(1, 1);
    // The code stops one word short of its array, whose last word stays 0, while the jump table is
    // filled to its end.
    EXPECT_EQ(v3::scriptCodePos, ScriptCodeSize - 1);
    EXPECT_EQ(v3::scriptCode[ScriptCodeSize - 1], 0);
    EXPECT_EQ(v3::jumpTablePos, JumpTableSize);
    // The startup entry still reads {4, 4}, so the dropped words were consumed and the type
    // section stayed aligned.
    EXPECT_EQ(v3::objectScriptList[1].subStartup, (ScriptPtr{4, 4}));
    EXPECT_NE(log.Text().find("words of its code do not fit and are dropped"), std::string::npos);
}

} // namespace
