/*
 * Reads and writes the company number, which is stored as text in super.password.
 */
#include "shell/company_store.h"

namespace qb::shell::store {

std::optional<QString> company_number_text(db::Database& company) {
    if (const auto super = company.query_one(QStringLiteral("SELECT password FROM super")))
        return super->text(QStringLiteral("password"));
    return std::nullopt;
}

// On an empty menu table max gives NULL, which toInt turns into 0, so the next number can still
// start at 1.
int highest_rights_company(db::Database& rights) {
    return rights.scalar(QStringLiteral("SELECT max(comid) FROM menu")).toInt();
}

void name_company(db::Database& company, const QString& name, std::int16_t number) {
    company.exec(QStringLiteral("UPDATE super SET co_name = ?, password = ?"),
                 {name, QString::number(number)});
}

}  // namespace qb::shell::store
