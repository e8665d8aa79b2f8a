#pragma once
// The journal `daybok`: every statement of the vouchers on it. A row is one
// whole double entry (amount debited to recact, credited to payact); a voucher
// is the rows sharing vouctype and vno. The functions take an open handle and
// never open the file themselves.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::vouchers::journal {

// Yes/No as the journal stores it.
inline constexpr int kYes = -1;
inline constexpr int kNo = 0;

// One voucher line as Add stores it.
struct Line {
    QString vouctype;
    qint64 vno = 0;
    QDate date;
    Currency amount;
    qint64 recact = 0;  // debited
    qint64 payact = 0;  // credited
    QString billno = QStringLiteral("-");
    std::optional<QString> chqno;  // none: no cheque, the cheque fields stay empty
    std::optional<QDate> chqdate;
    bool post = false;
    std::optional<QDate> chq_clrd_dt;
    QString narration = QStringLiteral("-");
    qint64 adj1 = 0;  // 0: settles no bill
    QString adj1_vtype;
    qint64 userid = 0;
    std::optional<QDate> due_dt;   // a bill entry's due date
    std::optional<QDate> bill_dt;  // a bill entry's bill date
};

// Whether the ledger account exists. Read under the event's lock before a row
// names it, so no row is posted to an account deleted meanwhile.
bool account_exists(db::Database& db, qint64 code);
// Stores a line of a voucher being keyed (modify -1); returns its rec_counter.
qint64 add_line(db::Database& db, const Line& line);
// Stamps every row of the voucher as being keyed, with the voucher date (and,
// for a bill entry, the bill date with it).
void restamp(db::Database& db, const QString& vouctype, qint64 vno, const QDate& date,
             bool bill_date = false);
// One row by its key; nullopt when it is gone.
std::optional<db::Row> line(db::Database& db, qint64 rec_counter);
// Deletes one row; false when there was none.
bool delete_line(db::Database& db, qint64 rec_counter);
// Releases one line of a saved voucher (modify 0), optionally with a new date.
void release_line(db::Database& db, qint64 rec_counter, const std::optional<QDate>& date = {});
// Deletes every row of a voucher; returns how many.
int delete_voucher(db::Database& db, const QString& vouctype, qint64 vno);
// True when a row of another voucher settles this one (adj1, adj1_vtype).
bool settled_elsewhere(db::Database& db, const QString& vouctype, qint64 vno);
// The rows of a voucher in rec_counter order.
db::Rows voucher_rows(db::Database& db, const QString& vouctype, qint64 vno);

// Which journal rows an account's balance counts: every row, the rows dated
// before a day (a period's opening), or the rows dated on or before a day (a
// balance as on that day; a row stamped with a time on that day counts).
struct BalanceLimit {
    enum Kind { All, Before, OnOrBefore };
    Kind kind = All;
    QDate day;
    static BalanceLimit before(const QDate& d) { return {Before, d}; }
    static BalanceLimit on_or_before(const QDate& d) { return {OnOrBefore, d}; }
};

// The one balance rule: the opening balance plus the rows debiting the
// account minus those crediting it, over the rows the limit counts (a row on
// both sides adds and takes away the same amount). Positive is a debit
// balance. nullopt when the account does not exist.
std::optional<Currency> account_balance(db::Database& db, qint64 code,
                                        const BalanceLimit& limit = {});

// The text that stands for an account in a voucher window: the name in
// capitals, " >> " and the city in capitals, or the name alone when the city
// is "-" (or when the list shows names only).
QString account_label(const QString& name, const QString& city, bool with_city = true);
// Every account by name (with city), or the accounts whose group descends
// from a cash or bank root (names only).
Choices accounts(db::Database& db, bool cash_and_bank_only);
// The label of one account; empty when it does not exist.
QString account_label(db::Database& db, qint64 code, bool with_city = true);

}  // namespace qb::vouchers::journal
