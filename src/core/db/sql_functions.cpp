/*
 * Adds val, money_to_number and number_to_money to an SQLite connection. Each takes one argument
 * and picks its conversion by the value's storage class, not by the column's declared type, so the
 * same figure means different things as an integer and as a real. stored_money holds the reading
 * rule for stored money and also serves callers outside SQL.
 */
#include "core/db/sql_functions.h"

#include <sqlite3.h>

#include <optional>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/text_rules.h"

namespace qb::db {

namespace {

// The length comes from SQLite, so a text with a zero character inside is kept whole. The QString
// is a copy, because the buffer belongs to SQLite.
QString text_of(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

void sql_val(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL:
            sqlite3_result_null(ctx);
            return;
        case SQLITE_INTEGER:
            sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
            return;
        case SQLITE_FLOAT:
            sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
            return;
        default:
            // A text, and a blob too, always yields a real: "10 TAB" gives 10.0, while the integer
            // 10 stays an integer.
            sqlite3_result_double(ctx, val(text_of(argv[0])));
            return;
    }
}

}  // namespace

// A money value as stored: an integer count of ten-thousandths; a real or a
// text (older rows, typed values) is an amount in units.
std::optional<Currency> stored_money(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return Currency::from_raw(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return Currency::from_double(sqlite3_value_double(v));
        default:
            // Unparsable text becomes a default Currency rather than nullopt, so only NULL counts
            // as missing.
            return Currency::parse(text_of(v)).value_or(Currency{});
    }
}

namespace {

void sql_money_to_number(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto m = stored_money(argv[0]);
    if (!m) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, m->to_double());
}

void sql_number_to_money(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL:
            sqlite3_result_null(ctx);
            return;
        case SQLITE_INTEGER:
            // An integer here means whole units, unlike in stored_money: 12 becomes 120000.
            // Applying the function to an already stored count would therefore scale it a second
            // time.
            sqlite3_result_int64(ctx, Currency::from_units(sqlite3_value_int64(argv[0])).raw());
            return;
        case SQLITE_FLOAT:
            sqlite3_result_int64(ctx, Currency::from_double(sqlite3_value_double(argv[0])).raw());
            return;
        default:
            sqlite3_result_int64(ctx, Currency::parse(text_of(argv[0])).value_or(Currency{}).raw());
            return;
    }
}

}  // namespace

void register_sql_functions(sqlite3* db) {
    struct Fn {
        const char* name;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Fn kFunctions[] = {{"val", sql_val},
                                    {"money_to_number", sql_money_to_number},
                                    {"number_to_money", sql_number_to_money}};
    for (const Fn& f : kFunctions) {
        // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments; SQLITE_INNOCUOUS
        // allows the functions in views and triggers even where the schema is not trusted.
        const int rc = sqlite3_create_function_v2(
            db, f.name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, f.fn,
            nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)),
                          QStringLiteral("function ") + QString::fromLatin1(f.name), rc, rc);
    }
}

}  // namespace qb::db
