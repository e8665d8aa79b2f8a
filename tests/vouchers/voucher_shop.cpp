/*
 * Sets up the books the voucher tests work on and reaches them both through the voucher logic and
 * around it. The constructor prepares the station and the shared state, then adds the accounts
 * whose codes the tests use. Tests write finished rows with post(), or pass context() and line()
 * to the logic to key vouchers. books_agree() then checks the resulting file as a whole.
 */
#include "voucher_shop.h"

#include <QDir>

#include "core/currency.h"
#include "core/module1.h"
#include "support/books.h"
#include "support/golden.h"
#include "support/station.h"
#include "vouchers/journal_store.h"

namespace qb::testing {

// dir refers into shop_, which the class declares first, so it exists by then.
VoucherShop::VoucherShop() : dir(shop_.dir) {
    set_up_station(file(), 1);
    Module1& m = module1();
    m.program_dir = dir.path();
    // The shared state may still hold -1 from an earlier test.
    m.voucher_from_list = 0;
    bank = add_account(QStringLiteral("State Bank"), 26);
    party = add_account(QStringLiteral("Arun Medicals"), 24, QStringLiteral("Salem"));
    supplier = add_account(QStringLiteral("Pharma Dist"), 23);
}

QVariant VoucherShop::value(const QString& sql, const db::Params& params) const {
    return shop_.value(sql, params);
}

void VoucherShop::exec(const QString& sql, const db::Params& params) const {
    open()->exec(sql, params);
}

qint64 VoucherShop::add_account(const QString& name, qint64 group, const QString& city,
                                double opbal) {
    const qint64 code = shop_.add_account(name, group);
    // The shared shop takes just a name and a group, so the city and opening balance follow in an
    // update.
    exec(QStringLiteral("UPDATE ledger_acts SET city = ?, opbal = ? WHERE code = ?"),
         {city, QVariant::fromValue(Currency::from_double(opbal)), code});
    return code;
}

int VoucherShop::rows() const {
    return value(QStringLiteral("SELECT COUNT(*) FROM daybok")).toInt();
}

qint64 VoucherShop::post(const Posting& p) const {
    auto db = open();
    // The amount must be valid number text, since the parse result is dereferenced unchecked.
    const auto money = [](const QString& a) { return QVariant::fromValue(*Currency::parse(a)); };
    // modify is 0, so the row counts as saved. Without adj1 both settlement columns are NULL, and
    // so is an invalid due date.
    db->exec(
        QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
                       "billno, due_dt, adj1, adj1_vtype, add2_amt, modify) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        {p.type, p.vno, p.date, money(p.amount), p.debit, p.credit, p.billno,
         p.due.isValid() ? QVariant(p.due) : QVariant(), p.adj1 ? QVariant(p.adj1) : QVariant(),
         p.adj1 ? QVariant(p.adj1_type) : QVariant(), money(p.add2)});
    return db->last_insert_id();
}

vouchers::VoucherContext VoucherShop::context() const {
    vouchers::VoucherContext c = vouchers::voucher_context();
    c.data_file = file();
    c.program_dir = dir.path();
    return c;
}

vouchers::VoucherInputs VoucherShop::line(qint64 credit, qint64 debit,
                                          const QString& amount) const {
    auto db = open();
    vouchers::VoucherInputs in;
    in.date = QStringLiteral("10/12/26");
    in.credit = Choice{vouchers::journal::account_label(*db, credit), credit};
    in.debit = Choice{vouchers::journal::account_label(*db, debit), debit};
    in.amount = amount;
    return in;
}

void expect_golden(const QString& name, const QString& actual) {
    expect_golden_file(QDir(QStringLiteral(QB_GOLDEN_DIR)).filePath(name), actual);
}

::testing::AssertionResult books_agree(const QString& file) {
    // An unbalanced journal is reported at once, and the account balances are then not compared.
    if (auto r = journal_balances(file); !r) return r;
    return balances_agree(file, [](db::Database& db, qint64 code) {
        return vouchers::journal::account_balance(db, code);
    });
}

}  // namespace qb::testing
