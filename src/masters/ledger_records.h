#pragma once
// The records the ledger group and account windows exchange with their logic
// and with the stores of ledger_grps and ledger_acts.

#include <QString>
#include <QStringList>
#include <vector>

#include "core/currency.h"

namespace qb::masters {

struct LedgerGroup {
    qint64 code = 0;
    QString name;
    QString d_type;
    QString p_type;
    qint64 parent = 0;
    bool eff_pl = false;
};

// A stored account as the modify window shows it.
struct AccountRecord {
    qint64 code = 0;
    QString name;
    LedgerGroup group;
    Currency opbal;
    QString kst, cst, addr1, addr2, city, state, pin, ph, fax, e_mail, lzone, contact;
    QString licence1, licence2, cus_type;
    double disc = 0;
    qint64 credit_lmt_days = 0;
    Currency credit_lmt_amt;
    bool stop_billing = false;
    qint64 ex_num1 = 0;
    QString rep_name;  // empty when the account has no representative
    bool locked() const;
};

// The lists of the account windows.
struct CodedText {
    QString text;
    qint64 code = 0;
};
struct AccountLists {
    std::vector<CodedText> groups;  // every group but the reserved ones, by name
    QStringList areas;              // areas in use by credit customers
    QStringList states;
    QStringList cities;
    std::vector<CodedText> reps;      // sales representatives
    std::vector<CodedText> accounts;  // "name>>city" (modify window)
};

}  // namespace qb::masters
