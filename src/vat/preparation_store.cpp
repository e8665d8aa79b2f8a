#include "vat/preparation_store.h"

#include <QHash>
#include <map>
#include <memory>
#include <vector>

#include "core/currency.h"
#include "core/db/numbering.h"
#include "core/schema/schema.h"
#include "core/schema/template.h"
#include "core/text_rules.h"

namespace qb::vat::store {

bool preparation_locked(db::Database& company) {
    return company.scalar(QStringLiteral("SELECT ready FROM super")).toLongLong() == -1;
}

bool holds_sales_or_vouchers(db::Database& company) {
    return company
               .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM bills) OR "
                                      "EXISTS (SELECT 1 FROM daybok)"))
               .toLongLong() != 0;
}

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

// The day every imported batch was taken in.
const QDate kInputDate(2005, 1, 4);

using Fields = std::vector<std::pair<QString, QVariant>>;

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
    if (v.isNull()) return v;
    if (type == u"CURRENCY") {
        const auto c = Currency::from_double_checked(number(v));
        return c ? QVariant::fromValue(*c) : QVariant();
    }
    if (type == u"INTEGER") return qint64(number(v));
    if (type == u"REAL") return number(v);
    if (type == u"YESNO") return number(v) != 0;
    if (type == u"DATE") {
        const QDate d = date_value(v);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>().to_text4();
    return v.toString();
}

// The rows of one old table, read in their stored order, with the fields
// found by name once.
class Source {
  public:
    Source(db::Database& old, const QString& table) {
        if (!old.has_table(table)) return;
        st_ = std::make_unique<db::Statement>(
            old, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    }
    bool next() {
        if (!st_ || !st_->step()) return false;
        row_ = st_->row();
        return true;
    }
    bool has(const QString& field) const { return st_ && st_->column(field) >= 0; }
    QVariant operator[](const QString& field) const {
        const int i = st_ ? st_->column(field) : -1;
        return i < 0 ? QVariant() : row_.at(i);
    }
    double num(const QString& field) const { return number((*this)[field]); }

  private:
    std::unique_ptr<db::Statement> st_;
    db::Row row_;
};

// Writes rows into one table of the company file, a statement per set of
// fields, each value taken to the type the column declares.
class Writer {
  public:
    Writer(db::Database& db, const QString& table) : db_(db), table_(table) {
        decl_ = schema::company_table(table);
    }
    // Adds the old row's field of the same name, when the old table has it.
    void copy(Fields& f, const Source& s, std::initializer_list<const char*> names) const {
        for (const char* n : names) {
            const QString name = QString::fromLatin1(n);
            if (s.has(name)) f.emplace_back(name, s[name]);
        }
    }
    qint64 insert(const Fields& f) {
        QStringList names;
        for (const auto& [n, v] : f) names << n;
        const QString key = names.join(u',');
        auto& st = statements_[key];
        if (!st) {
            QStringList quoted, marks;
            for (const QString& n : names) {
                quoted << u'"' + n + u'"';
                marks << QStringLiteral("?");
            }
            st = std::make_unique<db::Statement>(
                db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table_, quoted.join(u','), marks.join(u',')));
        }
        int i = 1;
        for (const auto& [n, v] : f) {
            const schema::Column* c = decl_ ? decl_->column(n) : nullptr;
            st->bind(i++, c ? as_declared(c->type, v) : v);
        }
        st->exec();
        return db_.last_insert_id();
    }

  private:
    db::Database& db_;
    QString table_;
    const schema::Table* decl_ = nullptr;
    std::map<QString, std::unique_ptr<db::Statement>> statements_;
};

// Money to two decimals, as the batches' rates are stored.
Currency two_decimals(double v) {
    return Currency::from_raw(Currency::from_double(v).rounded_raw(2) * 100);
}

}  // namespace

ImportCounts import_old_file(db::Database& company, db::Database& old, const ImportOptions& o) {
    ImportCounts n;
    QHash<qint64, qint64> categories, accounts, makers;
    struct Product {
        qint64 mcode;
        double units;
    };
    QHash<qint64, Product> products;
    auto account_of = [&](double old_code) -> std::optional<qint64> {
        const auto it = accounts.constFind(qint64(old_code));
        if (it == accounts.cend()) return std::nullopt;
        return *it;
    };

    {  // categories
        Source s(old, QStringLiteral("category"));
        Writer w(company, QStringLiteral("category"));
        while (s.next()) {
            Fields f;
            w.copy(f, s, {"Name"});
            f.emplace_back(QStringLiteral("old_code"), s[QStringLiteral("code")]);
            categories.insert(qint64(s.num(QStringLiteral("code"))), w.insert(f));
        }
    }
    {  // doctors
        Source s(old, QStringLiteral("doctors"));
        Writer w(company, QStringLiteral("doctors"));
        while (s.next()) {
            Fields f;
            w.copy(f, s, {"doctors"});
            // a name met twice arrives once
            if (!company
                     .scalar(QStringLiteral("SELECT 1 FROM doctors WHERE doctors = ?"),
                             {s[QStringLiteral("doctors")].toString()})
                     .isNull())
                continue;
            w.insert(f);
        }
    }
    qint64 next_code = db::next_number(company, db::Numbered::LedgerAccountCode) - 1;
    {  // accounts above the default ones
        Source s(old, QStringLiteral("ledger_acts"));
        Writer w(company, QStringLiteral("ledger_acts"));
        while (s.next()) {
            const double code = s.num(QStringLiteral("code"));
            if (code <= schema::kLastDefaultAccount) continue;
            Fields f{{QStringLiteral("code"), ++next_code}, {QStringLiteral("old_code"), code}};
            w.copy(f, s,
                   {"Name",
                    "Type",
                    "kst",
                    "cst",
                    "op_dt",
                    "addr1",
                    "addr2",
                    "city",
                    "State",
                    "pin",
                    "ph",
                    "fax",
                    "extra1",
                    "extra2",
                    "tclosebal",
                    "tdate",
                    "licence1",
                    "licence2",
                    "lzone",
                    "contact",
                    "disc",
                    "credit_lmt_days",
                    "credit_lmt_amt",
                    "e_mail",
                    "ex_text1",
                    "ex_text2",
                    "ex_text3",
                    "ex_num1",
                    "ex_num2",
                    "ex_num3",
                    "cus_type",
                    "act",
                    "bool2",
                    "stop_billing"});
            f.emplace_back(QStringLiteral("opbal"), QVariant::fromValue(Currency()));
            f.emplace_back(QStringLiteral("cur_opbal"), QVariant::fromValue(Currency()));
            w.insert(f);
            if (!accounts.contains(qint64(code))) accounts.insert(qint64(code), next_code);
        }
    }
    if (o.transfer_suppliers) {
        Source s(old, QStringLiteral("suppliers"));
        Writer w(company, QStringLiteral("ledger_acts"));
        while (s.next()) {
            const double code = s.num(QStringLiteral("supcode"));
            Fields f{{QStringLiteral("code"), ++next_code},
                     {QStringLiteral("old_code"), code},
                     {QStringLiteral("Type"), 23}};
            if (s.has(QStringLiteral("supplier")))
                f.emplace_back(QStringLiteral("Name"), s[QStringLiteral("supplier")]);
            if (s.has(QStringLiteral("phone")))
                f.emplace_back(QStringLiteral("ph"), s[QStringLiteral("phone")]);
            w.copy(f, s, {"addr1", "addr2", "city"});
            w.insert(f);
            if (!accounts.contains(qint64(code))) accounts.insert(qint64(code), next_code);
        }
    }
    {  // manufacturers
        Source s(old, QStringLiteral("manufacturers"));
        Writer w(company, QStringLiteral("manufacturers"));
        while (s.next()) {
            Fields f;
            w.copy(f, s, {"man_name"});
            const QString short_name = s[QStringLiteral("shortname")].toString();
            f.emplace_back(QStringLiteral("shortname"),
                           short_name.trimmed().isEmpty() ? QStringLiteral("GEN") : short_name);
            for (const char* sup : {"sup1", "sup2", "sup3"}) {
                const QString name = QString::fromLatin1(sup);
                if (const auto a = account_of(s.num(name))) f.emplace_back(name, *a);
            }
            f.emplace_back(QStringLiteral("old_code"), s[QStringLiteral("man_code")]);
            makers.insert(qint64(s.num(QStringLiteral("man_code"))), w.insert(f));
        }
    }
    {  // products whose packing reads as a number above 0
        Source s(old, QStringLiteral("medicines"));
        Writer w(company, QStringLiteral("medicines"));
        const bool orders = s.has(QStringLiteral("ord1_sup"));
        while (s.next()) {
            const double units = val(s[QStringLiteral("packing")].toString());
            if (!(units > 0)) continue;
            Fields f;
            w.copy(f, s, {"mname"});
            f.emplace_back(QStringLiteral("packing"), QString::number(units, 'g', 15));
            const auto maker = makers.constFind(qint64(s.num(QStringLiteral("manufacturer"))));
            if (maker == makers.cend()) ++n.skipped_makers;
            f.emplace_back(QStringLiteral("manufacturer"), maker == makers.cend() ? 1 : *maker);
            const auto cat = categories.constFind(qint64(s.num(QStringLiteral("category"))));
            if (cat == categories.cend()) ++n.skipped_categories;
            f.emplace_back(QStringLiteral("category"), cat == categories.cend() ? 1 : *cat);
            w.copy(f, s, {"ext2", "stock_Level", "order_Level", "com", "discontinue"});
            f.emplace_back(QStringLiteral("old_code"), s[QStringLiteral("mcode")]);
            if (orders) {
                for (const char* sup :
                     {"ord1_sup", "ord2_sup", "ord3_sup", "sup1", "sup2", "sup3"}) {
                    const QString name = QString::fromLatin1(sup);
                    const double v = s.num(name);
                    if (v <= 0) continue;
                    if (const auto a = account_of(v)) f.emplace_back(name, *a);
                }
            }
            products.insert(qint64(s.num(QStringLiteral("mcode"))), {w.insert(f), units});
            ++n.products;
        }
    }
    {  // stock batches in hand, as opening stock
        Source s(old, QStringLiteral("inventory"));
        Writer w(company, QStringLiteral("inventory"));
        qint64 prno = 0;
        while (s.next()) {
            if (!(s.num(QStringLiteral("a_sqty")) > 0) || s.num(QStringLiteral("sup_code")) == -1)
                continue;
            const auto p = products.constFind(qint64(s.num(QStringLiteral("mcode"))));
            const double mrp = s.num(QStringLiteral("mrp"));
            if (p == products.cend() || mrp == 0) {
                ++n.skipped_batches;
                continue;
            }
            Fields f{{QStringLiteral("op"), 1},
                     {QStringLiteral("packing"), QStringLiteral("1")},
                     {QStringLiteral("pur_sqty"), s[QStringLiteral("a_sqty")]},
                     {QStringLiteral("a_sqty"), s[QStringLiteral("a_sqty")]},
                     {QStringLiteral("prno"), ++prno},
                     {QStringLiteral("mcode"), p->mcode},
                     {QStringLiteral("med_pak"), p->units},
                     {QStringLiteral("vdate"), kInputDate},
                     {QStringLiteral("bar_code"), s[QStringLiteral("counter")]}};
            if (const double sup = s.num(QStringLiteral("sup_code")); sup > 0)
                if (const auto a = account_of(sup)) f.emplace_back(QStringLiteral("sup_code"), *a);
            w.copy(f, s,
                   {"pur_bill_no", "pur_bill_dt", "exp_dt", "batch", "mrp", "extra2", "unit_mrp",
                    "scheme", "usercode", "purchased", "row_amt", "unit_tax", "octroi",
                    "octroi_amt", "ex_dbl1", "ex_dbl2", "ex_bool", "del_note_no", "ex_long"});
            // The VAT class from the old rate against the MRP of one unit.
            const double unit_mrp = mrp / p->units;
            const double r = s.num(QStringLiteral("unit_rate")) / unit_mrp;
            const double paid = s.num(QStringLiteral("pur_sqty"));
            const double bought = paid + s.num(QStringLiteral("pur_fqty"));
            const double per_pack = val(s[QStringLiteral("packing")].toString());
            const auto net_cost = [&]() -> std::optional<Currency> {
                if (!(bought > 0) || per_pack == 0) return std::nullopt;
                return Currency::from_double_checked(
                    (s.num(QStringLiteral("sale_rate")) -
                     s.num(QStringLiteral("pur_rate")) *
                         val(s[QStringLiteral("extra1")].toString()) * 0.01) *
                    paid / bought / per_pack);
            };
            std::optional<Currency> unit_rate, pur_rate;
            std::optional<double> vat;
            if (o.under_cot) {
                unit_rate = two_decimals(unit_mrp);
            } else if (o.ayurvedic) {
                unit_rate = two_decimals(unit_mrp / 1.04);
                vat = 4;
            } else if (r >= 1.03) {
                unit_rate = two_decimals(unit_mrp);
                vat = 4;
                pur_rate = net_cost();
            } else {
                unit_rate = two_decimals(unit_mrp / 1.125);
                vat = 12.5;
                pur_rate = net_cost();
            }
            f.emplace_back(QStringLiteral("unit_rate"), QVariant::fromValue(*unit_rate));
            if (vat) f.emplace_back(QStringLiteral("ch_vat"), *vat);
            if (pur_rate)
                f.emplace_back(QStringLiteral("pur_rate"), QVariant::fromValue(*pur_rate));
            w.insert(f);
            ++n.batches;
        }
    }
    {  // compositions of the products that came over
        Source s(old, QStringLiteral("compose"));
        Writer w(company, QStringLiteral("compose"));
        while (s.next()) {
            const double type = s.num(QStringLiteral("Type"));
            const auto p = products.constFind(qint64(type));
            if (p == products.cend()) continue;
            Fields f{{QStringLiteral("Type"), p->mcode}, {QStringLiteral("old_code"), type}};
            w.copy(f, s, {"Description"});
            w.insert(f);
        }
    }
    return n;
}

}  // namespace qb::vat::store
