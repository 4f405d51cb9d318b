// The settings store: values and their kinds, durability across reopening and crashes, files that
// are not stores, and locations that cannot hold one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "tests/support/StoreLockHolder.h"

namespace {

using engine::LogCapture;
using engine::SettingsStore;

// A fresh folder under the temporary directory, removed with all it holds.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        // An empty TMPDIR is treated like an unset one, so the folder never ends up at the root of
        // the file system by accident.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/spectra-settings-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer. If it fails, path_ stays empty, which is what made() reports.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        // No folder was made, so there is nothing to remove.
        if (path_.empty()) return;
        std::error_code error;
        // Undo any chmod a test made, or the removal itself would be refused.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, error))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(path_, error);
    }
    // A copy would remove the same folder a second time, possibly while the other object is still
    // using it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool made() const { return !path_.empty(); }
    // An empty name gives the folder with a slash at its end; the test of unusable places builds
    // its expected text from that.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A file that cannot be opened gives an empty string and no error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool exists(const std::string& path) {
    struct stat info;
    // lstat looks at the link itself, so a symbolic link that leads nowhere still counts as
    // existing.
    return ::lstat(path.c_str(), &info) == 0;
}

std::size_t countStartingWith(const LogCapture& capture, const std::string& prefix) {
    const auto& messages = capture.messages();
    return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](const std::string& m) {
        return m.rfind(prefix, 0) == 0;
    }));
}

const std::string kCannotKeep = "SettingsStore: cannot keep settings in ";

// Runs `body` in a child process, which ends with _exit and so without running any destructor
// of the parent's objects. Returns what the body returned, or how the child died.
std::string runInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    // The child has its own copy of the test's memory, so a failed gtest check there would not
    // reach the parent. This is why the bodies describe a failure in the string they return and
    // use "" for success.
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string result = body();
        ssize_t ignored = ::write(fds[1], result.data(), result.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its own writing end by now; otherwise the read loop would never see
    // the end of the data. It reads before it waits, so a long message cannot fill the pipe and
    // leave both processes waiting for each other.
    std::string result;
    char buffer[256];
    ssize_t got;
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked before the result is returned, so a child that crashed halfway is not mistaken for
    // one that reported success with an empty string.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child died with status " + std::to_string(status);
    return result;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.made()); }

    TempDir dir;
    // Built from dir, so dir has to be declared first: members are initialised in the order of
    // their declaration. The file itself does not exist yet.
    std::string path = dir.file("settings.sqlite");
};

TEST_F(SettingsStoreTest, WritesAreSeenAtOnceAndAFlushKeepsThemAcrossReopening) {
    {
        SettingsStore store(path);
        EXPECT_EQ(store.path(), path);
        // A key that was never written reads as 0 or as the empty string, with no sign that it is
        // missing.
        EXPECT_EQ(store.getIntegerForKey("GameModeSettings"), 0);
        EXPECT_EQ(store.getStringForKey("Playername"), "");

        store.setIntegerForKey("GameModeSettings", 2);
        store.setIntegerForKey("low", std::numeric_limits<std::int32_t>::min());
        store.setIntegerForKey("high", std::numeric_limits<std::int32_t>::max());
        store.setStringForKey("Playername", "Ann");
        store.setStringForKey("Playername", "Bea");  // overwrite before any flush
        EXPECT_EQ(store.getIntegerForKey("GameModeSettings"), 2);
        EXPECT_EQ(store.getStringForKey("Playername"), "Bea");
        ASSERT_TRUE(store.flush());

        store.setIntegerForKey("GameModeSettings", 3);  // overwrite of a flushed value
        EXPECT_EQ(store.getIntegerForKey("GameModeSettings"), 3);
        // A key holds one value: the other kind replaces it and reads as its default.
        store.setStringForKey("high", "text now");
        // The key held the largest integer until the text replaced it. Asked for as an integer, it
        // now gives 0 and not the old number.
        EXPECT_EQ(store.getIntegerForKey("high"), 0);
        EXPECT_EQ(store.getStringForKey("Playername"), "Bea");
        EXPECT_EQ(store.getIntegerForKey("Playername"), 0);
        ASSERT_TRUE(store.flush());
        EXPECT_TRUE(store.flush());  // nothing new to write
    }
    // The first store was destroyed with its scope, so these values come from the file and not
    // from memory.
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getIntegerForKey("GameModeSettings"), 3);
    EXPECT_EQ(reopened.getIntegerForKey("low"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.getStringForKey("high"), "text now");
    EXPECT_EQ(reopened.getIntegerForKey("high"), 0);
    EXPECT_EQ(reopened.getStringForKey("Playername"), "Bea");
    EXPECT_EQ(reopened.getIntegerForKey("never"), 0);
}

TEST_F(SettingsStoreTest, TheDestructorFlushes) {
    {
        SettingsStore store(path);
        store.setIntegerForKey("TipType", 5);
        store.setStringForKey("Playername", "Cy");
    }
    // Nothing above called flush, so the values can have reached the file only through the
    // destructor.
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getIntegerForKey("TipType"), 5);
    EXPECT_EQ(reopened.getStringForKey("Playername"), "Cy");
}

TEST_F(SettingsStoreTest, WritesAfterTheLastFlushDieWithTheProcess) {
    std::string failure = runInChild([&] {
        // Never destroyed: the process ends the way a crash ends it, without the destructor's flush.
        auto* store = new SettingsStore(path);
        store->setIntegerForKey("kept", 1);
        store->setStringForKey("name", "flushed");
        if (!store->flush()) return std::string("flush failed");
        // From here on the values exist only in the child's memory. They change two flushed keys
        // and add a new one, so the parent can check both kinds of loss.
        store->setIntegerForKey("kept", 2);
        store->setIntegerForKey("lost", 3);
        store->setStringForKey("name", "not flushed");
        return std::string();
    });
    ASSERT_EQ(failure, "");
    // The child has ended by now. The store must show the state of the one flush: kept is 1 and
    // not 2, and lost was never there.
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getIntegerForKey("kept"), 1);
    EXPECT_EQ(reopened.getIntegerForKey("lost"), 0);
    EXPECT_EQ(reopened.getStringForKey("name"), "flushed");
}

bool readReport(int fd, std::int32_t& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, so this goes on until the whole integer has
    // arrived. It gives false at the end of the pipe or on an error.
    while (got < sizeof value) {
        ssize_t n = ::read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// A child writes to a store at path for ever, in steps: write(store, n) writes step n and returns
// false on a failure; each step done is reported. Once ten more steps are reported, the child is
// SIGKILLed delayUs later. Returns the last step reported, which the file must hold or the next.
std::int32_t killAWriter(const std::string& path, std::int32_t last, int delayUs,
                         const std::function<bool(SettingsStore&, std::int32_t)>& write) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        engine::log::setThreshold(engine::LogLevel::Off);
        auto* store = new SettingsStore(path);  // killed, never destroyed
        for (std::int32_t n = last + 1;; ++n) {
            if (!write(*store, n)) ::_exit(2);
            if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(3);
        }
    }
    ::close(fds[1]);
    std::int32_t reported = last;
    while (reported < last + 10 && readReport(fds[0], reported)) {
    }
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(child, SIGKILL);
    while (readReport(fds[0], reported)) {
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;
    return reported;
}

// Pauses after the last awaited report, so that the kill lands at different points of a commit.
constexpr int kKillDelaysUs[] = {0, 211, 557, 1013, 1601, 2333, 3203, 4219};

// Each flush writes the step N into several keys and the name; "pending" is written between
// flushes with the value the next flush will carry. After SIGKILL the file must hold one whole
// flush: the last reported, or the one under way when the kill came.
TEST_F(SettingsStoreTest, AWriterKilledMidRunLeavesOneWholeFlush) {
    constexpr int kCounters = 4;
    auto counterKey = [](int k) { return "counter" + std::to_string(k); };
    std::int32_t last = 0;
    for (int delayUs : kKillDelaysUs) {
        const std::int32_t reported = killAWriter(path, last, delayUs, [&](SettingsStore& store, std::int32_t n) {
            for (int k = 0; k < kCounters; ++k) store.setIntegerForKey(counterKey(k), n);
            store.setStringForKey("name", "player " + std::to_string(n));
            store.setIntegerForKey("pending", n);
            if (!store.flush()) return false;
            store.setIntegerForKey("pending", n + 1);  // never flushed: the next flush carries its own
            return true;
        });
        SettingsStore reopened(path);
        std::int32_t seen = reopened.getIntegerForKey("counter0");
        EXPECT_TRUE(seen == reported || seen == reported + 1)
            << "seen " << seen << ", reported " << reported << ", killed " << delayUs << " us after a report";
        for (int k = 1; k < kCounters; ++k) EXPECT_EQ(reopened.getIntegerForKey(counterKey(k)), seen);
        EXPECT_EQ(reopened.getStringForKey("name"), "player " + std::to_string(seen));
        EXPECT_EQ(reopened.getIntegerForKey("pending"), seen);  // seen + 1 was never flushed
        last = seen;
    }
}

TEST_F(SettingsStoreTest, DocumentsAreKeptInTheirOwnTableAndTheNewestWriteWins) {
    {
        SettingsStore store(path);
        store.setIntegerForKey("SoundSetting", 1);
        for (int n = 0; n < 50; ++n) store.setDocument("saved-match", "step " + std::to_string(n));
        store.setDocument("other", "kept");
        store.setDocument("gone", "soon");
        store.removeDocument("gone");
        EXPECT_EQ(store.document("saved-match"), "step 49");  // at once, before any commit
        EXPECT_EQ(store.document("gone"), std::nullopt);
        EXPECT_TRUE(store.flushDocuments());
        // Committed: another connection sees it, though the settings were never flushed.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* rows = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, body FROM documents ORDER BY name", -1, &rows, nullptr), SQLITE_OK);
        std::string seen;
        while (sqlite3_step(rows) == SQLITE_ROW)
            seen += std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + "=" +
                    reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)) + ";";
        sqlite3_finalize(rows);
        sqlite3_close(db);
        EXPECT_EQ(seen, "other=kept;saved-match=step 49;");
        store.setDocument("saved-match", "last");  // committed by the destructor
    }
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.document("saved-match"), "last");
    EXPECT_EQ(reopened.document("other"), "kept");
    EXPECT_EQ(reopened.document("gone"), std::nullopt);
    EXPECT_EQ(reopened.getIntegerForKey("SoundSetting"), 1);
}

// A stream of documents of a few kilobytes, as a saved match is, each saying which it is
// throughout, with a setting flushed between them: after a kill the file is sound and holds the
// last reported document whole, or the one after it.
TEST_F(SettingsStoreTest, AKillDuringDocumentWritesLeavesOneWholeDocument) {
    const auto body = [](std::int32_t n) {
        std::string text = std::to_string(n) + " ";
        while (text.size() < 3000) text += std::to_string(n) + " ";
        return text;
    };
    std::int32_t last = 0;
    for (int delayUs : kKillDelaysUs) {
        const std::int32_t reported = killAWriter(path, last, delayUs, [&](SettingsStore& store, std::int32_t n) {
            store.setDocument("match", body(n));
            store.setIntegerForKey("counter", n);
            return store.flush() && store.flushDocuments();
        });
        // Read-write, as the game opens it: a journal the kill left behind is rolled back first.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);
        sqlite3_close(db);

        SettingsStore reopened(path);
        const std::string seen = reopened.document("match").value_or("");
        const std::int32_t step = std::atoi(seen.c_str());
        EXPECT_TRUE(step == reported || step == reported + 1) << "seen " << step << ", reported " << reported;
        EXPECT_EQ(seen, body(step));
        last = std::max(step, reported);
    }
}

// Ways a file at the store's path can fail to be a store.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void makeGarbage(const std::string& path) {
    std::string bytes;
    // A fixed formula, so the junk is the same in each run.
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
    writeFile(path, "not a database, just bytes\n" + bytes);
}

// A store of several pages, so that damage can spare the header and the schema.
void makeStore(const std::string& path) {
    SettingsStore store(path);
    // Three hundred values of 100 characters are about 30000 bytes, enough to fill several pages.
    // They reach the file when the store is destroyed at the end of the function.
    for (int i = 0; i < 300; ++i) store.setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
}

void makeTruncated(const std::string& path) {
    makeStore(path);
    // Keeps a little over a third of the file. The start is intact, but the pages that the rest of
    // the database lies in are gone.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3 + 100);
}

// The header and the schema are intact; only reading the table's pages shows the damage.
void makeDamagedPage(const std::string& path) {
    makeStore(path);
    std::string bytes = readFile(path);
    // Overwrites the last 4096 bytes, far behind the header. The store made above is large enough
    // for the subtraction not to go below zero.
    for (std::size_t i = bytes.size() - 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 253);
    writeFile(path, bytes);
}

void makeForeignShape(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // This is a sound SQLite database, and even the table name fits; the columns are what makes it
    // unusable as a store.
    sqlite3_exec(db, "CREATE TABLE settings (id INTEGER PRIMARY KEY, name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// gtest calls this to print the parameter, so a failure shows the case by name and not as raw
// bytes.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class SettingsStoreBadFile : public SettingsStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsStoreBadFile, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(path);
    // Taken before any store touches the file, so that the copy moved aside can be compared byte
    // for byte.
    std::string original = readFile(path);
    {
        LogCapture capture;
        SettingsStore store(path);
        // Two of the bad files began as stores that held key0, yet none of their content may come
        // through: the fresh store starts empty.
        EXPECT_EQ(store.getIntegerForKey("key0"), 0);
        EXPECT_EQ(store.getStringForKey("key0"), "");
        ASSERT_EQ(capture.messages().size(), 1u);
        // The path has to follow the prefix directly. The reason in the brackets differs from case
        // to case and is not compared.
        EXPECT_EQ(capture.messages()[0].rfind("SettingsStore: " + path + " is not a settings store (", 0), 0u)
            << capture.messages()[0];
        EXPECT_NE(capture.messages()[0].find("moved it to " + path + ".corrupt.1"), std::string::npos);
        store.setIntegerForKey("fresh", 1);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(readFile(path + ".corrupt.1"), original);
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the next step overwrites it.
    EXPECT_EQ(SettingsStore(path).getIntegerForKey("fresh"), 1);

    // A second bad file goes to the next free name, leaving the first one as it was.
    writeFile(path, "second bad file, bigger than a header would be: " + std::string(200, '#'));
    {
        LogCapture capture;
        SettingsStore store(path);
        // The value saved in the previous store is gone, because its file was replaced by the
        // second bad one.
        EXPECT_EQ(store.getIntegerForKey("fresh"), 0);
        EXPECT_EQ(capture.messages().size(), 1u);
        store.setIntegerForKey("fresh", 2);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(readFile(path + ".corrupt.1"), original);
    EXPECT_EQ(readFile(path + ".corrupt.2").substr(0, 15), "second bad file");
    EXPECT_EQ(SettingsStore(path).getIntegerForKey("fresh"), 2);
}

// The last argument turns each case's name into the end of the test name, so names may hold
// letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(Files, SettingsStoreBadFile,
                         ::testing::Values(BadFile{"Garbage", makeGarbage}, BadFile{"Truncated", makeTruncated},
                                           BadFile{"DamagedPage", makeDamagedPage},
                                           BadFile{"TableOfOurNameWithAnotherShape", makeForeignShape}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreTest, AnSqliteFileWithoutOurTableIsAdoptedAndKeepsItsData) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // An ordinary database of another use: it has no settings table, so nothing in it clashes with
    // the store.
    sqlite3_exec(db, "CREATE TABLE scores (points INTEGER); INSERT INTO scores VALUES (250)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    {
        LogCapture capture;
        SettingsStore store(path);
        store.setIntegerForKey("GameTypeDetailSettingsScore", 500);
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(capture.messages().empty());
    }
    // No file was moved aside: the store added its table next to the one that was there.
    EXPECT_FALSE(exists(path + ".corrupt.1"));
    EXPECT_EQ(SettingsStore(path).getIntegerForKey("GameTypeDetailSettingsScore"), 500);
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT points FROM scores", -1, &statement, nullptr);
    // Read through SQLite directly, since the store offers no way to see the other table.
    EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 250);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Places that cannot hold the store. As root, permission bits do not stop writes, so the cases
// that rely on them are skipped there; the others fail the same way for every user.
struct Unusable {
    const char* name;
    bool needsPermissions;
    // Prepares the place in `dir` and returns the store's path there.
    std::function<std::string(const TempDir& dir)> make;
    // What the log line says is wrong, after the path; {dir} stands for the folder.
    std::string reason;
};

void PrintTo(const Unusable& place, std::ostream* out) { *out << place.name; }

class SettingsStoreUnusable : public SettingsStoreTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(SettingsStoreUnusable, IsLoggedOnceAndValuesLiveInMemory) {
    if (GetParam().needsPermissions && ::geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
    std::string where = GetParam().make(dir);
    LogCapture capture;
    SettingsStore store(where);
    EXPECT_EQ(store.getIntegerForKey("SoundSetting"), 0);
    store.setIntegerForKey("SoundSetting", 2);
    store.setStringForKey("Playername", "Dee");
    EXPECT_EQ(store.getIntegerForKey("SoundSetting"), 2);
    EXPECT_EQ(store.getStringForKey("Playername"), "Dee");
    EXPECT_FALSE(store.flush());
    store.setIntegerForKey("SoundSetting", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getIntegerForKey("SoundSetting"), 1);
    store.setDocument("saved-match", "round 3");
    EXPECT_EQ(store.document("saved-match"), "round 3");
    EXPECT_FALSE(store.flushDocuments());
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(countStartingWith(capture, kCannotKeep + where + " ("), 1u) << capture.messages()[0];
    std::string reason = GetParam().reason;
    reason.replace(reason.find("{dir}"), 5, dir.file(""));
    EXPECT_NE(capture.messages()[0].find(" (" + reason + ")"), std::string::npos) << capture.messages()[0];
}

// The system texts after the paths follow from the obstacles: a folder below a regular file is
// "Not a directory", and a name that links to itself is "Too many levels of symbolic links".
INSTANTIATE_TEST_SUITE_P(
    Places, SettingsStoreUnusable,
    ::testing::Values(
        Unusable{"FolderUnderARegularFile", false,
                 [](const TempDir& d) {
                     writeFile(d.file("plain"), "a file, not a folder");
                     return d.file("plain/spectra/settings.sqlite");
                 },
                 "cannot make the folder {dir}plain/spectra: Not a directory"},
        Unusable{"PathIsAFolder", false,
                 [](const TempDir& d) {
                     std::filesystem::create_directory(d.file("settings.sqlite"));
                     return d.file("settings.sqlite");
                 },
                 "{dir}settings.sqlite is a folder"},
        Unusable{"LinkLoop", false,
                 [](const TempDir& d) {
                     // The target is relative and has the link's own name, so following it leads
                     // back to the link without end.
                     std::filesystem::create_symlink("settings.sqlite", d.file("settings.sqlite"));
                     return d.file("settings.sqlite");
                 },
                 "{dir}settings.sqlite: Too many levels of symbolic links"},
        Unusable{"ReadOnlyFolder", true,
                 [](const TempDir& d) {
                     std::filesystem::create_directory(d.file("locked"));
                     ::chmod(d.file("locked").c_str(), 0500);
                     // Mode 0500 lets the owner list and enter the folder but not create files in
                     // it. TempDir adds the missing right again before it removes the folder.
                     return d.file("locked/settings.sqlite");
                 },
                 "cannot make a file in {dir}locked: Permission denied"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreTest, AReadOnlyFileStillShowsWhatItHolds) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
    {
        // Writes the value while the file can still be changed; the end of the scope flushes it
        // and closes the file.
        SettingsStore store(path);
        store.setIntegerForKey("DrawModeSettings", 1);
    }
    ::chmod(path.c_str(), 0400);
    LogCapture capture;
    SettingsStore store(path);
    // The value comes from the file, so a store that cannot write must still be able to read. The
    // next write is then held in memory.
    EXPECT_EQ(store.getIntegerForKey("DrawModeSettings"), 1);
    store.setIntegerForKey("TwisterModeSettings", 2);
    EXPECT_EQ(store.getIntegerForKey("TwisterModeSettings"), 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(countStartingWith(capture, kCannotKeep), 1u);
}

// Another program holds the file locked when the store first opens it: a default stands in for what
// the file holds, and once the file can be read it gives way; a value set meanwhile is a choice.
TEST_F(SettingsStoreTest, ADefaultGivenWhileTheFileCannotBeReadNeverReachesIt) {
    {
        SettingsStore before(path);
        before.setIntegerForKey("held", 7);
        before.setStringForKey("name", "Robin");
    }
    LogCapture capture;
    SettingsStore store(path);
    testsupport::StoreLockHolder lock(path, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(lock.holding());
    EXPECT_EQ(store.getIntegerForKey("held"), 0) << "read through the lock";
    store.setIntegerDefaultForKey("held", 1);
    store.setStringDefaultForKey("name", "Player");
    store.setIntegerDefaultForKey("absent", 3);
    EXPECT_EQ(store.getIntegerForKey("held"), 1);
    EXPECT_EQ(store.getStringForKey("name"), "Player");
    EXPECT_FALSE(store.flush());
    store.setIntegerForKey("chosen", 5);
    lock.release();
    EXPECT_TRUE(store.flush());

    EXPECT_EQ(store.getIntegerForKey("held"), 7);
    EXPECT_EQ(store.getStringForKey("name"), "Robin");
    EXPECT_EQ(store.getIntegerForKey("absent"), 0) << "a default for a key the file lacks is unset again";
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getIntegerForKey("held"), 7);
    EXPECT_EQ(reopened.getStringForKey("name"), "Robin");
    EXPECT_EQ(reopened.getIntegerForKey("absent"), 0);
    EXPECT_EQ(reopened.getIntegerForKey("chosen"), 5);
    // Read, the file takes defaults like any write.
    store.setIntegerDefaultForKey("absent", 3);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(path).getIntegerForKey("absent"), 3);

    EXPECT_EQ(countStartingWith(capture, kCannotKeep + path + " ("), 1u);
    EXPECT_EQ(capture.countOf("SettingsStore: defaults stand in for what " + path +
                              " holds until it can be read; none is written to it"),
              1u);
    EXPECT_TRUE(capture.contains("SettingsStore: read " + path +
                                 " after all; what it holds replaces the defaults that stood in"));
}

// A file size limit stands in for a full disk; it is set in a child so nothing else is limited.
TEST_F(SettingsStoreTest, AFullDiskFailsTheFlushAndKeepsValuesInMemory) {
    constexpr std::size_t kBig = 512 * 1024;
    std::string failure = runInChild([&]() -> std::string {
        ::signal(SIGXFSZ, SIG_IGN);
        // Writing past this limit raises SIGXFSZ, which would end the process; with the signal
        // ignored the write fails with an error, much as on a full disk. The hard limit is lowered
        // as well, as this child never needs it back.
        rlimit limit{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        LogCapture capture;
        SettingsStore store(path);
        store.setIntegerForKey("small", 7);
        if (!store.flush()) return "a small flush failed";
        // Changes a value that is already in the file, within the same flush as the text that is
        // too big, to show that the two succeed or fail together.
        store.setIntegerForKey("small", 8);
        store.setStringForKey("big", std::string(kBig, 'x'));
        if (store.flush()) return "a flush past the limit succeeded";
        if (store.getIntegerForKey("small") != 8 || store.getStringForKey("big").size() != kBig)
            return "the values of the failed flush were lost";
        store.setIntegerForKey("after", 1);
        // The 512 KiB text is still waiting to be written, so even a small addition cannot be
        // flushed.
        if (store.flush()) return "a later flush succeeded";
        if (store.getIntegerForKey("after") != 1) return "a later write was lost";
        // Three flushes were tried and two failed, but the fault is logged just once.
        if (capture.messages().size() != 1 || countStartingWith(capture, kCannotKeep) != 1)
            return "expected one log line, got " + std::to_string(capture.messages().size());
        return {};
    });
    ASSERT_EQ(failure, "");
    SettingsStore reopened(path);  // the failed flush left the last whole one behind
    // 7 and not 8: the small change was undone along with the big one that did not fit.
    EXPECT_EQ(reopened.getIntegerForKey("small"), 7);
    EXPECT_EQ(reopened.getStringForKey("big"), "");
}

// A full disk that gets room again: the next flush writes everything that waited in memory.
TEST_F(SettingsStoreTest, AFailedFlushIsRetriedAtTheNextFlushOnceThereIsRoom) {
    constexpr std::size_t kBig = 512 * 1024;
    std::string failure = runInChild([&]() -> std::string {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        // Lowers the soft limit alone. A process may raise that again up to the hard limit, which
        // is how room comes back further down.
        limit.rlim_cur = 64 * 1024;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        LogCapture capture;
        SettingsStore store(path);
        store.setIntegerForKey("small", 7);
        if (!store.flush()) return "a small flush failed";
        store.setStringForKey("big", std::string(kBig, 'x'));
        if (store.flush()) return "a flush past the limit succeeded";
        // Replaces a value while an older flush is still outstanding. The later retry must write
        // this 8 and not the 7 already in the file.
        store.setIntegerForKey("small", 8);
        if (store.flush()) return "a flush still past the limit succeeded";
        if (::setrlimit(RLIMIT_FSIZE, &saved) != 0) return "setrlimit back failed";
        store.setIntegerForKey("after", 1);
        if (!store.flush()) return "the flush after room came back failed";
        if (countStartingWith(capture, kCannotKeep) != 1) return "the fault was not logged once";
        // Recovery gets a line of its own, so the log shows when the earlier fault ended.
        if (!capture.contains("SettingsStore: settings saved in " + path + " again")) return "no line for the recovery";
        return {};
    });
    ASSERT_EQ(failure, "");
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getIntegerForKey("small"), 8);
    EXPECT_EQ(reopened.getStringForKey("big").size(), kBig);
    // Nothing was set again after the limit was lifted except this key, so "small" and "big" got
    // into the file from what the store had kept.
    EXPECT_EQ(reopened.getIntegerForKey("after"), 1);
}

TEST_F(SettingsStoreTest, KeysAndValuesAreStoredLiterally) {
    // Each text breaks something if it is pasted into SQL, used as a format or treated as a C
    // string: quotes, whole statements, parameter names, percent signs, no text at all, bytes
    // beyond ASCII and a NUL. The last one needs its length of 10, or it would end at the NUL.
    const std::vector<std::string> texts = {
        "it's",
        "say \"hi\"",
        "'; DROP TABLE settings; --",
        "x' OR '1'='1",
        "a;b;c",
        "Robert'); DELETE FROM settings WHERE ('1'='1",
        "?1 ?2 :key @value $v",
        "%s%n%d",
        "",
        "na\xc3\xafve \xe2\x98\x83",
        "line\nbreak\ttab",
        std::string("nul\0inside", 10),
    };
    // Pairs each key with the text after it, so all of them are tried as value too. The index
    // keeps the values different: key 0 gets the second text and "|0", and the last key, 11, wraps
    // round to "it's|11".
    auto valueFor = [&](std::size_t i) { return texts[(i + 1) % texts.size()] + "|" + std::to_string(i); };
    {
        SettingsStore store(path);
        for (std::size_t i = 0; i < texts.size(); ++i) store.setStringForKey(texts[i], valueFor(i));
        store.setIntegerForKey("1; UPDATE settings SET value = 0", 42);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore reopened(path);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(reopened.getStringForKey(texts[i]), valueFor(i)) << "key #" << i;
    EXPECT_EQ(reopened.getIntegerForKey("1; UPDATE settings SET value = 0"), 42);
    // If keys ended at the NUL, this one would find the value stored under the longer key.
    EXPECT_EQ(reopened.getStringForKey("nul"), "");  // the key with a NUL is not cut short

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &statement, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // Twelve texts and one integer key make 13 rows. A different count would mean that two keys
    // fell together or that one of the texts was run as SQL.
    EXPECT_EQ(sqlite3_column_int(statement, 0), static_cast<int>(texts.size()) + 1);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(SettingsStoreTest, SetPathFlushesTheOldFileAndOpensTheNewOneOnUse) {
    // Neither of the two folders exists yet, so the store has to create both when it opens the
    // file.
    std::string other = dir.file("deeper/folders/other.sqlite");
    SettingsStore store(path);
    store.setIntegerForKey("LanguageType", 4);
    store.setPath(other);
    EXPECT_EQ(store.path(), other);
    EXPECT_FALSE(exists(other));  // nothing is opened before it is used
    // Values do not move along with the path: the new file starts out empty. This read is also the
    // first use that opens it.
    EXPECT_EQ(store.getIntegerForKey("LanguageType"), 0);
    store.setIntegerForKey("LanguageType", 9);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(exists(other));
    // No flush was called for the old file, so the 4 got there through setPath.
    EXPECT_EQ(SettingsStore(path).getIntegerForKey("LanguageType"), 4);
    EXPECT_EQ(SettingsStore(other).getIntegerForKey("LanguageType"), 9);
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, as the pointer from getenv may no longer be good once the variable
        // is changed below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty old_ means the variable was unset, which is not the same as set to an empty
        // text, so it is removed again and not set to "".
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the object; the string literals passed
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsStoreDefaultPath, FollowsTheDataHomeThenTheHomeFolder) {
    struct Case {
        // A null pointer makes ScopedEnv unset the variable, while "" sets it to an empty text.
        // Both must lead to the home folder.
        const char* dataHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/var/data", "/var/data/spectra/settings.sqlite"},
        {nullptr, "/home/ann/.local/share/spectra/settings.sqlite"},
        {"", "/home/ann/.local/share/spectra/settings.sqlite"},
        {"relative/data", "/home/ann/.local/share/spectra/settings.sqlite"},  // not absolute: ignored
    };
    ScopedEnv home("HOME", "/home/ann");
    for (const Case& c : cases) {
        // Lives for one turn of the loop, so each case starts from the variable's original state.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(SettingsStore::defaultPath(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

TEST_F(SettingsStoreTest, TheSharedStoreIsOneInstanceThatCanBePointedAnywhere) {
    SettingsStore& shared = SettingsStore::shared();
    EXPECT_EQ(&shared, &SettingsStore::shared());
    // The shared store outlives this test, so its path is noted here and put back at the end;
    // otherwise later users would write into a folder that has been removed.
    std::string before = shared.path();
    shared.setPath(path);
    shared.setStringForKey("Playername", "Eve");
    EXPECT_TRUE(shared.flush());
    // A second, separate store reads the file, which shows that the value was really saved and is
    // not just held in the shared object.
    EXPECT_EQ(SettingsStore(path).getStringForKey("Playername"), "Eve");
    shared.setPath(before);  // not opened again unless used
}

}  // namespace
