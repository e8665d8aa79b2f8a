// quorbel-mdb-copy: copies tables of an outside database file, an Access
// (Jet) file or an SQLite file, into a new SQLite file of plain tables, so
// that the program itself never parses or queries a file it did not make.
//
//   quorbel-mdb-copy [--max-rows N] [--max-bytes N] SOURCE TARGET [TABLE ...]
//
// The tables named (by default `bill` and `accs`) are copied when the source
// has them; a table it lacks is left out. The format is told by the file's
// first bytes.
//
// From a Jet file, numbers stay numbers (INTEGER, REAL, and CURRENCY as a
// count of ten-thousandths), yes/no becomes YESNO (-1 or 0), dates become ISO
// text (DATE), text and memo stay text; binary and OLE fields are left empty.
// From an SQLite file, a table or a view of that name is read as it selects;
// each column keeps its name and declared type, values keep their storage
// class, and blobs are left empty.
//
// The source is opened read-only. TARGET must not exist: it is written under
// a temporary name and moved in whole.
//
// The copy runs within bounds, so that a hostile source (an endless or
// recursive view, a huge table) ends in a failure instead of a hang: at most
// --max-rows rows per table (default 10000), a target of at most --max-bytes
// bytes (default 32 MiB), a heap for the SQLite engine, an address space and
// CPU time of its own, and a deadline on every SQLite statement. The caller
// keeps its own time-out besides.
//
// Exit codes: 0 done, 1 wrong arguments, 2 the source cannot be read, 3 the
// target cannot be written, 4 the source is beyond the bounds. A malformed
// source may also crash this program; the caller treats a crash like any
// other failure.

#include <glib.h>  // before mdbtools.h, which includes it inside extern "C"
#include <mdbtools.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

enum Exit { kDone = 0, kUsage = 1, kUnreadable = 2, kUnwritable = 3, kTooLarge = 4 };

// The bounds of one run.
constexpr long long kHeapLimit = 256LL << 20;      // the SQLite engine's heap
constexpr rlim_t kAddressSpace = rlim_t{1} << 30;  // the whole process
constexpr rlim_t kCpuSeconds = 60;
constexpr int kDeadlineSeconds = 60;     // per run, checked inside SQLite statements
constexpr int kMaxValueBytes = 1 << 20;  // one text of an SQLite source

long long g_max_rows = 10000;

using Clock = std::chrono::steady_clock;
const Clock::time_point g_deadline = Clock::now() + std::chrono::seconds(kDeadlineSeconds);

int past_deadline(void*) { return Clock::now() > g_deadline ? 1 : 0; }

void limit(int resource, rlim_t value) {
    rlimit r{};
    if (getrlimit(resource, &r) == 0 && (r.rlim_max == RLIM_INFINITY || value < r.rlim_max)) {
        r.rlim_cur = value;
        setrlimit(resource, &r);
    }
}

std::string quote_ident(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"') q += '"';
    }
    return q + '"';
}

bool same_name(const char* a, const std::string& b) {
    if (std::strcmp(a, b.c_str()) == 0) return true;
    // Jet names are matched without regard to case (ASCII letters).
    if (std::strlen(a) != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x < 0x80 && y < 0x80 ? std::tolower(x) != std::tolower(y) : x != y) return false;
    }
    return true;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civil_from_days(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
}

// A Jet date: days since 1899-12-30, the fraction (without its sign) the time
// of day. ISO text, the time only when it is not midnight; "" when out of range.
std::string jet_date_text(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 3.0e6) return {};
    const double whole = std::trunc(v);
    long long seconds = std::llround(std::fabs(v - whole) * 86400.0);
    long long days = static_cast<long long>(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += v < 0 ? -1 : 1;
    }
    long long y = 0;
    unsigned m = 0, d = 0;
    civil_from_days(days - 25569, y, m, d);  // 1899-12-30 is 25569 days before 1970-01-01
    if (y < 1 || y > 9999) return {};
    char buf[64];
    if (seconds == 0)
        std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", y, m, d);
    else
        std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld", y, m, d,
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

long long little_int64(const unsigned char* p) {
    unsigned long long v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<long long>(v);
}

// The declared type of a Jet column in the copy.
const char* declared_type(int col_type) {
    switch (col_type) {
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
            return "INTEGER";
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_NUMERIC:
            return "REAL";
        case MDB_MONEY:
            return "CURRENCY";
        case MDB_DATETIME:
            return "DATE";
        case MDB_BOOL:
            return "YESNO";
        case MDB_BINARY:
        case MDB_OLE:
        case MDB_COMPLEX:
            return "BLOB";
        default:
            return "TEXT";
    }
}

struct Target {
    sqlite3* db = nullptr;
    ~Target() { sqlite3_close(db); }
    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == 0; }
};

struct Bound {
    std::vector<char> text;
    int len = 0;
};

// Binds one field of the current row to statement parameter `at`.
int bind_field(sqlite3_stmt* st, int at, MdbHandle* mdb, const MdbColumn* col, const Bound& b) {
    const int start = col->cur_value_start;
    const int len = col->cur_value_len;
    const auto fits = [&](int size) {
        return len >= size && start >= 0 && start + size <= static_cast<int>(sizeof mdb->pg_buf);
    };
    unsigned char* p = mdb->pg_buf + start;
    switch (col->col_type) {
        case MDB_BOOL:
            return sqlite3_bind_int(st, at,
                                    b.len > 0 && std::strcmp(b.text.data(), "0") != 0 ? -1 : 0);
        case MDB_BYTE:
            return fits(1) ? sqlite3_bind_int(st, at, p[0]) : sqlite3_bind_null(st, at);
        case MDB_INT:
            return fits(2) ? sqlite3_bind_int(st, at, static_cast<int16_t>(p[0] | p[1] << 8))
                           : sqlite3_bind_null(st, at);
        case MDB_LONGINT:
            return fits(4) ? sqlite3_bind_int64(st, at, static_cast<int32_t>(mdb_get_int32(p, 0)))
                           : sqlite3_bind_null(st, at);
        case MDB_MONEY:
            return fits(8) ? sqlite3_bind_int64(st, at, little_int64(p))
                           : sqlite3_bind_null(st, at);
        case MDB_FLOAT:
            return fits(4) ? sqlite3_bind_double(st, at, mdb_get_single(p, 0))
                           : sqlite3_bind_null(st, at);
        case MDB_DOUBLE:
            return fits(8) ? sqlite3_bind_double(st, at, mdb_get_double(p, 0))
                           : sqlite3_bind_null(st, at);
        case MDB_DATETIME: {
            if (!fits(8)) return sqlite3_bind_null(st, at);
            const std::string t = jet_date_text(mdb_get_double(p, 0));
            return t.empty() ? sqlite3_bind_null(st, at)
                             : sqlite3_bind_text(st, at, t.c_str(), -1, SQLITE_TRANSIENT);
        }
        case MDB_NUMERIC:
            return b.len > 0 ? sqlite3_bind_double(st, at, std::strtod(b.text.data(), nullptr))
                             : sqlite3_bind_null(st, at);
        case MDB_BINARY:
        case MDB_OLE:
        case MDB_COMPLEX:
            return sqlite3_bind_null(st, at);
        default:
            return b.len > 0 ? sqlite3_bind_text(st, at, b.text.data(), b.len, SQLITE_TRANSIENT)
                             : sqlite3_bind_null(st, at);
    }
}

// Copies one table.
Exit copy_table(MdbHandle* mdb, MdbCatalogEntry* entry, Target& out) {
    MdbTableDef* table = mdb_read_table(entry);
    if (!table) return kUnreadable;
    mdb_read_columns(table);
    mdb_rewind_table(table);
    const std::string name = quote_ident(entry->object_name);
    std::string create = "CREATE TABLE " + name + " (";
    std::string insert = "INSERT INTO " + name + " VALUES (";
    std::vector<Bound> bound(table->num_cols);
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        if (i > 0) {
            create += ", ";
            insert += ", ";
        }
        create += quote_ident(col->name) + " " + declared_type(col->col_type);
        insert += "?";
        bound[i].text.assign(mdb->bind_size + 1, '\0');
        mdb_bind_column(table, static_cast<int>(i) + 1, bound[i].text.data(), &bound[i].len);
    }
    create += ")";
    insert += ")";
    bool ok = out.exec(create.c_str());
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(out.db, insert.c_str(), -1, &st, nullptr) == SQLITE_OK;
    long long rows = 0;
    bool too_many = false;
    while (ok && mdb_fetch_row(table)) {
        if (++rows > g_max_rows) {
            too_many = true;
            break;
        }
        for (unsigned i = 0; i < table->num_cols && ok; ++i) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            ok = bind_field(st, static_cast<int>(i) + 1, mdb, col, bound[i]) == SQLITE_OK;
        }
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    mdb_free_tabledef(table);
    if (too_many) return kTooLarge;
    return ok ? kDone : kUnwritable;
}

// An SQLite source, read-only, with its own bounds.
struct Source {
    sqlite3* db = nullptr;
    ~Source() { sqlite3_close(db); }
};

bool is_sqlite(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char head[16] = {};
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && std::memcmp(head, "SQLite format 3", 16) == 0;
}

bool open_source(const char* path, Source& src) {
    if (sqlite3_open_v2(path, &src.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    // The file's schema is the sender's: its views may use no function with
    // side effects, and no statement may write or run past the deadline.
    sqlite3_db_config(src.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(src.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(src.db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_progress_handler(src.db, 1000, past_deadline, nullptr);
    // Sorts and recursive selections stay in the heap, under its limit.
    return sqlite3_exec(src.db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr) ==
           SQLITE_OK;
}

// The name of the source's table or view `want` (matched without case), or ""
// when it has none; false when the schema cannot be read.
bool source_object(Source& src, const std::string& want, std::string& name) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(src.db,
                           "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                           "AND name = ?1 COLLATE NOCASE ORDER BY type = 'view', rowid LIMIT 1",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(st, 1, want.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
        name.clear();
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// The words of a declared type up to its first other character ("NUMERIC" of
// "NUMERIC(10,2)"): enough for the column's affinity and for the data layer,
// which reads the type's name, and never more than plain words.
std::string type_words(const char* type) {
    std::string words;
    for (const char* p = type; p && *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (!(std::isalnum(c) || c == '_' || c == ' ')) break;
        words += static_cast<char>(c);
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

// Copies the rows `SELECT * FROM name` gives.
Exit copy_sqlite_table(Source& src, const std::string& name, Target& out) {
    sqlite3_stmt* in = nullptr;
    const std::string select = "SELECT * FROM " + quote_ident(name);
    if (sqlite3_prepare_v2(src.db, select.c_str(), -1, &in, nullptr) != SQLITE_OK) {
        sqlite3_finalize(in);
        return kUnreadable;
    }
    const int cols = sqlite3_column_count(in);
    std::string create = "CREATE TABLE " + quote_ident(name) + " (";
    std::string insert = "INSERT INTO " + quote_ident(name) + " VALUES (";
    for (int i = 0; i < cols; ++i) {
        if (i > 0) {
            create += ", ";
            insert += ", ";
        }
        const char* col = sqlite3_column_name(in, i);
        const char* type = sqlite3_column_decltype(in, i);
        create += quote_ident(col ? col : "");
        create += " " + type_words(type);
        insert += "?";
    }
    create += ")";
    insert += ")";
    Exit result = kDone;
    sqlite3_stmt* st = nullptr;
    if (cols == 0 || !out.exec(create.c_str()) ||
        sqlite3_prepare_v2(out.db, insert.c_str(), -1, &st, nullptr) != SQLITE_OK)
        result = kUnwritable;
    long long rows = 0;
    while (result == kDone) {
        const int rc = sqlite3_step(in);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            result = rc == SQLITE_TOOBIG || rc == SQLITE_NOMEM || rc == SQLITE_INTERRUPT
                         ? kTooLarge
                         : kUnreadable;
            break;
        }
        if (++rows > g_max_rows) {
            result = kTooLarge;
            break;
        }
        for (int i = 0; i < cols && result == kDone; ++i) {
            sqlite3_value* v = sqlite3_column_value(in, i);
            const int rc_bind = sqlite3_column_type(in, i) == SQLITE_BLOB
                                    ? sqlite3_bind_null(st, i + 1)
                                    : sqlite3_bind_value(st, i + 1, v);
            if (rc_bind != SQLITE_OK) result = kUnwritable;
        }
        if (result == kDone) {
            const int rc_step = sqlite3_step(st);
            if (rc_step != SQLITE_DONE) result = rc_step == SQLITE_FULL ? kTooLarge : kUnwritable;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_finalize(in);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    long long max_bytes = 32LL << 20;
    int at = 1;
    for (; at + 1 < argc && std::strncmp(argv[at], "--max-", 6) == 0; at += 2) {
        char* end = nullptr;
        const long long n = std::strtoll(argv[at + 1], &end, 10);
        if (!end || *end || n <= 0) return kUsage;
        if (std::strcmp(argv[at], "--max-rows") == 0)
            g_max_rows = n;
        else if (std::strcmp(argv[at], "--max-bytes") == 0)
            max_bytes = n;
        else
            return kUsage;
    }
    if (argc - at < 2) {
        std::fprintf(stderr, "usage: %s [--max-rows N] [--max-bytes N] SOURCE TARGET [TABLE ...]\n",
                     argv[0]);
        return kUsage;
    }
    const char* source = argv[at];
    const std::string target = argv[at + 1];
    std::vector<std::string> wanted;
    for (int i = at + 2; i < argc; ++i) wanted.emplace_back(argv[i]);
    if (wanted.empty()) wanted = {"bill", "accs"};

    limit(RLIMIT_AS, kAddressSpace);
    limit(RLIMIT_CPU, kCpuSeconds);
    // A target grown past its bound fails its write instead of ending us.
    std::signal(SIGXFSZ, SIG_IGN);
    limit(RLIMIT_FSIZE, static_cast<rlim_t>(max_bytes));
    sqlite3_hard_heap_limit64(kHeapLimit);

    FILE* exists = std::fopen(target.c_str(), "rb");
    if (exists) {
        std::fclose(exists);
        return kUsage;
    }
    Source sqlite_source;
    MdbHandle* mdb = nullptr;
    if (is_sqlite(source)) {
        if (!open_source(source, sqlite_source)) return kUnreadable;
    } else {
        mdb = mdb_open(source, MDB_NOFLAGS);
        if (!mdb) return kUnreadable;
        mdb_set_boolean_fmt_numbers(mdb);
        if (!mdb_read_catalog(mdb, MDB_TABLE)) return kUnreadable;
    }

    const std::string part = target + ".part";
    std::remove(part.c_str());
    Target out;
    if (sqlite3_open_v2(part.c_str(), &out.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK ||
        !out.exec("BEGIN")) {
        std::remove(part.c_str());
        return kUnwritable;
    }
    Exit result = kDone;
    for (const std::string& want : wanted) {
        if (result != kDone) break;
        if (!mdb) {
            std::string name;
            if (!source_object(sqlite_source, want, name))
                result = kUnreadable;
            else if (!name.empty())
                result = copy_sqlite_table(sqlite_source, name, out);
            continue;
        }
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && same_name(entry->object_name, want)) {
                result = copy_table(mdb, entry, out);
                break;
            }
        }
    }
    if (result == kDone && !out.exec("COMMIT")) result = kUnwritable;
    sqlite3_close(out.db);
    out.db = nullptr;
    if (mdb) mdb_close(mdb);
    if (result == kDone && std::rename(part.c_str(), target.c_str()) != 0) result = kUnwritable;
    if (result != kDone) {
        std::remove(part.c_str());
        std::remove((part + "-journal").c_str());
    }
    return result;
}
