/*
 * Builds a company file and works out from its rows the account balances and the stock value that
 * can be held against a new year's file. Construction runs in a fixed order: accounts and
 * products, then batches, then the two bills sold from them, then the journal rows, because later
 * steps use the ids and stock of earlier ones. The request is made from the finished file.
 * Balances and account types are read from this shop's own file, while the stock sum takes any
 * open database and must be told whether it holds an old year.
 */
#pragma once
// An old year's company file with a little of everything the new year carries
// or drops, and the figures a new year must keep, computed here from the old
// file's rows (not by the code under test).

#include <QDir>
#include <QFileInfo>
#include <map>

#include "bill_shop.h"
#include "billing/bill_document.h"
#include "core/dates.h"
#include "core/text_rules.h"
#include "station/company_files.h"
#include "year/new_year.h"

namespace qb::testing {

class OldYear : public BillShop {
  public:
    // These initialisers run in the order written, after the base class is constructed and before
    // the constructor body, which needs every one of these ids.
    qint64 supplier = add_supplier(QStringLiteral("Medi Distributors"));
    qint64 debtor = add_debtor(QStringLiteral("Ravi Stores"));
    qint64 amoxil = add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    qint64 crocin = add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
    qint64 opening = add_product(QStringLiteral("Opening"), QStringLiteral("10"));
    qint64 delivered = add_product(QStringLiteral("Delivered"), QStringLiteral("10"));
    qint64 returned = add_product(QStringLiteral("Returned"), QStringLiteral("10"));
    qint64 unpacked = add_product(QStringLiteral("Unpacked"), QStringLiteral("0"));
    qint64 bought = 0;     // 100 + 10 packs of 10 at 55 less 10 %, 30 units sold on credit
    qint64 sold_out = 0;   // 2 packs, all 20 units sold for cash
    qint64 dn = 0;         // an unconverted delivery note of 5 packs at 30
    qint64 cn = 0;         // a credit note of 6 units at 8
    qint64 zero_pack = 0;  // 5 units of a packing of no units

    OldYear() {
        // The openings of accounts 1 and 20 are equal and opposite, so together they add nothing
        // to the books.
        exec(QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = 1"),
             {QVariant::fromValue(Currency::from_units(10000))});
        exec(QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = 20"),
             {QVariant::fromValue(Currency::from_units(-10000))});
        // 55 less 10 % is 49.50, and 100 paid packs make 4950, the amount of the purchase posting
        // below. Register number 7 ties the batch to that voucher.
        bought = batch(amoxil, 0, 100, 10, QStringLiteral("10"), 55, QStringLiteral("10"), 7);
        sold_out = batch(crocin, 0, 2, 0, QStringLiteral("10"), 40, QStringLiteral("0"), 8);
        opening_batch = batch(opening, 1, 40, 0, QStringLiteral("1"), 5.5, QStringLiteral("0"), 0);
        dn = batch(delivered, 4, 5, 0, QStringLiteral("10"), 30, QStringLiteral("0"), 0);
        cn = batch(returned, 3, 6, 0, QStringLiteral("1"), 8, QStringLiteral("0"), 0);
        // A packing of 0 gives no units to multiply by, so the 5 on hand are passed outright.
        zero_pack = batch(unpacked, 0, 3, 0, QStringLiteral("0"), 20, QStringLiteral("0"), 9, 5);
        // The batches must be stored by now, since each bill takes its units from them. The credit
        // sale leaves part of its batch, the cash sale leaves nothing.
        sell(billing::BillKind::Credit, amoxil, QStringLiteral("30"));
        sell(billing::BillKind::Cash, crocin, QStringLiteral("20"));
        // The purchase posting and a payment of rent.
        exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
                            "billno, bill_dt, due_dt) VALUES ('PR', 7, '2026-05-01', ?, 12, ?, "
                            "'S1', '2026-05-01', '2026-06-01')"),
             {QVariant::fromValue(Currency::from_units(4950)), supplier});
        exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact) "
                            "VALUES ('PV', 1, '2026-06-01', ?, 24, 1)"),
             {QVariant::fromValue(Currency::from_units(500))});
        exec(
            QStringLiteral("INSERT INTO users (userid, user, password, logged) VALUES "
                           "(2, 'clerk', '', -1)"));
    }

    // The file name without its folder and last extension, the form in which the request names the
    // old company.
    QString company() const { return QFileInfo(file()).completeBaseName(); }

    year::NewYearRequest request(year::NewYearOption option, const QString& name) const {
        year::NewYearRequest r;
        r.program_dir = dir.path();
        r.old_company = company();
        r.option = option;
        r.new_name = name;
        r.first_day = QStringLiteral("01/04/2027");
        r.last_day = QStringLiteral("31/03/2028");
        // The companies are listed at the moment of the call, so a file made or renamed afterwards
        // is not in the request.
        r.listed = station::list_companies(dir.path());
        return r;
    }
    QString company_file(const QString& name) const {
        return station::company_file(dir.path(), name);
    }

    // Every account's balance over all of its rows, summed row by row.
    std::map<qint64, Currency> closing() const {
        // Starts from the opening balances, then adds each amount to the receiving account and
        // takes it from the paying one. The rent of 500, for instance, raises account 24 by 500
        // and lowers account 1 by 500, so no posting changes the total over all accounts.
        std::map<qint64, Currency> out;
        auto db = open();
        for (const db::Row& r : db->query(QStringLiteral("SELECT code, opbal FROM ledger_acts")))
            out[r.integer(QStringLiteral("code"))] = r.currency(QStringLiteral("opbal"));
        for (const db::Row& r :
             db->query(QStringLiteral("SELECT recact, payact, amount FROM daybok"))) {
            out[r.integer(QStringLiteral("recact"))] += r.currency(QStringLiteral("amount"));
            out[r.integer(QStringLiteral("payact"))] -= r.currency(QStringLiteral("amount"));
        }
        return out;
    }
    // Account code -> p_type of its group.
    std::map<qint64, QString> types() const {
        // The join leaves out an account whose group does not exist, so such a code is missing
        // from the map and not paired with an empty type.
        std::map<qint64, QString> out;
        for (const db::Row& r : open()->query(QStringLiteral(
                 "SELECT a.code AS code, g.p_type AS p FROM ledger_acts a JOIN ledger_grps g "
                 "ON g.code = a.Type")))
            out[r.integer(QStringLiteral("code"))] = r.text(QStringLiteral("p"));
        return out;
    }
    // Units on hand and their value at cost per product, by the stock rows.
    struct Stock {
        double units = 0;
        Currency value;
    };
    // Delivery notes, op 4, are left out of the sum. With old_year false each row's rate is taken
    // as the cost of one unit, with no discount or packing applied.
    static std::map<qint64, Stock> stock_of(db::Database& db, bool old_year) {
        std::map<qint64, Stock> out;
        for (const db::Row& r : db.query(QStringLiteral(
                 "SELECT mcode, op, a_sqty, pur_sqty, pur_fqty, pur_rate, extra1, packing "
                 "FROM inventory WHERE op <> 4"))) {
            const double units = r.real(QStringLiteral("a_sqty"));
            const double rate = r.currency(QStringLiteral("pur_rate")).to_double();
            double cost = rate;
            // Opening stock already carries a unit rate. Other old batches are priced by the pack
            // and need the discount, the free packs and the packing worked in.
            if (old_year && r.integer(QStringLiteral("op")) != 1) {
                const double packs =
                    r.real(QStringLiteral("pur_sqty")) + r.real(QStringLiteral("pur_fqty"));
                const double per_pack = val(r.text(QStringLiteral("packing")));
                // For the Amoxil batch: 55 less 10 % is 49.50, times 100 paid packs is 4950, over
                // 110 packs is 45, over 10 units is 4.50 each. The test for zero comes first to
                // avoid dividing by it, so the batch with packing 0 counts its 5 units at no
                // value.
                cost = packs == 0 || per_pack == 0
                           ? 0
                           : (rate - rate * val(r.text(QStringLiteral("extra1"))) / 100) *
                                 r.real(QStringLiteral("pur_sqty")) / packs / per_pack;
            }
            Stock& s = out[r.integer(QStringLiteral("mcode"))];
            s.units += units;
            // Each batch is turned into currency before it is added, so the product's value is a
            // sum of amounts already in currency.
            s.value += Currency::from_double(units * cost);
        }
        // A product with nothing left is dropped from the map, as Crocin is after its 20 units are
        // sold. erase returns the next position, which keeps the loop valid.
        for (auto it = out.begin(); it != out.end();)
            it = it->second.units == 0 ? out.erase(it) : std::next(it);
        return out;
    }

    qint64 opening_batch = 0;

  private:
    // Units of -1, the default, mean that no figure was given. A credit note, op 3, is stored with
    // supplier 0.
    qint64 batch(qint64 product, int op, double paid, double free, const QString& packing,
                 double rate, const QString& discount, qint64 prno, double units = -1) {
        BatchRow b;
        b.product = product;
        b.op = op;
        b.paid = paid;
        b.free = free;
        b.packing = packing;
        b.pur_rate = Currency::from_double(rate);
        b.discount = discount;
        b.unit_rate = Currency::from_double(7);
        b.mrp = Currency::from_double(80);
        b.supplier = op == 3 ? 0 : supplier;
        b.register_no = prno;
        b.units_on_hand = units;
        // Named through Shop because BillShop has its own add_batch taking a product and a
        // BatchSpec, which hides this one.
        const qint64 id = Shop::add_batch(b);
        exec(QStringLiteral("UPDATE inventory SET pur_bill_no = 'PB1', del_note_no = '-' "
                            "WHERE counter = ?"),
             {id});
        return id;
    }
    // Saves a one-line bill through the real billing code, so its lines, stock and posting are
    // what a user's save leaves. Only a credit bill gets an account. The constructor calls this,
    // so the check is an EXPECT: a failed save is reported and building goes on.
    void sell(billing::BillKind kind, qint64 product, const QString& units) {
        billing::BillState s(kind);
        s.current_slot = kind == billing::BillKind::Credit ? 0 : 1;
        key_line(s, *this, product, units);
        billing::BillHeader h;
        h.date = QDate(2026, 12, 13);
        h.customer = QStringLiteral("Anita Rao");
        if (kind == billing::BillKind::Credit) {
            h.account = debtor;
            h.account_name = QStringLiteral("Ravi Stores");
        }
        const billing::SaveResult r = billing::save_bill(s, h, documents(kind), yes);
        EXPECT_TRUE(r.saved) << r.outcome.message.text.toStdString();
    }
};

}  // namespace qb::testing
