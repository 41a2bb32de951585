#pragma once
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite connection of one cache file (see AppDatabase), on the cache's worker
// thread only: the file and its table in their current form, the statements prepared on
// it, and the file's health. The file is opened on first use; a failure leaves the
// connection closed, so the next query tries again (the folder may have become
// writable, the disk may have room again). A file SQLite calls corrupt is moved aside
// and made anew.
class CacheConnection final
{
public:
    // `now` gives seconds since the epoch (the rows of an older file count as used now).
    CacheConnection(QString filePath, std::function<qint64()> now);
    ~CacheConnection();

    CacheConnection(const CacheConnection &) = delete;
    CacheConnection &operator=(const CacheConnection &) = delete;

    // Opens the file (and makes or migrates its table) unless it is open; false when
    // that failed.
    bool ensureOpen();
    // The open connection; null while closed.
    sqlite3 *handle() const { return m_db; }

    // The statement kept under `slot` for this connection, prepared from `sql` the first
    // time; null when it cannot be prepared (which counts as a failure, see fail()).
    sqlite3_stmt *prepared(std::size_t slot, const char *sql);
    // A single value of "PRAGMA name"; 0 when it cannot be read.
    qint64 pragmaValue(const char *name);

    // A statement failed: said in the log, and followed by an integrity check unless the
    // failure says nothing about the file; a damaged file is then moved aside by
    // recoverIfDamaged().
    void fail(const char *operation, int code);
    // Damage found after opening: the file goes aside and the next query starts a new
    // one. Call it once the failed statement is reset, since the connection closes here.
    void recoverIfDamaged();

private:
    struct StatementFinalizer
    {
        void operator()(sqlite3_stmt *statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    int openAndPrepare();
    int prepareSchema();
    void moveAside();
    void removeOlderDamagedFiles(const QString &kept);
    bool passesQuickCheck();
    void close();

    QString m_filePath;
    std::function<qint64()> m_now;
    sqlite3 *m_db = nullptr;
    std::vector<Statement> m_statements;
    bool m_damaged = false;
};
