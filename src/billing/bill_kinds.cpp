/*
 * Supplies the fixed settings by which one set of billing code serves five windows: cash, counter,
 * credit, kits and the debit note. Three helpers fill the rule sets, and config_of places one of
 * them in each window's record beside its titles, operation code, number series, colour and
 * switches. Callers ask config_of by kind and read the record, as the grid keys do for has_slots
 * and op, instead of testing the kind at each place. heading_after_save stands beside it for the
 * headings that are spaced differently once a bill is saved.
 */
#include "billing/bill_kinds.h"

#include "billing/billing_text.h"

namespace qb::billing {

namespace {

// The cash, counter and kits windows use this set as it is, and credit_rules builds on it. Only
// the texts are set, so the other rules keep the defaults of DocumentRules, and changing a default
// reaches these windows too.
DocumentRules sale_rules() {
    DocumentRules r;
    r.invalid_quantity = text::kInvalidData;
    r.save_question = text::kSaveBill;
    r.save_failed = text::kSaveFailed;
    r.integrity_failed = text::kIntegrityFailed;
    r.save_or_clear_first = text::kSaveOrClearFirst;
    return r;
}

DocumentRules credit_rules() {
    // Starting from the sale rules keeps the credit window's texts the same as those of the cash
    // window. Only the behaviour that differs is set below.
    DocumentRules r = sale_rules();
    r.account_required = true;
    r.date_checked_first = false;
    r.vat_masked = false;
    r.vat_without_tax = true;
    r.stamps_clock_at_add = true;
    r.reopen_default_no = true;
    return r;
}

// The debit note sends stock back to a supplier: no sale checks, no sale
// columns, its own N.P. batches, and only its own lines to take over.
DocumentRules debit_rules() {
    // Starts from the plain defaults and not from sale_rules, so a text added there does not reach
    // the debit note and has to be set here as well.
    DocumentRules r;
    r.party = Party::Supplier;
    r.account_required = true;
    r.sale_checks = false;
    r.vat_masked = false;
    r.stamps_clock_at_add = true;
    r.cost_from_batch = true;
    r.sale_columns = false;
    r.drops_line_of_lost_batch = true;
    r.takes_over_any_kind = false;
    r.reopen_default_no = true;
    // N.P. batches of the debit note carry this operation code in place of the default one, which
    // keeps them apart from those made by sales.
    r.np_batch_op = kInDeliveryNote;
    r.take_over_focus = Field::Entry;
    r.invalid_quantity = text::kInvalidQty;
    r.save_question = text::kSaveDebitNote;
    r.save_failed = text::kCannotSaveNote;
    r.integrity_failed = text::kNoteIntegrityFailed;
    r.save_or_clear_first = text::kNoteSaveOrClearFirst;
    return r;
}

}  // namespace

const BillWindowConfig& config_of(BillKind kind) {
    // All five records are built on the first call, whatever kind is asked for, and live until the
    // program ends, so callers may keep the reference. The values are matched by position alone.
    // The seven switches in a row are all bool, so a member inserted among them, or two swapped,
    // would still compile while giving every window wrong settings. A new member has to be added
    // at the same place in each of the five records.
    static const BillWindowConfig cash{BillKind::Cash,
                                       QStringLiteral("cashbill"),
                                       QStringLiteral("CASH Bill"),
                                       QStringLiteral("C A S H     B  I  L  L"),
                                       kOutCashBill,
                                       db::Numbered::CashBillNo,
                                       QColor(82, 148, 228),
                                       true,
                                       true,
                                       true,
                                       true,
                                       true,
                                       true,
                                       false,
                                       QStringLiteral("Text16"),
                                       sale_rules()};
    // Differs from the cash window in four of the seven switches, the third, fifth, sixth and
    // seventh, but shares its rules and its Text16 box.
    static const BillWindowConfig counter{BillKind::Counter,
                                          QStringLiteral("counter"),
                                          QStringLiteral("COUNTER Bill"),
                                          QStringLiteral("C O U N T E R     S A L E S"),
                                          kOutCounterBill,
                                          db::Numbered::CounterBillNo,
                                          QColor(129, 194, 189),
                                          true,
                                          true,
                                          false,
                                          true,
                                          false,
                                          false,
                                          true,
                                          QStringLiteral("Text16"),
                                          sale_rules()};
    // The first six switches are off and only the last is on. There are no slots, so rows_of_bill
    // takes every line in the grid as one bill. This is also the only record that names Text15
    // instead of Text16.
    static const BillWindowConfig credit{BillKind::Credit,
                                         QStringLiteral("creditbill"),
                                         QStringLiteral("Credit Bill"),
                                         QStringLiteral("C R E D I T    B  I  L  L"),
                                         kOutCreditBill,
                                         db::Numbered::CreditBillNo,
                                         QColor(199, 179, 173),
                                         false,
                                         false,
                                         false,
                                         false,
                                         false,
                                         false,
                                         true,
                                         QStringLiteral("Text15"),
                                         credit_rules()};
    // The switches match the cash window's except for the fifth, which is off here.
    static const BillWindowConfig kits{BillKind::Kits,
                                       QStringLiteral("kits"),
                                       QStringLiteral("READY KITS"),
                                       QStringLiteral("R  E A D Y   K I T S"),
                                       kOutKitBill,
                                       db::Numbered::KitBillNo,
                                       QColor(51, 151, 162),
                                       true,
                                       true,
                                       true,
                                       true,
                                       false,
                                       true,
                                       false,
                                       QStringLiteral("Text16"),
                                       sale_rules()};
    // Every switch is off, has_slots among them, so the whole grid is one note, as on the credit
    // window. What sets the note apart from a sale lies in debit_rules.
    static const BillWindowConfig debit{BillKind::Debit,
                                        QStringLiteral("debit"),
                                        QStringLiteral("Debit Note"),
                                        QStringLiteral("D E B I T   N O T E"),
                                        kOutDebitNote,
                                        db::Numbered::DebitNoteNo,
                                        QColor(132, 91, 104),
                                        false,
                                        false,
                                        false,
                                        false,
                                        false,
                                        false,
                                        false,
                                        QStringLiteral("Text16"),
                                        debit_rules()};
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added later without a case here.
    switch (kind) {
        case BillKind::Cash:
            return cash;
        case BillKind::Counter:
            return counter;
        case BillKind::Credit:
            return credit;
        case BillKind::Debit:
            return debit;
        case BillKind::Kits:
            break;
    }
    // Kits leaves the switch by its break and is answered here, which also gives the function a
    // result on every path.
    return kits;
}

// Only the spacing differs from the heading in the record: the cash title goes from single to
// double spaces between the letters of its first word, and the credit title has three spaces
// before its second word instead of four.
QString heading_after_save(BillKind kind) {
    switch (kind) {
        case BillKind::Cash:
            return QStringLiteral("C  A  S  H     B  I  L  L");
        case BillKind::Credit:
            return QStringLiteral("C R E D I T   B  I  L  L");
        default:
            // Counter, kits and the debit note keep their usual heading, and so would a new kind
            // until it gets a case of its own.
            return config_of(kind).heading;
    }
}

}  // namespace qb::billing
