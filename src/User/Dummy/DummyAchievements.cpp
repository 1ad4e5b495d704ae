/*
 * Implements the local achievement service over the shared list and notice queue.
 * TryUnlockAchievement matches the caller's identifier against the list, queues the list index of
 * each new unlock and saves at once. GetNextAchievementID and PopAchievementID then read and drop
 * that queue from its oldest end, turning the index into an id by adding 1.
 */
#include "User/Dummy/DummyAchievements.hpp"

#include <cstring>

#include "Core/EngineStrings.hpp"
#include "Core/Log.hpp"

namespace {

// The caller's achievement record keeps the identifier's text pointer at byte 8.
constexpr size_t AchievementIdentifierOffset = 8;

// Low bytes of the string's characters, at most size - 1 of them.
void StringToText(char *text, size_t size, const EngineString &string)
{
    size_t length = string.chars ? string.length : 0;
    if (length > size - 1)
        length = size - 1;
    // The caller must pass a size of at least 1 for size - 1 to hold. Each character keeps only
    // its low byte, so 0x263A becomes 0x3A.
    for (size_t c = 0; c < length; ++c)
        text[c] = (char)(string.chars[c] & 0xFF);
    text[length] = 0;
}

} // namespace

void DummyAchievements::FrameInit() {}

void DummyAchievements::StageLoad()
{
    enabled = 1;
}

void DummyAchievements::OnEvent() {}

bool32 DummyAchievements::CheckAchievementsEnabled()
{
    return 1;
}

void DummyAchievements::SetAchievementNames(EngineString *names, int32_t count)
{
    if (!names || count <= 0)
        return;
    // Texts longer than 63 characters are cut there.
    char text[64];
    StringToText(text, sizeof(text), names[0]);
    achievementNoticeHeader = text;
    // Text i is written to list index i. The walk stops at whichever is shorter, count or the
    // list.
    for (int32_t i = 1; i < count && (size_t)i < achievementList.size(); ++i) {
        StringToText(text, sizeof(text), names[i]);
        achievementList[(size_t)i].name = text;
    }
}

EngineString *DummyAchievements::GetAchievementText(EngineString *text)
{
    // This text is fixed and does not depend on achievementNoticeHeader.
    InitString(text, "Achievement!", 0);
    return text;
}

EngineString *DummyAchievements::GetAchievementName(EngineString *name, int32_t id)
{
    // Ids are 1-based, so id 3 reads list index 2. An id of 0 or one past the list leaves name
    // exactly as passed in.
    if (id > 0 && (size_t)id <= achievementList.size())
        InitString(name, achievementList[(size_t)id - 1].name.c_str(), 0);
    return name;
}

bool32 DummyAchievements::CheckAchievementPopupsEnabled()
{
    return 1;
}

int32_t DummyAchievements::GetNextAchievementID()
{
    // A front index of 4 gives id 5; an empty queue gives 0.
    return unlockedAchievements.empty() ? 0 : unlockedAchievements.front() + 1;
}

void DummyAchievements::PopAchievementID()
{
    if (!unlockedAchievements.empty())
        unlockedAchievements.erase(unlockedAchievements.begin());
}

void DummyAchievements::TryUnlockAchievement(void *achievement)
{
    if (!enabled) {
        PrintLog(LogNormal, "User/Dummy/DummyAchievements: TryUnlockAchievement() # Tried to unlock achievement, "
                            "but achievements are disabled. \r\n");
        return;
    }
    const char *identifier = nullptr;
    if (achievement)
        memcpy(&identifier, (const uint8_t *)achievement + AchievementIdentifierOffset, sizeof(identifier));
    if (!identifier)
        identifier = "";
    PrintLog(LogNormal, "DUMMY TryUnlockAchievement(%s)", identifier);

    // The merge runs before matching, so an entry unlocked in the mod folder's file already counts
    // as achieved and is not queued again.
    MergeSaveFolderAchievements();
    for (size_t i = 0; i < achievementList.size(); ++i) {
        AchievementInfo &entry = achievementList[i];
        if (entry.identifier != identifier)
            continue;
        // Only the first matching entry is considered. An entry that is already achieved queues no
        // notice and writes no file.
        if (!entry.achieved) {
            unlockedAchievements.push_back((int32_t)i);
            PrintLog(LogNormal, "Unlocked Achievement: (%s, %d)", identifier, (int32_t)i);
            entry.achieved = 1;
            SaveAchievements();
        }
        return;
    }
    PrintLog(LogNormal, "Failed to Unlock Achievement: (%s)", identifier);
}
