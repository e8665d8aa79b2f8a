#pragma once
// The shop of the credit-note tests: the stock-entry shop with a return line
// that passes every check, ADD and SAVE as the window presses them, and a
// cash bill to refer to.

#include <QString>
#include <QStringList>
#include <vector>

#include "entry_shop.h"
#include "returns/credit_note.h"

namespace qb::testing {

class CreditShop : public EntryShop {
  public:
    // A return of `units` units at 10.00 a unit, VAT 5 %, MRP 120.00 a pack.
    purchases::EntryLine line(qint64 product, const QString& units = QStringLiteral("5")) const;
    // ADD with every question answered Yes; `take_np` the N.P. batch to take up.
    purchases::AddResult add(const purchases::Document& doc, const purchases::EntryLine& l,
                             int tax_mode = 1, qint64 take_np = 0) const;
    // A note of the grid rows, to be registered for `customer` on 12/05/26.
    returns::NoteSave note(const std::vector<QStringList>& rows, const purchases::Document& doc,
                           const QString& customer = QStringLiteral("Anita Rao")) const;
    // Keys and registers a note of `lines` returns of the product; its registration.
    returns::NoteRegistration register_new(qint64 product, int lines,
                                           const QString& customer = QStringLiteral("Anita Rao"));
    // A saved cash bill (op 1) of one line drawn from `batch`; its number.
    void add_cash_bill_line(qint64 number, qint64 product, qint64 batch, double units,
                            const QString& customer);
};

// Compares a report's text with the file under golden/ (QB_UPDATE_GOLDEN=1 writes it).
void expect_golden_text(const QString& name, const QString& actual);

}  // namespace qb::testing
