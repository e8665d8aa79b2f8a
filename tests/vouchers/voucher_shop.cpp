#include "voucher_shop.h"

#include "core/currency.h"
#include "core/module1.h"
#include "vouchers/journal_store.h"

namespace qb::testing {

VoucherShop::VoucherShop() : file_(make_company(dir, QStringLiteral("shop"))) {
    Module1& m = module1();
    m.data_file_path = file_;
    m.program_dir = dir.path();
    m.user_id = 1;
    m.fy_start = QDate(2026, 4, 1);
    m.fy_end = QDate(2027, 3, 31);
    m.voucher_from_list = 0;
    bank = add_account(QStringLiteral("State Bank"), 26);
    party = add_account(QStringLiteral("Arun Medicals"), 24, QStringLiteral("Salem"));
    supplier = add_account(QStringLiteral("Pharma Dist"), 23);
}

std::unique_ptr<db::Database> VoucherShop::open() const {
    return db::Database::open(file_, db::OpenMode::Shared);
}

QVariant VoucherShop::value(const QString& sql, const db::Params& params) const {
    return open()->scalar(sql, params);
}

void VoucherShop::exec(const QString& sql, const db::Params& params) const {
    open()->exec(sql, params);
}

qint64 VoucherShop::add_account(const QString& name, qint64 group, const QString& city,
                                double opbal) {
    auto db = open();
    const qint64 code =
        db->scalar(QStringLiteral("SELECT max(code) + 1 FROM ledger_acts")).toLongLong();
    db->exec(QStringLiteral("INSERT INTO ledger_acts (code, Name, Type, city, opbal) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {code, name, group, city, QVariant::fromValue(Currency::from_double(opbal))});
    return code;
}

int VoucherShop::rows() const {
    return value(QStringLiteral("SELECT COUNT(*) FROM daybok")).toInt();
}

vouchers::VoucherContext VoucherShop::context() const {
    vouchers::VoucherContext c = vouchers::voucher_context();
    c.data_file = file_;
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

}  // namespace qb::testing
