#pragma once
// The template company file Qorb.qdt: every table of the company file, the
// default ledger groups and accounts, the one settings row and the super user.
// A new company file is a copy of it.

#include <QDate>
#include <QString>

namespace qb::db {
class Database;
}

namespace qb::schema {

inline const QString kTemplateFileName = QStringLiteral("Qorb.qdt");
inline constexpr int kSuperUserId = 1;
inline const QString kSuperUserName = QStringLiteral("SUPER");
inline constexpr int kTemplateCompanyId = 1;  // super.password of the template
inline constexpr int kLastFixedGroupCode = 88;
inline constexpr int kLastDefaultAccount = 51;
// The maintenance access code of a new company file, kept in super.tshoot_code
// as a password hash.
inline const QString kDefaultMaintenanceCode = QStringLiteral("TULIP");
// The access codes of Change Accounts For VAT (also the VAT preparation's
// re-run) and of the VAT preparation, kept in super.vatacc_code and
// super.vatprep_code as password hashes.
inline const QString kDefaultVatAccountsCode = QStringLiteral("bluemango");
inline const QString kDefaultVatPreparationCode = QStringLiteral("purgestocktables");

// The financial year (1 April to 31 March) that holds `day`.
QDate financial_year_start(const QDate& day);
QDate financial_year_end(const QDate& day);

// Writes the template's rows into a file that holds the company tables.
void fill_template(db::Database& db, const QDate& made_on = QDate::currentDate());
// Makes the template company file at `path` (fails when it exists): tables,
// stored queries and rows. The super user has no usable password yet.
void make_template(const QString& path, const QDate& made_on = QDate::currentDate());

}  // namespace qb::schema
