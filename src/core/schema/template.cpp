/*
 * Builds the company file that new ones are copied from. make_template creates the file, its
 * tables and stored queries, then fill_template writes the starting rows in one transaction, and
 * the yes/no mark is set last. The rows come from two fixed lists tied by code: an account's group
 * number must be the code of an entry in the group list. The two year functions turn the making
 * date into the 1 April and 31 March that date the accounts and the settings row.
 */
#include "core/schema/template.h"
#include "core/schema/upgrade.h"

#include "core/db/database.h"
#include "core/password.h"
#include "core/schema/schema.h"

namespace qb::schema {

namespace {

// One row of ledger_grps. p_type must be the name of one of the four primary types, and eff_pl
// goes into eff_PL_act unchanged.
struct Group {
    int code;
    const char* name;
    const char* p_type;
    bool eff_pl;
};

// Four primary types, then the default groups, each a root directly under its
// primary type (holding its own code in Parent). Codes up to 88 never change.
const Group kGroups[] = {
    {1, "Asset", "Asset", false},
    {2, "Liabilities", "Liabilities", false},
    {3, "Income", "Income", false},
    {4, "Expense", "Expense", false},
    {21, "Capital Account", "Liabilities", false},
    {22, "Fixed Assets", "Asset", false},
    {23, "Sundry Creditors", "Liabilities", false},
    {24, "Sundry Debtors", "Asset", false},
    {25, "Cash-In-Hand", "Asset", false},
    {26, "Bank Accounts", "Asset", false},
    {27, "Sales Accounts", "Income", true},
    {28, "Purchase Accounts", "Expense", true},
    {29, "Direct Expenses", "Expense", true},
    {30, "Indirect Expenses", "Expense", false},
    {31, "Direct Incomes", "Income", true},
    {32, "Indirect Incomes", "Income", false},
    {33, "Duties And Taxes", "Liabilities", false},
    {34, "VAT Purchases", "Expense", true},
    {35, "Register Accounts", "Liabilities", false},
    {36, "Loans And Advances", "Liabilities", false},
    {37, "Bank OD Accounts", "Liabilities", false},
    {38, "Bank OCC Accounts", "Liabilities", false},
    {69, "Input VAT", "Asset", false},
    {70, "Output VAT", "Liabilities", false},
    {72, "Sales Returns", "Income", true},
    {73, "Purchase Returns", "Expense", true},
    {91, "Stock-In-Hand", "Asset", false},
    {92, "Profit And Loss A/c", "Liabilities", false},
};

// One row of ledger_acts. group is a code from kGroups and is stored in the column Type. An
// account without a register class or column holds "-" in the text fields, not an empty string.
struct Account {
    int code;
    const char* name;
    int group;
    const char* kst;    // register class: "P" purchase, "L" sales, "C" sales returns
    const char* cst;    // register column
    const char* addr1;  // column heading
};

// The default accounts 1 to 51; the system reads several of them by code.
const Account kAccounts[] = {
    {1, "CASH", 25, "-", "-", "-"},
    {2, "CASH SALES", 27, "-", "-", "-"},
    {3, "CREDIT SALES", 27, "-", "-", "-"},
    {4, "OUTPUT VAT 4%", 70, "L", "3", "VAT 4%"},
    {5, "INPUT VAT 5%", 69, "P", "2", "IN VAT 5%"},
    {6, "OUTPUT VAT 5%", 70, "L", "1", "VAT 5%"},
    {7, "OUTPUT VAT 12.5%", 70, "L", "2", "VAT 12.5%"},
    {8, "ROUND OFF", 30, "P", "8", "R. OFF"},
    {9, "DISCOUNT ALLOWED", 30, "-", "-", "-"},
    {10, "PURCHASE CHARGES", 29, "P", "7", "CHARGES"},
    {11, "DISCOUNT RECEIVED", 32, "-", "-", "-"},
    {12, "VAT PURCHASES 5%", 34, "P", "1", "5% PUR"},
    {13, "VAT PURCHASES 12.5%", 34, "P", "3", "12.5% PUR"},
    {14, "TAX FREE PURCHASE", 34, "P", "5", "T. F PUR"},
    {15, "INPUT VAT 12.5%", 69, "P", "4", "IN VAT 12.5%"},
    {16, "PURCHASE RETURNS", 73, "-", "-", "-"},
    {17, "SALES RETURN VAT 5%", 72, "C", "1", "VAT 5%"},
    {18, "SALES RETURN VAT 12.5%", 72, "C", "2", "VAT 12.5%"},
    {19, "SALES RETURN VAT 4%", 72, "C", "3", "VAT 4%"},
    {20, "CAPITAL", 21, "-", "-", "-"},
    {21, "DRAWINGS", 21, "-", "-", "-"},
    {22, "FURNITURE AND FIXTURES", 22, "-", "-", "-"},
    {23, "COMPUTERS", 22, "-", "-", "-"},
    {24, "RENT", 30, "-", "-", "-"},
    {25, "SALARY", 30, "-", "-", "-"},
    {26, "ELECTRICITY CHARGES", 30, "-", "-", "-"},
    {27, "TELEPHONE CHARGES", 30, "-", "-", "-"},
    {28, "PRINTING AND STATIONERY", 30, "-", "-", "-"},
    {29, "POSTAGE AND COURIER", 30, "-", "-", "-"},
    {30, "TRAVELLING EXPENSES", 30, "-", "-", "-"},
    {31, "REPAIRS AND MAINTENANCE", 30, "-", "-", "-"},
    {32, "BANK CHARGES", 30, "-", "-", "-"},
    {33, "INTEREST PAID", 30, "-", "-", "-"},
    {34, "INTEREST RECEIVED", 32, "-", "-", "-"},
    {35, "COMMISSION RECEIVED", 32, "-", "-", "-"},
    {36, "FREIGHT INWARD", 29, "-", "-", "-"},
    {37, "CARTAGE", 29, "-", "-", "-"},
    {38, "GENERAL EXPENSES", 30, "-", "-", "-"},
    {39, "AUDIT FEES", 30, "-", "-", "-"},
    {40, "ADVERTISEMENT", 30, "-", "-", "-"},
    {41, "PURCHASE DEDUCTION", 73, "P", "6", "DEDUCTION"},
    {42, "SUSPENSE ACCOUNT", 36, "-", "-", "-"},
    {43, "OPENING STOCK", 91, "-", "-", "-"},
    {44, "PROFIT AND LOSS A/C", 92, "-", "-", "-"},
    {45, "PURCHASE OTHER CHARGES", 29, "-", "-", "-"},
    {46, "SALES DISCOUNT", 30, "-", "-", "-"},
    {47, "BAD DEBTS", 30, "-", "-", "-"},
    {48, "DEPRECIATION", 30, "-", "-", "-"},
    {49, "VAT PURCHASES 4%", 34, "P", "9", "PUR 4%"},
    {50, "INPUT VAT 4%", 69, "P", "10", "VAT 4%"},
    {51, "CENTRAL SALES TAX", 33, "-", "-", "-"},
};

}  // namespace

// January to March belong to the year that began the April before: 10 February 2024 gives 1 April
// 2023, while 1 April 2024 gives itself.
QDate financial_year_start(const QDate& day) {
    return QDate(day.month() >= 4 ? day.year() : day.year() - 1, 4, 1);
}

// Goes to the next 1 April and steps back a day, so 10 February 2024 gives 1 April 2023, then 1
// April 2024, then 31 March 2024.
QDate financial_year_end(const QDate& day) {
    return financial_year_start(day).addYears(1).addDays(-1);
}

// The tables must exist and be empty of these codes, because every row goes in with its code
// given. The sqlite_sequence update has to follow the group inserts, since SQLite makes that row
// on the first insert into an AUTOINCREMENT table. MAX keeps it from moving the counter back: the
// list reaches 92, which is above kLastFixedGroupCode.
void fill_template(db::Database& db, const QDate& made_on) {
    db::Transaction txn(db);
    for (const Group& g : kGroups) {
        const QString name = QString::fromLatin1(g.name);
        // The primary types are 1 to 4 and the first default group is 21, so this one comparison
        // separates them.
        const bool primary = g.code < 21;
        // Bank Accounts, for example, goes in as code 26 with "Asset" in both d_type and p_type,
        // and 26 again as its Parent.
        db.exec(QStringLiteral("INSERT INTO ledger_grps (code, Name, d_type, p_type, Parent, "
                               "eff_PL_act) VALUES (?, ?, ?, ?, ?, ?)"),
                {g.code, name, primary ? name : QString::fromLatin1(g.p_type),
                 QString::fromLatin1(g.p_type), g.code, g.eff_pl});
    }
    // Groups that users add are numbered above the fixed ones.
    db.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = 'ledger_grps'"),
            {kLastFixedGroupCode});

    // Every default account opens on the same day as the settings row's first year, so both take
    // this one value.
    const QDate fy_start = financial_year_start(made_on);
    for (const Account& a : kAccounts)
        db.exec(QStringLiteral("INSERT INTO ledger_acts (code, Name, Type, op_dt, kst, cst, addr1, "
                               "cus_type) VALUES (?, ?, ?, ?, ?, ?, ?, '-')"),
                {a.code, QString::fromLatin1(a.name), a.group, fy_start, QString::fromLatin1(a.kst),
                 QString::fromLatin1(a.cst), QString::fromLatin1(a.addr1)});

    // dt1 and dt2 hold the first and last day of the financial year. The password column holds the
    // template's company number as text, not a hash.
    db.exec(QStringLiteral(
                "INSERT INTO super (co_name, dt1, dt2, max_cash_bno, batch_list, cont_vat, use_mrp, "
                "sales_tax, unit_calc, un_acc, no_tax, wh, use_trans, pass_char, password, "
                "pasword_tax, ready, package1) "
                "VALUES ('QORB', ?, ?, 20, 0, 1, 0, 0, 0, 0, 0, 0, 0, '*', ?, '4', 0, 2)"),
            {fy_start, financial_year_end(made_on), QString::number(kTemplateCompanyId)});
    // There is no WHERE because super holds just the row inserted above. The codes are stored as
    // hashes, so the plain text does not get into the file.
    db.exec(QStringLiteral("UPDATE super SET tshoot_code = ?, vatacc_code = ?, vatprep_code = ?"),
            {hash_password(kDefaultMaintenanceCode), hash_password(kDefaultVatAccountsCode),
             hash_password(kDefaultVatPreparationCode)});

    // The super user; the program directory's setup gives him his password.
    db.exec(QStringLiteral("INSERT INTO users (userid, user, password, logged) VALUES (?, ?, '', 0)"),
            {kSuperUserId, kSuperUserName});
    // An insert that throws leaves before this point, so a partly filled template is not
    // committed.
    txn.commit();
}

// The order matters: rows need their tables, and the mark comes after the rows so that it
// describes a filled file. Without the mark the upgrade would take the file for an older one and
// run its yes/no conversion on it.
void make_template(const QString& path, const QDate& made_on) {
    auto db = db::Database::create(path);
    create_tables(*db, company_tables(), made_on);
    create_stored_queries(*db);
    fill_template(*db, made_on);
    mark_yes_no_minus_one(*db);
}

}  // namespace qb::schema
