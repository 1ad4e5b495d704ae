// Scripts that break the language's limits: every one compiles without a crash, reports what it
// cut, skipped or refused, and leaves the storage inside its arrays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptTestSupport.hpp"

namespace {

using namespace Legacy;
using Words = std::vector<int32_t>;

// Concatenates count copies of text. For example, Repeat("1", 300) is 300 characters, 45 past the
// 255-character limit the first case expects. A count of zero or less gives an empty string.
std::string Repeat(const std::string &text, int32_t count)
{
    std::string all;
    for (int32_t i = 0; i < count; ++i)
        all += text;
    return all;
}

// One malformed script. A generation of 3 sends it to CompileV3 and any other value to CompileV4.
// scriptError is compared with ScriptErrorShown() afterwards, and logged, when not null, must
// appear somewhere in the captured log text.
struct MalformedCase {
    const char *name;
    int32_t generation;
    std::string source;
    bool scriptError;
    const char *logged; // a text the log must hold (null: none)
};

// A named fixture over LegacyScriptTest, so these tests share its setup.
class ScriptMalformed : public LegacyScriptTest {};

// Runs every case through one compile and checks three things. It checks whether a script error
// was shown, whether the expected message reached the log, and whether the code and jump table
// positions stayed inside their arrays.
TEST_F(ScriptMalformed, EveryScriptCompilesSafely)
{
    const std::string sub = "subObjectMain\n";
    const std::string event = "eventObjectUpdate\n";
    const MalformedCase cases[] = {
        {"over-long line", 3, sub + "TempValue0=" + Repeat("1", 300) + "\nendsub\n", false,
         "WARNING: Line cut to 255 characters, on line 2 of Case.txt"},
        {"over-long generation 4 line", 4, event + "temp0=" + Repeat("2", 17000) + "\nendevent\n", false,
         "WARNING: Line cut to 16383 characters, on line 2 of Case.txt"},
        {"over-long alias name", 3, "#alias 1:" + Repeat("N", 40) + "\n", false,
         "WARNING: Alias name cut to 31 characters, on line 1 of Case.txt"},
        {"over-long alias value", 4, "publicalias " + Repeat("7", 40) + ":X\n", false,
         "WARNING: Alias value cut to 31 characters, on line 1 of Case.txt"},
        {"over-long function name", 4, "publicfunction " + Repeat("F", 40) + "\nendfunction\n", false,
         "WARNING: Function name cut to 31 characters, on line 1 of Case.txt"},
        {"over-long operand", 4, event + "temp0=" + Repeat("x", 200) + "\nendevent\n", true,
         "WARNING: Operand cut to 131 characters, on line 2 of Case.txt"},
        {"over-long index", 4, event + "object.value0[" + Repeat("1", 150) + "]=1\nendevent\n", false,
         "WARNING: Index cut to 127 characters, on line 2 of Case.txt"},
        {"over-long case", 4, event + "switch temp0\ncase " + Repeat("9", 150) + ":\nendswitch\nendevent\n", false,
         "WARNING: Case text cut to 127 characters, on line 2 of Case.txt"},
        {"over-long rewritten statement", 4, event + "if temp0==" + Repeat("3", 300) + "\nendif\nendevent\n", false,
         "WARNING: Statement cut to 259 characters, on line 2 of Case.txt"},
        {"over-long table value", 4, "publictable T\n" + Repeat("4", 300) + "\nendtable\n", false,
         "WARNING: Table value cut to 255 characters, on line 2 of Case.txt"},
        {"over-long opcode name", 3, sub + Repeat("Q", 200) + "(1)\nendsub\n", true,
         "WARNING: Opcode name cut to 131 characters, on line 2 of Case.txt"},
        {"alias without colon", 3, "#alias 5FIVE\n", false, "WARNING: Alias without ':' skipped, on line 1 of Case.txt"},
        {"generation 4 alias without colon", 4, "privatealias 5FIVE\n", false,
         "WARNING: Alias without ':' skipped, on line 1 of Case.txt"},
        {"else without a block", 3, sub + "else\nendif\nloop\nendswitch\nendsub\n", false,
         "WARNING: else without an open block, on line 2 of Case.txt"},
        {"next without a block", 4, event + "next\nendevent\n", false,
         "WARNING: next without an open block, on line 2 of Case.txt"},
        {"endswitch closing an if", 4, event + "if temp0==1\nendswitch\nendif\nendevent\n", true,
         "SCRIPT ERROR: endswitch cannot close the open if\nLINE: 3\nFILE: Case.txt"},
        {"endif closing a switch", 4, event + "switch temp0\ncase 1:\ntemp1 = 1\nendif\nendswitch\nendevent\n", true,
         "SCRIPT ERROR: endif cannot close the open switch\nLINE: 5\nFILE: Case.txt"},
        {"endif closing a while", 3, sub + "while TempValue0<2\nendif\nendsub\n", true,
         "SCRIPT ERROR: endif cannot close the open while\nLINE: 3\nFILE: Case.txt"},
        {"else inside a while", 3, sub + "while TempValue0<2\nelse\nloop\nendsub\n", true,
         "SCRIPT ERROR: else cannot close the open while\nLINE: 3\nFILE: Case.txt"},
        {"loop closing an if", 3, sub + "if TempValue0==1\nloop\nendif\nendsub\n", true,
         "SCRIPT ERROR: loop cannot close the open if\nLINE: 3\nFILE: Case.txt"},
        {"endswitch closing a while", 3, sub + "switch TempValue0\ncase 1:\nwhile TempValue0<2\nendswitch\nendsub\n",
         true, "SCRIPT ERROR: endswitch cannot close the open while\nLINE: 5\nFILE: Case.txt"},
        {"next closing a while", 4, event + "while temp0<2\nnext\nloop\nendevent\n", true,
         "SCRIPT ERROR: next cannot close the open while\nLINE: 3\nFILE: Case.txt"},
        {"loop closing a foreach", 4, event + "foreach(0,arrayPos0,ACTIVE)\nloop\nnext\nendevent\n", true,
         "SCRIPT ERROR: loop cannot close the open foreach\nLINE: 3\nFILE: Case.txt"},
        {"break inside an if inside a switch", 3,
         sub + "switch TempValue0\ncase 0:\nif TempValue1==0\nbreak\nendif\nendswitch\nendsub\n", true,
         "SCRIPT ERROR: break cannot close the open if\nLINE: 5\nFILE: Case.txt"},
        {"break inside a while inside a switch", 3,
         sub + "switch TempValue0\ncase 0:\nwhile TempValue1<2\nbreak\nloop\nendswitch\nendsub\n", true,
         "SCRIPT ERROR: break cannot close the open while\nLINE: 5\nFILE: Case.txt"},
        {"break inside a foreach inside a switch", 4,
         event + "switch temp0\ncase 0:\nforeach(0,arrayPos0,ACTIVE)\nbreak\nnext\nendswitch\nendevent\n", true,
         "SCRIPT ERROR: break cannot close the open foreach\nLINE: 5\nFILE: Case.txt"},
        {"if left open at endsub", 3, sub + "if TempValue0==1\nendsub\nsubObjectDraw\nendif\nendsub\n", true,
         "SCRIPT ERROR: endsub cannot close the open if\nLINE: 3\nFILE: Case.txt"},
        {"switch left open at endevent", 4,
         event + "switch temp0\ncase 1:\nendevent\neventObjectDraw\nendswitch\nendevent\n", true,
         "SCRIPT ERROR: endevent cannot close the open switch\nLINE: 4\nFILE: Case.txt"},
        {"while left open at endfunction", 3,
         "function F\nwhile TempValue0<2\nendfunction\nfunction G\nloop\nendfunction\n", true,
         "SCRIPT ERROR: endfunction cannot close the open while\nLINE: 3\nFILE: Case.txt"},
        {"foreach left open at endfunction", 4,
         "publicfunction F\nforeach(0,arrayPos0,ACTIVE)\nendfunction\n" + event + "next\nendevent\n", true,
         "SCRIPT ERROR: endfunction cannot close the open foreach\nLINE: 3\nFILE: Case.txt"},
        {"case outside a switch", 3, sub + "case 1:\ndefault:\nendsub\n", false,
         "WARNING: case without an open switch, on line 2 of Case.txt"},
        {"default inside an if", 4, event + "if temp0==1\ndefault:\nendif\nendevent\n", false,
         "WARNING: default without an open switch, on line 3 of Case.txt"},
        {"unclosed blocks and sub", 3, sub + "if TempValue0==1\nwhile TempValue0<2\nswitch TempValue0\n", true,
         "SCRIPT ERROR: end of file cannot close the open switch\nLINE: 4\nFILE: Case.txt"},
        {"unclosed if, while and sub", 3, sub + "if TempValue0==1\nwhile TempValue0<2\n", false, nullptr},
        {"switch without endswitch", 3,
         "subObjectStartup\nTempValue0 = 0\nswitch TempValue0\ncase 0\nTempValue1 = 1\nbreak\nendsub\n"
         "subObjectMain\nSetAchievement(5, 5)\nendsub\n",
         true, "SCRIPT ERROR: end of file cannot close the open switch\nLINE: 3\nFILE: Case.txt"},
        {"generation 4 switch without endswitch", 4,
         "eventObjectStartup\ntemp0 = 0\nswitch temp0\ncase 0\ntemp1 = 1\nbreak\nendevent\n"
         "eventObjectUpdate\ntemp2 = 5\nendevent\n",
         true, "SCRIPT ERROR: end of file cannot close the open switch\nLINE: 3\nFILE: Case.txt"},
        {"inner switch without endswitch", 3,
         sub + "switch TempValue0\ncase 0:\nswitch TempValue1\ncase 1:\nbreak\ncase 2:\nbreak\nendswitch\nendsub\n",
         true, "SCRIPT ERROR: end of file cannot close the open switch\nLINE: 2\nFILE: Case.txt"},
        {"outer switch without endswitch", 4,
         event + "switch temp0\ncase 0:\nswitch temp1\ncase 1:\nbreak\nendswitch\nbreak\nendevent\n", true,
         "SCRIPT ERROR: end of file cannot close the open switch\nLINE: 2\nFILE: Case.txt"},
        {"switch without endswitch after a closed one", 4,
         event + "switch temp0\ncase 0:\nbreak\nendswitch\nendevent\neventObjectDraw\ntemp1 = 2;switch temp1\n"
                 "case 1:\nbreak\nendevent\n",
         true, "SCRIPT ERROR: end of file cannot close the open switch\nLINE: 8\nFILE: Case.txt"},
        {"2000 nested ifs", 3, sub + Repeat("if TempValue0==1\n", 2000) + Repeat("endif\n", 2000) + "endsub\n", true,
         "SCRIPT ERROR: Script too large\nFILE: Case.txt"},
        {"table past the code array", 4, "publictable T[300000]\n", true, "SCRIPT ERROR: Script too large\nFILE: Case.txt"},
        {"case range past the jump table", 4, event + "switch temp0\ncase 0:\ncase 100000:\nendswitch\nendevent\n", true,
         "SCRIPT ERROR: Script too large\nFILE: Case.txt"},
        {"unterminated quote", 4, event + "Print(\"abc,0,0)\nPrint(\",1,2)\nendevent\n", true, "OPERAND: \nLINE: 2"},
        {"operands without parentheses", 3, sub + "DrawRect\nDrawRect(1\nendsub\n", true, "OPERAND: \nLINE: 2"},
        {"binary bytes", 3, std::string("sub\0\xff\xe0\x80\"\n\x01((]]][[[\n", 19) + sub + "\xe0\xe0=\xff\n", true, nullptr},
        {"empty file", 4, "", false, nullptr},
        {"only separators", 4, ";;;\n\n;//;\n", false, nullptr},
        {"table without endtable", 4, "publictable T\n1\neventObjectUpdate\n", false,
         "WARNING: unable to parse table value \"eventObjectUpdate\" as an int, on line 3"},
    };
    // All cases share one test body, so SetUp is called again at the top of each iteration. Each
    // compile then starts from the same preparation the fixture gave the body before the loop.
    for (const MalformedCase &c : cases) {
        SetUp();
        // A fresh LogWatch is made for each case, after SetUp, so each substring search reads its
        // own watcher.
        LogWatch log;
        if (c.generation == 3)
            CompileV3("Case.txt", c.source);
        else
            CompileV4("Case.txt", c.source);
        // The case name is streamed into every failure message, because a failing entry would
        // otherwise look the same as any other.
        EXPECT_EQ(ScriptErrorShown(), c.scriptError) << c.name;
        // A null logged text skips the log check. Those cases, such as the empty file, rely on the
        // flag and bounds checks alone.
        if (c.logged) {
            EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.name;
        }
        // The code position must stay strictly below ScriptCodeSize, while the jump table position
        // may reach JumpTableSize exactly. Together with the next check, the last code word must
        // still read 0 after every case, including those refused as too large.
        EXPECT_LT(c.generation == 3 ? v3::scriptCodePos : v4::scriptCodePos, ScriptCodeSize) << c.name;
        EXPECT_LE(c.generation == 3 ? v3::jumpTablePos : v4::jumpTablePos, JumpTableSize) << c.name;
        EXPECT_EQ(c.generation == 3 ? v3::scriptCode[ScriptCodeSize - 1] : v4::scriptCode[ScriptCodeSize - 1], 0)
            << c.name;
    }
}

// else, endif, loop, endswitch and break with nothing open add no code words and no jump table
// entries. The whole sub compiles to the two words {35, 0}, and the jump table stays empty.
TEST_F(ScriptMalformed, BlockWordsWithoutABlockWriteNothing)
{
    CompileV3("Case.txt", "subObjectMain\nelse\nendif\nloop\nendswitch\nbreak\nendsub\n");
    EXPECT_EQ(CodeV3(), (Words{35, 0}));
    EXPECT_TRUE(JumpV3().empty());
}

TEST_F(ScriptMalformed, ABodyEndingWithABlockOpenEndsTheFile)
{
    // The if is not closed by the next sub's endif: compiling stops at endsub, which writes nothing,
    // and the draw sub never starts.
    CompileV3("Case.txt", "subObjectMain\nif TempValue0==1\nendsub\nsubObjectDraw\nendif\nendsub\n");
    EXPECT_TRUE(ScriptErrorShown());
    // Only the eight words written before endsub reach the code array, and nothing from the second
    // sub or its endif follows.
    EXPECT_EQ(CodeV3(), (Words{19, 2, 0, 1, 0, 0, 2, 1}));
    // Object slot 1's draw entry still holds NoScriptCode, which shows subObjectDraw was never
    // opened.
    EXPECT_EQ(v3::objectScriptList[1].subDraw.scriptCodePtr, NoScriptCode);
}

// A case label that cannot be read as a number is skipped with a warning rather than a script
// error. The switch still gets its four jump table words but no case words for One.
TEST_F(ScriptMalformed, SwitchWithoutAConvertibleCaseGetsNoCaseWords)
{
    LogWatch log;
    CompileV3("Case.txt", "subObjectMain\nswitch TempValue0\ncase One:\nbreak\nendswitch\nendsub\n");
    EXPECT_FALSE(ScriptErrorShown());
    EXPECT_EQ(JumpV3(), (Words{65536, -65536, 7, 8}));
    EXPECT_TRUE(log.Has("WARNING: unable to convert case string \"One\" to int32, on line 2"));
}

// The function list takes 512 entries: F0 to F511 are registered, and F512 and the #function Extra
// declaration are not. The call to F511 still compiles without a script error.
TEST_F(ScriptMalformed, TheFunctionListHolds512)
{
    std::string source;
    for (int32_t f = 0; f < 513; ++f)
        source += "function F" + std::to_string(f) + "\nendfunction\n";
    source += "#function Extra\nsubObjectMain\nCallFunction(F511)\nendsub\n";
    CompileV3("Case.txt", source);
    EXPECT_FALSE(ScriptErrorShown());
    EXPECT_EQ(v3::scriptFunctionCount, 512);
    // The 513th function's body was read outside a body: its endfunction emitted nothing.
    EXPECT_EQ(v3::scriptCodePos, 512 + 3 + 1);
    // The expected position splits as 512 words before the main sub, then 3 for the call and 1
    // more. Word 514, within the call's three, holds 511, the index that F511 resolved to.
    EXPECT_EQ(v3::scriptCode[512 + 2], 511);
}

} // namespace
