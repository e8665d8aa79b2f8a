/*
 * Carries a purchase from its grid lines to ledger postings. vat_summary adds the lines up by VAT
 * class, copy_summary moves the class sums into the accounts section, and posting_steps turns the
 * section's boxes into steps to post or delete. Amounts travel between these stages as formatted
 * text, so each stage works with the two decimals that are shown. The table in posting_boxes ties
 * the section together: amounts, accounts and remembered postings are read by position in it.
 * posting_steps does no checking of its own, so box_not_money and box_without_account belong
 * before it. Nothing here touches the database.
 */
#include "purchases/purchase_accounts.h"

#include <cmath>

#include "core/text_rules.h"
#include "masters/ledger_codes.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_grid.h"

namespace qb::purchases {

namespace {

const QString kClassMask = QStringLiteral("########0.00");
const QString kTotalMask = QStringLiteral("#########0.00");

// A whole number, a half going to the even one.
double whole_even(double v) { return std::nearbyint(v); }

// Two decimals, a half going to the even cent.
Currency cents_even(double v) {
    // The raw value counts ten-thousandths, so dividing by 100 gives cents and the remainder
    // decides the rounding. 2.125 is 21250: 212 cents, remainder 50, an exact half, and 212 is
    // even, so 2.12. 2.135 has 213 cents, which is odd, and becomes 2.14. The step takes the sign
    // of the amount, so -2.135 becomes -2.14.
    const std::int64_t raw = Currency::from_double(v).raw();
    std::int64_t cents = raw / 100;
    const std::int64_t rest = raw % 100;
    const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
    const std::int64_t step = raw < 0 ? -1 : 1;
    if (twice > 100 || (twice == 100 && cents % 2 != 0)) cents += step;
    return Currency::from_raw(cents * 100);
}

// The VAT classes of the statement: the value row, the discount row and the
// rate of VAT (0 for the tax-free class).
struct VatClass {
    int value_row;
    int discount_row;
    // A flag, not a rate: the rate applied is the one on the line. The high class covers several
    // rates, so the class alone could not supply it.
    bool taxed;
};

// Comparing doubles with == works here because these rates are exact in binary. 12.5, 13.5 and 14
// share one pair of rows whatever the regime. Any other rate, such as 6, has no class.
std::optional<VatClass> class_of(double vat) {
    if (vat == 5) return VatClass{srow::kFive, srow::kDisFive, true};
    if (vat == 4) return VatClass{srow::kFour, srow::kDisFour, true};
    if (vat == 12.5 || vat == 13.5 || vat == 14) return VatClass{srow::kHigh, srow::kDisHigh, true};
    if (vat == 0) return VatClass{srow::kZero, srow::kDisZero, false};
    return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------- VAT summary

QString VatSummary::other_rates_note() const {
    return other_rate_lines > 0 ? text::other_rates_note(other_rate_lines) : QString();
}

VatSummary vat_summary(const std::vector<QStringList>& lines, int vat_regime) {
    VatSummary s;
    auto& c = s.cells;
    const auto at = [&c](int row, int column) -> QString& {
        return c[static_cast<size_t>(row)][static_cast<size_t>(column)];
    };
    // The regime changes only the labels of the high class; the sums are the same under either.
    const bool regime_14 = vat_regime == 222;
    // Taken by row number below, so the order must match the rows in srow and there must be a
    // label for each summary row.
    const QStringList labels{
        QString(),
        QStringLiteral("Value Of 5%"),
        regime_14 ? QStringLiteral("Value Of 14%") : QStringLiteral("Value Of 13.5%"),
        QStringLiteral("Value Of 0%"),
        QStringLiteral("Dis On 5%"),
        regime_14 ? QStringLiteral("Dis On 14%") : QStringLiteral("Dis On 13.5%"),
        QStringLiteral("Dis On 0%"),
        QStringLiteral("Value Of 4%"),
        QStringLiteral("Dis On 4%"),
        QStringLiteral("Totals")};
    for (int r = 0; r < kSummaryRows; ++r) at(r, 0) = labels[r];
    at(0, scol::kValue) = QStringLiteral("Value");
    at(0, scol::kVat) = QStringLiteral("VAT");
    at(0, scol::kBase) = QStringLiteral("VAT COLL ON");
    at(0, scol::kBillTotal) = QStringLiteral("BILL TOTAL");

    // A cell grows by an amount and is kept as the text it shows.
    const auto add = [&](int row, int column, Currency amount, const QString& mask) {
        // The text is the only store, so each addition starts from the rounded figure. Adding
        // 10.123 three times shows 10.12, 20.24 and 30.36, where an unrounded sum would show
        // 30.37.
        QString& cell = at(row, column);
        cell = format_mask(cell_currency(cell) + amount, mask);
    };
    double base_per_pack = 0;  // an unknown base code keeps the line before's
    for (const QStringList& l : lines) {
        // A row with too few cells yields an empty text here, which counts as 0.
        const auto num = [&l](int column) { return val(l.value(column)); };
        const double paid = num(col::kPaid);
        const double rate = num(col::kRate);
        const double vat = num(col::kVat);
        const double mrp = num(col::kMrp);
        const double disc = num(col::kDiscount);
        // The quantity VAT is worked out on. A tax type 3 other than 0 brings in the free units:
        // 10 paid and 2 free give 12. The value and the discount below use the paid units alone.
        const double q = whole_even(num(col::kTaxType3) != 0 ? paid + num(col::kFree) : paid);
        // Picks the amount per pack that VAT is charged on. Code 0 takes the VAT out of the MRP:
        // 105 at 5 % gives 100.00. Code 1 takes the MRP as it stands, code 2 the rate, and code 3
        // the rate less discount: 200 with 10 % off gives 180.00.
        switch (static_cast<int>(num(col::kTaxType2))) {
            case 0:
                base_per_pack = cents_even(mrp / (1 + vat / 100)).to_double();
                break;
            case 1:
                base_per_pack = mrp;
                break;
            case 2:
                base_per_pack = rate;
                break;
            case 3:
                base_per_pack = cents_even(rate - rate * disc * 0.01).to_double();
                break;
            default:
                break;
        }
        const Currency base = Currency::from_double(base_per_pack * q);
        const double n = whole_even(paid);
        const Currency value = Currency::from_double(rate * n);
        const Currency discount = cents_even(rate * disc * 0.01 * n);
        const std::optional<VatClass> k = class_of(vat);
        // Such a line enters no sum and is only counted, for other_rates_note. It has already set
        // base_per_pack, which a following line with an unknown base code would take over.
        if (!k) {
            ++s.other_rate_lines;
            continue;
        }
        // The tax-free class gets no VAT and no base, so those two cells stay empty.
        if (k->taxed) {
            add(k->value_row, scol::kVat, base.times(vat / 100), kClassMask);
            add(k->value_row, scol::kBase, base, kClassMask);
        }
        // Discounts are kept negative so that the totals can simply add the rows. The sign of the
        // old figure is dropped, the new discount added and the sum negated: -10.00 and a discount
        // of 5 give -15.00.
        QString& dis = at(k->discount_row, scol::kValue);
        const Currency before = cell_currency(dis);
        dis = format_mask(-(discount + (before < Currency{} ? -before : before)), kTotalMask);
        add(k->value_row, scol::kValue, value, kClassMask);
    }
    Currency net, vat_total;
    // Value and discount rows are added alike, the discounts being negative already. One pack at
    // rate 100, 10 % discount, 5 % VAT and base code 3 gives value 100.00, discount -10.00 and VAT
    // 4.50, so net 90.00 and bill total 94.50.
    for (int r = srow::kFive; r <= srow::kDisFour; ++r) {
        net += cell_currency(at(r, scol::kValue));
        vat_total += cell_currency(at(r, scol::kVat));
    }
    at(srow::kTotals, scol::kValue) = format_mask(net, kTotalMask);
    at(srow::kTotals, scol::kVat) = format_mask(vat_total, kTotalMask);
    at(srow::kTotals, scol::kBillTotal) = format_mask(vat_total + net, kTotalMask);
    return s;
}

VatSummary vat_summary(const StockGrid& grid, int vat_regime) {
    std::vector<QStringList> lines;
    // Without lines the summary is still built, with its labels and zero totals.
    if (grid.has_lines())
        for (int r = 0; r < grid.rowCount(); ++r) lines.push_back(grid.row_cells(r));
    return vat_summary(lines, vat_regime);
}

// ---------------------------------------------------------------- accounts section

const std::array<PostingBox, kPostingBoxes>& posting_boxes() {
    using S = PostingSide;
    using namespace masters;
    // The position in this table is the index used for amounts, accounts and remembered postings,
    // and in PostingStep::box. Moving an entry would pair amounts with the wrong accounts. The
    // side decides the sign in the net and the direction of the posting; the last value tells
    // whether accounted_input counts the box.
    static const std::array<PostingBox, kPostingBoxes> boxes{{
        {"Text20", "Combo5", acct_vat_purchases_low, S::Purchase, true},
        {"Text29", nullptr, acct_vat_purchases_4pct, S::Purchase, false},
        {"Text21", "Combo6", acct_vat_purchases_high, S::Purchase, true},
        {"Text23", "Combo7", acct_input_vat_high, S::Purchase, true},
        {"Text24", "Combo8", acct_tax_free_purchases, S::Purchase, true},
        {"Text12", "Combo9", acct_input_vat_low, S::Purchase, true},
        {"Text30", nullptr, acct_input_vat_4pct, S::Purchase, false},
        {"Text18", "Combo10", acct_purchase_charges, S::Purchase, true},
        {"Text19", "Combo11", acct_purchase_deduction, S::Deduction, false},
        {"Text22", "Combo12", acct_round_off, S::RoundOff, false},
        {"Text27", "Combo13", acct_purchase_other_charges, S::Purchase, false},
    }};
    return boxes;
}

int posting_box_index(const QString& box) {
    const auto& boxes = posting_boxes();
    for (int i = 0; i < kPostingBoxes; ++i)
        if (box == QLatin1String(boxes[static_cast<size_t>(i)].box)) return i;
    // No such box. The caller must test for this before using the result as an index.
    return -1;
}

// Text that is not money counts as 0 here, so a mistyped amount goes unnoticed unless
// box_not_money is asked first.
Currency box_amount(const QString& text) { return money_box_value(text).value_or(Currency{}); }

// Returns the first bad box by its table position. kPostingBoxes and kPostingBoxes + 1 stand for
// the 5 % and 4 % totals, which are not in the table, so these results must not index it. -1 means
// that no bad text was found.
int box_not_money(const AccountsSection& a) {
    for (int i = 0; i < kPostingBoxes; ++i)
        if (!money_box_value(a.amounts[static_cast<size_t>(i)])) return i;
    if (!money_box_value(a.mrp_total_5)) return kPostingBoxes;
    if (!money_box_value(a.mrp_total_4)) return kPostingBoxes + 1;
    return -1;
}

QString net_amount_text(const AccountsSection& a) {
    Currency net;
    const auto& boxes = posting_boxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Currency v = box_amount(a.amounts[i]);
        // Only the deduction is subtracted; the round-off carries its own sign. 1000.00 and VAT
        // 50.00, less a deduction of 20.00 and with a round-off of -0.40, make 1029.60.
        net += boxes[i].side == PostingSide::Deduction ? -v : v;
    }
    return format_mask(net, QStringLiteral("##########0.00"));
}

bool accounted_input(const AccountsSection& a) {
    // The test is on the sum, so a negative amount can cancel a positive one. A section with only
    // a deduction, a round-off or other charges gives false.
    Currency sum;
    const auto& boxes = posting_boxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].accounted) sum += box_amount(a.amounts[i]);
    return sum > Currency{};
}

namespace {
// The round-off may go either way and is posted unless zero; the other boxes post only amounts
// above zero. box_without_account and posting_steps share this rule, so an account is asked for
// exactly where a posting follows.
bool is_posted(const PostingBox& b, Currency amount) {
    return b.side == PostingSide::RoundOff ? !amount.is_zero() : amount > Currency{};
}
}  // namespace

// Finds the first box that would be posted with no account chosen. Boxes with nothing to post may
// lack one.
int box_without_account(const AccountsSection& a) {
    const auto& boxes = posting_boxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (is_posted(boxes[i], box_amount(a.amounts[i])) && a.accounts[i] == 0)
            return static_cast<int>(i);
    return -1;
}

void copy_summary(const VatSummary& s, AccountsSection& a) {
    const auto cell = [&s](int row, int column) { return cell_currency(s.cell(row, column)); };
    // Text28 and Text31 have fields of their own outside the table. Any other name given here must
    // be in posting_boxes, because the index is used unchecked.
    const auto put = [&a](const char* box, Currency v) {
        const QString t = format_mask(v, QStringLiteral("#########0.00"));
        if (QLatin1String(box) == QLatin1String("Text28"))
            a.mrp_total_5 = t;
        else if (QLatin1String(box) == QLatin1String("Text31"))
            a.mrp_total_4 = t;
        else
            a.amounts[static_cast<size_t>(posting_box_index(QLatin1String(box)))] = t;
    };
    using namespace srow;
    // The discount row is negative, so adding it gives the value after discount: 1000.00 and
    // -50.00 give 950.00. Charges, deduction, round-off and other charges are not in the summary
    // and keep what they hold.
    put("Text20", cell(kFive, scol::kValue) + cell(kDisFive, scol::kValue));
    put("Text12", cell(kFive, scol::kVat));
    put("Text21", cell(kHigh, scol::kValue) + cell(kDisHigh, scol::kValue));
    put("Text23", cell(kHigh, scol::kVat));
    put("Text24", cell(kZero, scol::kValue) + cell(kDisZero, scol::kValue));
    put("Text28", cell(kFive, scol::kBase));
    put("Text29", cell(kFour, scol::kValue) + cell(kDisFour, scol::kValue));
    put("Text30", cell(kFour, scol::kVat));
    // The 4 % class's base alone, as the 5 % box receives its own.
    put("Text31", cell(kFour, scol::kBase));
}

bool leaving_recomputes_net(Window w, int box) {
    // Also guards the table lookup below, as -1 or the two extra indexes from box_not_money would
    // fall outside it.
    if (box < 0 || box >= kPostingBoxes) return false;
    if (w == Window::Conversion) return true;
    if (w != Window::Purchase) return false;
    const QLatin1String name(posting_boxes()[static_cast<size_t>(box)].box);
    // In the purchase window the two 4 % boxes are the exception; in the conversion window they
    // recompute the net like the rest.
    return name != QLatin1String("Text29") && name != QLatin1String("Text30");
}

// An empty result means that the box has no mask in that window. The purchase window formats only
// Text20 and Text21; the conversion window covers more boxes and gives Text21 a mask one digit
// wider.
QString leaving_mask(Window w, int box) {
    if (box < 0 || box >= kPostingBoxes) return {};
    const QString name = QLatin1String(posting_boxes()[static_cast<size_t>(box)].box);
    const QString seven = QStringLiteral("#######0.00");
    if (w == Window::Purchase)
        return name == QStringLiteral("Text20") || name == QStringLiteral("Text21") ? seven
                                                                                    : QString();
    if (w != Window::Conversion) return {};
    if (name == QStringLiteral("Text21")) return QStringLiteral("########0.00");
    static const QStringList kSeven{QStringLiteral("Text12"), QStringLiteral("Text18"),
                                    QStringLiteral("Text19"), QStringLiteral("Text20"),
                                    QStringLiteral("Text22"), QStringLiteral("Text23"),
                                    QStringLiteral("Text24")};
    return kSeven.contains(name) ? seven : QString();
}

// Accepts the same rates that class_of knows. The two must change together, or an accepted rate
// would be left out of the VAT sums. An empty text reads as 0 and passes.
bool vat_rate_allowed(const QString& text) {
    const double v = val(text);
    return v == 0 || v == 4 || v == 5 || v == 12.5 || v == 13.5 || v == 14;
}

// ---------------------------------------------------------------- postings

std::vector<PostingStep> posting_steps(const AccountsSection& a, qint64 supplier) {
    // One step is returned for each box, in table order, including boxes with nothing to do.
    std::vector<PostingStep> steps;
    const auto& boxes = posting_boxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PostingBox& b = boxes[i];
        PostingStep s;
        s.box = static_cast<int>(i);
        // Copied whatever the step turns out to be, so a new posting also carries the number of
        // the earlier one.
        s.remembered = a.remembered[i];
        const Currency amount = box_amount(a.amounts[i]);
        if (is_posted(b, amount)) {
            s.kind = PostingStep::Kind::Post;
            // The supplier is normally payact and the box's account recact. A deduction or a
            // negative round-off swaps them: -0.40 puts the supplier in recact and the round-off
            // account in payact.
            const bool supplier_debited = b.side == PostingSide::Deduction ||
                                          (b.side == PostingSide::RoundOff && amount < Currency{});
            s.recact = supplier_debited ? supplier : a.accounts[i];
            s.payact = supplier_debited ? a.accounts[i] : supplier;
            // The swap already expresses the sign, so the amount is stored without it: -0.40
            // becomes 0.40.
            s.amount = amount < Currency{} ? -amount : amount;
            // The 5 % and 4 % bases are not posted themselves; they ride along on the purchase
            // posting of their class.
            if (QLatin1String(b.box) == QLatin1String("Text20")) s.add2 = box_amount(a.mrp_total_5);
            if (QLatin1String(b.box) == QLatin1String("Text29")) s.add3 = box_amount(a.mrp_total_4);
        } else if (s.remembered > 0) {
            // The box was posted before and no longer holds an amount to post, so the old posting
            // has to go.
            s.kind = PostingStep::Kind::Delete;
        }
        steps.push_back(s);
    }
    return steps;
}

}  // namespace qb::purchases
