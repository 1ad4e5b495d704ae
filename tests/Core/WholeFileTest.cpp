#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>
#include <string>

#include "Core/FunctionTables.hpp"
#include "Core/WholeFile.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"
#include "support/TestHelpers.hpp"

namespace {

TEST(WholeFile, ReplacesTheFileOnlyWhenTheWholeWriteSucceeds)
{
    TempDir dir("wholefile");
    WriteWholeFile("data.bin", "old");
    EXPECT_TRUE(WriteFileWhole("data.bin", "new bytes", 9));
    EXPECT_EQ(ReadWholeFile("data.bin"), "new bytes");
    EXPECT_FALSE(std::filesystem::exists("data.bin.tmp"));

    // A writer that gives up, or a temporary file that cannot be made, leaves the old file.
    EXPECT_FALSE(WriteFileWhole("data.bin", [](FILE *file) {
        fputs("partial", file);
        return false;
    }));
    EXPECT_EQ(ReadWholeFile("data.bin"), "new bytes");
    EXPECT_FALSE(std::filesystem::exists("data.bin.tmp"));
    EXPECT_FALSE(WriteFileWhole("missing/folder/data.bin", "x", 1));
    EXPECT_TRUE(WriteFileWhole("empty.bin", nullptr, 0));
    EXPECT_TRUE(std::filesystem::exists("empty.bin"));
}

// The names in the folder but the log file, sorted.
std::vector<std::string> Entries(const char *folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != "log.txt")
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the file's access and modification times two minutes back.
void MakeOld(const std::string &path)
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {{now.tv_sec - 120, 0}, {now.tv_sec - 120, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path << ": " << strerror(errno);
}

TEST(WholeFile, TheTemporaryFileNeverTakesTheNameOfAnotherFile)
{
    TempDir dir("wholefile");
    // Files of the names a temporary file might have had are the game's own and stay.
    WriteWholeFile("data.bin.tmp", "game file");
    std::filesystem::create_directory("save.bin.tmp");
    EXPECT_TRUE(WriteFileWhole("data.bin", "new", 3));
    EXPECT_TRUE(WriteFileWhole("save.bin", "saved", 5));
    EXPECT_EQ(ReadWholeFile("data.bin.tmp"), "game file");
    EXPECT_EQ(ReadWholeFile("save.bin"), "saved");
    EXPECT_EQ(Entries("."), (std::vector<std::string>{"data.bin", "data.bin.tmp", "save.bin", "save.bin.tmp"}));
}

TEST(WholeFile, TwoWritersOfOneFileEachWriteTheirOwnTemporary)
{
    TempDir dir("wholefile");
    std::filesystem::create_directory("folder");
    FileReplacement first, second;
    ASSERT_TRUE(BeginFileReplacement(&first, "folder/file.txt"));
    ASSERT_TRUE(BeginFileReplacement(&second, "folder/file.txt"));
    EXPECT_NE(first.temporary, second.temporary);
    EXPECT_EQ(first.temporary.rfind("folder/file.txt.", 0), 0u) << first.temporary; // in the same folder
    fputs("first writer", first.file);
    fputs("second", second.file);
    EXPECT_TRUE(FinishFileReplacement(&first));
    EXPECT_EQ(ReadWholeFile("folder/file.txt"), "first writer");
    EXPECT_TRUE(FinishFileReplacement(&second));
    EXPECT_EQ(ReadWholeFile("folder/file.txt"), "second");

    // A writer that gives up leaves the file and no temporary behind.
    FileReplacement third;
    ASSERT_TRUE(BeginFileReplacement(&third, "folder/file.txt"));
    fputs("abandoned", third.file);
    AbandonFileReplacement(&third);
    EXPECT_FALSE(FinishFileReplacement(&third));
    EXPECT_EQ(ReadWholeFile("folder/file.txt"), "second");
    EXPECT_EQ(Entries("folder"), std::vector<std::string>{"file.txt"});
}

} // namespace

namespace {

// A process of its own that starts replacing a file and stays inside the write until it is
// killed, as a game killed mid-save would.
struct Writer {
    pid_t pid = -1;
    std::string temporary;

    explicit Writer(const char *path)
    {
        int names[2];
        if (pipe(names) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(names[0]);
            FileReplacement replacement;
            if (BeginFileReplacement(&replacement, path)) {
                fputs("half a save", replacement.file);
                fflush(replacement.file);
                (void)!write(names[1], replacement.temporary.c_str(), replacement.temporary.size());
            }
            close(names[1]);
            pause();
            _exit(0);
        }
        close(names[1]);
        char name[256];
        const ssize_t got = pid > 0 ? read(names[0], name, sizeof(name)) : 0;
        temporary.assign(name, got > 0 ? (size_t)got : 0);
        close(names[0]);
    }
    ~Writer() { Kill(); }

    void Kill()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

TEST(WholeFile, TemporariesOfAGoneWriterGoWhenTheFileIsNextWritten)
{
    TempDir dir("wholefile");
    DataFileScope files;
    LinkEngineTables();
    Writer crashed("Save.bin"), live("Save.bin");
    ASSERT_FALSE(crashed.temporary.empty());
    ASSERT_FALSE(live.temporary.empty());
    // This process's own write of the file, still going on.
    FileReplacement ours;
    ASSERT_TRUE(BeginFileReplacement(&ours, "Save.bin"));
    const std::string dead = std::to_string(crashed.pid);
    crashed.Kill();
    // An earlier process that had this one's number, and another crash of the dead writer.
    const std::string earlierRun = "Save.bin." + std::to_string(getpid()) + "-7-1f.tmp";
    WriteWholeFile(earlierRun, "earlier run");
    WriteWholeFile("Save.bin." + dead + "-3-0.tmp", "x");
    // Names that only look like the dead writer's temporaries are someone else's files.
    const std::vector<std::string> others = {
        "Save.bin." + dead + "-1-ff.tmp.bak", "Save.bin." + dead + "-01-ff.tmp",
        "Save.bin." + dead + "-1-FF.tmp",     "Save.bin." + dead + "-1-0ff.tmp",
        "Save.bin." + dead + "-1-3b9aca00.tmp", "Save.bin." + dead + "-4294967296-ff.tmp",
        "Save.bin." + dead + "-1.tmp",        "Save.bin.0-1-ff.tmp",
        "Save.bin.-" + dead + "-1-ff.tmp",    "Save.bin.0" + dead + "-1-ff.tmp",
        "Other.bin." + dead + "-1-ff.tmp",    "xSave.bin." + dead + "-1-ff.tmp",
        "save.bin." + dead + "-1-ff.tmp",     "Save.bin" + dead + "-1-ff.tmp",
        // and the same for the names a writer's file has before it is locked
        "Save.bin." + dead + "-1-ff.new.bak", "Save.bin." + dead + "-01-ff.new",
        "Save.bin." + dead + "-1-FF.new",     "Save.bin." + dead + "-1.new",
        "Save.bin.0-1-ff.new",                "Save.bin." + dead + "-1-ff.New",
        "Save.bin." + dead + "-1-ff.old",     "Other.bin." + dead + "-1-ff.new",
    };
    for (const std::string &name : others) {
        WriteWholeFile(name, "kept");
        MakeOld(name);
    }
    std::filesystem::create_directory("Save.bin." + dead + "-2-ff.tmp");
    // Files of the dead writer under the name a writer's file has before it is locked: one made long
    // ago, and one made just now, which a writer may be about to lock.
    const std::string oldPreName = "Save.bin." + dead + "-5-0.new", newPreName = "Save.bin." + dead + "-6-0.new";
    WriteWholeFile(oldPreName, "x");
    MakeOld(oldPreName);
    WriteWholeFile(newPreName, "x");

    LogWatch log;
    const uint8_t data[3] = {1, 2, 3};
    EXPECT_EQ(engineFunctions.SaveUserFile("Save.bin", (void *)data, 3), 1);
    std::vector<std::string> expected = others;
    for (const std::string &name :
         {std::string("Save.bin"), "Save.bin." + dead + "-2-ff.tmp", live.temporary, ours.temporary, newPreName})
        expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries("."), expected);
    for (const std::string &name : {crashed.temporary, earlierRun, "Save.bin." + dead + "-3-0.tmp", oldPreName})
        EXPECT_TRUE(log.Has("Removed the temporary file ./" + name + " that an earlier write left")) << log.Text();

    fputs("ours", ours.file);
    EXPECT_TRUE(FinishFileReplacement(&ours));
    EXPECT_EQ(ReadWholeFile("Save.bin"), "ours");
    // Once the other writer is gone too, the next write removes its temporary.
    live.Kill();
    EXPECT_TRUE(WriteFileWhole("Save.bin", "again", 5));
    expected.erase(std::find(expected.begin(), expected.end(), live.temporary));
    expected.erase(std::find(expected.begin(), expected.end(), ours.temporary));
    EXPECT_EQ(Entries("."), expected);
}

} // namespace

namespace {

// Helper: a program instance that writes one file whole, count times, once the test lets it go
// (when the other end of the start pipe closes). Prints its process number and how many writes
// failed. Arguments: path, count, a word that marks its writes, start pipe descriptor.
int WholeFileWriter(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const char *path = argv[0];
    const int count = atoi(argv[1]);
    const int start = atoi(argv[3]);
    for (char byte;;) {
        const ssize_t got = read(start, &byte, 1);
        if (got == 0 || (got < 0 && errno != EINTR))
            break;
    }
    int failures = 0;
    for (int n = 0; n < count; ++n) {
        const std::string save = std::string(argv[2]) + " save " + std::to_string(n);
        if (!WriteFileWhole(path, save.data(), save.size()))
            ++failures;
    }
    printf("%d %d\n", (int)getpid(), failures);
    return failures == 0 ? 0 : 1;
}
TestHelperRegistration wholeFileWriter("whole-file-writer", WholeFileWriter);

// Helper: a program instance that starts replacing a file and stays inside the write until it is
// killed. Prints the temporary's name. Argument: path.
int StoppedWriter(int argc, char **argv)
{
    if (argc < 1)
        return 2;
    FileReplacement replacement;
    if (!BeginFileReplacement(&replacement, argv[0]))
        return 1;
    fputs("half a save", replacement.file);
    fflush(replacement.file);
    printf("%s\n", replacement.temporary.c_str());
    fflush(stdout);
    for (;;)
        pause();
}
TestHelperRegistration stoppedWriter("stopped-writer", StoppedWriter);

// Whether this machine lets a process make a PID namespace (root, or a user namespace that
// allows it); why not, otherwise.
bool PidNamespacesAllowed(std::string *why)
{
    const pid_t probe = fork();
    if (probe == 0)
        _exit(unshare(CLONE_NEWPID) == 0 ? 0 : errno);
    int status = 0;
    if (probe < 0 || waitpid(probe, &status, 0) != probe || !WIFEXITED(status)) {
        *why = "the probe process did not run";
        return false;
    }
    if (WEXITSTATUS(status) != 0)
        *why = std::string("unshare(CLONE_NEWPID): ") + strerror(WEXITSTATUS(status));
    return WEXITSTATUS(status) == 0;
}

// How a helper runs: as process 1 of a PID namespace of its own, as a game in a container or
// sandbox is (what "unshare --pid --fork" does), and with environment entries ("NAME=value") added
// to the test's or taking the place of those of the same name.
struct HelperSetting {
    bool ownPidNamespace = false;
    std::vector<std::string> environment;
};

// The test program run again as a helper.
class HelperProcess {
public:
    explicit HelperProcess(HelperSetting setting = {}) : setting(std::move(setting)) {}
    HelperProcess(const HelperProcess &) = delete;
    HelperProcess &operator=(const HelperProcess &) = delete;
    ~HelperProcess()
    {
        Kill();
        if (output >= 0)
            close(output);
    }

    // closeInChild: a descriptor the helper must not keep (the test's end of a start pipe).
    bool Start(const std::vector<std::string> &arguments, int closeInChild = -1)
    {
        const std::string program = TestProgramPath();
        std::vector<std::string> words = {program, "--test-helper"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = Environment();
        std::vector<char *> envp;
        for (std::string &entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        int out[2], ids[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return false;
        if (pipe2(ids, O_CLOEXEC) != 0) {
            close(out[0]);
            close(out[1]);
            return false;
        }
        middle = fork();
        if (middle == 0) {
            // Only calls that are safe between fork and exec from here on.
            if (closeInChild >= 0)
                close(closeInChild);
            if (!setting.ownPidNamespace) {
                dup2(out[1], STDOUT_FILENO);
                execve(argv[0], argv.data(), envp.data());
                _exit(121);
            }
            if (unshare(CLONE_NEWPID) != 0)
                _exit(120);
            const pid_t inner = fork();
            if (inner == 0) {
                dup2(out[1], STDOUT_FILENO);
                execve(argv[0], argv.data(), envp.data());
                _exit(121);
            }
            (void)!write(ids[1], &inner, sizeof(inner));
            int status = 0;
            while (inner > 0 && waitpid(inner, &status, 0) < 0 && errno == EINTR) {
            }
            _exit(inner < 0 ? 122 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }
        close(out[1]);
        close(ids[1]);
        output = out[0];
        pid_t inner = -1;
        bool started = middle > 0;
        if (started && setting.ownPidNamespace)
            started = read(ids[0], &inner, sizeof(inner)) == (ssize_t)sizeof(inner) && inner > 0;
        else
            inner = middle;
        close(ids[0]);
        helper = started ? inner : -1;
        return started;
    }

    // The helper's output up to a line feed (or its end).
    std::string ReadLine()
    {
        std::string line;
        char c;
        while (output >= 0 && read(output, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    // Waits for the helper to end: its exit status (128 + the signal when one ended it).
    int Wait()
    {
        if (middle <= 0)
            return -1;
        int status = 0;
        waitpid(middle, &status, 0);
        middle = -1;
        helper = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }

    void Kill()
    {
        if (helper > 0)
            kill(helper, SIGKILL);
        Wait();
    }

private:
    // The test's environment with the setting's entries in place.
    std::vector<std::string> Environment() const
    {
        std::vector<std::string> entries;
        for (char **entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const size_t equals = text.find('=');
            const std::string name = text.substr(0, equals + 1);
            const auto sameName = [&](const std::string &added) { return added.rfind(name, 0) == 0; };
            if (equals == std::string::npos ||
                std::none_of(setting.environment.begin(), setting.environment.end(), sameName))
                entries.push_back(text);
        }
        entries.insert(entries.end(), setting.environment.begin(), setting.environment.end());
        return entries;
    }

    HelperSetting setting;
    pid_t middle = -1; // the process forked: the helper itself, or the one that made its namespace,
                       // waits for it and ends with its status
    pid_t helper = -1; // the helper, by its number outside any namespace
    int output = -1;
};

// Starts two whole-file writers into "shared/Save.bin", saves times each, and lets both go at once.
// The folder "shared" must exist.
void StartWriterPair(HelperProcess &first, HelperProcess &second, int saves)
{
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    fcntl(start[1], F_SETFD, FD_CLOEXEC);
    const bool started =
        first.Start({"whole-file-writer", "shared/Save.bin", std::to_string(saves), "first", std::to_string(start[0])},
                    start[1]) &&
        second.Start({"whole-file-writer", "shared/Save.bin", std::to_string(saves), "second", std::to_string(start[0])},
                     start[1]);
    close(start[0]);
    close(start[1]); // both go
    ASSERT_TRUE(started);
}

// Two instances of the game, each in a PID namespace of its own (so both are process 1), saving
// into one folder again and again: neither ever takes the other's temporary for a leftover.
TEST(WholeFile, WritersInTheirOwnPidNamespacesKeepEachOthersTemporaries)
{
    TempDir dir("wholefile");
    std::string why;
    if (!PidNamespacesAllowed(&why))
        GTEST_SKIP() << "PID namespaces cannot be made on this machine (" << why << ")";
    std::filesystem::create_directory("shared");
    const int saves = 600;
    HelperProcess first({.ownPidNamespace = true, .environment = {}});
    HelperProcess second({.ownPidNamespace = true, .environment = {}});
    ASSERT_NO_FATAL_FAILURE(StartWriterPair(first, second, saves));

    // Each was process 1 of its namespace, and no save of either failed.
    EXPECT_EQ(first.ReadLine(), "1 0");
    EXPECT_EQ(second.ReadLine(), "1 0");
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
    const std::string last = ReadWholeFile("shared/Save.bin");
    EXPECT_TRUE(last == "first save " + std::to_string(saves - 1) || last == "second save " + std::to_string(saves - 1))
        << last;
    EXPECT_EQ(Entries("shared"), std::vector<std::string>{"Save.bin"});
}

// Writers in PID namespaces of their own stopped inside a save: the one killed is a leftover that
// the next save removes, the one still running keeps its temporary. Their process number (1 for
// both) says nothing either way.
TEST(WholeFile, AStoppedWriterOfAnotherPidNamespaceIsJudgedByItsLock)
{
    TempDir dir("wholefile");
    std::string why;
    if (!PidNamespacesAllowed(&why))
        GTEST_SKIP() << "PID namespaces cannot be made on this machine (" << why << ")";
    DataFileScope files;
    LinkEngineTables();
    HelperProcess crashed({.ownPidNamespace = true, .environment = {}});
    HelperProcess live({.ownPidNamespace = true, .environment = {}});
    ASSERT_TRUE(crashed.Start({"stopped-writer", "Save.bin"}));
    ASSERT_TRUE(live.Start({"stopped-writer", "Save.bin"}));
    const std::string crashedTemporary = crashed.ReadLine();
    const std::string liveTemporary = live.ReadLine();
    EXPECT_EQ(crashedTemporary.rfind("Save.bin.1-", 0), 0u) << crashedTemporary;
    EXPECT_EQ(liveTemporary.rfind("Save.bin.1-", 0), 0u) << liveTemporary;
    crashed.Kill();

    LogWatch log;
    const uint8_t data[3] = {1, 2, 3};
    EXPECT_EQ(engineFunctions.SaveUserFile("Save.bin", (void *)data, 3), 1);
    std::vector<std::string> expected = {"Save.bin", liveTemporary};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries("."), expected);
    EXPECT_TRUE(log.Has("Removed the temporary file ./" + crashedTemporary + " that an earlier write left"))
        << log.Text();
    EXPECT_EQ(ReadWholeFile(liveTemporary), "half a save");

    live.Kill();
    EXPECT_TRUE(WriteFileWhole("Save.bin", "again", 5));
    EXPECT_EQ(Entries("."), std::vector<std::string>{"Save.bin"});
}

} // namespace

namespace {

// The environment of a helper on a file system without unnamed files (tests/libs/
// NoUnnamedFilesShim.c) that cannot do what refused names either ("noreplace", "link"), where a
// writer's new file waits pauseMicroseconds unlocked after it is made. A sanitizer runtime must be
// the first library of a sanitized program: it is preloaded ahead of the shim.
std::vector<std::string> NoUnnamedFiles(const std::string &refused = "", long pauseMicroseconds = 2000)
{
    std::string preload = KOBU_TEST_NO_UNNAMED_FILES_SHIM;
    Dl_info info;
    void *runtime = dlsym(RTLD_DEFAULT, "__asan_init");
    if (runtime && dladdr(runtime, &info) && info.dli_fname && strstr(info.dli_fname, "libasan"))
        preload = std::string(info.dli_fname) + ":" + preload;
    return {"LD_PRELOAD=" + preload, "KOBU_SHIM_REFUSE=" + refused,
            "KOBU_SHIM_CREATE_PAUSE_US=" + std::to_string(pauseMicroseconds)};
}

// Two instances of the game saving into one folder again and again, where the file system makes
// no unnamed files and a writer's new file stays unlocked a while after it is made: neither ever
// takes the other's temporary for a leftover, whatever else the file system cannot do.
TEST(WholeFile, WritersWithoutUnnamedFilesKeepEachOthersTemporaries)
{
    struct Case {
        const char *what;
        bool firstWithout, secondWithout; // unnamed files
        const char *refused;
    };
    const Case cases[] = {
        {"one writer makes unnamed files", true, false, ""},
        {"neither makes unnamed files", true, true, ""},
        {"nor renames without replacing", true, true, "noreplace"},
        {"nor makes hard links", true, true, "noreplace link"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir("wholefile");
        std::filesystem::create_directory("shared");
        const int saves = 200;
        HelperProcess first({.environment = c.firstWithout ? NoUnnamedFiles(c.refused) : std::vector<std::string>{}});
        HelperProcess second({.environment = c.secondWithout ? NoUnnamedFiles(c.refused) : std::vector<std::string>{}});
        ASSERT_NO_FATAL_FAILURE(StartWriterPair(first, second, saves));

        // Each prints its process number and how many of its saves failed.
        const std::string firstLine = first.ReadLine(), secondLine = second.ReadLine();
        EXPECT_EQ(firstLine.substr(firstLine.find(' ') + 1), "0") << firstLine;
        EXPECT_EQ(secondLine.substr(secondLine.find(' ') + 1), "0") << secondLine;
        EXPECT_EQ(first.Wait(), 0);
        EXPECT_EQ(second.Wait(), 0);
        // Both instances log to the log file of this folder.
        const std::string log = ReadWholeFile("log.txt");
        EXPECT_TRUE(log.find("Removed the temporary file") == std::string::npos) << log;
        EXPECT_EQ(Entries("shared"), std::vector<std::string>{"Save.bin"});
    }
}

// Where the file system makes no unnamed files, a writer's new file gets the temporary's name once
// the writer holds its lock: by a rename, or where the file system cannot rename without replacing
// a file, by a second link (and the name it was made under goes). Where it cannot make links
// either, the file stays under the name it was made under, locked.
TEST(WholeFile, WithoutUnnamedFilesAWritersTemporaryIsLockedUnderItsName)
{
    struct Case {
        const char *refused;
        const char *ending;
    };
    for (const Case &c : {Case{"", ".tmp"}, Case{"noreplace", ".tmp"}, Case{"noreplace link", ".new"}}) {
        SCOPED_TRACE(c.refused);
        TempDir dir("wholefile");
        HelperProcess writer({.environment = NoUnnamedFiles(c.refused)});
        ASSERT_TRUE(writer.Start({"stopped-writer", "Save.bin"}));
        const std::string temporary = writer.ReadLine();
        EXPECT_TRUE(temporary.ends_with(c.ending)) << temporary;
        EXPECT_EQ(Entries("."), std::vector<std::string>{temporary});
        const int descriptor = open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(descriptor, 0) << strerror(errno);
        EXPECT_NE(flock(descriptor, LOCK_EX | LOCK_NB), 0); // the writer's
        close(descriptor);
    }
}

// Whether the name is "Save.bin.<pid>-0-<clock>.new": a writer's first file, under the name it has
// before it is locked.
bool IsFirstPreName(const std::string &name)
{
    const std::string start = "Save.bin.", ending = ".new";
    if (!name.starts_with(start) || !name.ends_with(ending) || name.size() < start.size() + ending.size())
        return false;
    const std::string numbers = name.substr(start.size(), name.size() - start.size() - ending.size());
    const size_t count = numbers.find("-0-");
    return count != std::string::npos && count > 0 && numbers.find_first_not_of("0123456789") == count &&
           count + 3 < numbers.size() && numbers.find_first_not_of("0123456789abcdef", count + 3) == std::string::npos;
}

// A writer killed after it made its file but before it locked it leaves the file under the name a
// writer's file has before it is locked. The next write keeps the file while it is new (a writer
// that has just made one locks it a moment later); once it is a minute old, a write removes it.
// A writer on a file system that neither renames without replacing nor makes hard links writes
// into its locked file under that name, which stays however old while the writer lives.
TEST(WholeFile, AKilledWritersUnlockedFileGoesOnceItIsAMinuteOld)
{
    TempDir dir("wholefile");
    DataFileScope files;
    HelperProcess live({.environment = NoUnnamedFiles("noreplace link")});
    ASSERT_TRUE(live.Start({"stopped-writer", "Save.bin"}));
    const std::string liveTemporary = live.ReadLine();
    EXPECT_TRUE(IsFirstPreName(liveTemporary)) << liveTemporary;

    // Stopped (for ten minutes) between making its file and locking it, and killed there.
    HelperProcess crashed({.environment = NoUnnamedFiles("", 600000000)});
    ASSERT_TRUE(crashed.Start({"stopped-writer", "Save.bin"}));
    std::string crashedFile;
    for (int tries = 0; tries < 10000 && crashedFile.empty(); ++tries) {
        for (const std::string &name : Entries(".")) {
            if (name != liveTemporary)
                crashedFile = name;
        }
        if (crashedFile.empty())
            usleep(1000);
    }
    crashed.Kill();
    EXPECT_TRUE(IsFirstPreName(crashedFile)) << crashedFile;

    LogWatch log;
    EXPECT_TRUE(WriteFileWhole("Save.bin", "first", 5));
    std::vector<std::string> expected = {"Save.bin", crashedFile, liveTemporary};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries("."), expected);
    EXPECT_TRUE(log.Text().find("Removed the temporary file") == std::string::npos) << log.Text();

    MakeOld(crashedFile);
    MakeOld(liveTemporary);
    EXPECT_TRUE(WriteFileWhole("Save.bin", "second", 6));
    expected = {"Save.bin", liveTemporary};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries("."), expected);
    EXPECT_TRUE(log.Has("Removed the temporary file ./" + crashedFile + " that an earlier write left")) << log.Text();
    EXPECT_EQ(ReadWholeFile(liveTemporary), "half a save");

    live.Kill();
    EXPECT_TRUE(WriteFileWhole("Save.bin", "third", 5));
    EXPECT_EQ(Entries("."), std::vector<std::string>{"Save.bin"});
    EXPECT_TRUE(log.Has("Removed the temporary file ./" + liveTemporary + " that an earlier write left")) << log.Text();
    EXPECT_EQ(ReadWholeFile("Save.bin"), "third");
}

} // namespace
