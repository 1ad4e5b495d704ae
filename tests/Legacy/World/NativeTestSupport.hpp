#pragma once
// Shared set-up of the tests of the generation 4 natives: a scratch data folder, empty mod and
// achievement lists, empty text menus, the video settings, shader count, developer menu, game title
// and engine state put back afterwards, and helpers that call a native as the interpreter does or run a
// compiled script that calls natives by their global names.

#include <cstring>
#include <string>

#include "Core/EngineCore.hpp"
#include "Core/GameLink.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTestSupport.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/NativeFunctions.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/TextMenus.hpp"
#include "Mods/ModServices.hpp"
#include "User/Achievements.hpp"

class NativeTest : public LegacyScriptTest {
protected:
    void SetUp() override
    {
        LegacyScriptTest::SetUp();
        savedVideo = videoSettings;
        savedShaderCount = shaderCount;
        savedDevMenu = devMenu;
        savedGeneration = engineCore.generation;
        savedChanged = settingsChanged;
        savedTitle = gameTitle;
        Reset();
    }
    void TearDown() override
    {
        Reset();
        videoSettings = savedVideo;
        shaderCount = savedShaderCount;
        devMenu = savedDevMenu;
        engineCore.generation = savedGeneration;
        settingsChanged = savedChanged;
        gameTitle = savedTitle;
        LegacyScriptTest::TearDown();
    }

    static void Reset()
    {
        modList.clear();
        achievementList.clear();
        memset(Legacy::textMenus, 0, sizeof(Legacy::textMenus));
        memset(&Legacy::v4::scriptEng, 0, sizeof(Legacy::v4::scriptEng));
        memset(Legacy::v4::scriptText, 0, sizeof(Legacy::v4::scriptText));
        Legacy::v4::scriptStatementBudget = -1;
        Legacy::v4::objectEntityPos = 0;
    }

    // As the interpreter calls a native: four value slots, with `text` in place of the second when
    // given.
    static void Call(Legacy::NativeFunction native, int32_t first = 0, int32_t second = 0, int32_t third = 0,
                     const char *text = nullptr)
    {
        slots[0] = first;
        slots[1] = second;
        slots[2] = third;
        slots[3] = 0;
        void *secondPlace = &slots[1];
        if (text) {
            snprintf(Legacy::v4::scriptText, sizeof(Legacy::v4::scriptText), "%s", text);
            secondPlace = Legacy::v4::scriptText;
        }
        native(&slots[0], secondPlace, &slots[2], &slots[3]);
    }
    static void CallText(Legacy::NativeFunction native, const char *text, int32_t first = 0)
    {
        Call(native, first, 0, 0, text);
    }

    static int32_t &CheckResult() { return Legacy::v4::scriptEng.checkResult; }

    static void AddMod(const char *name, bool active)
    {
        ModEntry entry;
        entry.id = name;
        entry.folder = name;
        entry.name = name;
        entry.description = std::string(name) + " does things";
        entry.author = std::string(name) + " author";
        entry.version = "1.0";
        entry.active = active ? 1 : 0;
        modList.push_back(std::move(entry));
    }

    // The text of a menu row.
    static std::string Row(int32_t menu, int32_t row)
    {
        const Legacy::TextMenu &m = Legacy::textMenus[menu];
        std::string text;
        for (int32_t c = 0; c < m.entrySize[row]; ++c)
            text.push_back((char)m.text[m.entryStart[row] + c]);
        return text;
    }

    // Declares a global per native name, registers the natives, compiles the body as the update
    // event of type 1 and runs it for entity 0.
    void RunScript(const std::string &body, std::initializer_list<const char *> natives)
    {
        for (const char *name : natives)
            Legacy::AddGlobalVariable(name, -1);
        Legacy::RegisterNativeFunctions();
        static int32_t file = 0;
        CompileV4("Natives" + std::to_string(file++) + ".txt", "event ObjectUpdate\n" + body + "end event\n", 1);
        ASSERT_FALSE(ScriptErrorShown()) << body;
        const Legacy::v4::ObjectScript &script = Legacy::v4::objectScriptList[1];
        Legacy::v4::ProcessScript(script.eventUpdate.scriptCodePtr, script.eventUpdate.jumpTablePtr, 0);
    }

    static int32_t &Temp(int32_t n) { return Legacy::v4::scriptEng.tempValue[n]; }

    static inline int32_t slots[4] = {};

private:
    VideoSettings savedVideo{};
    int32_t savedShaderCount = 0;
    DevMenuState savedDevMenu{};
    EngineGeneration savedGeneration{};
    int32_t savedChanged = 0;
    GameTitleInfo savedTitle{};
};
