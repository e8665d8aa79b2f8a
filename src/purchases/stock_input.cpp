/*
 * Checks an entry line before it is added or modified, and works out the money texts that go with
 * it. check_entry() builds an ordered table of tests for the window and the press, and run() stops
 * at the first one that fails and returns its outcome with the box to focus. Some tests put a
 * question to the user through `ask`, so the order of the table is also the order of the
 * questions. The money functions read the typed boxes with val() and give back text, using
 * Currency where rounding to money matters. The session is read only in session_settings(); the
 * checks get their settings as an argument.
 */
#include "purchases/stock_input.h"

#include <algorithm>
#include <cmath>

#include "core/dates.h"
#include "core/module1.h"
#include "core/text_rules.h"
#include "purchases/purchases_text.h"

namespace qb::purchases {

namespace {

// The initialisers are positional, so their order must follow the members of WindowConfig. The
// first row is also what config() falls back to.
const WindowConfig kConfigs[] = {
    {Window::Purchase, QStringLiteral("purchase"), QStringLiteral(" Purchase Entries"),
     QStringLiteral("P  U  R  C  H  A  S  E     E  N  T  R  Y"), 24, 0, true, false, true, false,
     21},
    {Window::DeliveryNote, QStringLiteral("del"), QStringLiteral("Delivery Note"),
     QStringLiteral("D E L I V E R Y   N O T E"), 24, 4, true, false, true, false, 21},
    {Window::Conversion, QStringLiteral("del_pur"),
     QStringLiteral("Conversion Of Delivery Notes To Purchase Bills"),
     QStringLiteral("D E L I V E R Y    N O T E    C O N V E R S I O N S"), 24, 0, false, false,
     true, true, 21},
    {Window::OpeningStock, QStringLiteral("op_stk"), QStringLiteral("Opening Stock"),
     QStringLiteral("O P E N I N G   S T O C K"), 20, 1, true, true, false, true, 19},
    {Window::CreditNote, QStringLiteral("cr_note"), QStringLiteral("C R E D I T  N O T E"),
     QStringLiteral("C R E D I T       N O T E S"), 19, 3, true, true, false, true, -1},
};

Outcome invalid(Field f) { return invalid_data(f); }

bool asked_yes(const Ask& ask, const QString& question, const QString& title, msg::Icon icon) {
    return ask(msg::Message{question, title, msg::Buttons::YesNo, icon, msg::Answer::No});
}

// One row of a window's check table: the test that fails, and what follows.
struct Check {
    // These functions capture locals of check_entry() by reference, so a table must be run before
    // that call returns.
    std::function<bool()> fails;
    Field focus;
    std::function<Outcome()> outcome;  // empty: "INVALID DATA" on the focus
};

Outcome run(const std::vector<Check>& checks) {
    for (const Check& c : checks) {
        // A test may open a question, so each is called once at most, and those after the first
        // failure are not called at all.
        if (!c.fails()) continue;
        return c.outcome ? c.outcome() : invalid(c.focus);
    }
    return Outcome::done();
}

// The box of the line that the books could not hold, if any.
std::optional<Field> beyond_limits(const EntryLine& l, int tax_mode) {
    const double paid = val(l.paid);
    const double free = val(l.free);
    const double rate = val(l.rate);
    const double vat = val(l.vat);
    const double mrp = val(l.mrp);
    const double discount = val(l.discount);
    const auto price_ok = [](double v) { return v >= 0 && amount_within_limit(v); };
    // The comparisons are written as a negated "within range", so a value that is not a number is
    // refused too. Negative quantities pass here; they have their own rows in the check table.
    if (!(paid < kQuantityLimit)) return Field::PaidQty;
    if (!(free < kQuantityLimit)) return Field::FreeQty;
    if (!price_ok(rate)) return Field::Rate;
    if (!price_ok(vat)) return Field::Vat;
    if (!price_ok(mrp)) return Field::Mrp;
    if (!(discount >= 0 && discount <= 100)) return Field::Discount;
    if (!price_ok(val(l.unit_price))) return Field::UnitPrice;
    // In tax mode 3 the VAT box holds the rate per pack.
    const double per_pack = tax_mode == 3 ? std::max({rate, vat, mrp}) : std::max(rate, mrp);
    const double percent = tax_mode == 3 ? 0 : vat;
    // Free packs count as well as paid ones. With rate 80, M.R.P. 100, VAT 5 %, 10 paid and 2 free
    // the value tested is 100 x 12 x 1.05 = 1260. In tax mode 3 the percentage is left at 0, since
    // the VAT box is already among the prices.
    if (!amount_within_limit(per_pack * (std::abs(paid) + std::abs(free)) * (1 + percent / 100)))
        return Field::PaidQty;
    return std::nullopt;
}

}  // namespace

Outcome invalid_data(Field focus) {
    return Outcome::refuse(msg::Message{text::kInvalidData, QString(), msg::Buttons::Ok,
                                        msg::Icon::None, std::nullopt},
                           focus);
}

const WindowConfig& config(Window w) {
    for (const WindowConfig& c : kConfigs)
        if (c.window == w) return c;
    return kConfigs[0];
}

Settings session_settings() {
    const Module1& m = module1();
    return Settings{m.tax_mode, m.fy_start, m.fy_end, m.user_id};
}

Outcome check_line(Window w, const EntryLine& l, const Settings& s, const Ask& ask) {
    return check_entry(w, Press::Add, l, s, ask);
}

Outcome check_modify(Window w, const EntryLine& l, const Settings& s, const Ask& ask) {
    return check_entry(w, Press::Modify, l, s, ask);
}

// MODIFY has its own switch and returns from it; the second switch serves ADD alone. A new window
// or a new rule therefore has to be considered in both.
Outcome check_entry(Window w, Press press, const EntryLine& l, const Settings& s, const Ask& ask) {
    const double paid = val(l.paid);
    const double free = val(l.free);
    const double rate = val(l.rate);
    const double vat = val(l.vat);
    const auto no_product = [&] { return l.product == 0; };
    const auto no_batch = [&] { return l.batch.trimmed().isEmpty(); };
    // The expiry box's mask is "##/####": a year typed in part ("06/20") is no
    // year here, though two digits read as one in a date box.
    const auto bad_expiry = [&] {
        // Everything after the first slash is measured, so "06/2020/1" leaves "2020/1", six
        // characters, and is refused before the date is parsed.
        return l.expiry.section(u'/', 1).trimmed().size() != 4 ||
               !parse_expiry(l.expiry).isValid();
    };
    // Only both quantities at zero fail, so a line of free goods alone, 0 paid and 5 free, is
    // accepted.
    const auto no_quantity = [&] { return paid == 0 && free == 0; };
    const auto negative_paid = [&] { return paid < 0; };
    const auto negative_free = [&] { return free < 0; };
    const auto no_mrp = [&] { return val(l.mrp) == 0; };
    const auto no_unit_rate = [&] { return val(l.unit_price) == 0; };
    const auto bad_input_date = [&] { return !parse_dmy(l.input_date).isValid(); };
    // Tax type 0 is a real choice (unit_price_text() treats it apart), so only a negative index
    // counts as not chosen.
    const auto no_tax1 = [&] { return l.tax_type1 < 0; };
    const auto no_tax2 = [&] { return l.tax_type2 < 0; };
    const auto no_tax3 = [&] { return l.tax_type3 < 0; };
    // No price at all: asked, and No ends ADD on the rate box without a message.
    const Check price_question{[&] {
                                   // The question comes last in the && chain, so it appears only
                                   // when both boxes read 0. A Yes makes the test pass and the
                                   // checks go on.
                                   return rate == 0 && vat == 0 &&
                                          !asked_yes(ask, text::kPriceQuestion,
                                                     text::price_question_title(),
                                                     msg::Icon::Question);
                               },
                               Field::Rate, [] { return Outcome::cancelled(Field::Rate); }};
    // Placed after the price question in the tables that use both: with rate 0 and VAT 0 the
    // question decides, with rate 0 and VAT 5 this row sends the user to the rate box.
    const Check vat_without_rate{[&] { return vat > 0 && rate == 0; }, Field::Rate, {}};
    // What every line needs: a product, a batch, an expiry, a quantity that is
    // not negative and numbers the books can hold.
    const std::optional<Field> beyond = beyond_limits(l, s.tax_mode);
    // The limits come last, so a missing or negative quantity is reported on its own box first.
    // Their row has Field::None because the box to focus comes from beyond_limits().
    const std::vector<Check> line_head{{no_product, Field::Product, {}},
                                       {no_batch, Field::Batch, {}},
                                       {bad_expiry, Field::Expiry, {}},
                                       {no_quantity, Field::PaidQty, {}},
                                       {negative_paid, Field::PaidQty, {}},
                                       {negative_free, Field::FreeQty, {}},
                                       {[&] { return beyond.has_value(); }, Field::None,
                                        [&] { return invalid(beyond.value_or(Field::None)); }}};
    const Check vat_alert{[&] {
                              // Exactly 20 passes without a question; 20.5 asks, and No cancels
                              // with the focus on the VAT box.
                              return vat > 20 &&
                                     !asked_yes(ask, text::kVatQuestion, text::vat_question_title(),
                                                msg::Icon::None);
                          },
                          Field::Vat, [] { return Outcome::cancelled(Field::Vat); }};
    std::vector<Check> checks;
    const auto add = [&](std::initializer_list<Check> more) {
        checks.insert(checks.end(), more.begin(), more.end());
    };
    if (press == Press::Modify) {
        // MODIFY asks for no unit price and takes a VAT % without a rate.
        checks = line_head;
        switch (w) {
            case Window::Purchase:
                add({price_question,
                     {no_mrp, Field::Mrp, {}},
                     {bad_input_date, Field::InputDate, {}},
                     vat_alert,
                     {no_tax1, Field::TaxType1, {}},
                     {no_tax2, Field::TaxType2, {}},
                     {no_tax3, Field::TaxType3, {}}});
                break;
            case Window::DeliveryNote:
                // No price question here, so a delivery note line may be modified with rate and
                // VAT both 0.
                add({{no_mrp, Field::Mrp, {}},
                     {bad_input_date, Field::InputDate, {}},
                     {no_tax1, Field::TaxType1, {}},
                     {no_tax2, Field::TaxType2, {}},
                     {no_tax3, Field::TaxType3, {}}});
                break;
            // MODIFY is the only press that can succeed on the conversion window, as ADD is
            // refused there.
            case Window::Conversion:
                add({price_question,
                     {no_mrp, Field::Mrp, {}},
                     vat_alert,
                     {no_tax1, Field::TaxType1, {}},
                     {no_tax2, Field::TaxType2, {}},
                     {no_tax3, Field::TaxType3, {}}});
                break;
            case Window::OpeningStock:
                // A zero rate is refused outright here, while ADD on the same window asks about
                // it.
                add({{[&] { return rate == 0; }, Field::Rate, {}},
                     {no_mrp, Field::Mrp, {}},
                     {no_tax1, Field::TaxType1, {}}});
                break;
            case Window::CreditNote:
                // a return always names its rate and VAT %
                add({{[&] { return rate == 0; }, Field::Rate, {}},
                     {[&] { return vat == 0; }, Field::Vat, {}},
                     {no_mrp, Field::Mrp, {}}});
                break;
        }
        return run(checks);
    }
    switch (w) {
        case Window::Purchase:
            checks = line_head;
            add({price_question,
                 vat_without_rate,
                 {no_mrp, Field::Mrp, {}},
                 {no_unit_rate, Field::UnitPrice, {}},
                 {bad_input_date, Field::InputDate, {}},
                 vat_alert,
                 {no_tax1, Field::TaxType1, {}},
                 {no_tax2, Field::TaxType2, {}},
                 {no_tax3, Field::TaxType3, {}}});
            break;
        case Window::DeliveryNote:
            // The date is checked before the line itself, with its own critical messages. The year
            // test relies on the row above it having refused a date that does not parse.
            add({{bad_input_date, Field::InputDate,
                  [] {
                      return Outcome::refuse(text::kInvalidDate, text::not_a_date_title(),
                                             msg::Icon::Critical, Field::InputDate);
                  }},
                 {[&] { return !within(parse_dmy(l.input_date), s.fy_start, s.fy_end); },
                  Field::InputDate,
                  [] {
                      return Outcome::refuse(text::kInvalidDate, text::outside_year_title(),
                                             msg::Icon::Critical, Field::InputDate);
                  }}});
            // Appended and not assigned, unlike in the other windows, so that the date rows stay
            // in front.
            checks.insert(checks.end(), line_head.begin(), line_head.end());
            add({{no_mrp, Field::Mrp, {}},
                 {no_unit_rate, Field::UnitPrice, {}},
                 {no_tax1, Field::TaxType1, {}},
                 {no_tax2, Field::TaxType2, {}},
                 {no_tax3, Field::TaxType3, {}}});
            break;
        case Window::OpeningStock:
            checks = line_head;
            add({price_question,
                 vat_without_rate,
                 {no_mrp, Field::Mrp, {}},
                 {no_unit_rate, Field::UnitPrice, {}},
                 {no_tax1, Field::TaxType1, {}},
                 // the batch's input date comes from the window's date box
                 {bad_input_date, Field::InputDate, {}}});
            break;
        case Window::CreditNote: {
            // No to the price question goes back to the VAT % box.
            Check asked = price_question;
            // Changing the focus alone would do nothing: run() prefers the outcome function when
            // there is one, so that is replaced too.
            asked.focus = Field::Vat;
            asked.outcome = [] { return Outcome::cancelled(Field::Vat); };
            checks = line_head;
            // Neither tax types nor an input date are asked of a credit note line.
            add({asked,
                 vat_without_rate,
                 {no_mrp, Field::Mrp, {}},
                 {no_unit_rate, Field::UnitPrice, {}}});
            break;
        }
        case Window::Conversion:
            return invalid(Field::Product);  // keys no lines
    }
    return run(checks);
}

// ---------------------------------------------------------------- money

QString line_amount_text(Window w, int tax_mode, const EntryLine& l) {
    const double paid = val(l.paid);
    const double free = val(l.free);
    const double ptr = val(l.rate);
    const double vat = val(l.vat);
    const double disc = val(l.discount);
    if (tax_mode == 3) {
        // The rate box holds the rate per pack; the discount is taken off the P T R value.
        const QString gross = format_mask(ptr * std::abs(paid), QStringLiteral("#######0.00"));
        return format_mask(vat * std::abs(paid) - val(gross) * disc / 100,
                           QStringLiteral("########0.00"));
    }
    const QString mask = QStringLiteral("#########0.00");
    // The rate after discount: 100 less 10 % gives 90. The tax mode 0 branch further down works
    // from ptr and so leaves the discount out.
    const double r = ptr - disc * ptr * 0.01;
    // These two windows add VAT to the discounted rate: 90 with 5 % over 10 packs gives 945.00.
    // The sign of the quantity is kept.
    if ((w == Window::OpeningStock || w == Window::CreditNote) && tax_mode == 0)
        return format_mask((r + r * vat * 0.01) * paid, mask);
    if (tax_mode == 0) {
        // Quantity times rate at every VAT %, so no line is left out of the total.
        const QString q = number_text(std::abs(paid));
        // The rate is rounded to cents before it is multiplied, so the amount agrees with a rate
        // shown to two decimals. Rate 100 and 10 paid give 1000.00, whatever the VAT and discount.
        const QString p = format_mask(ptr, QStringLiteral("#######0.00"));
        return format_mask(val(q) * val(p), mask);
    }
    try {
        // VAT is charged on free packs too. With the discounted rate 90, VAT 5 %, 10 paid and 2
        // free: 945 + 4.5 x 2 = 954.00. Each part becomes Currency before the sum.
        const Currency amount = Currency::from_double((r + r * vat * 0.01) * paid) +
                                Currency::from_double(r * vat * 0.01 * free);
        return format_mask(amount, mask);
    } catch (const CurrencyOverflow&) {
        // beyond money: the number as it is (ADD refuses such a line)
        return format_mask((r + r * vat * 0.01) * paid + r * vat * 0.01 * free, mask);
    }
}

QString margin_text(int tax_mode, const EntryLine& l, int units_per_pack) {
    const double paid = val(l.paid);
    const double free = val(l.free);
    const double ptr = val(l.rate);
    const double disc = val(l.discount);
    // Both values are divisors below, so without a quantity or a pack size there is no margin to
    // show.
    if (paid + free == 0 || units_per_pack <= 0) return {};
    try {
        const double per_pack =
            tax_mode == 3 ? val(l.vat) - ptr * disc * 0.01 : ptr - ptr * disc * 0.01;
        // The paid packs' cost is spread over the free ones as well. With 90 per pack, 10 paid, 2
        // free and 10 units per pack, a unit costs 90 x 10 / 12 / 10 = 7.50.
        const Currency cost =
            Currency::from_double(per_pack * paid / (paid + free) / units_per_pack);
        // The cost is tested after rounding to money, so one too small for Currency is caught
        // before the division.
        if (cost.is_zero()) return {};
        const Currency unit = Currency::from_double(val(l.unit_price));
        // The margin is a share of the cost, not of the selling price: unit price 12 over cost
        // 7.50 gives 60.00 %.
        const double margin = (unit - cost).to_double() * 100 / cost.to_double();
        return format_mask(margin, QStringLiteral("#########0.00")) + QStringLiteral(" %");
    } catch (const CurrencyOverflow&) {
        return {};  // no margin of prices beyond money
    }
}

QString unit_price_text(const UnitPriceInput& in) {
    // Every branch divides by this, so the caller must pass at least 1, as whole_units_per_pack()
    // ensures.
    const double upp = in.units_per_pack;
    if (in.tax_mode == 3) {
        // The difference between the VAT box and the rate box is added to the M.R.P.: (100 + (90 -
        // 80)) / 10 = 11 per unit.
        const double per_unit = (val(in.mrp) + (val(in.vat) - val(in.rate))) / upp;
        // Beyond money: the number as it is, which ADD then refuses.
        if (!Currency::from_double_checked(per_unit)) return number_text(per_unit);
        const Currency u = Currency::from_double(per_unit);
        const QString shown = format_mask(u, QStringLiteral("###########0.00"));
        const Currency rounded = cell_currency(shown);
        // Never rounded up: the cent the format added is taken back.
        if (rounded > u) return currency_text(rounded - Currency::from_raw(100));
        return shown;
    }
    const double per_unit = val(in.mrp) / upp;
    // For tax type 0 the VAT is taken out of the price: M.R.P. 105, 10 units and 5 % give 10.5 /
    // 1.05 = 10. Other types keep 10.5. Neither is rounded to cents.
    if (in.tax_type1 == 0) return number_text(per_unit / (1 + val(in.sale_vat) * 0.01));
    return number_text(per_unit);
}

std::optional<int> whole_units_per_pack(const QString& packing) {
    const double v = val(packing);
    // 0, 0.5 and 2.5 are all refused. The upper bound keeps the cast to int in range.
    if (v < 1 || v != std::floor(v) || v > 1e9) return std::nullopt;
    return static_cast<int>(v);
}

QString number_text(double v) {
    // Negative zero compares equal to 0, so it never shows as "-0".
    if (v == 0) return QStringLiteral("0");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3. Numbers of sixteen or
    // more whole digits come out with an exponent.
    return QString::number(v, 'g', 15);
}

QString short_supply_text(const QString& typed) { return number_text(val(typed)); }

QString currency_text(Currency c) {
    QString t = c.to_text4();
    // Zeros are stripped only behind a decimal point, or 100 would shrink to 1. "12.5000" becomes
    // "12.5", and "12.0000" becomes "12." and then "12".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    if (t == QStringLiteral("-0")) t = QStringLiteral("0");
    return t;
}

Currency cell_currency(const QString& cell) {
    // Parsing straight to Currency keeps the decimals exact; the way through a double is only for
    // text that parse() does not take.
    if (const auto exact = Currency::parse(cell.trimmed())) return *exact;
    return Currency::from_double(val(cell));
}

}  // namespace qb::purchases
