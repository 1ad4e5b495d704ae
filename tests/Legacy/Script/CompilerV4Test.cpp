/*
 * Checks the generation 4 compiler by its exact code and jump words. Static values and tables are
 * laid out at the front of the code, before the events that follow, and their names become
 * aliases. A foreach is rewritten into ForEachAll or ForEachActive with two jump words. Other
 * tests cover public and private aliases, values and functions across the files of one stage,
 * table value lists, case labels with bracket lookups, lookup warnings with their lines, the alias
 * limit, and reserved functions.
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

namespace {

using namespace Legacy;
using Words = std::vector<int32_t>;

std::string Event(const std::string &body) { return "eventObjectUpdate\n" + body + "endevent\n"; }

class CompilerV4 : public LegacyScriptTest {};

TEST_F(CompilerV4, StaticValuesTablesAndForeach)
{
    NameObjectType(2, "Lamp");
    CompileV4("Lamp.txt", "publicvalue Speed = 8\npublictable T[2]\neventObjectUpdate\ntemp0 = Speed; temp1 += 2\n"
                          "foreach(TypeName[Lamp],arrayPos0,ALL)\nobject.value0[arrayPos0] = 1\nnext\nendevent\n");
    EXPECT_FALSE(ScriptErrorShown());
    // Speed's 8 is word 0, and T is its count 2 and two zeros at words 1 to 3, so the update event
    // starts at word 4.
    EXPECT_EQ(CodeV4(), (Words{8, 2, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 18, 2, 1, 0, 1, 2, 2, 35, 2, 0, 2, 2, 1, 0, 9,
                               1, 1, 1, 1, 0, 73, 2, 1, 36, 0}));
    EXPECT_EQ(v4::objectScriptList[1].eventUpdate.scriptCodePtr, 4);
    EXPECT_EQ(v4::objectScriptList[1].eventUpdate.jumpTablePtr, 0);
    // These are 19 and 36 counted from the event's start at 4: the foreach's first word and the
    // word after next.
    EXPECT_EQ(JumpV4(), (Words{15, 32}));
}

TEST_F(CompilerV4, SourceTextsGiveExactWords)
{
    struct Case {
        const char *name;
        std::string source;
        Words code;
    };
    const Case cases[] = {
        {"foreach over active objects", Event("foreach(1,arrayPos1,ACTIVE)\nnext\n"),
         {34, 2, 0, 2, 1, 1, 0, 10, 36, 0}},
        {"quoted texts keep commas and parentheses", Event("Print(\"a,b(c)\",0,0)\n"),
         {138, 3, 6, 'a' << 24 | ',' << 16 | 'b' << 8 | '(', 'c' << 24 | ')' << 16 | '"' << 8, 2, 0, 2, 0, 0}},
        {"index through an alias keeps its sign", "publicalias 3:OFFSET\n" + Event("object.value0[+OFFSET] = 1\n"),
         {1, 1, 2, 0, 3, 73, 2, 1, 0}},
        {"array positions and the temporary object", Event("temp0 = object.xpos[arrayPos7]\ntemp0 = object.ypos[-tempObjectPos]\n"),
         {1, 1, 0, 0, 1, 1, 1, 7, 23, 1, 1, 0, 0, 1, 3, 1, 8, 24, 0}},
        {"global variables and VarName", Event("temp0 = Lives\ntemp0 = VarName[Lives]\n"),
         {1, 1, 0, 0, 1, 1, 0, 1, 17, 1, 1, 0, 0, 2, 1, 0}},
        {"a comment holding a semicolon ends at it", Event("temp0 = 1 // note; temp1 = 2\n"),
         {1, 1, 0, 0, 2, 1, 1, 1, 0, 1, 2, 2, 0}},
        {"static value without a number", "privatevalue Zero\n" + Event("temp0 = Zero\n"),
         {0, 1, 1, 0, 0, 1, 1, 0, 0, 18, 0}},
        {"generation 4 platform tags", Event("#platform: USE_STANDALONE\ntemp0 = 1\n#endplatform\n"
                                              "#platform: Use_Standalone\ntemp0 = 2\n#endplatform\n"),
         {1, 1, 0, 0, 2, 1, 0}},
    };
    // In these cases, the comma and parentheses inside quotes stay in the text, six characters
    // plus the quote. A // comment ends at a semicolon, so temp1 = 2 is still compiled. A value
    // with no number stores 0. USE_STANDALONE in capitals is kept while Use_Standalone is dropped,
    // so generation 4 tags match by exact case.
    for (const Case &c : cases) {
        SetUp();
        strcpy(globalVariables[0].name, "Score");
        strcpy(globalVariables[1].name, "Lives");
        globalVariableCount = 2;
        CompileV4("Case.txt", c.source);
        EXPECT_FALSE(ScriptErrorShown()) << c.name;
        EXPECT_EQ(CodeV4(), c.code) << c.name;
    }
}

TEST_F(CompilerV4, SemicolonsShareTheLineNumberOfTheLineBefore)
{
    {
        LogWatch log;
        CompileV4("Semi.txt", Event("temp0 = 1; Bogus\n"));
        EXPECT_TRUE(log.Has("SCRIPT ERROR: Opcode not found\nOPCODE: Bogus\nLINE: 2\nFILE: Semi.txt"));
    }
    SetUp();
    {
        LogWatch log;
        CompileV4("Semi.txt", Event("Bogus; temp0 = 1\n"));
        EXPECT_TRUE(log.Has("SCRIPT ERROR: Opcode not found\nOPCODE: Bogus\nLINE: 1\nFILE: Semi.txt"));
    }
}

TEST_F(CompilerV4, PublicAndPrivateLifetimesAcrossTwoFilesOfAStage)
{
    CompileV4("One.txt", "publicalias 1:PUB\nprivatealias 2:PRIV\npublicvalue Shared = 5\nprivatevalue Mine = 6\n"
                         "publicfunction PubFn\nendfunction\nprivatefunction PrivFn\nendfunction\n"
                         "eventObjectUpdate\ntemp0 = PRIV\nCallFunction(PrivFn)\nendevent\n",
              1);
    EXPECT_FALSE(ScriptErrorShown());
    // Marks where the second file's words begin.
    const int32_t afterOne = v4::scriptCodePos;
    ASSERT_EQ(v4::scriptFunctionCount, 2);

    LogWatch log;
    // Two's own private PRIV, 3, is accepted with no reuse warning because One's private alias is
    // gone, while PUB, Shared and PubFn still resolve.
    CompileV4("Two.txt", "privatealias 3:PRIV\neventObjectUpdate\ntemp0 = PUB\ntemp1 = PRIV\ntemp2 = Shared\n"
                         "CallFunction(PubFn)\nendevent\n",
              2);
    EXPECT_FALSE(ScriptErrorShown());
    EXPECT_EQ(log.Text().find("has already been used"), std::string::npos);
    EXPECT_EQ((Words{v4::scriptCode + afterOne, v4::scriptCode + v4::scriptCodePos}),
              (Words{1, 1, 0, 0, 2, 1, 1, 1, 0, 1, 2, 3, 1, 1, 0, 2, 1, 1, 0, 0, 18, 106, 2, 0, 0}));
    EXPECT_EQ(v4::scriptFunctionList[1].name[0], 0); // the private function lost its name

    // The private function no longer resolves; a function of that name makes a new record.
    CompileV4("Three.txt", "privatefunction PrivFn\nendfunction\neventObjectUpdate\nCallFunction(PrivFn)\nendevent\n", 3);
    EXPECT_FALSE(ScriptErrorShown());
    EXPECT_EQ(v4::scriptFunctionCount, 3);
    EXPECT_STREQ(v4::scriptFunctionList[2].name, "PrivFn");
    LogWatch missing;
    // Mine was private to One.txt, so it no longer resolves.
    CompileV4("Four.txt", "eventObjectUpdate\ntemp0 = Mine\nendevent\n", 4);
    EXPECT_TRUE(missing.Has("SCRIPT ERROR: Operand not found\nOPERAND: Mine\nLINE: 2\nFILE: Four.txt"));
}

TEST_F(CompilerV4, TablesAndTheirValueLists)
{
    LogWatch log;
    CompileV4("Tables.txt", "publicalias 8:SIZE\npublictable Four[4]\npublictable Sized[SIZE]\npublictable List\n1,2\n3\n"
                            "endtable\nprivatetable Gap\n1,,3\nendtable\nprivatetable Tail\n1,2,\nendtable\n"
                            "privatetable Bad[x]\nprivatetable Semi\n4;5\nendtable\n");
    EXPECT_FALSE(ScriptErrorShown());
    // Four is 4 and four zeros at word 0, and Sized takes SIZE's 8 at word 5 with eight zeros.
    // List holds three values over two lines at 14, and Gap's empty value becomes 0 with a
    // warning. Tail's trailing comma adds nothing, and Bad's unreadable size leaves a count of 1
    // and one zero. Semi splits at the semicolon as it would at a comma.
    Words expected = {4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 2, 3, 3, 1, 0, 3, 2, 1, 2, 1, 0, 2, 4, 5};
    EXPECT_EQ(CodeV4(), expected);
    EXPECT_TRUE(log.Has("WARNING: unable to parse table value \"\" as an int, on line 9"));
    EXPECT_EQ(log.Text().find("table value \"\" as an int, on line 12"), std::string::npos);
    EXPECT_TRUE(log.Has("WARNING: Unable to parse table size!"));
    // The tables' names are their count words' positions.
    EXPECT_STREQ(v4::aliases[35].name, "Four");
    EXPECT_STREQ(v4::aliases[35].value, "0");
    EXPECT_STREQ(v4::aliases[37].value, "14");
}

TEST_F(CompilerV4, CaseLabelsResolveNamesInBrackets)
{
    NameObjectType(2, "Lamp");
    LogWatch log;
    // Case labels are read twice, once while scanning for the range and once when compiled, so
    // each bad label warns twice: with the switch's line for the scan and with its own line for
    // the compile.
    CompileV4("Cases.txt", Event("switch temp0\ncase TypeName[Lamp]:\nbreak\ncase TypeName[Nope]:\nbreak\ncase Foo:\n"
                                 "endswitch\n"));
    EXPECT_FALSE(ScriptErrorShown());
    // Range 0 (the unknown type) to 2 (Lamp).
    EXPECT_EQ(JumpV4(), (Words{0, 2, 8, 9, 7, 8, 6}));
    const std::string text = log.Text();
    const std::string unknown = "WARNING: Unknown typename \"Nope\", on line ";
    EXPECT_NE(text.find(unknown + "2\n"), std::string::npos); // the scan, on the switch's line
    EXPECT_NE(text.find(unknown + "5\n"), std::string::npos); // the compile
    EXPECT_TRUE(log.Has("WARNING: unable to convert case string \"Foo\" to int32, on line 2"));
    EXPECT_TRUE(log.Has("WARNING: unable to read case string \"Foo\" as an int32, on line 7"));
}

TEST_F(CompilerV4, LookupMissesWarnWithTheirLine)
{
    // Generation 4 has a single sound list, indexed directly.
    strcpy(v4::sfxNames[3], "Ring");
    strcpy(playerNames[2], "Tarn Crow");
    achievementList.push_back({"All Rings", "", "", 0});
    LogWatch log;
    CompileV4("Misses.txt", Event("temp0 = SfxName[Ring]\ntemp0 = PlayerName[TarnCrow]\ntemp0 = AchievementName[AllRings]\n"
                                  "temp0 = SfxName[Bell]\ntemp0 = VarName[Nothing]\ntemp0 = AchievementName[None]\n"
                                  "temp0 = PlayerName[Nobody]\n"));
    EXPECT_FALSE(ScriptErrorShown());
    EXPECT_EQ(CodeV4(), (Words{1, 1, 0, 0, 2, 3, 1, 1, 0, 0, 2, 2, 1, 1, 0, 0, 2, 0, 1, 1, 0, 0, 2, 0, 1, 1, 0, 0, 2, 0,
                               1, 1, 0, 0, 2, 0, 1, 1, 0, 0, 2, 0, 0}));
    EXPECT_TRUE(log.Has("WARNING: Unknown sfxName \"Bell\", on line 5"));
    EXPECT_TRUE(log.Has("WARNING: Unknown varName \"Nothing\", on line 6"));
    EXPECT_TRUE(log.Has("WARNING: Unknown AchievementName \"None\", on line 7"));
    EXPECT_TRUE(log.Has("WARNING: Unknown PlayerName \"Nobody\", on line 8"));
}

TEST_F(CompilerV4, AliasWarningsAndLimits)
{
    LogWatch log;
    std::string source = "publicalias 1:true\nreservefunction Fn\nreservefunction FN\n";
    // The 478 private aliases run into the limit, yet A477 still resolves, and compiling stops
    // after the next statement, as the expected words show.
    for (int32_t a = 0; a < 478; ++a)
        source += "privatealias " + std::to_string(a) + ":A" + std::to_string(a) + "\n";
    source += "publicalias 9:Extra\n" + Event("temp0 = A477\ntemp0 = 1\n");
    CompileV4("Many.txt", source);
    EXPECT_TRUE(log.Has("WARNING: Variable Name 'true' has already been used!"));
    EXPECT_TRUE(log.Has("WARNING: Function FN has already been reserved!"));
    EXPECT_EQ(v4::aliasCount, 513);
    EXPECT_TRUE(log.Has("SCRIPT ERROR: Too many aliases, static values, and tables\nFILE: Many.txt"));
    EXPECT_EQ(CodeV4(), (Words{1, 1, 0, 0, 2, 477}));
    // FN repeats Fn in other letters, so only one record is kept, and it is public.
    EXPECT_EQ(v4::scriptFunctionCount, 1);
    EXPECT_EQ(v4::scriptFunctionList[0].access, ScriptAccessPublic);
}

TEST_F(CompilerV4, ReservedFunctionSurvivesTheNextFile)
{
    CompileV4("Reserve.txt", "reservefunction Later\n");
    // The function reserved in the earlier file is still found by the call and is then defined
    // private here, so there is one record, at word 4 after the event's four words.
    CompileV4("Define.txt", Event("CallFunction(Later)\n") + "privatefunction Later\nendfunction\n", 2);
    EXPECT_FALSE(ScriptErrorShown());
    EXPECT_EQ(v4::scriptFunctionCount, 1);
    EXPECT_EQ(CodeV4(), (Words{106, 2, 0, 0, 107}));
    EXPECT_EQ(v4::scriptFunctionList[0].scriptCodePtr, 4);
    EXPECT_EQ(v4::scriptFunctionList[0].access, ScriptAccessPrivate);
}

TEST_F(CompilerV4, StatementStepsOfGeneration4)
{
    char text[260];
    strcpy(text, "foreach(TypeName[Lamp],arrayPos0,ALL)");
    RewriteConditionStep(v4::CompilerSteps(), text);
    EXPECT_STREQ(text, "ForEachAll(0,TypeName[Lamp],arrayPos0)");
    // Each foreach takes two jump words, so the next one gets entry 2.
    EXPECT_EQ(v4::jumpTablePos, 2);
    strcpy(text, "foreach(TypeName[Lamp],arrayPos0,ACTIVE)");
    RewriteConditionStep(v4::CompilerSteps(), text);
    EXPECT_STREQ(text, "ForEachActive(2,TypeName[Lamp],arrayPos0)");
    strcpy(text, "foreach(1)");
    RewriteConditionStep(v4::CompilerSteps(), text);
    // Without its three parts, the text is left unchanged.
    EXPECT_STREQ(text, "foreach(1)");

    strcpy(text, "publicaliasX:Y");
    v4::ParseAlias(text);
    EXPECT_EQ(v4::aliasCount, 35);
    strcpy(text, "privatevalueV=0x10");
    v4::ParseStaticValue(text);
    // A private value is named local[0], and 0x10 is stored as 16 at word 0.
    EXPECT_STREQ(v4::aliases[35].value, "local[0]");
    EXPECT_EQ(v4::scriptCode[0], 16);
    strcpy(text, "publictableT");
    // T returns true and U[2] false; T takes only its count word at 1, and U its count and two
    // zeros at 2 to 4, so the position ends at 5.
    EXPECT_TRUE(v4::ParseTable(text));
    strcpy(text, "publictableU[2]");
    EXPECT_FALSE(v4::ParseTable(text));
    EXPECT_EQ(v4::scriptCodePos, 5);
}

} // namespace
