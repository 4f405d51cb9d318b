// The key-value settings store: integers and strings under text keys, kept in an SQLite file.
// The file is read whole when the store opens; reads are answered from memory, and writes wait
// there until flush() commits them in one transaction, so a crash or power loss never leaves half
// a flush behind and loses at most what was written since the last one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class DocumentWriter;

// Main thread only. A key holds one value, an integer or a string; writing either kind replaces
// it, and reading it as the other kind gives that kind's default (0 or ""). Two stores on one file
// do not see each other's writes: the game goes through shared().
//
// When the file cannot be used (a location that cannot be written or made, a full disk, a lock
// held by another program) the store logs it, saying what is wrong and where, and keeps every
// value in memory: reads still see the writes, flush() returns false. Every later flush tries the
// file again, so nothing is lost once the disk has room; the same fault is logged once, and the
// recovery too. A file that is not a settings
// store (not SQLite, damaged, cut short, or with a "settings" table of another shape) is renamed
// to path + ".corrupt.N", the first N not yet taken, with one log line, and a fresh store starts.
// A sound SQLite file without our table is adopted: the table is added beside what it holds.
// The file is opened on first use, not at construction. A file that could not be read at all (held
// locked by another program, say) is read again before any flush writes to it.
class SettingsStore {
public:
    // The game's store, at defaultPath() unless setPath() chose another file before or since.
    static SettingsStore& shared();
    // $XDG_DATA_HOME/spectra/settings.sqlite, else $HOME/.local/share/spectra/settings.sqlite.
    // Missing folders are made when the store opens.
    static std::string defaultPath();

    SettingsStore();  // at defaultPath()
    explicit SettingsStore(std::string path);
    ~SettingsStore();  // flushes and closes
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Flushes and closes the current file; the new one opens on first use.
    void setPath(std::string path);
    const std::string& path() const { return path_; }

    std::int32_t getIntegerForKey(std::string_view key);
    void setIntegerForKey(std::string_view key, std::int32_t value);
    std::string getStringForKey(std::string_view key);
    void setStringForKey(std::string_view key, std::string_view value);
    // A reader's default for a key that holds nothing it can use. Once the file has been read this
    // is an ordinary write. Until then it only stands in: reads see it, no flush writes it, and
    // reading the file replaces it with what the file holds. So a default never lands on a value
    // the store could not see, while a setter's value is a choice and is written.
    void setIntegerDefaultForKey(std::string_view key, std::int32_t value);
    void setStringDefaultForKey(std::string_view key, std::string_view value);
    // True when every write so far is on disk.
    bool flush();
    // Called after every flush that committed writes to the file: a backend whose files live in
    // memory (the web page's) copies them to lasting storage then. Null for none.
    void setCommitHook(void (*hook)()) { commitHook_ = hook; }

    // Documents: whole texts under names (a saved match, say), kept in the file's own "documents"
    // table, one row a name, and read whole with the settings when the file opens.
    std::optional<std::string> document(std::string_view name);
    // Return at once. Each write is committed in a transaction of its own, on the store's writer
    // thread where there are threads, so that a slow disk never holds a frame up; in the call
    // itself where there are none (the web page: its files live in memory, and the commit hook
    // runs after the commit). Writes of a name that queue while the writer is busy collapse to the
    // newest. While the file cannot be used, documents live in memory, as the settings do, and
    // are written once it can.
    void setDocument(std::string_view name, std::string text);
    void removeDocument(std::string_view name);
    // Waits until every document written so far is committed; false (logged) when the file could
    // not take them.
    bool flushDocuments();

    // Tables of a caller's own in the same file (a record of every match, say): work runs on the
    // open database, under the store's lock, and manages its own tables and transactions. False,
    // and work not run, while the file cannot be used. The commit hook runs after work changed
    // anything.
    bool withFile(const std::function<void(sqlite3*)>& work);

private:
    using Entry = std::variant<std::int32_t, std::string>;
    struct Slot {
        Entry value;
        bool dirty = false;    // written since the last flush
        bool standIn = false;  // a default given while the file was unread: never flushed
    };
    enum class State { Unopened, File, Memory };
    enum class OpenResult { Ok, NotAStore, Unavailable };

    bool ensureOpen();
    void open();
    OpenResult tryOpen(std::string& reason);
    int loadAll();
    void useMemory(const std::string& reason);
    void closeDatabase();
    void queueDocument(const std::string& name);
    // On the writer's thread: the batch in one transaction; "" or why it failed.
    std::string commitDocuments(const std::map<std::string, std::optional<std::string>, std::less<>>& batch);
    void reportDocumentFailure();
    const Entry* find(std::string_view key);
    void put(std::string_view key, Entry entry);
    void putDefault(std::string_view key, Entry entry);

    std::string path_;
    State state_ = State::Unopened;
    // Open exactly while state_ is File; the statement belongs to it.
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    // Held around every use of db_: the document writer's thread uses it too. Recursive, as a
    // failing flush closes the file from inside its own use.
    std::recursive_mutex dbMutex_;
    // Every value: read whole from the file when it opens, so reads never wait on SQLite.
    std::map<std::string, Slot, std::less<>> values_;
    bool dirty_ = false;  // some slot is
    // values_ hold what the file held when it was last read: false until a read succeeds. With no
    // path there is no file, and nothing a default could hide.
    bool read_ = false;
    bool standInsTold_ = false;  // the log has said that defaults stand in, since the last read
    std::string reported_;  // the fault last logged; "" once a flush succeeds
    void (*commitHook_)() = nullptr;
    std::map<std::string, std::string, std::less<>> documents_;  // every document, as the file will hold it
    std::set<std::string, std::less<>> documentsWritten_;  // names written or removed since the file was read
    std::string documentFault_;  // the writer's fault last logged
    std::unique_ptr<DocumentWriter> writer_;  // made at the first document write to the file
};

}  // namespace engine
