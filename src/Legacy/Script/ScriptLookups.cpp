// The bracket lookups both compilers share: achievement, player and stage names. Names from the
// game's data are compared without their blanks, as script texts are.

#include <cstring>

#include "Core/Log.hpp"
#include "Legacy/Script/ScriptCompiler.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptText.hpp"
#include "Scene/SceneInfo.hpp"
#include "KOBU/SceneList.hpp"

namespace Legacy {

namespace {

// Copies at most length bytes of a name without its blanks into out (LookupNameLimit characters at
// most; a longer name is cut with a warning).
void StripBlanks(CompileContext &context, char *out, const char *name, size_t length)
{
    // kept counts the characters written to out and never passes LookupNameLimit, so out must hold
    // LookupNameLimit + 1 bytes for the terminator. For example, "Green Hill" gives "GreenHill"
    // with kept at 9.
    int32_t kept = 0;
    bool cut = false;
    // The loop stops at length or at the first zero byte, whichever comes first, so fixed-size
    // name fields that lack a terminator are still bounded.
    for (size_t c = 0; c < length && name[c]; ++c) {
        if (name[c] == ' ')
            continue;
        if (kept < LookupNameLimit)
            out[kept++] = name[c];
        else
            cut = true;
    }
    out[kept] = 0;
    if (cut)
        WarnCut(context, "Lookup name", LookupNameLimit);
}

} // namespace

void LookupAchievementName(CompileContext &context, char *text, const char *name, bool withLine)
{
    // StripBlanks fills at most LookupNameLimit characters plus the terminator, which matches this
    // size.
    char stripped[LookupNameLimit + 1];
    for (size_t a = 0; a < achievementList.size(); ++a) {
        const std::string &identifier = achievementList[a].identifier;
        StripBlanks(context, stripped, identifier.c_str(), identifier.size());
        if (NamesEqual(stripped, name)) {
            // The name's index in achievementList is written as decimal text over text, replacing
            // the bracket kind that text held on entry.
            SetNumberText(text, (int32_t)a);
            return;
        }
    }
    // An unknown name gives the text 0, the same as the first entry; only the logged warning tells
    // the two apart.
    SetNumberText(text, 0);
    if (withLine)
        PrintLog(LogNormal, "WARNING: Unknown AchievementName \"%s\", on line %d", name, *context.dialect->lineID);
    else
        PrintLog(LogNormal, "WARNING: Unknown AchievementName \"%s\"", name);
}

void LookupPlayerName(CompileContext &context, char *text, const char *name)
{
    char stripped[LookupNameLimit + 1];
    // Only the first 16 playerNames entries are searched. sizeof bounds each strip, so an entry
    // needs no terminator.
    for (int32_t p = 0; p < 16; ++p) {
        StripBlanks(context, stripped, playerNames[p], sizeof(playerNames[p]));
        if (NamesEqual(stripped, name)) {
            SetNumberText(text, p);
            return;
        }
    }
    SetNumberText(text, 0);
    PrintLog(LogNormal, "WARNING: Unknown PlayerName \"%s\", on line %d", name, *context.dialect->lineID);
}

void LookupStageName(CompileContext &context, char *text, const char *name)
{
    int32_t list = -1;
    // The first letter picks the scene list and the second character is skipped unchecked; the
    // rest is the stage name. For example, "B:Boss" searches list 3 for "Boss". A name shorter
    // than two characters matches no list.
    if (name[0] && name[1]) {
        switch (name[0]) {
            case 'P': list = 0; break;
            case 'R': list = 1; break;
            case 'S': list = 2; break;
            case 'B': list = 3; break;
            default: break;
        }
    }
    // This also covers scene data that is not loaded (null pointers) and a letter whose list
    // number is at or past categoryCount.
    if (list >= 0 && sceneInfo.listCategory && sceneInfo.listData && list < sceneInfo.categoryCount) {
        const SceneListCategory &category = sceneInfo.listCategory[list];
        char stripped[LookupNameLimit + 1];
        for (int32_t s = 0; s < category.sceneCount; ++s) {
            const SceneListEntry &stage = sceneInfo.listData[category.sceneOffsetStart + s];
            StripBlanks(context, stripped, stage.name, sizeof(stage.name));
            if (NamesEqual(stripped, name + 2)) {
                // The result is the index within the category, not the index into listData, which
                // is sceneOffsetStart + s.
                SetNumberText(text, s);
                return;
            }
        }
    }
    SetNumberText(text, 0);
    PrintLog(LogNormal, "WARNING: Unknown StageName \"%s\", on line %d", name, *context.dialect->lineID);
}

void SetNumberText(char *text, int32_t value)
{
    // text is cleared first so that AppendDecimalText writes the number from the start.
    text[0] = 0;
    AppendDecimalText(text, value);
}

bool LookupSharedName(CompileContext &context, char *text, const char *name, bool achievementWithLine)
{
    // text arrives holding the lookup kind, and each lookup replaces it with a number. If the kind
    // is none of the three, false is returned and text is left as it was, so a caller can try its
    // own lookups.
    if (NamesEqual(text, "AchievementName"))
        LookupAchievementName(context, text, name, achievementWithLine);
    else if (NamesEqual(text, "PlayerName"))
        LookupPlayerName(context, text, name);
    else if (NamesEqual(text, "StageName"))
        LookupStageName(context, text, name);
    else
        return false;
    return true;
}

} // namespace Legacy
