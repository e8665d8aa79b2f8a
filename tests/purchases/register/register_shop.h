#pragma once
// The shop of the registration tests: the stock-entry shop with a supplier,
// and purchase bills keyed line by line through ADD as the window keys them.

#include <QString>
#include <vector>

#include "entry_shop.h"
#include "purchases/purchase_register.h"

namespace qb::testing {

class RegisterShop : public EntryShop {
  public:
    RegisterShop();
    // Keys `lines` purchase lines of a new bill (one serial) and answers the
    // bill as SAVE reads it: the supplier, bill and voucher dates inside the
    // year, every default account in its box, no amounts.
    purchases::PurchaseBill key_bill(int lines = 2);
    purchases::Settings year() const { return settings(); }
    // The rows of the file's PR vouchers, one text line each.
    QString pr_rows_text() const;

    qint64 supplier = 0;
};

// Sets a posting box's amount by its given name.
void set_box(purchases::PurchaseBill& bill, const char* box, const QString& amount);

// SAVE answered Yes.
purchases::Registration save(const RegisterShop& shop, const purchases::PurchaseBill& bill);

// Compares with a file of tests/purchases/register/golden; QB_UPDATE_GOLDEN=1 rewrites it.
void expect_golden(const QString& name, const QString& actual);

}  // namespace qb::testing
