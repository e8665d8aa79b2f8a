/*
 * Single-statement SQL behind the clean-up commands; the caller supplies the open handle and the
 * event around it.
 */
#include "shell/cleanup_store.h"

namespace qb::shell::store {

namespace {
constexpr int kNpBatch = -1;  // inventory.sup_code of a batch sold before it was bought
}  // namespace

void release_all_documents(db::Database& company) {
    company.exec(QStringLiteral("UPDATE inventory SET purchased = 0"));
    company.exec(QStringLiteral("UPDATE bills SET mod = 0"));
}

void clear_company_number(db::Database& company) {
    // There is no WHERE clause, so every row of super is set, and the zero is bound as text.
    company.exec(QStringLiteral("UPDATE super SET password = ?"), {QStringLiteral("0")});
}

void delete_all_rights(db::Database& rights) { rights.exec(QStringLiteral("DELETE FROM menu")); }

QString maintenance_code(db::Database& company) {
    return company.scalar(QStringLiteral("SELECT tshoot_code FROM super")).toString();
}

void clear_units_taken(db::Database& company) {
    // IS NOT compares NULL as an ordinary value, so batches with a NULL sup_code are cleared too;
    // with <> they would be skipped.
    company.exec(QStringLiteral("UPDATE inventory SET t_sqty = 0, t_fqty = 0 "
                                "WHERE sup_code IS NOT ?"),
                 {kNpBatch});
}

void log_out_all_users(db::Database& company) {
    company.exec(QStringLiteral("UPDATE users SET logged = 0"));
}

}  // namespace qb::shell::store
