#pragma once
// Ledger accounts: the fields each kind of group shows, adding an account
// (numbered highest plus one under the exclusive open), loading, changing and
// deleting one, the similar-name search and the lists of the account windows.

#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "masters/ledger_groups.h"
#include "masters/ledger_outcome.h"
#include "masters/ledger_records.h"

namespace qb::masters {

// The field set of an account, by the root of its group.
enum class FieldKind { Bank, Party, None, Other };
FieldKind field_kind(const LedgerGroup& group);

enum class AccountField {
    Tin,
    Cst,
    Address,
    Taluka,
    City,
    State,
    Pin,
    Phone,
    Fax,
    Email,
    Area,
    Discount,
    Contact,
    Licence1,
    Licence2,
    CustType,
    CreditDays,
    CreditAmount,
    SalesRep,
    StopBilling,
    Register
};
enum class AccountWindow { Add, Modify };
// The boxes a window shows for a kind of group.
const std::set<AccountField>& shown_fields(FieldKind kind, AccountWindow window);
bool field_shown(FieldKind kind, AccountWindow window, AccountField field);

// The line that describes the chosen group in the account windows.
QString account_group_description(const LedgerGroup& group, AccountWindow window);

// The signed opening balance: debit positive, credit negative; nullopt when the
// box does not hold an amount of money (see money_box_value).
std::optional<Currency> signed_opening(const QString& box_text, bool credit);
// How a stored opening balance shows: its size ("##########0.00") and "DR" when
// above 0, else "CR".
struct OpeningShown {
    QString amount;
    QString side;
};
OpeningShown opening_shown(Currency opbal);

// An account as the windows enter it: the texts of the boxes.
struct AccountEntry {
    QString name;
    qint64 group_code = 0;  // 0: no account type chosen
    QString opening;        // the opening balance box
    bool credit = true;     // the CR/DR list shows "CR"
    QString tin, cst, address, taluka, city, state, pin, phone, fax, email, area;
    QString discount, contact, licence1, licence2, credit_days, credit_amount;
    bool retailer = false;  // Cust Type shows "Retailer" (else "Dealer")
    bool stop_billing = false;
    bool register_tick = false;  // "To be included in Sales Register ? "
};

// Adds the account; the outcome's code is the new account's number.
LedgerOutcome add_account(const QString& path, const AccountEntry& entry,
                          const db::RetryPolicy& retry = {});

struct AccountLoad {
    std::optional<AccountRecord> account;
    LedgerOutcome outcome;  // the refusal when the account or its group is gone
};
AccountLoad load_account(const QString& path, qint64 code, const db::RetryPolicy& retry = {});

// Writes the boxes back to the account `code` in one transaction. An account
// of a locked group changes its opening balance only.
LedgerOutcome modify_account(const QString& path, qint64 code, const AccountEntry& entry,
                             const db::RetryPolicy& retry = {});

// Refuses a default account and one that the journal, a bill line or a stock
// batch uses; ok when it may go.
LedgerOutcome check_account_delete(const QString& path, qint64 code,
                                   const db::RetryPolicy& retry = {});
// Checks again and deletes.
LedgerOutcome delete_account(const QString& path, qint64 code, const db::RetryPolicy& retry = {});

// Accounts whose name holds the text, in any case, sorted by name: one line each,
// "NAME >> CITY>> Under Group". Refused when an account's group is gone.
struct SimilarAccounts {
    QStringList lines;
    LedgerOutcome outcome;
};
SimilarAccounts similar_accounts(const QString& path, const QString& text,
                                 const db::RetryPolicy& retry = {});

// The lists of the account windows.
AccountLists read_account_lists(const QString& path, const db::RetryPolicy& retry = {});

}  // namespace qb::masters
