/*
 * Exercises the dummy user storage through its public calls: the synchronous LoadUserFile and
 * SaveUserFile, the Try requests that complete after 31 frames and pass a status to a callback,
 * and the auth, storage and save status countdowns. Requests queue in the shared userStorage and
 * complete as frames are pumped. Record gathers their statuses in order, and SetUp empties them.
 * The tests cover name checks, zlib handling, the noSave switch, the mod save folder, shutdown,
 * requests whose code has been released, and a save interrupted mid-write.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/EngineStrings.hpp"
#include "Core/Settings.hpp"
#include "User/Dummy/DummyUserStorage.hpp"
#include "User/UserFiles.hpp"
#include "User/UserLibraryRelease.hpp"
#include "User/UserStorage.hpp"
#include "UserTestSupport.hpp"
#include "fixtures/UserDBWriter.hpp"

namespace {

std::vector<int32_t> statuses;
void Record(int32_t status)
{
    statuses.push_back(status);
}

class UserStorageTest : public UserServicesTest {
protected:
    void SetUp() override
    {
        UserServicesTest::SetUp();
        statuses.clear();
    }
};

// Byte vectors become strings so they compare directly with ReadWholeFile's result.
std::string Text(const std::vector<uint8_t> &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(UserStorageTest, SynchronousFilesReadAndWriteWholeFilesAndNeverInflate)
{
    char data[] = "0123456789";
    EXPECT_EQ(SaveUserFile("save.bin", data, 10), 1);
    EXPECT_EQ(ReadWholeFile("save.bin"), "0123456789");

    char buffer[16];
    memset(buffer, '#', sizeof(buffer));
    // A 4-byte buffer takes only the first 4 bytes of the file, and the '#' bytes after it stay.
    EXPECT_EQ(LoadUserFile("save.bin", buffer, 4), 1);
    EXPECT_EQ(std::string(buffer, 6), "0123##");
    memset(buffer, '#', sizeof(buffer));
    // A buffer larger than the file gets its 10 bytes, and nothing past them is touched.
    EXPECT_EQ(LoadUserFile("save.bin", buffer, sizeof(buffer)), 1);
    EXPECT_EQ(std::string(buffer, 12), "0123456789##");

    EXPECT_EQ(LoadUserFile("missing.bin", buffer, 4), 0);
    // Each call logs its attempt, and a missing file adds Nope!.
    EXPECT_EQ(Log(), "Attempting to save user file: save.bin\n"
                     "Attempting to load user file: save.bin\n"
                     "Attempting to load user file: save.bin\n"
                     "Attempting to load user file: missing.bin\n"
                     "Nope!\n");

    const std::vector<uint8_t> packed = ZlibCompress(std::vector<uint8_t>(64, 'a'));
    WriteWholeFile("packed.bin", Text(packed));
    std::vector<uint8_t> read(packed.size());
    // The synchronous load returns the zlib stream as stored, not inflated.
    EXPECT_EQ(LoadUserFile("packed.bin", read.data(), (uint32_t)read.size()), 1);
    EXPECT_EQ(read, packed);
}

TEST_F(UserStorageTest, NamesThatLeaveTheSaveFolderAreRefused)
{
    WriteWholeFile("inside.bin", "x");
    const std::string longName(64, 'n');
    // Names tried: parent steps, an absolute path, backslash steps, 64 characters and the empty
    // name.
    for (const std::string &name : {std::string("../x"), std::string("/x"), std::string("a\\..\\..\\x"), longName,
                                    std::string("")}) {
        char buffer[4] = {};
        EXPECT_EQ(LoadUserFile(name.c_str(), buffer, 4), 0) << name;
        EXPECT_EQ(SaveUserFile(name.c_str(), buffer, 4), 0) << name;

        statuses.clear();
        TryLoadUserFile(name.c_str(), buffer, 4, Record);
        TrySaveUserFile(name.c_str(), buffer, 4, Record, 0);
        TryDeleteUserFile(name.c_str(), Record);
        Frames(31);
        // Refused requests report load 500, save 500 and delete 404, in the order they were
        // queued.
        EXPECT_EQ(statuses, (std::vector<int32_t>{500, 500, 404})) << name;
    }
    EXPECT_NE(Log().find("WARNING: Refused user file name: ../x"), std::string::npos);
    // The refused saves wrote nothing, so the file beside them keeps its one byte.
    EXPECT_EQ(ReadWholeFile("inside.bin"), "x");
    // A name of 63 characters still fits.
    const std::string longest(63, 'n');
    EXPECT_EQ(SaveUserFile(longest.c_str(), (void *)"y", 1), 1);
    EXPECT_EQ(ReadWholeFile(longest), "y");
}

TEST_F(UserStorageTest, NamesOfFoldersAreRefused)
{
    std::filesystem::create_directory("empty");
    std::filesystem::create_directory("full");
    WriteWholeFile("full/in.bin", "z");
    // Both slash forms, a trailing dot and a trailing backslash each name a folder.
    for (const char *name : {".", "./", "empty", "empty/", "full", "full/.", "full\\"}) {
        char buffer[4] = {'#', '#', '#', '#'};
        EXPECT_EQ(LoadUserFile(name, buffer, 4), 0) << name;
        // A refused synchronous load leaves the buffer as it was.
        EXPECT_EQ(std::string(buffer, 4), "####") << name;
        EXPECT_EQ(SaveUserFile(name, buffer, 4), 0) << name;

        statuses.clear();
        TryLoadUserFile(name, buffer, 4, Record);
        TrySaveUserFile(name, buffer, 4, Record, 0);
        TryDeleteUserFile(name, Record);
        Frames(31);
        EXPECT_EQ(statuses, (std::vector<int32_t>{500, 500, 404})) << name;
    }
    EXPECT_NE(Log().find("WARNING: User file empty is a folder"), std::string::npos);
    // The refused deletes removed neither the empty folder nor anything inside full.
    EXPECT_TRUE(std::filesystem::is_directory("empty"));
    EXPECT_EQ(ReadWholeFile("full/in.bin"), "z");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("full"), {}), 1);
    // A file in a folder is still a file.
    statuses.clear();
    TryDeleteUserFile("full/in.bin", Record);
    Frames(31);
    EXPECT_EQ(statuses, std::vector<int32_t>{200});
    EXPECT_FALSE(std::filesystem::exists("full/in.bin"));
}

TEST_F(UserStorageTest, RequestsCompleteOnThe31stFrameWithTheirStatus)
{
    uint8_t buffer[8];
    memset(buffer, 0xAA, sizeof(buffer));
    // Queuing returns 1 and zeroes the buffer at once, even for a missing file. The missing file
    // shows only as 404 when the request completes.
    EXPECT_EQ(TryLoadUserFile("missing.bin", buffer, sizeof(buffer), Record), 1);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 8), std::vector<uint8_t>(8, 0));
    // Thirty frames are not enough; the status arrives on the 31st.
    Frames(30);
    EXPECT_TRUE(statuses.empty());
    Frames(1);
    EXPECT_EQ(statuses, std::vector<int32_t>{404});
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 8), std::vector<uint8_t>(8, 0));

    statuses.clear();
    WriteWholeFile("gone.bin", "x");
    EXPECT_EQ(TryDeleteUserFile("gone.bin", Record), 1);
    // A delete of a missing file reports 500, where a load of one reports 404.
    EXPECT_EQ(TryDeleteUserFile("never.bin", Record), 1);
    Frames(31);
    // Due together: the last queued first.
    EXPECT_EQ(statuses, (std::vector<int32_t>{500, 200}));
    // The deleted file now reads as empty.
    EXPECT_EQ(ReadWholeFile("gone.bin"), "");
    EXPECT_NE(Log().find("Attempting to delete user file: gone.bin\n"), std::string::npos);
}

TEST_F(UserStorageTest, CompressedSavesLoadBackThroughRequestsAndStayCompressedOnDisk)
{
    // An incompressible kilobyte: compression makes it larger than the data.
    std::vector<uint8_t> data(1024);
    // A linear congruential generator with a fixed seed gives the same noise on every run. Taking
    // bits 16 to 23 avoids its weak low bits.
    uint32_t seed = 12345;
    for (uint8_t &byte : data) {
        seed = seed * 1103515245u + 12345u;
        byte = (uint8_t)(seed >> 16);
    }
    std::vector<uint8_t> source = data;
    // The final 1 asks for the save to be compressed, where the other saves pass 0.
    EXPECT_EQ(TrySaveUserFile("noise.bin", source.data(), 1024, Record, 1), 1);
    // The request holds its own compressed copy.
    std::fill(source.begin(), source.end(), 0);
    Frames(31);
    EXPECT_EQ(statuses, std::vector<int32_t>{200});
    const std::string onDisk = ReadWholeFile("noise.bin");
    ASSERT_GT(onDisk.size(), 1024u);
    // 0x78 0x9C is the zlib header of the default compression level.
    EXPECT_EQ((uint8_t)onDisk[0], 0x78);
    EXPECT_EQ((uint8_t)onDisk[1], 0x9C);

    std::vector<uint8_t> loaded(1024, 0xEE);
    // The queued load inflates the file back to the original 1024 bytes.
    EXPECT_EQ(TryLoadUserFile("noise.bin", loaded.data(), 1024, Record), 1);
    Frames(31);
    EXPECT_EQ(statuses, (std::vector<int32_t>{200, 200}));
    EXPECT_EQ(loaded, data);

    std::vector<uint8_t> raw(onDisk.size());
    // The synchronous load, given a buffer the size of the file, returns the compressed bytes as
    // stored.
    EXPECT_EQ(LoadUserFile("noise.bin", raw.data(), (uint32_t)raw.size()), 1);
    EXPECT_EQ(Text(raw), onDisk);
}

TEST_F(UserStorageTest, ZlibLookingFilesAreInflatedAndBrokenStreamsKeptAsRead)
{
    const std::vector<uint8_t> plain = {1, 2, 3, 4, 5, 6};
    std::vector<uint8_t> fast = ZlibCompress(plain);
    fast[1] = 0x01; // the fastest level's header: the check bits still hold for 0x78 0x01
    WriteWholeFile("fast.bin", Text(fast));
    std::vector<uint8_t> buffer(16, 0xEE);
    TryLoadUserFile("fast.bin", buffer.data(), 16, Record);
    Frames(31);
    // Inflated to 6 bytes, and the rest of the buffer stays as the queued load zeroed it.
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 6), plain);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 6, buffer.end()), std::vector<uint8_t>(10, 0));

    const std::string broken = std::string("\x78\x9C") + "not a deflate stream";
    WriteWholeFile("broken.bin", broken);
    std::vector<uint8_t> kept(32, 0xEE);
    TryLoadUserFile("broken.bin", kept.data(), 32, Record);
    Frames(31);
    // A stream that fails to inflate still completes with 200 and keeps the bytes as read, with a
    // warning logged.
    EXPECT_EQ(statuses, (std::vector<int32_t>{200, 200}));
    EXPECT_EQ(Text(std::vector<uint8_t>(kept.begin(), kept.begin() + (ptrdiff_t)broken.size())), broken);
    EXPECT_NE(Log().find("WARNING: User file broken.bin could not be inflated"), std::string::npos);
}

TEST_F(UserStorageTest, NoSaveRefusesEveryRequestAtOnce)
{
    SetNoSave(1);
    EXPECT_EQ(GetNoSave(), 1);
    char buffer[4] = {9, 9, 9, 9};
    // With noSave on, the load and the save return 0 and the delete returns 1, yet each reports
    // 500 through its callback before returning. The load still zeroes its buffer.
    EXPECT_EQ(TryLoadUserFile("a.bin", buffer, 4, Record), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(TrySaveUserFile("a.bin", buffer, 4, Record, 0), 0);
    EXPECT_EQ(TryDeleteUserFile("a.bin", Record), 1);
    EXPECT_EQ(statuses, (std::vector<int32_t>{500, 500, 500}));
    EXPECT_EQ(Log(), "User/Dummy/DummyStorage: TryLoadUserFile() # TryLoadUserFile(a.bin, ...) failing due to noSave \r\n\n"
                     "User/Dummy/DummyStorage: TrySaveUserFile() # TrySaveUserFile(a.bin, ...) failing due to noSave \r\n\n"
                     "User/Dummy/DummyStorage: TryDeleteUserFile() # TryDeleteUserFile(a.bin, ...) failing due to noSave \r\n\n");
    // Whatever the save status, saving reads as done while it is off.
    SetSaveStatusInProgress();
    EXPECT_EQ(GetSaveStatus(), 200);
    SetNoSave(0);
    // With noSave off again, the in-progress status set above shows as 100.
    EXPECT_EQ(GetSaveStatus(), 100);
}

TEST_F(UserStorageTest, AuthorisationStorageAndSaveStatusesFollowTheirCountdowns)
{
    // TryAuth starts a 31-frame countdown and answers 100. Asking again while it runs only logs a
    // warning.
    EXPECT_EQ(TryAuth(), 100);
    ClearLog();
    EXPECT_EQ(TryAuth(), 100);
    EXPECT_EQ(Log(), "User/Dummy/DummyStorage: TryAuth() # WARNING TryAuth() when auth currently in progress. \r\n\n");
    Frames(30);
    EXPECT_EQ(GetAuthStatus(), 100);
    Frames(1);
    EXPECT_EQ(GetAuthStatus(), 200);
    // Once the countdown is done, TryAuth answers 200 without starting again.
    EXPECT_EQ(TryAuth(), 200);

    // The save status starts at 0 and stays there until storage is ready.
    EXPECT_EQ(GetSaveStatus(), 0);
    EXPECT_EQ(TryInitStorage(), 100);
    Frames(31);
    EXPECT_EQ(GetStorageStatus(), 200);
    // The frame after storage is ready the save status follows it.
    Frames(1);
    EXPECT_EQ(GetSaveStatus(), 200);
    // Another initialisation from 200 counts down again.
    EXPECT_EQ(TryInitStorage(), 100);
    Frames(30);
    EXPECT_EQ(GetStorageStatus(), 100);
    Frames(1);
    EXPECT_EQ(GetStorageStatus(), 200);

    // After StageLoad the save status reads 0.
    userCore->StageLoad();
    EXPECT_EQ(GetSaveStatus(), 0);
    SetSaveStatusInProgress();
    SetSaveStatusForbidden();
    // 403 sticks: SetSaveStatusOK does not replace it.
    EXPECT_EQ(GetSaveStatus(), 403);
    SetSaveStatusOK();
    EXPECT_EQ(GetSaveStatus(), 403);
    SetSaveStatusInProgress();
    SetSaveStatusError();
    // An error marks both the save status and the storage status 500.
    EXPECT_EQ(GetSaveStatus(), 500);
    EXPECT_EQ(GetStorageStatus(), 500);
    ResetSaveStatus();
    EXPECT_EQ(GetSaveStatus(), 0);

    // Failed auth and storage, together with a nonzero authTime, are all reset to 0, and the call
    // answers 0.
    userStorage->authStatus = 500;
    userStorage->storageStatus = 500;
    userStorage->authTime = 12;
    EXPECT_EQ(ResetFailedStatus(), 0);
    EXPECT_EQ(GetAuthStatus(), 0);
    EXPECT_EQ(userStorage->authTime, 0);
    EXPECT_EQ(userStorage->storageStatus, 0);
}

TEST_F(UserStorageTest, UserNameComesFromTheSettingsOrThePlaceholder)
{
    static EngineString name;
    char saved[sizeof(settingsValues.username)];
    // The settings are saved here and restored at the end, because settingsValues is shared across
    // tests.
    memcpy(saved, settingsValues.username, sizeof(saved));
    settingsValues.username[0] = 0;
    EXPECT_EQ(GetUserName(&name), 1);
    char text[64];
    GetCString(text, &name);
    // An empty user name in the settings gives the placeholder.
    EXPECT_STREQ(text, placeholderUserName);
    strcpy(settingsValues.username, "Ada");
    GetUserName(&name);
    GetCString(text, &name);
    EXPECT_STREQ(text, "Ada");
    // The capacity follows the 3 characters of "Ada".
    EXPECT_EQ(name.capacity, 3);
    memcpy(settingsValues.username, saved, sizeof(saved));
}

TEST_F(UserStorageTest, SaveFolderOfTheModsHoldsTheUserFiles)
{
    // Writing the .keep file creates mods/Saver, so the folder exists when the save runs.
    WriteWholeFile("mods/Saver/.keep", "");
    strcpy(modSaveFolder, "mods/Saver/");
    char data[] = "modded";
    TrySaveUserFile("slot.bin", data, 6, Record, 0);
    Frames(31);
    EXPECT_EQ(ReadWholeFile("mods/Saver/slot.bin"), "modded");
    // Nothing is written under the base path.
    EXPECT_EQ(ReadWholeFile("slot.bin"), "");
    char buffer[8] = {};
    // LoadUserFile also reads from the mod folder.
    EXPECT_EQ(LoadUserFile("slot.bin", buffer, 6), 1);
    EXPECT_STREQ(buffer, "modded");
}

void QueueFromCallback(int32_t status)
{
    statuses.push_back(status);
    // Queues a second request while the first one is completing.
    TryDeleteUserFile("other.bin", Record);
}

TEST_F(UserStorageTest, ARequestQueuedFromACallbackWaitsItsOwnDelay)
{
    TryDeleteUserFile("one.bin", QueueFromCallback);
    Frames(31);
    EXPECT_EQ(statuses, std::vector<int32_t>{500});
    // The new request stays queued with a fresh delay instead of completing in the same pass.
    EXPECT_EQ(static_cast<DummyUserStorage *>(userStorage)->requests.size(), 1u);
    Frames(30);
    EXPECT_EQ(statuses.size(), 1u);
    Frames(1);
    EXPECT_EQ(statuses, (std::vector<int32_t>{500, 500}));
}

TEST_F(UserStorageTest, SavesAndDeletesStillQueuedAtShutdownAreCarriedOut)
{
    WriteWholeFile("old.bin", "old");
    static char data[] = "kept";
    // A save, a delete and a load are queued and 5 frames pass, so none has completed when
    // ReleaseUserCore runs.
    TrySaveUserFile("late.bin", data, 4, Record, 0);
    TryDeleteUserFile("old.bin", Record);
    char buffer[4];
    TryLoadUserFile("late.bin", buffer, 4, Record);
    Frames(5);
    ReleaseUserCore();
    // The queued save and delete are carried out at release, and no callback runs.
    EXPECT_EQ(ReadWholeFile("late.bin"), "kept");
    EXPECT_EQ(ReadWholeFile("old.bin"), "");
    EXPECT_TRUE(statuses.empty());
    // Brings back the user core released above, so the tests that follow have one.
    InitUserCore();
}

TEST_F(UserStorageTest, SavesTakeTheirBytesWhenQueuedAndLoadsFillTheBufferWhenDone)
{
    std::vector<uint8_t> data(300, 's');
    EXPECT_EQ(TrySaveUserFile("taken.bin", data.data(), 300, Record, 0), 1);
    // The request copied the 300 bytes when it was queued, so overwriting and freeing data does
    // not change what is written.
    std::fill(data.begin(), data.end(), 'x');
    data = std::vector<uint8_t>();

    WriteWholeFile("read.bin", "read");
    std::vector<uint8_t> buffer(8, 0xEE);
    EXPECT_EQ(TryLoadUserFile("read.bin", buffer.data(), 8, Record), 1);
    // Queued loads zero their buffer at once and fill it only on completion, on frame 31.
    EXPECT_EQ(buffer, std::vector<uint8_t>(8, 0));
    Frames(30);
    EXPECT_EQ(buffer, std::vector<uint8_t>(8, 0));
    Frames(1);
    EXPECT_EQ(statuses, (std::vector<int32_t>{200, 200}));
    EXPECT_EQ(ReadWholeFile("taken.bin"), std::string(300, 's'));
    EXPECT_EQ(Text(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 4)), "read");
}

// Stands for released code: a request whose origin, callback or load buffer lies here is theirs.
uint8_t releasedImage[256];
void ReleasedCallback(int32_t status)
{
    statuses.push_back(1000 + status);
}

TEST_F(UserStorageTest, RequestsOfReleasedCodeCompleteWithoutCallingBackOrFillingTheirBuffer)
{
    // One released object whose segments cover releasedImage and the first byte of
    // ReleasedCallback, so a pointer into either counts as its code.
    std::vector<Platform::LoadedObject> released(1);
    released[0].name = "released.so";
    released[0].segments = {{(uintptr_t)releasedImage, (uintptr_t)releasedImage + sizeof(releasedImage)},
                            {(uintptr_t)&ReleasedCallback, (uintptr_t)&ReleasedCallback + 1}};
    const void *inside = releasedImage + 16;
    uint8_t outside[1];
    struct Case {
        const char *what;
        const void *origin;
        ServiceCallback callback;
        bool intoImage;
        bool theirs;
        std::vector<int32_t> reported; // delete, load, save: the last queued first
    };
    const Case cases[] = {
        {"queued by the released code", inside, Record, false, true, {}},
        {"calling back into it", outside, ReleasedCallback, false, true, {}},
        // Only the load is theirs.
        {"loading into its memory", outside, Record, true, true, {200, 200}},
        {"the game's own", outside, Record, false, false, {200, 200, 200}},
        {"the engine's own", nullptr, Record, false, false, {200, 200, 200}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        statuses.clear();
        WriteWholeFile("load.bin", "loaded");
        WriteWholeFile("gone.bin", "x");
        std::vector<uint8_t> buffer(8);
        // The load target lies inside releasedImage only in the case that tests a buffer in
        // released memory.
        uint8_t *target = c.intoImage ? releasedImage : buffer.data();
        memset(releasedImage, 0, sizeof(releasedImage));
        char data[] = "saved";
        userStorage->TrySaveUserFile("save.bin", data, 5, c.callback, 0, c.origin);
        userStorage->TryLoadUserFile("load.bin", target, 8, c.callback, c.origin);
        userStorage->TryDeleteUserFile("gone.bin", c.callback, c.origin);
        Frames(5);
        // The release comes five frames into the 31-frame delay, while all three requests are
        // pending.
        ReleaseUserWorkOf(released);
        // Writing 'u' after the release shows whether completion fills the target later: requests
        // that belong to the released code leave uuuuuu.
        memset(target, 'u', 8);
        Frames(26);

        // The save and the delete are carried out in every case. Only the callbacks and the
        // filling of the load buffer depend on who owns the request.
        EXPECT_EQ(ReadWholeFile("save.bin"), "saved");
        EXPECT_FALSE(std::filesystem::exists("gone.bin"));
        EXPECT_EQ(Text(std::vector<uint8_t>(target, target + 6)), c.theirs ? "uuuuuu" : "loaded");
        EXPECT_EQ(statuses, c.reported);
        // save.bin is removed so that each case checks its own save.
        std::filesystem::remove("save.bin");
    }
    EXPECT_NE(Log().find("User file request for load.bin outlives the code that made it: it completes without "
                         "its callback and fills nothing"),
              std::string::npos);
}

TEST_F(UserStorageTest, AWriterKilledMidWriteLeavesThePreviousFileWhole)
{
    const std::string previous(4096, 'p');
    WriteWholeFile("save.bin", previous);
    // The write runs in a child process so the file-size signal kills only the child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file-size limit kills the writer (SIGXFSZ) once 64 KiB of the new save are out.
        rlimit limit = {65536, 65536};
        // Past 64 KiB the kernel sends SIGXFSZ, which by default ends the process.
        setrlimit(RLIMIT_FSIZE, &limit);
        static std::vector<char> large(1 << 20, 'n');
        SaveUserFile("save.bin", large.data(), (uint32_t)large.size());
        // This is reached only if the save stopped without the signal, and the parent's
        // WIFSIGNALED check rejects that outcome.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    // This holds only if the save does not write into save.bin in place before all its data is
    // out.
    EXPECT_EQ(ReadWholeFile("save.bin"), previous);
}

} // namespace
