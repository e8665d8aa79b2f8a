/*
 * Rebuilds the company file's masters and stock from an old file's tables, one block per table.
 * Rows are read through OldRows, gathered in Fields and written by RowWriter; where later tables
 * refer to a row, its old and new keys go into a hash. The blocks run in order of dependency:
 * accounts before manufacturers, those and the categories before products, products before batches
 * and compositions, because a lookup finds just what earlier blocks have stored. The returned
 * counts tell what came over and what lost a reference or was left out.
 */
#include "vat/old_file_import.h"

#include <QHash>

#include "core/currency.h"
#include "core/db/numbering.h"
#include "core/schema/template.h"
#include "core/text_rules.h"
#include "vat/preparation_store.h"

namespace qb::vat {

namespace {

// The day every imported batch was taken in.
const QDate kInputDate(2005, 1, 4);

// Money to two decimals, as the batches' rates are stored.
Currency two_decimals(double v) {
    // rounded_raw(2) counts hundredths while the raw scale is ten-thousandths, so the factor 100
    // brings it back: 8.8889 becomes 889, then 88900, which is 8.89.
    return Currency::from_raw(Currency::from_double(v).rounded_raw(2) * 100);
}

}  // namespace

// Expects the replaced tables to be emptied already, since nothing here deletes or updates a row,
// and the default accounts to be in place, since they are not copied.
ImportCounts import_old_file(db::Database& company, db::Database& old, const ImportOptions& o) {
    ImportCounts n;
    // Old key to new key. A key without an entry belongs to a row that did not come over;
    // depending on the field, the reference is then left out, set to 1, or the whole row is
    // skipped.
    QHash<qint64, qint64> categories, accounts, makers;
    struct Product {
        qint64 mcode;
        double units;
    };
    // The units stay beside the new key because each batch's MRP is divided by them and its
    // med_pak is filled from them.
    QHash<qint64, Product> products;
    // The old code is cut to a whole number for the lookup. Default accounts of the old file are
    // not entered in the hash, so a reference to one comes back empty like an unknown code, unless
    // a transferred supplier has the same number.
    auto account_of = [&](double old_code) -> std::optional<qint64> {
        const auto it = accounts.constFind(qint64(old_code));
        if (it == accounts.cend()) return std::nullopt;
        return *it;
    };

    {  // categories
        store::OldRows s(old, QStringLiteral("category"));
        store::RowWriter w(company, QStringLiteral("category"));
        while (s.next()) {
            store::Fields f;
            w.copy(f, s, {"Name"});
            // The old key also stays on the row itself, as the hash lasts for this run alone.
            f.emplace_back(QStringLiteral("old_code"), s[QStringLiteral("code")]);
            categories.insert(qint64(s.num(QStringLiteral("code"))), w.insert(f));
        }
    }
    {  // doctors
        store::OldRows s(old, QStringLiteral("doctors"));
        store::RowWriter w(company, QStringLiteral("doctors"));
        while (s.next()) {
            store::Fields f;
            w.copy(f, s, {"doctors"});
            // a name met twice arrives once
            if (store::has_doctor(company, s[QStringLiteral("doctors")].toString())) continue;
            // Written at once, so the check above also sees the names added earlier in this loop.
            w.insert(f);
        }
    }
    // One below the first free code, since both loops that use it increment first: if the next
    // number is 501, the first account gets 501. Suppliers go on where the accounts stop, so the
    // two ranges do not overlap.
    qint64 next_code = db::next_number(company, db::Numbered::LedgerAccountCode) - 1;
    {  // accounts above the default ones
        store::OldRows s(old, QStringLiteral("ledger_acts"));
        store::RowWriter w(company, QStringLiteral("ledger_acts"));
        while (s.next()) {
            const double code = s.num(QStringLiteral("code"));
            // The default accounts survive the deletes that come before the import, so copying
            // them would enter them twice.
            if (code <= schema::kLastDefaultAccount) continue;
            store::Fields f{{QStringLiteral("code"), ++next_code},
                            {QStringLiteral("old_code"), code}};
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
            // Both opening balances start at zero, whatever the old row holds.
            f.emplace_back(QStringLiteral("opbal"), QVariant::fromValue(Currency()));
            f.emplace_back(QStringLiteral("cur_opbal"), QVariant::fromValue(Currency()));
            w.insert(f);
            // The first row with an old code keeps the entry. Accounts run before suppliers, so if
            // account 700 and supplier 700 both exist, later references to 700 go to the account,
            // though the supplier is still written.
            if (!accounts.contains(qint64(code))) accounts.insert(qint64(code), next_code);
        }
    }
    if (o.transfer_suppliers) {
        store::OldRows s(old, QStringLiteral("suppliers"));
        store::RowWriter w(company, QStringLiteral("ledger_acts"));
        while (s.next()) {
            const double code = s.num(QStringLiteral("supcode"));
            store::Fields f{{QStringLiteral("code"), ++next_code},
                            {QStringLiteral("old_code"), code},
                            {QStringLiteral("Type"), 23}};
            // The old table has other names for these two columns, so copy(), which matches equal
            // names, cannot take them.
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
        store::OldRows s(old, QStringLiteral("manufacturers"));
        store::RowWriter w(company, QStringLiteral("manufacturers"));
        while (s.next()) {
            store::Fields f;
            w.copy(f, s, {"man_name"});
            const QString short_name = s[QStringLiteral("shortname")].toString();
            f.emplace_back(QStringLiteral("shortname"),
                           short_name.trimmed().isEmpty() ? QStringLiteral("GEN") : short_name);
            for (const char* sup : {"sup1", "sup2", "sup3"}) {
                const QString name = QString::fromLatin1(sup);
                // With no account found the column stays out of the insert, so an old code cannot
                // pass for a new one.
                if (const auto a = account_of(s.num(name))) f.emplace_back(name, *a);
            }
            f.emplace_back(QStringLiteral("old_code"), s[QStringLiteral("man_code")]);
            makers.insert(qint64(s.num(QStringLiteral("man_code"))), w.insert(f));
        }
    }
    {  // products whose packing reads as a number above 0
        store::OldRows s(old, QStringLiteral("medicines"));
        store::RowWriter w(company, QStringLiteral("medicines"));
        // has() looks at the table's columns and not at a row, so it can be asked before the first
        // next(). This one column decides for all six supplier columns below.
        const bool orders = s.has(QStringLiteral("ord1_sup"));
        while (s.next()) {
            const double units = val(s[QStringLiteral("packing")].toString());
            // The units divide the MRP later, so zero must not pass. The product left out is not
            // counted here; its batches in hand turn up in skipped_batches instead.
            if (!(units > 0)) continue;
            store::Fields f;
            w.copy(f, s, {"mname"});
            f.emplace_back(QStringLiteral("packing"), QString::number(units, 'g', 15));
            const auto maker = makers.constFind(qint64(s.num(QStringLiteral("manufacturer"))));
            // The counter marks a lost reference, not a lost product: the row is still written,
            // under manufacturer 1. An unknown category is handled the same way below.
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
        store::OldRows s(old, QStringLiteral("inventory"));
        store::RowWriter w(company, QStringLiteral("inventory"));
        qint64 prno = 0;
        while (s.next()) {
            // Batches with nothing in hand, or with supplier code -1, are passed over uncounted;
            // skipped_batches is kept for stock that could not be placed.
            if (!(s.num(QStringLiteral("a_sqty")) > 0) || s.num(QStringLiteral("sup_code")) == -1)
                continue;
            const auto p = products.constFind(qint64(s.num(QStringLiteral("mcode"))));
            const double mrp = s.num(QStringLiteral("mrp"));
            // An MRP of zero must stop here, because the ratio that picks the VAT class divides by
            // it.
            if (p == products.cend() || mrp == 0) {
                ++n.skipped_batches;
                continue;
            }
            // The quantity in hand is also written as the quantity purchased; the old purchase
            // quantities serve only for the cost below. prno rises only for batches that get this
            // far, so it runs from 1 without gaps.
            store::Fields f{{QStringLiteral("op"), 1},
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
            // Example: an MRP of 90 for a pack of 10 is 9 a unit. An old unit_rate of 8 gives
            // 0.889, below 1.03, so with neither option set the batch gets 12.5 and a rate of 9 /
            // 1.125 = 8.00.
            const double r = s.num(QStringLiteral("unit_rate")) / unit_mrp;
            const double paid = s.num(QStringLiteral("pur_sqty"));
            const double bought = paid + s.num(QStringLiteral("pur_fqty"));
            const double per_pack = val(s[QStringLiteral("packing")].toString());
            // Cost of one unit with the free quantity spread over it. With sale_rate 109, pur_rate
            // 90 and extra1 10, the pack costs 109 - 9 = 100; 8 paid and 2 free make that 80, and
            // 10 units per pack make it 8. The pack size is the batch's own old packing, not the
            // product's.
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
            // The options come before the ratio: under_cot wins over ayurvedic, and with either
            // one the ratio is not consulted and no purchase rate is written.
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
            // Each branch sets unit_rate, so it can be dereferenced. The other two may be empty,
            // and their columns are then left out of the insert.
            f.emplace_back(QStringLiteral("unit_rate"), QVariant::fromValue(*unit_rate));
            if (vat) f.emplace_back(QStringLiteral("ch_vat"), *vat);
            if (pur_rate)
                f.emplace_back(QStringLiteral("pur_rate"), QVariant::fromValue(*pur_rate));
            w.insert(f);
            ++n.batches;
        }
    }
    {  // compositions of the products that came over
        store::OldRows s(old, QStringLiteral("compose"));
        store::RowWriter w(company, QStringLiteral("compose"));
        while (s.next()) {
            const double type = s.num(QStringLiteral("Type"));
            // Type refers to the product, so it is translated to the new key and the old value
            // kept in old_code. Compositions of products left out are dropped without a count.
            const auto p = products.constFind(qint64(type));
            if (p == products.cend()) continue;
            store::Fields f{{QStringLiteral("Type"), p->mcode}, {QStringLiteral("old_code"), type}};
            w.copy(f, s, {"Description"});
            w.insert(f);
        }
    }
    return n;
}

}  // namespace qb::vat
