// The settings store over SQLite: the values live in memory, read whole when the file opens;
// writes wait there until a flush commits them in one transaction.
#include "engine/core/SettingsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/core/DocumentWriter.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Rollback journal rather than WAL: at rest the store is one file, so moving a bad one aside or
// the player copying theirs takes that file alone, and no shared-memory file is needed (which some
// home-folder filesystems cannot give). WAL's cheaper commit buys nothing at one flush per tap.
// synchronous=EXTRA is FULL plus a sync of the folder once the journal is deleted, the moment a
// DELETE-mode commit becomes final: without it a power cut right after a flush could bring the
// journal back and roll the flush away.
constexpr const char* kSetup = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA;";
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
// Documents sit in a table of their own: a saved match is large and changes at every step, the
// settings seldom.
constexpr const char* kCreateDocuments =
    "CREATE TABLE IF NOT EXISTS documents (name TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectDocuments = "SELECT name, body FROM documents";
constexpr const char* kUpsertDocument =
    "INSERT INTO documents (name, body) VALUES (?1, ?2) ON CONFLICT (name) DO UPDATE SET body = excluded.body";
constexpr const char* kDeleteDocument = "DELETE FROM documents WHERE name = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr int kBusyTimeoutMs = 1000;

// An empty view may have no data pointer, and a null pointer would bind NULL, not "".
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::string describe(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    int primary = code & 0xff;
    int system = db ? sqlite3_system_errno(db) : 0;
    if (system != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL))
        text += std::string(": ") + std::strerror(system);
    return text;
}

// SQLite's message for a file it cannot open is its last system error, which for a file it could
// not create is often its read-only retry's "No such file or directory". Says what really stops
// it, and where; "" when nothing is found and SQLite's own words must do.
std::string whyCannotOpen(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return path + " is a folder";
        if (::access(path.c_str(), R_OK | W_OK) != 0) return "cannot write " + path + ": " + std::strerror(errno);
        return {};
    }
    // A link loop, a folder on the way that may not be searched or is a file.
    if (errno != ENOENT) return path + ": " + std::strerror(errno);
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = std::filesystem::current_path();
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot make a file in " + folder.string() + ": " + std::strerror(errno);
    }
    return {};
}

// Reads a stored value as one of ours; false for kinds we never write or integers beyond 32 bits.
bool readEntry(sqlite3_stmt* statement, int column, std::variant<std::int32_t, std::string>& out) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        sqlite3_int64 number = sqlite3_column_int64(statement, column);
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(number);
        return true;
    }
    case SQLITE_TEXT:
        out = columnText(statement, column);
        return true;
    default:
        return false;
    }
}

// Renames without replacing: link() refuses a name that is taken. Where the filesystem has no hard
// links, a checked rename does, since one process owns the folder. Returns 0 or an errno value.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    struct stat info;
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves a bad file to the first free path + ".corrupt.N"; returns that name, or "" with the reason.
std::string moveAside(const std::string& path, std::string& reason) {
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".corrupt." + std::to_string(n);
        int error = renameNoReplace(path, target);
        if (error == EEXIST) continue;
        if (error != 0) {
            reason = std::strerror(error);
            return {};
        }
        // A journal left by the bad file belongs with it, not with the fresh store.
        std::rename((path + "-journal").c_str(), (target + "-journal").c_str());
        std::rename((path + "-wal").c_str(), (target + "-wal").c_str());
        ::unlink((path + "-shm").c_str());
        return target;
    }
    reason = "every name for it is taken";
    return {};
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

std::string SettingsStore::defaultPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/spectra/settings.sqlite";
    std::string home;
    if (const char* variable = std::getenv("HOME"); variable && variable[0] != '\0') {
        home = variable;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
        home = entry->pw_dir;
    }
    if (home.empty()) return {};  // nowhere to keep it: the store then lives in memory
    return home + "/.local/share/spectra/settings.sqlite";
}

SettingsStore::SettingsStore() : SettingsStore(defaultPath()) {}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

SettingsStore::~SettingsStore() {
    if (dirty_) flush();
    writer_.reset();  // commits what it holds first
    closeDatabase();
}

void SettingsStore::setPath(std::string path) {
    if (dirty_) flush();
    writer_.reset();
    closeDatabase();
    values_.clear();  // values the old file could not take belong to it, not to the new one
    documents_.clear();
    documentsWritten_.clear();
    documentFault_.clear();
    dirty_ = false;
    read_ = false;
    standInsTold_ = false;
    state_ = State::Unopened;
    reported_.clear();
    path_ = std::move(path);
}

std::int32_t SettingsStore::getIntegerForKey(std::string_view key) {
    const Entry* entry = find(key);
    const auto* value = entry ? std::get_if<std::int32_t>(entry) : nullptr;
    return value ? *value : 0;
}

void SettingsStore::setIntegerForKey(std::string_view key, std::int32_t value) { put(key, value); }

std::string SettingsStore::getStringForKey(std::string_view key) {
    const Entry* entry = find(key);
    const auto* value = entry ? std::get_if<std::string>(entry) : nullptr;
    return value ? *value : std::string();
}

void SettingsStore::setStringForKey(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

void SettingsStore::setIntegerDefaultForKey(std::string_view key, std::int32_t value) { putDefault(key, value); }

void SettingsStore::setStringDefaultForKey(std::string_view key, std::string_view value) {
    putDefault(key, std::string(value));
}

bool SettingsStore::flush() {
    // Each flush point tries the file again: once the disk has room (or the folder is writable)
    // what waited in memory goes to disk.
    if (state_ == State::Memory && dirty_ && !path_.empty()) {
        state_ = State::Unopened;
        open();
    }
    if (!ensureOpen()) return false;
    if (!dirty_) return true;
    std::lock_guard lock(dbMutex_);
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = values_.begin(); rc == SQLITE_OK && it != values_.end(); ++it) {
        if (!it->second.dirty) continue;
        bindText(upsert_, 1, it->first);
        if (const auto* number = std::get_if<std::int32_t>(&it->second.value))
            sqlite3_bind_int(upsert_, 2, *number);
        else
            bindText(upsert_, 2, std::get<std::string>(it->second.value));
        rc = sqlite3_step(upsert_);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = "flush failed: " + describe(db_, rc);
        // Some errors roll the transaction back by themselves; the rest must be undone here.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        useMemory(reason);
        return false;
    }
    for (auto& entry : values_) entry.second.dirty = false;
    dirty_ = false;
    if (!reported_.empty()) {
        ENGINE_LOG_WARNING("SettingsStore: settings saved in %s again", path_.c_str());
        reported_.clear();
    }
    if (commitHook_) commitHook_();
    return true;
}

bool SettingsStore::withFile(const std::function<void(sqlite3*)>& work) {
    if (!ensureOpen()) return false;
    std::lock_guard lock(dbMutex_);
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    work(db_);
    if (sqlite3_total_changes64(db_) != before && commitHook_) commitHook_();
    return true;
}

bool SettingsStore::ensureOpen() {
    if (state_ == State::Unopened) open();
    return state_ == State::File;
}

void SettingsStore::open() {
    std::lock_guard lock(dbMutex_);
    if (path_.empty()) {
        read_ = true;
        useMemory("no path given");
        return;
    }
    std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            useMemory("cannot make the folder " + folder.string() + ": " + error.message());
            return;
        }
    }
    std::string reason;
    OpenResult result = tryOpen(reason);
    if (result == OpenResult::NotAStore) {
        closeDatabase();
        // The fresh file holds none of what is known: all of it is written at the next flush.
        for (auto& entry : values_) entry.second.dirty = true;
        dirty_ = dirty_ || !values_.empty();
        std::string why;
        std::string moved = moveAside(path_, why);
        if (moved.empty()) {
            useMemory(reason + ", and it cannot be moved aside: " + why);
            return;
        }
        ENGINE_LOG_WARNING("SettingsStore: %s is not a settings store (%s); moved it to %s and started a new one",
                           path_.c_str(), reason.c_str(), moved.c_str());
        result = tryOpen(reason);
    }
    if (result != OpenResult::Ok) {
        useMemory(reason);
        return;
    }
    state_ = State::File;
    // Documents written while the file could not be used go to it now.
    for (const std::string& name : documentsWritten_) queueDocument(name);
}

SettingsStore::OpenResult SettingsStore::tryOpen(std::string& reason) {
    auto failed = [&](int code) {
        reason = describe(db_, code);
        int primary = code & 0xff;
        if (primary == SQLITE_CANTOPEN) {
            if (std::string why = whyCannotOpen(path_); !why.empty()) reason = why;
        }
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::NotAStore
                                                                    : OpenResult::Unavailable;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if ((rc = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);

    // Loading reads every page of our table; this also reads the pages it never touches (the free
    // list, other tables), whose damage would otherwise first show in the middle of a flush.
    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr)) != SQLITE_OK)
        return failed(rc);
    rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW ? columnText(check, 0) : std::string();
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return failed(rc);
    if (verdict != "ok") {
        reason = verdict;
        return OpenResult::NotAStore;
    }

    // SQLite quietly opens a write-protected file for reading only: take what it holds and say so
    // now, not at a flush.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        loadAll();
        reason = "the file is read-only";
        return OpenResult::Unavailable;
    }
    if ((rc = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
    // This fails only when a table of our name has another shape: not a store we can use.
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return OpenResult::NotAStore;
    }
    if ((rc = sqlite3_exec(db_, kCreateDocuments, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
    if ((rc = loadAll()) != SQLITE_OK) return failed(rc);
    return OpenResult::Ok;
}

int SettingsStore::loadAll() {
    // What stood in for the file's values gives way to them; a key the file lacks is unset again.
    const bool hadStandIns = std::erase_if(values_, [](const auto& entry) { return entry.second.standIn; }) > 0;
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &all, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        Entry entry;
        std::string key = columnText(all, 0);
        auto known = values_.find(key);
        // A value written while the file could not be used is newer than the file's.
        if (known != values_.end() && known->second.dirty) {
            rc = SQLITE_OK;
            continue;
        }
        if (readEntry(all, 1, entry)) values_.insert_or_assign(std::move(key), Slot{std::move(entry)});
        rc = SQLITE_OK;
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) return rc;
    // A read-only file may lack the documents table: then it holds none.
    if (sqlite3_prepare_v2(db_, kSelectDocuments, -1, &all, nullptr) == SQLITE_OK) {
        while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
            std::string name = columnText(all, 0);
            // A body that is not text is no document of ours; one written since is newer.
            if (sqlite3_column_type(all, 1) != SQLITE_TEXT || documentsWritten_.contains(name)) continue;
            documents_.insert_or_assign(std::move(name), columnText(all, 1));
        }
        sqlite3_finalize(all);
        if (rc != SQLITE_DONE) return rc;
    }
    if (hadStandIns)
        ENGINE_LOG_WARNING("SettingsStore: read %s after all; what it holds replaces the defaults that stood in",
                           path_.c_str());
    read_ = true;
    standInsTold_ = false;
    return SQLITE_OK;
}

void SettingsStore::useMemory(const std::string& reason) {
    // Every flush tries again: the same fault is told once.
    if (reason != reported_) {
        ENGINE_LOG_ERROR("SettingsStore: cannot keep settings in %s (%s); keeping them in memory until it can",
                         path_.c_str(), reason.c_str());
        reported_ = reason;
    }
    closeDatabase();
    state_ = State::Memory;
}

void SettingsStore::closeDatabase() {
    std::lock_guard lock(dbMutex_);
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<std::string> SettingsStore::document(std::string_view name) {
    ensureOpen();
    auto it = documents_.find(name);
    if (it == documents_.end()) return std::nullopt;
    return it->second;
}

void SettingsStore::setDocument(std::string_view name, std::string text) {
    ensureOpen();
    documents_.insert_or_assign(std::string(name), std::move(text));
    documentsWritten_.emplace(name);
    queueDocument(std::string(name));
}

void SettingsStore::removeDocument(std::string_view name) {
    ensureOpen();
    if (auto it = documents_.find(name); it != documents_.end()) documents_.erase(it);
    documentsWritten_.emplace(name);
    queueDocument(std::string(name));
}

bool SettingsStore::flushDocuments() {
    ensureOpen();
    if (state_ != State::File) return documentsWritten_.empty();
    const bool done = !writer_ || writer_->drain();
    reportDocumentFailure();
    return done;
}

void SettingsStore::queueDocument(const std::string& name) {
    // While the file cannot be used the document waits in memory; open() queues it later.
    if (state_ != State::File) return;
    reportDocumentFailure();
    if (!writer_) {
        writer_ = std::make_unique<DocumentWriter>(
            [this](const DocumentWriter::Batch& batch) { return commitDocuments(batch); });
    }
    auto it = documents_.find(name);
    writer_->put(name, it == documents_.end() ? std::nullopt : std::optional<std::string>(it->second));
}

std::string SettingsStore::commitDocuments(const DocumentWriter::Batch& batch) {
    std::lock_guard lock(dbMutex_);
    if (!db_) return "the file is closed";
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = batch.begin(); rc == SQLITE_OK && it != batch.end(); ++it) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db_, it->second ? kUpsertDocument : kDeleteDocument, -1, &statement, nullptr);
        if (rc != SQLITE_OK) break;
        bindText(statement, 1, it->first);
        if (it->second) bindText(statement, 2, *it->second);
        rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(statement);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = describe(db_, rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return reason;
    }
    if (commitHook_) commitHook_();
    return {};
}

void SettingsStore::reportDocumentFailure() {
    if (!writer_) return;
    const std::string why = writer_->takeFailure();
    if (why.empty() || why == documentFault_) return;
    ENGINE_LOG_ERROR("SettingsStore: cannot write documents to %s (%s); they wait in memory and are tried again",
                     path_.c_str(), why.c_str());
    documentFault_ = why;
}

const SettingsStore::Entry* SettingsStore::find(std::string_view key) {
    ensureOpen();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second.value;
}

void SettingsStore::put(std::string_view key, Entry entry) {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Slot{}).first;
    it->second.value = std::move(entry);
    it->second.dirty = true;
    it->second.standIn = false;
    dirty_ = true;
}

void SettingsStore::putDefault(std::string_view key, Entry entry) {
    ensureOpen();
    if (read_) {
        put(key, std::move(entry));
        return;
    }
    if (!standInsTold_) {
        ENGINE_LOG_WARNING("SettingsStore: defaults stand in for what %s holds until it can be read; none is written to it",
                           path_.c_str());
        standInsTold_ = true;
    }
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Slot{}).first;
    it->second = Slot{std::move(entry), false, true};
}

}  // namespace engine
