#include "shell/settings_store.h"

#include <cmath>

#include "core/messages.h"
#include "core/text_rules.h"
#include "shell/admin_text.h"

namespace qb::shell {

namespace {

MasterOutcome outcome(MasterOutcome::Status s, const QString& message = {},
                      const QString& title = {}) {
    return MasterOutcome{s, message, title};
}

MasterOutcome no_row() {
    return outcome(MasterOutcome::Status::NoSettingsRow, admin_text::kDatabaseError,
                   admin_text::kCriticalErrorTitle);
}

MasterOutcome failed(const db::DbError& e) {
    return outcome(MasterOutcome::Status::Failed, e.message(),
                   msg::title(QStringLiteral("REGRET")));
}

QString column(const FirmDetailField& f) { return QString::fromLatin1(f.column); }

}  // namespace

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

int items_per_bill_value(const QString& box_text) {
    const double v = std::trunc(val(box_text));
    return v == 0 ? 20 : static_cast<int>(v);
}

MasterLoad load_master_details(const QString& data_file, const db::RetryPolicy& policy) {
    MasterLoad load;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        const auto row = db->query_one(QStringLiteral("SELECT * FROM super LIMIT 1"));
        db->close();
        if (!row) {
            load.outcome = no_row();
            return load;
        }
        const auto& fields = firm_detail_fields();
        for (int i = 0; i < kFirmDetailCount; ++i)
            load.details.details[static_cast<size_t>(i)] =
                row->text(column(fields[static_cast<size_t>(i)]));
        const QVariant items = row->value(QStringLiteral("max_cash_bno"));
        load.details.items_per_bill = items.isNull() ? QString() : items.toString();
        load.details.batch_list = row->integer(QStringLiteral("batch_list")) != 0;
        load.details.restrict_vat = row->integer(QStringLiteral("cont_vat")) != 0;
        load.details.mrp_basis = row->yes(QStringLiteral("use_mrp"));
        load.outcome = outcome(MasterOutcome::Status::Ok);
    } catch (const db::DbError& e) {
        load.outcome = failed(e);
    }
    return load;
}

MasterOutcome save_master_details(const QString& data_file, const MasterDetails& typed, Module1& m,
                                  const db::RetryPolicy& policy) {
    const QString name = typed.details[0].trimmed();
    if (name.isEmpty())
        return outcome(MasterOutcome::Status::EmptyName, admin_text::kInvalidData, QString());

    const auto& fields = firm_detail_fields();
    QStringList sets;
    db::Params params;
    for (int i = 0; i < kFirmDetailCount; ++i) {
        const QString value = typed.details[static_cast<size_t>(i)].trimmed();
        sets << QStringLiteral("\"%1\" = ?").arg(column(fields[static_cast<size_t>(i)]));
        params.emplace_back(i == 0 || !value.isEmpty() ? value : QStringLiteral("-"));
    }
    const int items = items_per_bill_value(typed.items_per_bill);
    sets << QStringLiteral("max_cash_bno = ?") << QStringLiteral("batch_list = ?")
         << QStringLiteral("cont_vat = ?") << QStringLiteral("use_mrp = ?");
    params.emplace_back(items);
    params.emplace_back(typed.batch_list ? 1 : 0);
    params.emplace_back(typed.restrict_vat ? 1 : 0);
    params.emplace_back(typed.mrp_basis);

    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::Exclusive, policy);
        if (!db->query_one(QStringLiteral("SELECT 1 FROM super LIMIT 1"))) {
            db->close();
            return no_row();
        }
        db::Transaction txn(*db);
        db->exec(QStringLiteral("UPDATE super SET ") + sets.join(QStringLiteral(", ")), params);
        txn.commit();
        db->close();
    } catch (const db::DbError& e) {
        return failed(e);
    }
    // These three take effect at once; the MRP basis waits for the next login.
    m.batch_list_on = flag(typed.batch_list);
    m.restrict_vat = flag(typed.restrict_vat);
    m.max_bill_items = static_cast<std::int16_t>(items);
    return outcome(MasterOutcome::Status::Ok);
}

}  // namespace qb::shell
