/*
 * Holds the preparation's SQL and the row traffic between the old file and the company file.
 * OldRows steps through an old table and hands out values by field name, tolerating tables and
 * fields that are absent. RowWriter takes the collected Fields, converts each value to the type
 * its column declares and inserts the row through a cached statement. The free functions read or
 * change the company file's state and leave the transaction to their caller.
 */
#include "vat/preparation_store.h"

#include "core/currency.h"
#include "core/schema/schema.h"
#include "core/schema/template.h"
#include "core/text_rules.h"

namespace qb::vat::store {

// A null setting converts to 0 and so counts as unlocked.
bool preparation_locked(db::Database& company) {
    return company.scalar(QStringLiteral("SELECT ready FROM super")).toLongLong() == -1;
}

// EXISTS can stop at the first row found, so large tables cost little.
bool holds_sales_or_vouchers(db::Database& company) {
    return company
               .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM bills) OR "
                                      "EXISTS (SELECT 1 FROM daybok)"))
               .toLongLong() != 0;
}

// The default accounts stay. The others go, transferred suppliers of an earlier run among them,
// since those are ledger accounts too.
void delete_replaced_rows(db::Database& company) {
    for (const char* t :
         {"category", "inventory", "medicines", "manufacturers", "doctors", "compose"})
        company.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    company.exec(QStringLiteral("DELETE FROM ledger_acts WHERE code > ?"),
                 {schema::kLastDefaultAccount});
}

void switch_to_vat_mode(db::Database& company) {
    company.exec(QStringLiteral("UPDATE super SET sales_tax = 0"));
}

void lock_preparation(db::Database& company) {
    company.exec(QStringLiteral("UPDATE super SET ready = -1"));
}

namespace {

double number(const QVariant& v) {
    if (v.isNull()) return 0;
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>().to_double();
    if (v.userType() == QMetaType::QString) return val(v.toString());
    return v.toDouble();
}

QDate date_value(const QVariant& v) {
    if (v.userType() == QMetaType::QDate) return v.toDate();
    if (v.userType() == QMetaType::QDateTime) return v.toDateTime().date();
    return db::parse_stored_date(v.toString());
}

// An old value as the company file's column declares it.
QVariant as_declared(const QString& type, const QVariant& v) {
    // Null stays null for each type, so a missing value does not turn into 0, No or empty text.
    if (v.isNull()) return v;
    if (type == u"CURRENCY") {
        // An amount that Currency cannot hold becomes null instead of stopping the import.
        const auto c = Currency::from_double_checked(number(v));
        return c ? QVariant::fromValue(*c) : QVariant();
    }
    // The cast cuts toward zero, so 2.9 is stored as 2.
    if (type == u"INTEGER") return qint64(number(v));
    if (type == u"REAL") return number(v);
    if (type == u"YESNO") return number(v) != 0;
    if (type == u"DATE") {
        const QDate d = date_value(v);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    // toString() would give empty text for the custom Currency type, so its own text form is used.
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>().to_text4();
    return v.toString();
}

}  // namespace

// A missing table leaves st_ empty, and the other methods then report no rows, no fields and null
// values. Ordering by rowid fixes which of two rows with the same old key comes first.
OldRows::OldRows(db::Database& old, const QString& table) {
    if (!old.has_table(table)) return;
    st_ = std::make_unique<db::Statement>(
        old, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
}

OldRows::~OldRows() = default;

// row_ is replaced at each successful step, so values may be read only after next() has returned
// true; has() needs no row.
bool OldRows::next() {
    if (!st_ || !st_->step()) return false;
    row_ = st_->row();
    return true;
}

bool OldRows::has(const QString& field) const { return st_ && st_->column(field) >= 0; }

QVariant OldRows::operator[](const QString& field) const {
    const int i = st_ ? st_->column(field) : -1;
    return i < 0 ? QVariant() : row_.at(i);
}

// A null or missing field reads as 0, which the importer's tests on codes and quantities rely on.
double OldRows::num(const QString& field) const { return number((*this)[field]); }

// decl_ may be null for a table the schema does not know; its values are then bound as they come.
RowWriter::RowWriter(db::Database& db, const QString& table)
    : db_(db), table_(table), decl_(schema::company_table(table)) {}

RowWriter::~RowWriter() = default;

void RowWriter::copy(Fields& f, const OldRows& s, std::initializer_list<const char*> names) const {
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        // A field the old table lacks is left out rather than written as null, so the column takes
        // its default.
        if (s.has(name)) f.emplace_back(name, s[name]);
    }
}

qint64 RowWriter::insert(const Fields& f) {
    QStringList names;
    for (const auto& [n, v] : f) names << n;
    // The names in order identify the statement. Rows that omit an optional field get a statement
    // of their own, and the values below must be bound in that same order.
    const QString key = names.join(u',');
    auto& st = statements_[key];
    if (!st) {
        QStringList quoted, marks;
        for (const QString& n : names) {
            quoted << u'"' + n + u'"';
            marks << QStringLiteral("?");
        }
        st = std::make_unique<db::Statement>(db_,
                                             QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                 .arg(table_, quoted.join(u','), marks.join(u',')));
    }
    int i = 1;
    for (const auto& [n, v] : f) {
        const schema::Column* c = decl_ ? decl_->column(n) : nullptr;
        st->bind(i++, c ? as_declared(c->type, v) : v);
    }
    st->exec();
    // Read straight after the insert, before another one on this connection can replace it.
    return db_.last_insert_id();
}

// The query yields a null scalar when no row matches, so not null means the name is there.
bool has_doctor(db::Database& company, const QString& name) {
    return !company.scalar(QStringLiteral("SELECT 1 FROM doctors WHERE doctors = ?"), {name})
                .isNull();
}

}  // namespace qb::vat::store
