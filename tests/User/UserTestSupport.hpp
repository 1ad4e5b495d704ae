#pragma once
// The platform services started in a fresh working folder (the user files' home while the base
// path is empty), with the strings pool ready, and shut down afterwards. Log lines are read back
// from "log.txt" in that folder.

#include <gtest/gtest.h>

#include <string>

#include "Core/Storage.hpp"
#include "Mods/ModServices.hpp"
#include "User/UserClock.hpp"
#include "User/UserCore.hpp"
#include "support/TempDir.hpp"

class UserServicesTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!storagePools[PoolStrings].data) {
            storageInitFailPool = -1;
            ASSERT_TRUE(InitStorage());
        }
        ResetStorage(PoolStrings);
        modSaveFolder[0] = 0;
        InitUserCore();
        ClearLog();
    }

    void TearDown() override
    {
        ReleaseUserCore();
        modSaveFolder[0] = 0;
        userRand = savedRand;
        userClock = savedClock;
        ResetStorage(PoolStrings);
    }

    // n calls of the core's per-frame hook.
    static void Frames(int32_t n)
    {
        for (int32_t f = 0; f < n; ++f)
            userCore->FrameInit();
    }

    static std::string Log() { return ReadWholeFile("log.txt"); }
    static void ClearLog() { WriteWholeFile("log.txt", ""); }
    std::string Path(const std::string &name) const { return dir.Path() + "/" + name; }

    TempDir dir{"kobu-user"};

private:
    int32_t (*savedRand)() = userRand;
    time_t (*savedClock)() = userClock;
};
