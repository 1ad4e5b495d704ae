/*
 * Checks the generation 3 compiler word by word. Source texts, mostly wrapped in a main sub by
 * Sub, are compiled with CompileV3, and the code and jump-table words are compared with exact
 * lists. Further tests cover where subs and functions start and how jump positions are made
 * relative to their sub, nested switches, forward-declared functions, aliases that live for one
 * file, name lookups in brackets, logged error texts with their line numbers, platform tags, and
 * single compiler steps. Each case that reuses the fixture calls SetUp first so that storage
 * starts empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptCompiler.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/ScriptTestSupport.hpp"
#include "Scene/SceneInfo.hpp"
#include "KOBU/SceneList.hpp"

namespace {

using namespace Legacy;
using Words = std::vector<int32_t>;

std::string Sub(const std::string &body) { return "subObjectMain\n" + body + "endsub\n"; }

// A quoted text's words: four characters to a word, the first in the top byte, closed by the quote.
Words TextWords(const std::string &text)
{
    Words words = {3, (int32_t)text.size()};
    std::string bytes = text + "\"";
    bytes.resize((text.size() / 4 + 1) * 4, 0);
    for (size_t w = 0; w < bytes.size(); w += 4)
        words.push_back((int32_t)(((uint32_t)(uint8_t)bytes[w] << 24) | ((uint32_t)(uint8_t)bytes[w + 1] << 16)
                                  | ((uint32_t)(uint8_t)bytes[w + 2] << 8) | (uint8_t)bytes[w + 3]));
    return words;
}

Words Join(std::initializer_list<Words> parts)
{
    Words all;
    for (const Words &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct SourceCase {
    const char *name;
    std::string source;
    Words code;
    Words jump;
};

class CompilerV3 : public LegacyScriptTest {};

TEST_F(CompilerV3, SourceTextsGiveExactWords)
{
    // An if's jump entry keeps the position after else and the position after endif; with no else,
    // the endif word itself stands in, as with 14 and 15 in the second case. A switch keeps its
    // lowest and highest case, the default's position, the position after endswitch, then one slot
    // per value in the range. In the first switch, case 3 goes to 6, case 4 shares the default's
    // 20 and case 5 goes to 13. A while keeps its own start and the position after loop.
    const SourceCase cases[] = {
        {"if else endif",
         Sub("if TempValue0 == 1\nTempValue1 = 1\nelse\nTempValue1 = 2\nendif\n"),
         {19, 2, 0, 1, 0, 0, 2, 1, 1, 1, 0, 1, 2, 1, 25, 1, 1, 0, 1, 2, 2, 26, 0},
         {15, 22}},
        {"if endif", Sub("if TempValue0 == 1\nTempValue1 = 1\nendif\n"),
         {19, 2, 0, 1, 0, 0, 2, 1, 1, 1, 0, 1, 2, 1, 26, 0},
         {14, 15}},
        {"switch with default",
         Sub("switch TempValue0\ncase 3:\nTempValue0 = 30\nbreak\ncase 5:\nTempValue0 = 50\nbreak\ncase 4:\n"
             "default:\nTempValue0 = 0\nendswitch\n"),
         {34, 2, 0, 1, 0, 0, 1, 1, 0, 0, 2, 30, 35, 1, 1, 0, 0, 2, 50, 35, 1, 1, 0, 0, 2, 0, 36, 0},
         {3, 5, 20, 27, 6, 20, 13}},
        {"switch without default: the slots go to the endswitch word",
         Sub("switch(TempValue0)\ncase 1:\nbreak\ncase 3:\nendswitch\n"),
         {34, 2, 0, 1, 0, 0, 35, 36, 0},
         {1, 3, 7, 8, 6, 7, 7}},
        {"default before cases keeps the later cases' own slots",
         Sub("switch TempValue0\ndefault:\nbreak\ncase 2:\nbreak\ncase 1:\nendswitch\n"),
         {34, 2, 0, 1, 0, 0, 35, 35, 36, 0},
         {1, 2, 6, 9, 8, 7}},
        {"while loop", Sub("while TempValue0 < 5\nTempValue0++\nloop\n"),
         {30, 2, 0, 1, 0, 0, 2, 5, 4, 1, 0, 0, 33, 0},
         {0, 13}},
        {"the later comparison text wins",
         Sub("if TempValue0 >= 5\nendif\nif TempValue0 != 5\nendif\nif TempValue0 <= 5\nendif\n"),
         {21, 2, 0, 1, 0, 0, 2, 5, 26, 24, 2, 2, 1, 0, 0, 2, 5, 26, 23, 2, 4, 1, 0, 0, 2, 5, 26, 0},
         {8, 9, 17, 18, 26, 27}},
        {"operators", Sub("TempValue0 -= 1\nTempValue0 = -1\nObject.Frame++\nTempValue1 >>= 2\n"),
         {3, 1, 0, 0, 2, 1, 1, 1, 0, 0, 2, -1, 4, 1, 0, 27, 8, 1, 0, 1, 2, 2, 0},
         {}},
        {"index modes", Sub("Object.Value0[+1] = Object.Value1[ArrayPos1]\nObject.Value2[-TempObjectPos] = 3\n"
                            "Object.Value3[5] = Object.Value4[Foo]\n"),
         {1, 1, 2, 0, 1, 32, 1, 1, 1, 1, 33, 1, 1, 3, 1, 2, 34, 2, 3, 1, 1, 1, 0, 5, 35, 1, 1, 1, 0, 36, 0},
         {}},
        {"quoted texts", Sub("LoadSpriteSheet(\"abcd\")\nLoadSpriteSheet(\"\")\nLoadSpriteSheet(\"Global/Items 2.gif\")\n"),
         Join({{47}, TextWords("abcd"), {47}, TextWords(""), {47}, TextWords("Global/Items 2.gif"), {0}}),
         {}},
        {"aliases chain in table order and carry an index",
         "#alias NEXT:OTHER\n#alias Object.Value0[+1]:NEXT\n#alias 7:SEVEN\n" + Sub("OTHER = SEVEN\nTempValue0 = true\n"),
         {1, 1, 2, 0, 1, 32, 2, 7, 1, 1, 0, 0, 2, 1, 0},
         {}},
        {"comments, blanks and semicolons",
         Sub("// a comment\nTempValue0 = 1 // trailing\n  Temp Value1\t= 2;\nLoadSpriteSheet(\"a b\") // c\n"
             "LoadSpriteSheet(\"x//y\")\n"),
         Join({{1, 1, 0, 0, 2, 1, 1, 1, 0, 1, 2, 2, 47}, TextWords("a b"), {47, 3, 0, 'x' << 24, 0}}),
         {}},
        {"platform blocks", Sub("#platform: Use_Standalone\nTempValue0 = 1\n#endplatform\n#platform: Use_Heritage\n"
                                "TempValue0 = 2\n#endplatform\n#platform: Use_Mod_Loader\nTempValue0 = 3\n#endplatform\n"),
         {1, 1, 0, 0, 2, 1, 1, 1, 0, 0, 2, 3, 0},
         {}},
        {"statements outside bodies are dropped", "TempValue0 = 1\n#platform: Nothing\n" + Sub("TempValue0 = 2\n"),
         {1, 1, 0, 0, 2, 2, 0},
         {}},
    };
    // In the alias case, OTHER becomes NEXT and then Object.Value0[+1], because NEXT's alias comes
    // later in the table. In the comments case, blanks and tabs vanish from names, and the words
    // for "x//y" hold only the x, so // cuts even quoted text. With the default tags, the
    // Use_Standalone and Use_Mod_Loader blocks are kept and the Use_Heritage block is dropped.
    for (const SourceCase &c : cases) {
        SetUp();
        CompileV3("Case.txt", c.source);
        EXPECT_FALSE(ScriptErrorShown()) << c.name;
        EXPECT_EQ(CodeV3(), c.code) << c.name;
        EXPECT_EQ(JumpV3(), c.jump) << c.name;
        EXPECT_EQ(v3::objectScriptList[1].subMain.scriptCodePtr, 0) << c.name;
    }
}

TEST_F(CompilerV3, EntryPointsAndRelativePositions)
{
    CompileV3("Type.txt", Sub("TempValue0 = 1\n") +
                              "subObjectDraw\nif TempValue0 == 1\nendif\nendsub\nsubObjectStartup\nendsub\n",
              4);
    // Main is one six-word assignment and its closing 0, so draw starts at 7, and its if, endif
    // and closing 0 run to 16, which puts startup at 17; the missing player-interaction sub keeps
    // the unset 0x3FFFF.
    const v3::ObjectScript &script = v3::objectScriptList[4];
    EXPECT_EQ(script.subMain.scriptCodePtr, 0);
    EXPECT_EQ(script.subMain.jumpTablePtr, 0);
    EXPECT_EQ(script.subDraw.scriptCodePtr, 7);
    EXPECT_EQ(script.subDraw.jumpTablePtr, 0);
    EXPECT_EQ(script.subStartup.scriptCodePtr, 17);
    EXPECT_EQ(script.subPlayerInteraction.scriptCodePtr, 0x3FFFF);
    // The draw sub's if entry is relative to the sub: entry 0, positions from its first word.
    EXPECT_EQ((Words{v3::scriptCode + 7, v3::scriptCode + 16}), (Words{19, 2, 0, 1, 0, 0, 2, 1, 26}));
    // These are 15 and 16 less the sub's start of 7, that is, the endif word and the word after
    // it.
    EXPECT_EQ(JumpV3(), (Words{8, 9}));

    // A second file appends; its sub's jump base is where the first file left off.
    CompileV3("Second.txt", Sub("if TempValue0 == 2\nendif\n"), 5);
    // Startup's closing 0 at 17 ends the first file, so the new sub starts at 18 and its jump
    // entries follow the first file's two.
    EXPECT_EQ(v3::objectScriptList[5].subMain.scriptCodePtr, 18);
    EXPECT_EQ(v3::objectScriptList[5].subMain.jumpTablePtr, 2);
    EXPECT_EQ(v3::scriptCode[18 + 2], 0); // entry number 0 of its own sub
}

TEST_F(CompilerV3, NestedSwitchesScanTheirOwnCases)
{
    CompileV3("Nested.txt", Sub("switch TempValue0\ncase 1:\nswitch TempValue1\ncase 7:\ncase 9:\nbreak\nendswitch\n"
                                "case 2:\nendswitch\n"));
    EXPECT_FALSE(ScriptErrorShown());
    // Outer entry: cases 1-2, both labelled; inner entry: cases 7-9, 8 going to the inner default
    // (its endswitch word).
    EXPECT_EQ(JumpV3(), (Words{1, 2, 14, 15, 6, 14, 7, 9, 13, 14, 12, 13, 12}));
}

TEST_F(CompilerV3, FunctionsAndForwardDeclarations)
{
    // The forward declaration makes Helper known to CallFunction before its body appears, and the
    // second body, spelled in other letters, reuses that single record.
    CompileV3("Functions.txt", "#function Helper\n" + Sub("CallFunction(Helper)\n") +
                                   "function Helper\nTempValue0 = 1\nendfunction\nfunction HELPER\nendfunction\n");
    EXPECT_FALSE(ScriptErrorShown());
    ASSERT_EQ(v3::scriptFunctionCount, 1);
    EXPECT_STREQ(v3::scriptFunctionList[0].name, "HELPER"); // renamed in the later letter case
    EXPECT_EQ(v3::scriptFunctionList[0].scriptCodePtr, 11);   // moved to the second body
    EXPECT_EQ(CodeV3(), (Words{105, 2, 0, 0, 1, 1, 0, 0, 2, 1, 106, 106}));

    // Declared in an earlier file of the stage, defined later.
    CompileV3("Caller.txt", Sub("CallFunction(Helper)\n"), 2);
    EXPECT_FALSE(ScriptErrorShown());
    // The later file's call resolves Helper to function id 0 from the first file.
    EXPECT_EQ(v3::scriptCode[12], 105);
    EXPECT_EQ(v3::scriptCode[14], 0);
}

TEST_F(CompilerV3, UndeclaredFunctionIsAnOperandError)
{
    LogWatch log;
    CompileV3("Call.txt", Sub("CallFunction(Missing)\nTempValue0 = 1\n"));
    EXPECT_TRUE(ScriptErrorShown());
    EXPECT_TRUE(log.Has("SCRIPT ERROR: Operand not found\nOPERAND: Missing\nLINE: 2\nFILE: Call.txt"));
    EXPECT_EQ(CodeV3(), (Words{105, 1, 0, 0})); // id 0 emitted; the file stops after the statement
}

TEST_F(CompilerV3, ScriptErrorsAndTheirTexts)
{
    {
        LogWatch log;
        CompileV3("Opcode.txt", Sub("TempValue0 = 1\nNoSuchThing(1)\nTempValue0 = 2\n"));
        EXPECT_TRUE(ScriptErrorShown());
        EXPECT_TRUE(log.Has("SCRIPT ERROR: Opcode not found\nOPCODE: NoSuchThing\nLINE: 3\nFILE: Opcode.txt"));
        // Compiling stops at the unknown opcode: only the first assignment's words are stored,
        // without the sub's closing 0.
        EXPECT_EQ(CodeV3(), (Words{1, 1, 0, 0, 2, 1}));
    }
    SetUp();
    {
        LogWatch log;
        CompileV3("End.txt", Sub("End\n"));
        EXPECT_TRUE(log.Has("SCRIPT ERROR: Opcode not found\nOPCODE: End\nLINE: 2\nFILE: End.txt"));
    }
    SetUp();
    {
        // One statement, one operator: the second operand is no variable name.
        LogWatch log;
        CompileV3("Minus.txt", Sub("TempValue0 = TempValue1 - 1\n"));
        EXPECT_TRUE(log.Has("SCRIPT ERROR: Operand not found\nOPERAND: TempValue1-1\nLINE: 2\nFILE: Minus.txt"));
    }
    SetUp();
    {
        // The 97th alias of a file; the mode stops after the next statement of a body.
        std::string source;
        for (int32_t a = 0; a < 97; ++a)
            source += "#alias " + std::to_string(a) + ":A" + std::to_string(a) + "\n";
        LogWatch log;
        CompileV3("Aliases.txt", source + Sub("TempValue0 = A95\nTempValue0 = 2\n"));
        // 32 aliases exist before the file, so 128 means the 97th was refused; A95 still resolves,
        // and the second assignment is never compiled.
        EXPECT_EQ(v3::aliasCount, 128);
        EXPECT_TRUE(log.Has("SCRIPT ERROR: Too many aliases\nFILE: Aliases.txt"));
        EXPECT_EQ(CodeV3(), (Words{1, 1, 0, 0, 2, 95}));
    }
    SetUp();
    {
        // Directives are statements inside a body.
        LogWatch log;
        CompileV3("Directive.txt", Sub("#alias 1:ONE\n"));
        // Spaces are removed before matching, so the directive shows up as one word.
        EXPECT_TRUE(log.Has("SCRIPT ERROR: Opcode not found\nOPCODE: #alias1:ONE\nLINE: 2\nFILE: Directive.txt"));
    }
}

TEST_F(CompilerV3, AnAliasNamingAnEarlierAliasDoesNotResolve)
{
    LogWatch log;
    // UNO becomes ONE, but ONE's own alias comes earlier in the table, so the substitution never
    // reaches 1.
    CompileV3("Order.txt", "#alias 1:ONE\n#alias ONE:UNO\n" + Sub("TempValue0 = UNO\n"));
    EXPECT_TRUE(log.Has("SCRIPT ERROR: Operand not found\nOPERAND: ONE\nLINE: 4\nFILE: Order.txt"));
}

TEST_F(CompilerV3, AliasesBelongToOneFile)
{
    CompileV3("First.txt", "#alias 3:THREE\n" + Sub("TempValue0 = THREE\n"));
    // One above the 32 built-in aliases; the next file starts back at 32 with that slot cleared.
    EXPECT_EQ(v3::aliasCount, 33);
    LogWatch log;
    CompileV3("Second.txt", Sub("TempValue0 = THREE\n"), 2);
    EXPECT_EQ(v3::aliasCount, 32);
    EXPECT_EQ(v3::aliases[32].name[0], 0);
    EXPECT_TRUE(log.Has("SCRIPT ERROR: Operand not found\nOPERAND: THREE\nLINE: 2\nFILE: Second.txt"));
}

TEST_F(CompilerV3, NameLookupsInBrackets)
{
    NameObjectType(2, "Lamp");
    NameObjectType(5, "LAMP");
    strcpy(v3::sfxNames[0][4], "Jump");
    strcpy(v3::sfxNames[1][6], "Splash");
    strcpy(playerNames[1], "Tarn Crow");
    achievementList.push_back({"First Steps", "First", "", 0});
    achievementList.push_back({"Collector", "Collector", "", 0});
    strcpy(globalVariables[0].name, "Score");
    strcpy(globalVariables[1].name, "Lives");
    globalVariableCount = 2;

    SceneListEntry stages[3] = {};
    strcpy(stages[0].name, "Title");
    strcpy(stages[1].name, "Green Vale");
    strcpy(stages[2].name, "Iron Works");
    SceneListCategory lists[4] = {};
    lists[0].sceneOffsetStart = 0;
    lists[0].sceneCount = 1;
    lists[1].sceneOffsetStart = 1;
    lists[1].sceneCount = 2;
    sceneInfo.listData = stages;
    sceneInfo.listCategory = lists;
    sceneInfo.categoryCount = 4;

    LogWatch log;
    // Lamp is named at both 2 and 5 in different letter cases, so it gives 5. Jump and Splash give
    // their index within their own list, 4 and 6. The player name matches its stored form without
    // the space and gives 1, and Collector is entry 1. R-IronWorks finds the second stage of list
    // 1 and gives 1, while unknown names give 0 and only warn.
    CompileV3("Lookups.txt", Sub("TempValue0 = TypeName[Lamp]\nTempValue0 = SfxName[Jump]\nTempValue0 = SfxName[Splash]\n"
                                 "TempValue0 = PlayerName[TarnCrow]\nTempValue0 = AchievementName[Collector]\n"
                                 "TempValue0 = StageName[R-IronWorks]\nTempValue0 = Lives\nTempValue0 = SfxName[None]\n"
                                 "TempValue0 = StageName[X-Title]\n"));
    EXPECT_FALSE(ScriptErrorShown());
    // TypeName takes the last match; Lives becomes Global[1].
    EXPECT_EQ(CodeV3(), (Words{1, 1, 0, 0, 2, 5, 1, 1, 0, 0, 2, 4, 1, 1, 0, 0, 2, 6, 1, 1, 0, 0, 2, 1, 1, 1, 0, 0, 2, 1,
                               1, 1, 0, 0, 2, 1, 1, 1, 0, 0, 1, 1, 0, 1, 11, 1, 1, 0, 0, 2, 0, 1, 1, 0, 0, 2, 0, 0}));
    EXPECT_TRUE(log.Has("WARNING: Unknown SfxName \"None\""));
    EXPECT_TRUE(log.Has("WARNING: Unknown StageName \"X-Title\", on line 10"));
}

TEST_F(CompilerV3, StatementSteps)
{
    // The steps rewrite the text in place, so the buffer needs room for the longer result.
    char text[260];
    strcpy(text, "TempValue0+=4");
    RewriteOperatorStep(v3::CompilerSteps(), text);
    EXPECT_STREQ(text, "Add(TempValue0,4)");
    strcpy(text, "Object.Frame++");
    RewriteOperatorStep(v3::CompilerSteps(), text);
    EXPECT_STREQ(text, "Inc(Object.Frame)");
    strcpy(text, "ifObject.Value0>=5");
    // The if's entry is written as jumpTablePos less jumpTableOffset, 3 - 1 = 2, and the if takes
    // two jump words, which moves the position to 5.
    v3::jumpTablePos = 3;
    v3::jumpTableOffset = 1;
    RewriteConditionStep(v3::CompilerSteps(), text);
    EXPECT_STREQ(text, "IfGreaterOrEqual(2,Object.Value0,5)");
    EXPECT_EQ(v3::jumpTablePos, 5);
    strcpy(text, "switch(TempValue0)");
    EXPECT_TRUE(OpenSwitchStep(v3::CompilerSteps(), text));
    // 4 is 5 - 1 by the same rule. The switch's four words start with 65536 and -65536 as lowest
    // and highest, so the first case scanned sets both, as case 5 does next.
    EXPECT_STREQ(text, "switch(4,TempValue0)");
    EXPECT_EQ((Words{v3::jumpTable + 5, v3::jumpTable + 9}), (Words{65536, -65536, -1, 0}));
    strcpy(text, "case5:");
    ScanCaseStep(v3::CompilerSteps(), text);
    EXPECT_EQ(v3::jumpTable[5], 5);
    EXPECT_EQ(v3::jumpTable[6], 5);
    strcpy(text, "TempValue0");
    // Both steps return false for text that is neither a switch nor a case.
    EXPECT_FALSE(OpenSwitchStep(v3::CompilerSteps(), text));
    EXPECT_FALSE(CompileCaseStep(v3::CompilerSteps(), text));
}

TEST_F(CompilerV3, LineNumbersAndPlatformTagsOutsideBodies)
{
    // #platform lines outside a sub have no effect; the lines between them are handled normally.
    LogWatch log;
    CompileV3("Lines.txt", "#platform: Nothing\n#alias 1:ONE\n#endplatform\n\n" + Sub("\nTempValue0 = ONE\nBogus\n"));
    EXPECT_TRUE(log.Has("SCRIPT ERROR: Opcode not found\nOPCODE: Bogus\nLINE: 8\nFILE: Lines.txt"));
    EXPECT_EQ(CodeV3(), (Words{1, 1, 0, 0, 2, 1}));
}

TEST_F(CompilerV3, HeritageTagFollowsTheGameType)
{
    // With these tags the Heritage block is kept and the Standalone block dropped, the reverse of
    // the default.
    SetLegacyPlatformTags(3, true);
    CompileV3("Tags.txt", Sub("#platform: Use_Standalone\nTempValue0 = 1\n#endplatform\n#platform: Use_Heritage\n"
                              "TempValue0 = 2\n#endplatform\n"));
    EXPECT_EQ(CodeV3(), (Words{1, 1, 0, 0, 2, 2, 0}));
}

TEST_F(CompilerV3, SkippedCasesStillWidenTheRange)
{
    CompileV3("Skip.txt", Sub("switch TempValue0\ncase 1:\n#platform: Nothing\ncase 4:\n#endplatform\nendswitch\n"));
    // Case 4 sits inside a skipped block, yet the range still reaches 4, and all four slots go to
    // the endswitch word at 6.
    EXPECT_EQ(JumpV3(), (Words{1, 4, 6, 7, 6, 6, 6, 6}));
}

TEST_F(CompilerV3, MissingFileChangesNothing)
{
    LogWatch log;
    v3::ParseScriptFile("Nowhere.txt", 1);
    EXPECT_EQ(v3::scriptCodePos, 0);
    EXPECT_FALSE(ScriptErrorShown());
    // The path is prefixed with Data/Scripts/, and nothing is stored or shown as a script error.
    EXPECT_TRUE(log.Has("File not found: Data/Scripts/Nowhere.txt"));
}

} // namespace
