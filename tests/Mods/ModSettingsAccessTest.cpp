// How mods read and change their settings and read their config.

#include <cmath>
#include <gtest/gtest.h>

#include "support/EngineStringText.hpp"
#include "Core/EngineStrings.hpp"
#include "Mods/ModSettingsAccess.hpp"
#include "Mods/ModTestSupport.hpp"
#include "Scene/Entity.hpp"

namespace {

class ModSettingsAccessTest : public testing::Test {
protected:
    // Two active mods, with Me first and Me as the current mod. Entries without a path are enough
    // for the settings calls.
    void SetUp() override
    {
        for (const char *id : {"Me", "Other"}) {
            ModEntry mod;
            mod.id = mod.folder = id;
            mod.active = 1;
            modList.push_back(mod);
        }
        me = &modList[0];
        other = &modList[1];
        currentMod = me;
    }

    // Refers to a key in the unnamed category, which is where a key without a colon is stored. The
    // key is created empty if it is missing.
    std::string &Setting(ModEntry *mod, const std::string &key) { return mod->settings[""][key]; }

    ModScope scope;
    ModEntry *me = nullptr;
    ModEntry *other = nullptr;
};

TEST_F(ModSettingsAccessTest, IntegerGetter)
{
    // The text parses as a 32-bit integer whose prefix picks the base, so "0x1F" is 31 and "010"
    // is 8. Leading digits count even with other text after them, and a leading space is passed
    // over. Text with no digits, empty text and values outside the int32 range give the fallback,
    // which is then written back as "99".
    const struct {
        const char *text;
        int32_t expected;
        const char *storedAfter; // the current mod's setting afterwards
    } cases[] = {
        {"0x1F", 31, "0x1F"},       {"010", 8, "010"},   {"12abc", 12, "12abc"},  {" -7", -7, " -7"},
        {"abc", 99, "99"},          {"", 99, "99"},      {"4294967296", 99, "99"}, {"2147483647", 2147483647, "2147483647"},
        {"-2147483649", 99, "99"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Setting(me, "n") = c.text;
        EXPECT_EQ(GetSettingsInteger("", "n", 99), c.expected);
        EXPECT_EQ(Setting(me, "n"), c.storedAfter);
        // The same text in another mod: read alike, never written.
        Setting(other, "n") = c.text;
        EXPECT_EQ(GetSettingsInteger("Other", "n", 99), c.expected);
        EXPECT_EQ(Setting(other, "n"), c.text);
    }
    // With no current mod the empty id gives the fallback.
    currentMod = nullptr;
    Setting(me, "n") = "5";
    // With no current mod, the empty id and a null id give the fallback, while "Me" by id still
    // reads 5.
    EXPECT_EQ(GetSettingsInteger("", "n", 99), 99);
    EXPECT_EQ(GetSettingsInteger("Me", "n", 99), 5);
    EXPECT_EQ(GetSettingsInteger(nullptr, "n", 99), 99);
}

TEST_F(ModSettingsAccessTest, BoolFloatAndStringGetters)
{
    // Texts read as true stay as written. Every other text gives 0 and is stored as "0". Only the
    // empty text takes the fallback, which is stored as "Y".
    const struct {
        const char *text;
        bool32 expected;
        const char *storedAfter;
    } bools[] = {
        {"Yes", 1, "Yes"}, {"true", 1, "true"}, {"T", 1, "T"}, {"N", 0, "0"}, {"0", 0, "0"},
        {"256", 1, "256"}, {"", 1, "Y"},        {"x", 0, "0"},
    };
    for (const auto &c : bools) {
        SCOPED_TRACE(c.text);
        Setting(me, "b") = c.text;
        EXPECT_EQ(GetSettingsBool("Me", "b", 1), c.expected);
        EXPECT_EQ(Setting(me, "b"), c.storedAfter);
    }

    Setting(me, "f") = "2.25";
    EXPECT_FLOAT_EQ(GetSettingsFloat("", "f", 1.0f), 2.25f);
    // 1e99 does not fit a float, so the fallback is returned and written back as "1.500000". "inf"
    // reads as infinity and is not refused.
    Setting(me, "f") = "1e99";
    EXPECT_FLOAT_EQ(GetSettingsFloat("", "f", 1.5f), 1.5f);
    EXPECT_EQ(Setting(me, "f"), "1.500000");
    Setting(me, "f") = "inf";
    EXPECT_TRUE(std::isinf(GetSettingsFloat("", "f", 1.5f)));

    EngineString out = {};
    // The colon splits the category Cat from the key missing. The fallback is both returned and
    // stored.
    GetSettingsString("", "Cat:missing", &out, "x");
    EXPECT_EQ(Text(out), "x");
    EXPECT_EQ(me->settings["Cat"]["missing"], "x");
    // A null fallback gives an empty string, and the key is still created.
    GetSettingsString("", "Cat:null", &out, nullptr);
    EXPECT_EQ(Text(out), "");
    EXPECT_EQ(me->settings["Cat"].count("null"), 1u);
    // For another mod the fallback is returned but nothing is stored, not even the category.
    GetSettingsString("Other", "gone", &out, "y");
    EXPECT_EQ(Text(out), "y");
    EXPECT_EQ(other->settings.size(), 0u);
}

TEST_F(ModSettingsAccessTest, SettersWriteTheCurrentModOnly)
{
    // The path splits at its first colon only, giving category "a" and key "b:c". True is stored
    // as "Y", and floats are stored with six decimals.
    SetSettingsBool("a:b:c", 1);
    SetSettingsInteger("i", -12);
    SetSettingsFloat("f", 1.5f);
    EngineString value = {};
    InitString(&value, "text", 0);
    SetSettingsString("s", &value);
    EXPECT_EQ(me->settings["a"]["b:c"], "Y");
    EXPECT_EQ(Setting(me, "i"), "-12");
    EXPECT_EQ(Setting(me, "f"), "1.500000");
    EXPECT_EQ(Setting(me, "s"), "text");
    // Reading by id takes the same colon path, so the value comes back.
    EXPECT_EQ(GetModSettingValue("Me", "a:b:c"), "Y");

    currentMod = nullptr;
    SetSettingsInteger("later", 1);
    // With no current mod, the setter writes to no mod.
    EXPECT_EQ(me->settings[""].count("later"), 0u);
    // Only active mods answer.
    me->active = 0;
    EXPECT_EQ(GetModSettingValue("Me", "i"), "");
}

TEST_F(ModSettingsAccessTest, ConfigGettersReadTheCurrentModAndNeverWrite)
{
    me->config["Main"]["n"] = "0x10";
    me->config["Main"]["b"] = "N";
    me->config[""]["t"] = "hello";
    // Config values parse like settings: "0x10" reads as 16 for both the integer and the float
    // getter, and "N" reads as false.
    EXPECT_EQ(GetConfigInteger("Main:n", 1), 16);
    EXPECT_EQ(GetConfigBool("Main:b", 1), 0);
    EXPECT_EQ(GetConfigInteger("Main:missing", 7), 7);
    EXPECT_FLOAT_EQ(GetConfigFloat("Main:n", 0), 16.0f);
    EngineString out = {};
    // A key without a colon is looked up in the unnamed category.
    GetConfigString("t", &out, "fallback");
    EXPECT_EQ(Text(out), "hello");
    // The missing key was not added and "N" was not rewritten, because the config getters only
    // read.
    EXPECT_EQ(me->config["Main"].size(), 2u);
    EXPECT_EQ(me->config["Main"]["b"], "N");
    currentMod = nullptr;
    // With no current mod, the value is empty.
    EXPECT_EQ(GetConfigValue("t"), "");
}

TEST_F(ModSettingsAccessTest, IterationsShareTheIterationStack)
{
    Setting(me, "a") = "1";
    Setting(me, "b") = "2";
    me->settings["X"]["c"] = "3";
    me->settings["Y"];

    // Collects what one loop yields, stopping at ten items so that a loop that never ended could
    // not hang the test.
    auto collect = [](auto step) {
        std::vector<std::string> items;
        EngineString out = {};
        while (step(&out) && items.size() < 10)
            items.push_back(Text(out));
        return items;
    };
    // Each setting comes out as category:key, and the unnamed category gives ":a". Y has no keys
    // and yields nothing.
    EXPECT_EQ(collect([](EngineString *out) { return ForeachSetting("", out); }),
              (std::vector<std::string>{":a", ":b", "X:c"}));
    // Categories come out in order, and Y, which has no keys, is not listed.
    EXPECT_EQ(collect([](EngineString *out) { return ForeachSettingCategory("Me", out); }),
              (std::vector<std::string>{"", "X"}));
    EXPECT_EQ(foreachStackTop, 0);

    // Nested loops with two strings; an inner loop left early pops its position.
    EngineString outer = {};
    int32_t pairs = 0;
    while (ForeachSettingCategory("", &outer)) {
        EngineString inner = {};
        while (ForeachSetting("", &inner))
            ++pairs;
        EngineString early = {};
        // A fresh loop that is started and broken at once pops its own position, leaving the outer
        // loop's position in place.
        ASSERT_TRUE(ForeachSetting("", &early));
        BreakForEach();
    }
    // Two categories times three settings each gives six pairs. The broken loops add none.
    EXPECT_EQ(pairs, 6);
    EXPECT_EQ(foreachStackTop, 0);

    // Nothing to iterate: the stack is left alone.
    EngineString out = {};
    // Another mod with no settings, an unknown id, a null output and an empty config all return 0
    // without pushing.
    EXPECT_EQ(ForeachSetting("Other", &out), 0);
    EXPECT_EQ(ForeachSetting("Nobody", &out), 0);
    EXPECT_EQ(ForeachSetting("", nullptr), 0);
    EXPECT_EQ(ForeachConfig(&out), 0);
    EXPECT_EQ(foreachStackTop, 0);

    me->config["Main"]["k"] = "v";
    me->config["Side"]["j"] = "w";
    // ForeachConfig reads the current mod and yields category:key. Categories come out in order.
    EXPECT_EQ(collect([](EngineString *out) { return ForeachConfig(out); }),
              (std::vector<std::string>{"Main:k", "Side:j"}));
    EXPECT_EQ(collect([](EngineString *out) { return ForeachConfigCategory(out); }),
              (std::vector<std::string>{"Main", "Side"}));
    EXPECT_EQ(foreachStackTop, 0);
}

} // namespace
