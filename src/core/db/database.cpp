/*
 * Wraps SQLite connections, statements and rows, and turns SQLite errors into DbError. A Statement
 * compiles SQL, notes a kind for each result column, binds values and steps; convert then uses
 * kind and storage class together to give money, dates and yes/no values their own types. Database
 * opens a file in one of three modes, two of which hold a transaction for the handle's whole life,
 * so the open itself is the lock. Transaction nests savepoints inside that. Copying, vacuuming and
 * attaching must end the held transaction first and begin it again afterwards.
 */
#include "core/db/database.h"

#include <sqlite3.h>

#include <charconv>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "core/db/sql_functions.h"

namespace qb::db {

namespace {

enum Kind { kNone, kInteger, kReal, kText, kCurrency, kDate, kYesNo };

// The order of the tests decides: the file's own types CURRENCY, DATE and YESNO are matched as
// prefixes first, then general names by substring, so BIGINT is an integer and VARCHAR(20) is
// text. An unknown or absent type gives kNone, and the storage class alone then decides how the
// value is read.
Kind kind_of(const char* decl) {
    if (!decl) return kNone;
    const QString d = QString::fromUtf8(decl).trimmed().toUpper();
    if (d.startsWith(QStringLiteral("CURRENCY"))) return kCurrency;
    if (d.startsWith(QStringLiteral("DATE"))) return kDate;  // DATE, DATETIME
    if (d.startsWith(QStringLiteral("YESNO"))) return kYesNo;
    if (d.contains(QStringLiteral("INT"))) return kInteger;
    if (d.contains(QStringLiteral("REAL")) || d.contains(QStringLiteral("DOUBLE")) ||
        d.contains(QStringLiteral("FLOA")))
        return kReal;
    if (d.contains(QStringLiteral("TEXT")) || d.contains(QStringLiteral("CHAR")) ||
        d.contains(QStringLiteral("CLOB")))
        return kText;
    return kNone;
}

// A stored amount as money; an amount beyond the range of money is a read
// that fails, never another number.
Currency stored_money(double value, const QString& sql) {
    if (auto c = Currency::from_double_checked(value)) return *c;
    throw DbError(QStringLiteral("a stored amount is out of the range of money: %1")
                      .arg(QString::number(value, 'g', 17)),
                  sql, SQLITE_RANGE, SQLITE_RANGE);
}

// Splits "name [TYPE]" into the name and the type; "" when there is none.
QByteArray take_declared_type(QString& name) {
    // For "pc [CURRENCY]" the name becomes "pc" and "CURRENCY" is returned. A blank must stand
    // before the bracket, and a name that is nothing but a bracketed word is left as it is.
    if (!name.endsWith(u']')) return {};
    const qsizetype open = name.lastIndexOf(u'[');
    if (open <= 0 || name.at(open - 1) != u' ') return {};
    const QByteArray type = name.mid(open + 1, name.size() - open - 2).trimmed().toLatin1();
    name = name.left(open).trimmed();
    return type;
}

// A double quote inside the name is doubled, so a name such as a"b stays one identifier. Table
// names and aliases cannot be bound as parameters, which is why they are quoted here.
QString quote_ident(const QString& name) {
    QString n = name;
    n.replace(QChar(u'"'), QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

}  // namespace

// ---------------------------------------------------------------- DbError

DbError::DbError(const QString& message, const QString& sql, int code, int extended_code)
    : std::runtime_error(message.toStdString()),
      sql_(sql),
      code_(code),
      extended_code_(extended_code) {}

bool DbError::is_busy() const {
    // The low byte of an extended code is its primary code: 517 (a busy snapshot) gives 5, which
    // is SQLITE_BUSY.
    const int primary = code_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool DbError::is_unreadable() const {
    // These codes speak of the file itself, as opposed to a lock or a faulty statement; extended
    // forms count with their primary code.
    switch (code_ & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FORMAT:
        case SQLITE_EMPTY:
            return true;
        default:
            return false;
    }
}

bool has_database_header(const QString& path) {
    // The length is given explicitly so that the closing zero byte is part of the comparison. A
    // file shorter than 16 bytes reads short and compares unequal.
    static const QByteArray kHeader("SQLite format 3", 16);  // with its closing zero
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(kHeader.size()) == kHeader;
}

// ---------------------------------------------------------------- Row

Row::Row(std::shared_ptr<const QStringList> names, std::vector<QVariant> values)
    : names_(std::move(names)), values_(std::move(values)) {}

// A row built without names answers with one shared empty list, so the returned reference is valid
// in either case.
const QStringList& Row::names() const {
    static const QStringList empty;
    return names_ ? *names_ : empty;
}

int Row::index_of(const QString& column) const {
    if (!names_) return -1;
    // Callers name a column as its statement spells it, as a rule: that
    // spelling is found by a plain comparison, letter case aside only
    // when it is not there.
    const qsizetype n = column.size();
    // The exact pass runs over all the names before the looser one, so of two columns that differ
    // in letter case only, the one spelled as asked wins.
    for (int i = 0; i < names_->size(); ++i) {
        const QString& name = names_->at(i);
        if (name.size() == n &&
            std::memcmp(name.constData(), column.constData(), sizeof(QChar) * n) == 0)
            return i;
    }
    for (int i = 0; i < names_->size(); ++i)
        if (names_->at(i).compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Row::value(const QString& column) const {
    const int i = index_of(column);
    // An unknown column reads like a NULL: text gives an empty string, numbers and money give 0,
    // and a date is invalid. A misspelled name therefore raises no error; index_of returning -1 is
    // how to tell.
    return i < 0 ? QVariant() : values_[static_cast<size_t>(i)];
}

namespace {

// How a row reads a value as each type; the statement's column reads fall
// back to these for any storage their quick paths do not take.
QString text_of(const QVariant& v) {
    // Money is written with all four decimals, so the text loses nothing: 12.5 becomes "12.5000".
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().to_text4();
    if (v.metaType() == QMetaType::fromType<QDate>()) return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

qint64 integer_of(const QVariant& v) {
    // Money rounds half away from zero, so 2.50 gives 3, while a plain double is cut towards zero
    // and 2.7 gives 2.
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().rounded_raw(0);
    if (v.metaType() == QMetaType::fromType<double>()) return static_cast<qint64>(v.toDouble());
    return v.toLongLong();
}

QDate date_of(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<QDate>()) return v.toDate();
    if (v.metaType() == QMetaType::fromType<QDateTime>()) return v.toDateTime().date();
    return parse_stored_date(v.toString());
}

Currency currency_of(const QVariant& v) {
    // The type is tested before the value is read, because the same number means different things:
    // an integer is a count of ten-thousandths, a double is whole units. Text that is not an
    // amount counts as 0.
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
    // An integer without a declared type is a sum or copy of a CURRENCY column.
    if (v.metaType() == QMetaType::fromType<qlonglong>()) return Currency::from_raw(v.toLongLong());
    if (v.metaType() == QMetaType::fromType<double>()) return stored_money(v.toDouble(), {});
    return Currency::parse(v.toString()).value_or(Currency{});
}

}  // namespace

QString Row::text(const QString& column) const { return text_of(value(column)); }

qint64 Row::integer(const QString& column) const { return integer_of(value(column)); }

double Row::real(const QString& column) const {
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().to_double();
    return v.toDouble();
}

bool Row::yes(const QString& column) const {
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<bool>()) return v.toBool();
    // Any non-zero number is true, which covers the -1 that bind writes for yes.
    return v.toLongLong() != 0;
}

QDate Row::date(const QString& column) const { return date_of(value(column)); }

Currency Row::currency(const QString& column) const { return currency_of(value(column)); }

QDate parse_stored_date(const QString& text) {
    const QString t = text.trimmed();
    // Anything after the tenth character is dropped, so "2024-03-05 14:30:00" gives 5 March 2024.
    // Shorter text gives an invalid date.
    if (t.size() < 10) return {};
    return QDate::fromString(t.left(10), Qt::ISODate);
}

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, const QString& sql) : db_(db), sql_(sql) {
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement in the text is compiled, since the tail is not asked for. If this
    // fails SQLite leaves a null statement, so throwing from the constructor leaves nothing to
    // finalize.
    if (sqlite3_prepare_v2(db.db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt_,
                           nullptr) != SQLITE_OK) {
        db.fail(sql);
    }
    const int n = sqlite3_column_count(stmt_);
    // Each Row from this statement shares this list instead of copying it, and the shared pointer
    // keeps the names alive after the statement is gone.
    names_ = std::make_shared<QStringList>();
    kinds_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(stmt_, i));
        // A computed column declares its type in its name: AS "pc [CURRENCY]".
        const QByteArray typed = take_declared_type(name);
        names_->append(name);
        // SQLite reports a declared type only for a result that comes straight from a table
        // column. An expression gets kNone unless its name carries a type in brackets.
        kinds_.push_back(
            kind_of(typed.isEmpty() ? sqlite3_column_decltype(stmt_, i) : typed.constData()));
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

namespace {
// A text for SQLite to copy. Most texts bound (a voucher's type, a bill's
// number, a name) are short and ASCII: those go through a buffer on the
// stack, without a UTF-8 string of their own. Any other goes as toUtf8()
// writes it.
int bind_text(sqlite3_stmt* st, int index, const QString& text) {
    constexpr qsizetype kRoom = 256;
    // The buffer lives on the stack and is gone when this returns, so the bind must use
    // SQLITE_TRANSIENT, which makes SQLite take its own copy.
    if (text.size() <= kRoom) {
        char ascii[kRoom];
        const auto* u = reinterpret_cast<const char16_t*>(text.constData());
        char16_t all = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            ascii[i] = static_cast<char>(u[i]);
            // Or-ing the units together tests them all at once: if the result is below 0x80 each
            // one was ASCII, and the narrowed copy is exact. Otherwise the copy is ignored.
            all |= u[i];
        }
        if (all < 0x80)
            return sqlite3_bind_text(st, index, ascii, static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
    }
    const QByteArray s = text.toUtf8();
    return sqlite3_bind_text(st, index, s.constData(), static_cast<int>(s.size()),
                             SQLITE_TRANSIENT);
}
}  // namespace

// Parameter positions count from 1, as SQLite has them. The branch taken fixes the storage class,
// and it must agree with what convert expects when the value is read back.
Statement& Statement::bind(int index, const QVariant& v) {
    // By the type's number: a row of a ledger's print binds seventeen
    // values, and comparing types one by one cost more than the binding.
    static const int currency = QMetaType::fromType<Currency>().id();
    int rc = SQLITE_OK;
    const int t = v.metaType().id();
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else if (t == currency) {
        // Money is stored as its count of ten-thousandths: 12.50 goes in as 125000, and convert
        // turns that integer back with from_raw.
        rc = sqlite3_bind_int64(stmt_, index, v.value<Currency>().raw());
    } else if (t == QMetaType::Bool) {
        rc = sqlite3_bind_int(stmt_, index, v.toBool() ? -1 : 0);  // yes/no: -1 is true
    } else if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt ||
               t == QMetaType::Short || t == QMetaType::Long || t == QMetaType::ULongLong) {
        rc = sqlite3_bind_int64(stmt_, index, v.toLongLong());
    } else if (t == QMetaType::Double || t == QMetaType::Float) {
        rc = sqlite3_bind_double(stmt_, index, v.toDouble());
    } else if (t == QMetaType::QDate) {
        // yyyy-MM-dd, as Qt::ISODate writes a date of the years 1 to 9999,
        // digit by digit: a ledger's rows bind one each.
        const QDate date = v.toDate();
        int y = 0, m = 0, d = 0;
        date.getDate(&y, &m, &d);
        // Outside these years the text is not a plain four-digit form, so the general formatter
        // takes over. An invalid date goes that way too.
        if (date.isValid() && y >= 1 && y <= 9999) {
            char s[10] = {static_cast<char>('0' + y / 1000), static_cast<char>('0' + y / 100 % 10),
                          static_cast<char>('0' + y / 10 % 10), static_cast<char>('0' + y % 10),
                          '-', static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10),
                          '-', static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10)};
            // The array has no closing zero, so the length of 10 has to be passed.
            rc = sqlite3_bind_text(stmt_, index, s, 10, SQLITE_TRANSIENT);
        } else {
            rc = bind_text(stmt_, index, date.toString(Qt::ISODate));
        }
    } else if (t == QMetaType::QDateTime) {
        rc =
            bind_text(stmt_, index, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    } else if (t == QMetaType::QByteArray) {
        const QByteArray b = v.toByteArray();
        rc = sqlite3_bind_blob(stmt_, index, b.constData(), static_cast<int>(b.size()),
                               SQLITE_TRANSIENT);
    } else if (t == QMetaType::QString) {
        // The string is read in place, which spares the copy that toString would return.
        rc = bind_text(stmt_, index, *static_cast<const QString*>(v.constData()));
    } else {
        rc = bind_text(stmt_, index, v.toString());
    }
    // One check serves every branch, a position beyond the statement's parameters included; fail
    // throws, so the chain goes on only after a successful bind.
    if (rc != SQLITE_OK) db_.fail(sql_);
    return *this;
}

Statement& Statement::bind(const QString& name, const QVariant& value) {
    const QByteArray n = name.toUtf8();
    // SQLite looks the name up with its prefix, so callers pass ":id" and not "id". Index 0 means
    // that there is no such parameter, as real ones start at 1.
    const int idx = sqlite3_bind_parameter_index(stmt_, n.constData());
    if (idx == 0)
        throw DbError(QStringLiteral("no parameter ") + name, sql_, SQLITE_RANGE, SQLITE_RANGE);
    return bind(idx, value);
}

Statement& Statement::bind_leading(const Params& params) {
    // Surplus values are allowed: a statement with two parameters given five values binds the
    // first two. Too few are refused, since an unbound parameter would silently read as NULL.
    const auto taken = static_cast<size_t>(sqlite3_bind_parameter_count(stmt_));
    if (taken > params.size())
        throw DbError(
            QStringLiteral("statement takes %1 values, %2 given").arg(taken).arg(params.size()),
            sql_, SQLITE_RANGE, SQLITE_RANGE);
    for (size_t i = 0; i < taken; ++i) bind(static_cast<int>(i) + 1, params[i]);
    return *this;
}

Statement& Statement::bind_all(const Params& params) {
    // Unlike bind_leading, this wants the exact number, so a value too many is refused as well.
    // The check comes before the first bind, and a mismatch leaves the bindings untouched.
    const int expected = sqlite3_bind_parameter_count(stmt_);
    if (expected != static_cast<int>(params.size()))
        throw DbError(
            QStringLiteral("statement takes %1 values, %2 given").arg(expected).arg(params.size()),
            sql_, SQLITE_RANGE, SQLITE_RANGE);
    for (size_t i = 0; i < params.size(); ++i) bind(static_cast<int>(i) + 1, params[i]);
    return *this;
}

bool Statement::step() { return stepped(sqlite3_step(stmt_)); }

bool Statement::stepped(int rc) {
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The reset ends the failed run, and SQLite reports the step's error again through it, so fail
    // still finds the right code. No value is returned here because fail throws.
    sqlite3_reset(stmt_);
    db_.fail(sql_);
}

std::optional<bool> Statement::step_within(int steps) {
    // The handler stops the statement the first time it is called; it is
    // taken off however the step ends.
    sqlite3* db = db_.handle();
    // The count is in instructions of SQLite's virtual machine, not rows. It is held to at least 1
    // because a smaller number would switch the handler off and leave the step without a limit.
    sqlite3_progress_handler(db, std::max(1, steps), [](void*) { return 1; }, nullptr);
    // The handler belongs to the connection, not to this statement. If it stayed on after an error
    // was thrown, later statements would be interrupted too.
    struct Off {
        sqlite3* db;
        ~Off() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
    } off{db};
    const int rc = sqlite3_step(stmt_);
    // Only an interrupt means that the allowance ran out. A row, the end or another error goes
    // through stepped as in an ordinary step.
    if (rc != SQLITE_INTERRUPT) return stepped(rc);
    sqlite3_reset(stmt_);
    // The statement was reset, so the work done is lost and another try starts from the beginning.
    // The bindings are still in place.
    return std::nullopt;
}

namespace {

// The yyyy-mm-dd at the start of a stored date of ten characters or more,
// read digit by digit; nullopt for any other form.
std::optional<QDate> plain_day(const char* s) {
    // Returns -1 at the first character that is not a digit, which a real number never gives.
    const auto digits = [s](int from, int count) {
        int v = 0;
        for (int j = from; j < from + count; ++j) {
            if (s[j] < '0' || s[j] > '9') return -1;
            v = v * 10 + (s[j] - '0');
        }
        return v;
    };
    if (s[4] != '-' || s[7] != '-') return std::nullopt;
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    // Text of the right form that names no real day, such as 2024-02-31, comes back as an invalid
    // QDate and not as nullopt, so the caller does not go on to try the slower parser.
    if (y > 0 && m >= 0 && d >= 0) return QDate(y, m, d);
    return std::nullopt;
}

// A stored value as the layer hands it back for a column of declared `kind`,
// handed to `out` (a ColumnSink, or ToVariant for a row's values).
template <class Sink>
void convert(Kind kind, sqlite3_value* v, const QString& sql, Sink& out) {
    // The storage class is taken before the value is read, because asking SQLite for text may
    // convert the value in place and change what its type call reports.
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL) return out.null();
    switch (kind) {
        case kCurrency:
            // An integer is already a count of ten-thousandths, so 125000 is 12.5. A float is an
            // amount in units and must be converted, which throws when it is beyond the range of
            // money.
            if (storage == SQLITE_INTEGER)
                return out.money(Currency::from_raw(sqlite3_value_int64(v)));
            if (storage == SQLITE_FLOAT)
                return out.money(stored_money(sqlite3_value_double(v), sql));
            return out.money(Currency::parse(QString::fromUtf8(reinterpret_cast<const char*>(
                                                 sqlite3_value_text(v))))
                                 .value_or(Currency{}));
        case kDate: {
            // Ten characters is the length of a bare date, the common case, which is read without
            // building a string.
            if (storage == SQLITE_TEXT && sqlite3_value_bytes(v) == 10)
                if (const auto day =
                        plain_day(reinterpret_cast<const char*>(sqlite3_value_text(v))))
                    return out.date(*day);
            const QString s =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)));
            // A longer text is tried as a date with a time first. If it does not fit that form,
            // its first ten characters are read as the date alone.
            if (s.size() > 10) {
                const QDateTime dt =
                    QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (dt.isValid()) return out.date_time(dt);
            }
            return out.date(parse_stored_date(s));
        }
        case kYesNo:
            // The storage class is not looked at: SQLite converts the value to an integer, and
            // text without a leading number is false.
            return out.yes(sqlite3_value_int64(v) != 0);
        case kInteger:
            if (storage == SQLITE_INTEGER) return out.integer(sqlite3_value_int64(v));
            // A fraction stored in an integer column stays a double, so nothing is cut off here.
            // Text in such a column leaves the switch and is handed on as text.
            if (storage == SQLITE_FLOAT) return out.real(sqlite3_value_double(v));
            break;
        case kReal:
            if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
                return out.real(sqlite3_value_double(v));
            break;
        default:
            break;
    }
    // Reached for columns without a known type, for text columns, and for numeric columns holding
    // something else. The storage class alone decides from here.
    switch (storage) {
        case SQLITE_INTEGER:
            return out.integer(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return out.real(sqlite3_value_double(v));
        case SQLITE_BLOB: {
            // The pointer belongs to SQLite and is good only until the statement moves on, so a
            // sink has to copy what it wants to keep.
            const char* data = static_cast<const char*>(sqlite3_value_blob(v));
            return out.blob(data, sqlite3_value_bytes(v));
        }
        default: {
            // The text is fetched before its length, since the fetch may convert the value and the
            // length must be that of the converted form.
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return out.text(text, sqlite3_value_bytes(v));
        }
    }
}

// Keeps a converted value as a row holds it.
struct ToVariant {
    // Left untouched by null(), so a stored NULL becomes an invalid QVariant.
    QVariant value;
    void null() {}
    void integer(qint64 v) { value = QVariant::fromValue<qlonglong>(v); }
    void real(double v) { value = v; }
    void money(Currency v) { value = QVariant::fromValue(v); }
    void yes(bool v) { value = v; }
    void date(QDate v) { value = v; }
    void date_time(const QDateTime& v) { value = v; }
    // The length is passed on, so a text with a zero character inside is kept whole.
    void text(const char* utf8, int bytes) { value = QString::fromUtf8(utf8, bytes); }
    void blob(const char* data, int bytes) { value = QByteArray(data, bytes); }
};

QVariant converted(Kind kind, sqlite3_value* v, const QString& sql) {
    ToVariant out;
    convert(kind, v, sql, out);
    // The value is a member of a local, which the compiler would copy; the move avoids that.
    return std::move(out.value);
}

}  // namespace

QVariant Statement::column_value(int i) const {
    // kinds_ has one entry for each result column and i is not checked, so it must lie between 0
    // and the column count less one.
    return converted(static_cast<Kind>(kinds_[static_cast<size_t>(i)]),
                     sqlite3_column_value(stmt_, i), sql_);
}

void Statement::read(int i, ColumnSink& sink) const {
    // Hands the value straight to the sink, without the QVariant that column_value builds.
    convert(static_cast<Kind>(kinds_[static_cast<size_t>(i)]), sqlite3_column_value(stmt_, i), sql_,
            sink);
}

StoredValue::StoredValue(const QString& declared_type)
    : kind_(kind_of(declared_type.toUtf8().constData())) {}

QVariant StoredValue::operator()(sqlite3_value* v) const {
    // The kind was worked out once from the declared type, so values outside a Statement are
    // converted by the same rules as a column. There is no statement text to name, so an error
    // carries an empty one.
    return converted(static_cast<Kind>(kind_), v, QString());
}

// Copies every value out of SQLite, so the row stays usable after the next step, a reset or the
// end of the statement.
Row Statement::row() const {
    std::vector<QVariant> values;
    values.reserve(kinds_.size());
    for (int i = 0; i < static_cast<int>(kinds_.size()); ++i) values.push_back(column_value(i));
    return Row(names_, std::move(values));
}

// Letter case is ignored and the first match wins. Looking the index up once before a loop spares
// a search by name for each row.
int Statement::column(const QString& name) const {
    for (int i = 0; i < names_->size(); ++i)
        if (names_->at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

sqlite3_value* Statement::stored(int i) const { return sqlite3_column_value(stmt_, i); }

bool Statement::is_null(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

QString Statement::text(int i) const {
    const Kind k = static_cast<Kind>(kinds_[static_cast<size_t>(i)]);
    // The quick path is for plain text only. Money must go through its conversion, or 125000 would
    // be shown as the count and not as "12.5000".
    if (sqlite3_column_type(stmt_, i) == SQLITE_TEXT && (k == kNone || k == kText))
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                 sqlite3_column_bytes(stmt_, i));
    return text_of(column_value(i));
}

qint64 Statement::integer(int i) const {
    const Kind k = static_cast<Kind>(kinds_[static_cast<size_t>(i)]);
    // A money column is kept off this path because its integer is a count of ten-thousandths:
    // 125000 has to come back as 13, the rounded 12.5, not as 125000.
    if (sqlite3_column_type(stmt_, i) == SQLITE_INTEGER && (k == kNone || k == kInteger))
        return sqlite3_column_int64(stmt_, i);
    return integer_of(column_value(i));
}

double Statement::real(int i) const {
    const Kind k = static_cast<Kind>(kinds_[static_cast<size_t>(i)]);
    const int type = sqlite3_column_type(stmt_, i);
    // The three kinds left out are those whose stored number is not its own value, or which
    // convert turns into another type; they go through column_value.
    if ((type == SQLITE_INTEGER || type == SQLITE_FLOAT) && k != kCurrency && k != kDate &&
        k != kYesNo)
        return sqlite3_column_double(stmt_, i);
    const QVariant v = column_value(i);
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().to_double();
    return v.toDouble();
}

QDate Statement::date(int i) const {
    const Kind k = static_cast<Kind>(kinds_[static_cast<size_t>(i)]);
    if (sqlite3_column_type(stmt_, i) == SQLITE_TEXT && (k == kNone || k == kDate)) {
        // The date part of a stored date, with or without a time: the common
        // yyyy-mm-dd read digit by digit, anything else as parse_stored_date.
        const char* s = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        const int n = sqlite3_column_bytes(stmt_, i);
        // The tenth position is looked at so that a longer run of digits is not mistaken for a
        // date followed by a time.
        if (n == 10 || (n > 10 && (s[10] == ' ' || s[10] == 'T')))
            if (const auto day = plain_day(s)) return *day;
        return parse_stored_date(QString::fromUtf8(s, n));
    }
    return date_of(column_value(i));
}

Currency Statement::currency(int i) const {
    const Kind k = static_cast<Kind>(kinds_[static_cast<size_t>(i)]);
    // Even in a column declared as an integer the number is taken as ten-thousandths, so a stored
    // 5 is 0.0005. Sums of money lose their declared type, which is why kNone is accepted here as
    // well.
    if (sqlite3_column_type(stmt_, i) == SQLITE_INTEGER &&
        (k == kNone || k == kInteger || k == kCurrency))
        return Currency::from_raw(sqlite3_column_int64(stmt_, i));
    return currency_of(column_value(i));
}

int Statement::exec() {
    // Rows that the statement returns are passed over; what matters is that it runs to its end.
    while (step()) {
    }
    // SQLite counts the rows of the latest INSERT, UPDATE or DELETE on the connection, so the
    // number has a meaning only after one of those.
    const int changed = sqlite3_changes(db_.handle());
    // Clears the bindings as well, so a statement used in a loop must be bound afresh before each
    // exec.
    reset();
    return changed;
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

// Keeps the bindings, unlike reset, so the same query can be run again with the same values.
void Statement::rewind() { sqlite3_reset(stmt_); }

// ---------------------------------------------------------------- Database

Database::Database(sqlite3* db, QString path, OpenMode mode)
    : db_(db),
      path_(std::move(path)),
      mode_(mode),
      exceptions_at_open_(std::uncaught_exceptions()) {}

Database::~Database() {
    // The count is compared with the one taken at open, not with zero, so a handle opened and
    // closed normally while some other exception is being handled still commits.
    if (db_ && std::uncaught_exceptions() > exceptions_at_open_) {
        // Dying by an exception: the event was interrupted, none of it stays.
        if (in_exclusive_txn_ && sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        in_exclusive_txn_ = false;
        // Closing this way succeeds even if a statement is still alive: SQLite keeps the
        // connection until the last one is finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    // A destructor must not let an exception out, so a caller who needs to know whether the commit
    // worked has to call close() itself.
    try {
        close();
    } catch (...) {
        // A failed commit at close leaves the file as it was before the open.
    }
}

// Always throws. The codes and the message are those of the connection's latest call, so nothing
// else may use the connection between the failure and this.
void Database::fail(const QString& sql) const {
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_ERROR;
    const int ext = db_ ? sqlite3_extended_errcode(db_) : SQLITE_ERROR;
    const QString msg =
        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("no database");
    throw DbError(msg, sql, code, ext);
}

namespace {
// A station that died inside an exclusive open leaves a hot journal. A
// read-only handle cannot roll it back, so a short read-write open does.
void roll_back_hot_journal(const QString& path) {
    sqlite3* raw = nullptr;
    const QByteArray p = path.toUtf8();
    // The file is not created when it is missing, as the flags do not ask for it.
    if (sqlite3_open_v2(p.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        // Opening alone reads nothing; this first read makes SQLite find the journal and roll it
        // back. The result is not looked at, because the second open_once reports whatever is
        // still wrong.
        sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(raw);
}
}  // namespace

std::unique_ptr<Database> Database::open(const QString& path, OpenMode mode) {
    try {
        return open_once(path, mode);
    } catch (const DbError& e) {
        // Only this one failure is worth a second try, and only for a read-only handle. Everything
        // else, a busy file included, goes to the caller at once.
        if (mode != OpenMode::SharedReadOnly || e.extended_code() != SQLITE_READONLY_ROLLBACK)
            throw;
    }
    roll_back_hot_journal(path);
    return open_once(path, mode);
}

std::unique_ptr<Database> Database::open_once(const QString& path, OpenMode mode) {
    // There is no create flag, so a missing file is an error and not a new empty database.
    // SQLite's own locking is off for the handle, so two threads must not use it at the same time.
    int flags = (mode == OpenMode::SharedReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                SQLITE_OPEN_NOMUTEX;
    // An exclusive handle may attach a second file by URI (attach_exclusive);
    // its own path is still a plain file name.
    QByteArray p = path.toUtf8();
    if (mode == OpenMode::Exclusive) {
        flags |= SQLITE_OPEN_URI;
        // With URI names switched on, a path that happens to begin with "file:" would be read as a
        // URI. The "./" in front makes it a plain relative name again.
        if (p.startsWith("file:")) p.prepend("./");
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(p.constData(), &raw, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when the open fails, and it holds the details. It
        // is null when there was no memory for it, and then only the code is left.
        const int ext = raw ? sqlite3_extended_errcode(raw) : rc;
        const QString msg =
            raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(raw);
        throw DbError(msg + QStringLiteral(": ") + path, QString(), rc, ext);
    }
    // From here the object owns the connection, so an exception in the steps below closes it.
    std::unique_ptr<Database> db(new Database(raw, path, mode));
    sqlite3_extended_result_codes(raw, 1);
    // Comes before the first statement, so that SQL run on this handle can use these functions.
    register_sql_functions(raw);
    // The lock is the open: a busy file fails at once and the caller retries.
    sqlite3_busy_timeout(raw, mode == OpenMode::Shared ? 5000 : 0);
    switch (mode) {
        case OpenMode::Exclusive:
            db->exec_script(QStringLiteral("BEGIN EXCLUSIVE"));
            // Set only after BEGIN has worked. When the file is busy the flag stays false, and the
            // destructor has no transaction to end.
            db->in_exclusive_txn_ = true;
            break;
        case OpenMode::SharedReadOnly:
            // A read transaction held for the handle's life: the shared lock.
            db->exec_script(QStringLiteral("BEGIN DEFERRED"));
            // Despite its name the flag means that the handle holds a transaction of its own, so
            // it is set for a read-only handle too and close() ends that transaction.
            db->in_exclusive_txn_ = true;
            // BEGIN DEFERRED takes no lock by itself; the first read does. Without this query the
            // file would stay unlocked until the caller's first statement.
            db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            break;
        case OpenMode::Shared:
            break;
    }
    if (mode != OpenMode::SharedReadOnly) {
        // A file on a shared folder stays in rollback-journal mode.
        sqlite3_exec(raw, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);
    }
    return db;
}

std::unique_ptr<Database> Database::create(const QString& path) {
    // The flags below would open an existing file without complaint, so the check is what keeps
    // old data from being taken for a new database.
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("file exists: ") + path, QString(), SQLITE_CANTOPEN,
                      SQLITE_CANTOPEN);
    sqlite3* raw = nullptr;
    const QByteArray p = path.toUtf8();
    const int rc =
        sqlite3_open_v2(p.constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(raw);
        throw DbError(QString::fromUtf8(sqlite3_errstr(rc)) + QStringLiteral(": ") + path,
                      QString(), rc, rc);
    }
    // The new handle is in the shared mode, with no transaction held, so each statement commits by
    // itself unless a Transaction is open.
    std::unique_ptr<Database> db(new Database(raw, path, OpenMode::Shared));
    sqlite3_extended_result_codes(raw, 1);
    register_sql_functions(raw);
    sqlite3_busy_timeout(raw, 5000);
    // Rollback-journal mode is the one attach_exclusive relies on, as it refuses a file that keeps
    // a write-ahead log.
    db->exec_script(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return db;
}

void Database::close() {
    // A second call does nothing, so the destructor may follow an explicit close.
    if (!db_) return;
    sqlite3* raw = db_;
    // SQLite may have rolled the transaction back by itself after a grave error. Autocommit is
    // then on again, and a COMMIT would fail for want of a transaction.
    if (in_exclusive_txn_ && sqlite3_get_autocommit(raw) == 0) {
        in_exclusive_txn_ = false;
        if (sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            const QString msg = QString::fromUtf8(sqlite3_errmsg(raw));
            const int code = sqlite3_errcode(raw);
            db_ = nullptr;
            sqlite3_close_v2(raw);
            throw DbError(msg, QStringLiteral("COMMIT"), code, code);
        }
    }
    db_ = nullptr;
    sqlite3_close_v2(raw);
}

int Database::exec(const QString& sql, const Params& params) {
    Statement st(*this, sql);
    st.bind_all(params);
    // Steps to the end, as a statement that returns rows may not have done all its work after the
    // first one.
    while (st.step()) {
    }
    return sqlite3_changes(db_);
}

void Database::exec_script(const QString& sql) {
    char* err = nullptr;
    const QByteArray s = sql.toUtf8();
    // Runs several statements separated by semicolons but takes no values, so it is used for fixed
    // text and quoted names. It stops at the first that fails, and the ones before it have already
    // run.
    if (sqlite3_exec(db_, s.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "error");
        // SQLite allocated the message, so it must be freed here, after it has been copied.
        sqlite3_free(err);
        throw DbError(msg, sql, sqlite3_errcode(db_), sqlite3_extended_errcode(db_));
    }
}

Rows Database::query(const QString& sql, const Params& params) {
    Statement st(*this, sql);
    st.bind_all(params);
    // The whole result is held in memory. A long listing is better read with a Statement, one step
    // at a time.
    Rows rows;
    while (st.step()) rows.push_back(st.row());
    return rows;
}

std::optional<Row> Database::query_one(const QString& sql, const Params& params) {
    Statement st(*this, sql);
    st.bind_all(params);
    // Stops at the first row, and the rest are never computed. The statement ends when it goes out
    // of scope.
    if (st.step()) return st.row();
    return std::nullopt;
}

QVariant Database::scalar(const QString& sql, const Params& params) {
    auto r = query_one(sql, params);
    // No row and a NULL in the first column both give an invalid QVariant; query_one tells them
    // apart.
    if (!r || r->size() == 0) return {};
    return r->at(0);
}

std::optional<QVariant> Database::scalar_within(const QString& sql, const Params& params,
                                                int steps) {
    Statement st(*this, sql);
    st.bind_all(params);
    const std::optional<bool> row = st.step_within(steps);
    // Three answers are possible: nullopt when the allowance ran out, an invalid QVariant when
    // there is no row or a NULL, and otherwise the first column. Only the first step is limited,
    // which is enough because no other follows.
    if (!row) return std::nullopt;
    if (!*row) return QVariant();
    const Row r = st.row();
    return r.size() == 0 ? QVariant() : r.at(0);
}

qint64 Database::last_insert_id() const { return sqlite3_last_insert_rowid(db_); }

qint64 Database::total_changes() const { return sqlite3_total_changes64(db_); }

// A view counts as a table here, since table_type looks for both.
bool Database::has_table(const QString& table) { return !table_type(table).isEmpty(); }

QString Database::table_type(const QString& table) {
    return scalar(QStringLiteral("SELECT type FROM sqlite_master WHERE type IN ('table','view') "
                                 "AND name = ? COLLATE NOCASE"),
                  {table})
        .toString();
}

QStringList Database::columns(const QString& table) {
    QStringList out;
    for (const auto& [name, type] : column_types(table)) out << name;
    return out;
}

bool Database::has_column(const QString& table, const QString& column) {
    // Letter case is ignored, as SQLite does with column names. A table that does not exist has no
    // columns, so the answer is false and not an error.
    return columns(table).contains(column, Qt::CaseInsensitive);
}

QString Database::declared_type(const QString& table, const QString& column) {
    // Empty both for a column without a declared type and for one that does not exist, so
    // has_column is needed to tell them apart.
    for (const auto& [name, type] : column_types(table))
        if (name.compare(column, Qt::CaseInsensitive) == 0) return type;
    return {};
}

std::vector<std::pair<QString, QString>> Database::column_types(const QString& table) {
    // The pragma itself, its name quoted: through pragma_table_info(?) the
    // same rows cost a second statement prepared inside the first.
    std::vector<std::pair<QString, QString>> out;
    // Field 1 of each row is the column's name and field 2 its declared type. SQLite returns no
    // rows for an unknown table, which gives an empty list.
    Statement st(*this, QStringLiteral("PRAGMA table_info(") + quote_ident(table) + u')');
    while (st.step()) out.emplace_back(st.text(1), st.text(2).toUpper());
    return out;
}

std::string Database::schema_text() {
    // One statement over every schema: a statement each costs more than
    // the rows.
    std::string out;
    out.reserve(size_t{1} << 15);
    QStringList parts;
    // SQLite numbers the main file, the temporary schema and then the attached files, and returns
    // null past the last, which ends the loop. Each name goes into the text, so attaching a file
    // changes it.
    for (int i = 0; const char* name = sqlite3_db_name(db_, i); ++i) {
        out.append(name).push_back('\0');
        // The number leads each row, so that equal objects in two files are still written
        // differently.
        parts << QStringLiteral("SELECT %1, type, name, tbl_name, sql FROM %2.sqlite_schema")
                     .arg(i)
                     .arg(quote_ident(QString::fromUtf8(name)));
    }
    const QString sql = parts.join(QStringLiteral(" UNION ALL "));
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &st, nullptr) !=
        SQLITE_OK)
        fail(sql);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        // Once SQLite's statistics tables are present the answer is the empty string, which an
        // ordinary schema never gives because the name of the main file is in it.
        if (name && std::strncmp(name, "sqlite_stat", 11) == 0) {
            out.clear();
            break;
        }
        for (int c = 0; c < 5; ++c) {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            const int n = sqlite3_column_bytes(st, c);
            // Its length first, so that no text can be read as two.
            char length[16];
            // The texts "ab" and "c" become "2:ab1:c", while "a" and "bc" become "1:a2:bc". A NULL
            // is written as "0:", the same as an empty text.
            const auto end = std::to_chars(length, length + sizeof length, n).ptr;
            out.append(length, end).push_back(':');
            if (v) out.append(v, static_cast<size_t>(n));
        }
    }
    // Finalized before fail can throw, since no object owns this statement.
    sqlite3_finalize(st);
    // SQLITE_ROW is a good end too: it is what the loop leaves behind when it breaks off at a
    // statistics table.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(sql);
    return out;
}

std::optional<std::vector<Database::ColumnFacts>> Database::table_columns(
    const QString& table, const QStringList& columns) {
    const QByteArray name = table.toUtf8();
    // With no column named, the call only asks whether the table exists in the main file. A view
    // is answered with an error, so it gives nullopt like a missing table.
    if (sqlite3_table_column_metadata(db_, "main", name.constData(), nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::nullopt;
    std::vector<ColumnFacts> out;
    out.reserve(static_cast<size_t>(columns.size()));
    for (const QString& c : columns) {
        // SQLite answers for the row's number under these names even where
        // the table has no such column.
        for (const char* own : {"rowid", "oid", "_rowid_"})
            if (c.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return std::nullopt;
        const char* type = nullptr;
        int key = 0;
        // One unknown column makes the whole answer nullopt, so a list that is returned has an
        // entry for each name asked, in the same order.
        if (sqlite3_table_column_metadata(db_, "main", name.constData(), c.toUtf8().constData(),
                                          &type, nullptr, nullptr, &key, nullptr) != SQLITE_OK)
            return std::nullopt;
        out.push_back({QString::fromUtf8(type ? type : "").toUpper(), key != 0});
    }
    return out;
}

bool Database::is_row_number(const QString& table) {
    // A key of other columns, or of a declared type SQLite does not take
    // for the row's number, has an index of its own: SQLite lists it with
    // the origin "pk".
    Statement st(*this, QStringLiteral("PRAGMA index_list(") + quote_ident(table) + u')');
    // Field 3 is the index's origin. A table without any primary key has no such index either and
    // gives true, so the question makes sense only for a table known to have a key.
    while (st.step())
        if (st.text(3) == u"pk") return false;
    return true;
}

static const char* kQueryTable = "qb_named_queries";

void Database::define_query(const QString& name, const QString& sql) {
    // The table is made on first use, so a file needs no preparation. Its key ignores letter case,
    // and so do redefinition and lookup by name.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name TEXT PRIMARY KEY COLLATE NOCASE, "
                        "sql TEXT NOT NULL)")
             .arg(QLatin1String(kQueryTable)));
    exec(QStringLiteral("INSERT OR REPLACE INTO %1 (name, sql) VALUES (?, ?)")
             .arg(QLatin1String(kQueryTable)),
         {name, sql});
}

std::optional<QString> Database::named_query_sql(const QString& name) {
    // A file in which nothing was ever defined has no such table, and the query below would then
    // throw where the right answer is that there is no such name.
    if (!has_table(QLatin1String(kQueryTable))) return std::nullopt;
    const QVariant v =
        scalar(QStringLiteral("SELECT sql FROM %1 WHERE name = ?").arg(QLatin1String(kQueryTable)),
               {name});
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

Rows Database::run_query(const QString& name, const Params& params) {
    const auto sql = named_query_sql(name);
    // A missing name is an error here, while named_query_sql lets the caller ask quietly.
    if (!sql)
        throw DbError(QStringLiteral("no stored query ") + name, QString(), SQLITE_ERROR,
                      SQLITE_ERROR);
    return query(*sql, params);
}

void Database::create_view(const QString& name, const QString& select_sql) {
    // CREATE VIEW fails when the name is taken, so the old view goes first. The SELECT is pasted
    // in as it stands, since a view cannot hold bound parameters.
    exec(QStringLiteral("DROP VIEW IF EXISTS ") + quote_ident(name));
    exec(QStringLiteral("CREATE VIEW ") + quote_ident(name) + QStringLiteral(" AS ") + select_sql);
}

void Database::vacuum_into(const QString& target_path) {
    if (QFileInfo::exists(target_path))
        throw DbError(QStringLiteral("file exists: ") + target_path, QStringLiteral("VACUUM INTO"),
                      SQLITE_CANTOPEN, SQLITE_CANTOPEN);
    // VACUUM cannot run inside the handle's own transaction: commit it first.
    bool reopen_txn = false;
    // What was written so far becomes permanent at this commit and can no longer be undone by
    // closing the handle on an exception.
    if (in_exclusive_txn_ && sqlite3_get_autocommit(db_) == 0) {
        exec_script(QStringLiteral("COMMIT"));
        reopen_txn = true;
    }
    exec(QStringLiteral("VACUUM INTO ?"), {target_path});
    // Begins the same sort of transaction that the mode began with at open.
    if (reopen_txn)
        exec_script(mode_ == OpenMode::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE")
                                                 : QStringLiteral("BEGIN DEFERRED"));
}

QStringList Database::integrity_check() {
    QStringList out;
    try {
        // A sound file gives the single line "ok", so the result is not empty when all is well;
        // otherwise each line names a problem.
        for (const Row& r : query(QStringLiteral("PRAGMA integrity_check")))
            out << r.at(0).toString();
    } catch (const DbError& e) {
        // A file too damaged to be checked reports that as its problem.
        if (e.is_busy()) throw;
        out << e.message();
    }
    return out;
}

void Database::create_function(const char* name, int arguments, ScalarFunction f, void* data) {
    // The function is declared deterministic, so it must give the same result for the same
    // arguments; SQLite may call it once and use the answer again. No destructor is registered for
    // data, which must therefore outlive the connection.
    if (sqlite3_create_function_v2(db_, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, data,
                                   f, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("create function ") + QString::fromUtf8(name));
}

void Database::create_aggregate(const char* name, int arguments, ScalarFunction step,
                                AggregateFinal final, void* data) {
    // SQLite calls step for each row and final once for each group. The slot for a plain function
    // stays null, because a registration is either one or the other.
    if (sqlite3_create_function_v2(db_, name, arguments, SQLITE_UTF8, data, nullptr, step, final,
                                   nullptr) != SQLITE_OK)
        fail(QStringLiteral("create function ") + QString::fromUtf8(name));
}

// Returns an empty string on success and the reason otherwise. Failures of the copy itself are
// returned, but those of the handle's own COMMIT and BEGIN are thrown.
QString Database::copy_pages_to(const QString& target) {
    {
        // Creating the file first gives the system's own words when the folder
        // is missing or cannot be written.
        QFile f(target);
        // A file already there is emptied. The block closes it again before SQLite opens the same
        // path.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return f.errorString();
    }
    // The engine reads no page of a file whose connection is in a write
    // transaction: an exclusive handle commits its own first, keeping the
    // lock (exclusive locking mode), and begins it again after the copy.
    const bool own_transaction = mode_ == OpenMode::Exclusive && in_exclusive_txn_;
    if (own_transaction) {
        // A COMMIT would also end every open savepoint, and the Transaction objects holding them
        // would then name savepoints that no longer exist.
        require_exclusive_without_savepoint("copy_pages_to");
        // Must come before the COMMIT: in this mode SQLite keeps the file lock when a transaction
        // ends, so no other station gets in during the copy.
        exec_script(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        exec_script(QStringLiteral("COMMIT"));
    }
    sqlite3* dest = nullptr;
    const QByteArray p = target.toUtf8();
    int rc =
        sqlite3_open_v2(p.constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    QString error;
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", db_, "main");
        if (!b) {
            error = QString::fromUtf8(sqlite3_errmsg(dest));
        } else {
            // -1 asks for all pages in one call, so the copy shows a single state of the file.
            rc = sqlite3_backup_step(b, -1);
            // Finish is called whatever the step gave, as it frees the backup, and its own code is
            // checked too because a write error may show only there.
            const int finish = sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE || finish != SQLITE_OK)
                error = QString::fromUtf8(sqlite3_errmsg(dest));
            // Covers the case in which the target's connection has no message although the step
            // did not reach the end.
            if (error.isEmpty() && rc != SQLITE_DONE) error = QString::fromUtf8(sqlite3_errstr(rc));
        }
    } else {
        error = QString::fromUtf8(dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc));
    }
    if (sqlite3_close_v2(dest) != SQLITE_OK && error.isEmpty())
        error = QStringLiteral("the copy could not be closed");
    // The errors above are gathered in a string and not thrown, so this line is reached after a
    // failed copy too and the handle keeps its transaction.
    if (own_transaction) exec_script(QStringLiteral("BEGIN EXCLUSIVE"));
    return error;
}

bool Database::is_single_statement(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* first = nullptr;
    const char* tail = nullptr;
    // Compiles without running anything. Text holding only blanks or comments compiles to no
    // statement at all and gives false, as does faulty SQL.
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &first, &tail) !=
            SQLITE_OK ||
        !first) {
        sqlite3_finalize(first);
        return false;
    }
    sqlite3_finalize(first);
    // Whatever follows the statement must be blanks or comments only.
    sqlite3_stmt* second = nullptr;
    // For "SELECT 1; -- note" the rest compiles to nothing and the answer is true; for "SELECT 1;
    // SELECT 2" it is false. The tail points into text, which has to live until here.
    const int rc = sqlite3_prepare_v2(db_, tail, -1, &second, nullptr);
    const bool more = rc != SQLITE_OK || second != nullptr;
    sqlite3_finalize(second);
    return !more;
}

// ---------------------------------------------------------------- a second file

namespace {
// Declared here because attach_exclusive needs it before its definition near the end.
RetryPolicy& default_retry();
}  // namespace

void Database::require_exclusive_without_savepoint(const char* what) const {
    // The savepoint count matters because the callers go on to COMMIT, which would close
    // savepoints that a Transaction still counts on.
    if (!db_ || mode_ != OpenMode::Exclusive || !in_exclusive_txn_ || open_savepoints_ != 0)
        throw DbError(QString::fromLatin1(what) +
                          QStringLiteral(" needs an exclusive handle with no transaction open"),
                      QString(), SQLITE_MISUSE, SQLITE_MISUSE);
}

void Database::commit_keeping_lock() {
    require_exclusive_without_savepoint("commit_keeping_lock");
    // In exclusive locking mode a commit keeps the lock it took.
    exec_script(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    // The changes are on disk after this line, and an exception later in the handle's life undoes
    // only what follows it.
    exec_script(QStringLiteral("COMMIT"));
    exec_script(QStringLiteral("BEGIN EXCLUSIVE"));
}

namespace {

// The file as a URI that opens it for reading and writing and never creates it.
QString existing_file_uri(const QString& path) {
    // The path is made absolute first, so the URI does not depend on how SQLite resolves a
    // relative name.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // "/data/my file.db" becomes "file:/data/my%20file.db?mode=rw". Without the encoding a
    // question mark or a hash in the name would end the path early; the slashes are left as they
    // are.
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(absolute, "/")) +
           QStringLiteral("?mode=rw");
}

}  // namespace

// Returns true with both files locked in one exclusive transaction, or false when the tries ran
// out. On false, and on a DbError from the tries, the handle is put back to its own file alone.
bool Database::attach_exclusive(const QString& path, const QString& alias,
                                const RetryPolicy& given) {
    require_exclusive_without_savepoint("attach_exclusive");
    RetryPolicy policy = given;
    // The default callbacks are taken as a pair, and only when the caller gave neither, so a
    // caller's on_busy is never mixed with the default on_cleared.
    if (!policy.on_busy && !policy.on_cleared) {
        policy.on_busy = default_retry().on_busy;
        policy.on_cleared = default_retry().on_cleared;
    }
    const QString schema = quote_ident(alias);
    const QString attach = QStringLiteral("ATTACH ? AS ") + schema;
    const QString detach = QStringLiteral("DETACH ") + schema;
    const QString uri = existing_file_uri(path);
    // Between the tries this file stays locked (exclusive locking mode) with
    // no transaction open, so that ATTACH and BEGIN EXCLUSIVE can run.
    exec_script(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    // Changes made before this call are committed here and stay, whether or not the second file
    // can be attached.
    exec_script(QStringLiteral("COMMIT"));
    // Cleared so that the handle, if it is destroyed during the tries, does not look for a
    // transaction of its own to end.
    in_exclusive_txn_ = false;
    bool attached = false;
    // Back to this file alone, locked, inside its own exclusive transaction.
    const auto back_to_own = [&] {
        // The order matters: SQLite refuses DETACH inside a transaction, so the rollback comes
        // first, and the file's own transaction begins only after the second file is gone.
        if (sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (attached) sqlite3_exec(db_, detach.toUtf8().constData(), nullptr, nullptr, nullptr);
        attached = false;
        exec_script(QStringLiteral("BEGIN EXCLUSIVE"));
        in_exclusive_txn_ = true;
    };
    int attempt = 0;
    try {
        for (;;) {
            try {
                // When an earlier try attached the file and only the BEGIN was refused, the
                // attachment is kept and just the BEGIN is repeated.
                if (!attached) {
                    exec(attach, {uri});
                    attached = true;
                }
                // With a file attached this locks both files or fails as a whole.
                exec_script(QStringLiteral("BEGIN EXCLUSIVE"));
                in_exclusive_txn_ = true;
                break;
            } catch (const DbError& e) {
                if (!e.is_busy()) throw;
            }
            ++attempt;
            if (policy.on_busy) policy.on_busy(attempt);
            // With max_tries at 3, on_busy hears 1, 2 and 3, there are two pauses, and the third
            // refusal returns false. With 0 or less the tries go on until the file is free.
            if (policy.max_tries > 0 && attempt >= policy.max_tries) {
                back_to_own();
                return false;
            }
            if (policy.pause_ms > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(policy.pause_ms));
        }
        // Called only if on_busy was called before it, so a notice that was put up can be taken
        // down again.
        if (attempt > 0 && policy.on_cleared) policy.on_cleared();
        // Both files commit together only with rollback journals.
        const QString journal =
            scalar(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".journal_mode"))
                .toString()
                .toLower();
        // Checked after the lock is held. The throw lands in the handler below, which rolls back
        // and detaches the file.
        if (journal == QStringLiteral("wal"))
            throw DbError(QStringLiteral("the file keeps a write-ahead log: ") + path, QString(),
                          SQLITE_CANTOPEN, SQLITE_CANTOPEN);
    } catch (const DbError&) {
        // Runs before the error is passed on, so the caller gets back a handle in the state it had
        // before the call, apart from the commit.
        back_to_own();
        throw;
    }
    return true;
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : db_(db) {
    // The number grows with each Transaction on this handle, so nested ones have different names
    // and ROLLBACK TO finds the right one.
    name_ = QStringLiteral("qb_sp%1").arg(++db.savepoint_seq_);
    db_.exec_script(QStringLiteral("SAVEPOINT ") + name_);
    // Counted only once the SAVEPOINT has worked. While the count is not zero, operations that
    // must commit refuse to run.
    ++db_.open_savepoints_;
}

Transaction::~Transaction() {
    // Leaving the scope without commit() undoes the work, so an early return or an exception needs
    // no code of its own.
    if (done_) return;
    try {
        rollback();
    } catch (...) {
        // The outer transaction of the handle still protects the file.
    }
}

void Transaction::commit() {
    if (done_) return;
    // Inside a handle's own transaction, or another Transaction, this only hands the changes to
    // the outer one; they reach the disk when that commits. SQLite also releases savepoints opened
    // later, so inner ones must be finished first.
    db_.exec_script(QStringLiteral("RELEASE ") + name_);
    // Set after the RELEASE, so if that throws the destructor still rolls back.
    done_ = true;
    --db_.open_savepoints_;
}

void Transaction::rollback() {
    if (done_) return;
    // Set before the SQL runs, the other way round from commit, so that a rollback that fails is
    // not tried again by the destructor.
    done_ = true;
    --db_.open_savepoints_;
    // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; the RELEASE removes
    // it.
    db_.exec_script(QStringLiteral("ROLLBACK TO ") + name_ + QStringLiteral("; RELEASE ") + name_);
}

// ---------------------------------------------------------------- retry

namespace {
RetryPolicy& default_retry() {
    // Made on first use and shared by the whole process. Nothing guards it, so it should be set
    // before other threads open files.
    static RetryPolicy policy;
    return policy;
}
}  // namespace

// Of the policy set here, open_with_retry and attach_exclusive take over the two callbacks only;
// the pause and the number of tries come from the policy they are given.
void set_default_retry(RetryPolicy policy) { default_retry() = std::move(policy); }

// Returns the open handle, or a null pointer once max_tries refusals are reached, so a caller that
// limits the tries must test the result.
std::unique_ptr<Database> open_with_retry(const QString& path, OpenMode mode,
                                          const RetryPolicy& given) {
    RetryPolicy policy = given;
    if (!policy.on_busy && !policy.on_cleared) {
        policy.on_busy = default_retry().on_busy;
        policy.on_cleared = default_retry().on_cleared;
    }
    int attempt = 0;
    for (;;) {
        try {
            // Each try is a complete open, lock included; a refused one has closed its connection
            // before the next begins.
            auto db = Database::open(path, mode);
            if (attempt > 0 && policy.on_cleared) policy.on_cleared();
            return db;
        } catch (const DbError& e) {
            // Waiting helps only against a lock. A missing or damaged file would fail the same way
            // each time, so those errors go straight to the caller.
            if (!e.is_busy()) throw;
        }
        ++attempt;
        // Called before the limit is tested, so the last refusal is reported too. The pause comes
        // after the test, and no time is lost before giving up.
        if (policy.on_busy) policy.on_busy(attempt);
        if (policy.max_tries > 0 && attempt >= policy.max_tries) return nullptr;
        if (policy.pause_ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(policy.pause_ms));
    }
}

}  // namespace qb::db
