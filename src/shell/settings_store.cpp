/*
 * Maps the `super` row to MasterDetails and back. One table of fields drives both directions: its
 * position i ties a column to details[i], so reading, writing and the window agree on the order
 * without naming each column again. The items per bill and the three settings lie outside that
 * table and are handled by hand in both master_details and write_master_details, so a change to
 * one needs the same change in the other.
 */
#include "shell/settings_store.h"

#include <QStringList>

namespace qb::shell {

namespace {
QString column(const FirmDetailField& f) { return QString::fromLatin1(f.column); }
}  // namespace

// Built on the first call and shared afterwards, so the reference stays valid for the whole run.
// The firm name must stay at index 0, because save_master_details refuses a blank there and puts
// "-" in the other places. A new entry also needs kFirmDetailCount raised.
const std::array<FirmDetailField, kFirmDetailCount>& firm_detail_fields() {
    static const std::array<FirmDetailField, kFirmDetailCount> fields{{
        {"co_name", "Text1", "Firm Name", 50,
         "Type Master's name which will be used in all Reports, Billing etc. Max Len - 50"},
        {"addr1", "Text6", "Address", 75, "Type address line 1 of Master. Max Len - 75"},
        {"addr2", "Text5", "Address", 75, "Type address line 2 of Master. Max Len - 75"},
        {"city", "Text7", "City", 50, "Type city of Master. Max Len - 50"},
        {"pin", "Text8", "Pin", 8, "Type Pin Code of Master. Max Len - 8"},
        {"phone", "Text9", "Phone", 50, "Type Phone Nos of Master. Max Len - 50"},
        {"fax", "Text10", "Fax", 50, "Type Fax No. of Master. Max Len - 50."},
        {"e_mail", "Text4", "E - Mail", 50, "Type e - mail address of Master. Max Len - 50"},
        {"bst", "Text2", "S.T.", 50,
         "Type State Sales Tax No. ( S.T. No.) of Master. Max Len - 50"},
        {"cst", "Text3", "C.S.T.", 50,
         "Type Central Sales Tax No. ( C.S.T. No.) of Master. Max Len - 50"},
        {"lis1", "Text11", "Drug License No 1", 50, " Type  your Drug licence No 1. Max Len - 50."},
        {"lis2", "Text12", "Drug License No 2", 50, "Type Drug licence  No 2. Max Len - 50"},
        {"wish", "Text14", "Wishes", 150,
         "Type Wishes (if any) to be printed in bills. Max Len - 150 "},
    }};
    return fields;
}

namespace store {

std::optional<MasterDetails> master_details(db::Database& db) {
    const auto row = db.query_one(QStringLiteral("SELECT * FROM super LIMIT 1"));
    if (!row) return std::nullopt;
    MasterDetails d;
    const auto& fields = firm_detail_fields();
    for (int i = 0; i < kFirmDetailCount; ++i)
        d.details[static_cast<size_t>(i)] = row->text(column(fields[static_cast<size_t>(i)]));
    // A NULL becomes an empty box rather than a number; saving that empty box again stores the
    // default of items_per_bill_value.
    const QVariant items = row->value(QStringLiteral("max_cash_bno"));
    d.items_per_bill = items.isNull() ? QString() : items.toString();
    d.batch_list = row->integer(QStringLiteral("batch_list")) != 0;
    d.restrict_vat = row->integer(QStringLiteral("cont_vat")) != 0;
    d.mrp_basis = row->yes(QStringLiteral("use_mrp"));
    return d;
}

QString company_name(db::Database& db) {
    return db.scalar(QStringLiteral("SELECT co_name FROM super")).toString();
}

bool has_settings_row(db::Database& db) {
    return db.query_one(QStringLiteral("SELECT 1 FROM super LIMIT 1")).has_value();
}

void write_master_details(db::Database& db, const MasterDetails& d, int items_per_bill) {
    const auto& fields = firm_detail_fields();
    QStringList sets;
    db::Params params;
    // Column names come from the fixed table and are quoted into the statement, giving for example
    // "city" = ?, while the typed values are only bound.
    for (int i = 0; i < kFirmDetailCount; ++i) {
        sets << QStringLiteral("\"%1\" = ?").arg(column(fields[static_cast<size_t>(i)]));
        params.emplace_back(d.details[static_cast<size_t>(i)]);
    }
    // The placeholders are matched by position: 13 details first, then these four, 17 in all. The
    // bindings below must keep the same order.
    sets << QStringLiteral("max_cash_bno = ?") << QStringLiteral("batch_list = ?")
         << QStringLiteral("cont_vat = ?") << QStringLiteral("use_mrp = ?");
    params.emplace_back(items_per_bill);
    params.emplace_back(d.batch_list ? 1 : 0);
    params.emplace_back(d.restrict_vat ? 1 : 0);
    // Bound as a bool, unlike the 1 or 0 of the two flags above, just as master_details reads it
    // with yes() and those two with integer().
    params.emplace_back(d.mrp_basis);
    // There is no WHERE, so this relies on `super` holding a single row.
    db.exec(QStringLiteral("UPDATE super SET ") + sets.join(QStringLiteral(", ")), params);
}

}  // namespace store
}  // namespace qb::shell
