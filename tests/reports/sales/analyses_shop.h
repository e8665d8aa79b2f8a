#pragma once
// The shop of the sales analyses: two manufacturers, categories, sales men
// and doctors (one with an apostrophe), lines of every kind in and around
// April 2026 (cash, counter, credit, a debit note, a kit, a line being keyed,
// an MRP-basis line, a line without cost), two lots of one batch text, a
// batch text with an apostrophe, and credit notes on a day with cash bills
// and on a day without, keyed and registered as the credit-note window does.
// Each line takes its units from its lot, so the stock rule holds.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/report/document.h"
#include "reports/sales/analyses.h"
#include "support/shop.h"

namespace qb::testing {

struct AnalysesShop {
    // `tax_mode` is the firm's (shared state and company file alike); the
    // credit notes are keyed under it.
    explicit AnalysesShop(int tax_mode = 0);

    // A bill line: `kind` 1 cash, 2 counter, 3 credit, 4 debit note, 5 kit,
    // 0 a line being keyed (every number 0).
    struct Line {
        int kind = 1;
        qint64 number = 1;
        QDate date;
        qint64 lot = 0;
        double units = 0;
        double rate = 0;
        QString discount = QStringLiteral("0");
        double vat = 0;
        bool mrp_basis = false;
        double mrp = 0;   // per pack
        double cost = 0;  // pc, per unit
        QString doctor;
        qint64 sales_man = 0;
        QString party = QStringLiteral("Anita Rao");
    };
    void add_line(const Line& l);
    // A returned line of a credit note, as typed: units, rate per unit,
    // discount % and VAT % (the rate box in tax mode 3).
    struct Return {
        qint64 product = 0;
        QString units;
        QString rate;
        QString discount = QStringLiteral("0");
        QString vat;
    };
    // A credit note of `lines` for `customer` dated `day`: each line through
    // ADD, then SAVE, every question answered Yes. Fails the test when the
    // window would refuse.
    void add_note(const QDate& day, const QString& customer, const std::vector<Return>& lines);

    // Runs a plan as its window does and returns what reached the destination.
    std::optional<report::Document> run(const sales_reports::SalesRunPlan& plan) const;

    Shop shop;
    qint64 cipla = 0, micro = 0;     // manufacturers
    qint64 tablets = 0, syrups = 0;  // categories
    qint64 ravi = 0, sunil = 0;      // sales men
    qint64 crocin = 0, dolo = 0, benadryl = 0;
    qint64 crocin_a = 0, crocin_b = 0;  // two lots of batch "C1"
    qint64 dolo_lot = 0;                // batch "D'1"
    qint64 benadryl_lot = 0;            // batch "B1"
    int tax_mode = 0;

  private:
    int returned_ = 0;  // return lines keyed so far: their batch texts R1, R2, ...
};

}  // namespace qb::testing
