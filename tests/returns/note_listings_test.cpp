// The listings of the returns: what each window runs for its choices, what
// its lists hold, and every layout family over one small company that holds
// registered notes beside rows that are not (a bill's N.P. batch, a kit bill,
// notes not yet saved, plain opening stock).
#include "returns/note_listings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "core/bill_arithmetic.h"
#include "core/currency.h"
#include "core/module1.h"
#include "core/report/document.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "credit_shop.h"
#include "purchases/stock_grid.h"

using namespace qb;
using namespace qb::returns::listings;

namespace {

// The default destination covers both preview and screen cases, since on screen a plan differs by
// its layout name and not by its destination. Printer cases must name kToPrinter themselves.
struct Expect {
    QString layout;
    QString selection;
    QString hd;
    int destination = report::kToPreview;
};
// What a refused choice must report: the message, its title and the field the window is to put the
// cursor in.
struct Refused {
    QString text;
    QString title;
    Field focus = Field::None;
};

// One case of a window's table: the plan it gives or the refusal.
struct Case {
    const char* what;
    // The window function under test with its arguments already bound. It returns the plan, or
    // nothing after filling the outcome it is handed.
    std::function<std::optional<ListingPlan>(ListingOutcome*)> plan;
    // Exactly one of expect and refused must be filled. check() looks at refused first and
    // otherwise reads expect without testing it, so a case with neither would dereference an empty
    // optional.
    std::optional<Expect> expect;
    std::optional<Refused> refused;
};

// Runs the cases in order. The ASSERT lines return from this function, so the first case whose
// plan is present or absent against expectation ends the whole table, while a wrong text or title
// is recorded and the run goes on.
void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh outcome for each case, so a message left by an earlier refusal cannot satisfy a
        // later one.
        ListingOutcome refusal;
        const auto plan = c.plan(&refusal);
        if (c.refused) {
            ASSERT_FALSE(plan.has_value());
            EXPECT_FALSE(refusal.ok);
            EXPECT_EQ(refusal.message.text, c.refused->text);
            EXPECT_EQ(refusal.message.title, c.refused->title);
            EXPECT_EQ(refusal.focus, c.refused->focus);
            continue;
        }
        // If a plan was expected and none came, the refusal's own text is printed, which tells
        // which rule turned the choice down.
        ASSERT_TRUE(plan.has_value()) << refusal.message.text.toStdString();
        EXPECT_EQ(plan->layout, c.expect->layout);
        EXPECT_EQ(plan->selection, c.expect->selection);
        EXPECT_EQ(plan->hd, c.expect->hd);
        EXPECT_EQ(plan->destination, c.expect->destination);
    }
}

const QString kInvalidTitle = QStringLiteral("Quorbel : INVALID DATA");

// Fills the dates whatever the format, so number, party and product cases also show that the dates
// stay out of their selection. The two dates are typed as day/month/year: 31/03/10 must come out
// as date(2010,03,31).
ListingRequest request(NoteKind kind, Format format, bool summary = false,
                       DisplayMode mode = DisplayMode::Preview) {
    ListingRequest r;
    r.kind = kind;
    r.format = format;
    r.summary = summary;
    r.mode = mode;
    r.from_date = QStringLiteral("01/04/09");
    r.to_date = QStringLiteral("31/03/10");
    return r;
}

std::function<std::optional<ListingPlan>(ListingOutcome*)> listing(ListingRequest r) {
    // The request is captured by value because the table's cases are built from temporaries and
    // run later, inside check().
    return [r](ListingOutcome* o) { return plan_listing(r, o); };
}

// The numbers stay text, just as a box would hold them, so that an empty box, "-1" or "2x" can
// reach the plan unconverted.
ListingRequest numbers(NoteKind kind, const char* from, const char* to) {
    ListingRequest r = request(kind, Format::NumberWise);
    r.from_no = QString::fromLatin1(from);
    r.to_no = QString::fromLatin1(to);
    return r;
}

// Works on its own copy of the request and hands it back, so calls can be nested inside a table
// row. A request that never passes through here has no party, which is how the "nothing chosen"
// cases are made.
ListingRequest with_party(ListingRequest r, std::optional<ListChoice> c) {
    r.party = std::move(c);
    return r;
}
ListingRequest with_product(ListingRequest r, std::optional<ListChoice> c) {
    r.product = std::move(c);
    return r;
}
ListingRequest with_dates(ListingRequest r, const char* from, const char* to) {
    r.from_date = QString::fromLatin1(from);
    r.to_date = QString::fromLatin1(to);
    return r;
}

// The leading true marks the entry for the whole list. Plans made from it carry no condition on
// party, product or account, so its code 0 must never turn up in a selection.
const ListChoice kAllEntry{true, 0, QStringLiteral("ALL")};

}  // namespace

// Walks the four formats for both kinds of note. The layout name is put together from the kind,
// the grouping, detail or summary, and a "_v" ending for the screen: a debit summary by product on
// screen gives db_list_pur_sum_v.qrb.
TEST(NoteListingPlan, SelectsTitlesAndLaysOutByFormatAndMode) {
    using K = NoteKind;
    using F = Format;
    using M = DisplayMode;
    // The blanks around the name must be gone from both selection and title. The code is 0 because
    // a credit note's customer is matched by name, whereas the supplier below is matched by his
    // code.
    const ListChoice souza{false, 0, QStringLiteral(" D'Souza ")};
    const ListChoice supplier{false, 5001, QStringLiteral("O'Brien Pharma")};
    // The trailing blank must not reach the title, but the ">> 10" part stays in it. The selection
    // uses the code 7 and none of this text.
    const ListChoice vitamin{false, 7, QStringLiteral("VITAMIN C >> 10 ")};
    check({
        {"credit number-wise from 0 lists every note",
         listing(numbers(K::Credit, "0", "12")),
         Expect{"crn_list_det.qrb", "(tonumber({inventory.pur_bill_no}) in 0 to 12)",
                "hd='List Of Credit Notes From 0 To 12'"},
         {}},
        {"credit From below 0",
         listing(numbers(K::Credit, "-1", "12")),
         {},
         Refused{"INVALID DATA", kInvalidTitle, Field::FromNo}},
        {"credit To 0",
         listing(numbers(K::Credit, "1", "0")),
         {},
         Refused{"INVALID DATA", kInvalidTitle, Field::ToNo}},
        {"debit From 0 refused",
         listing(numbers(K::Debit, "0", "5")),
         {},
         Refused{"INVALID DATA", kInvalidTitle, Field::FromNo}},
        {"debit To empty",
         listing(numbers(K::Debit, "1", "")),
         {},
         Refused{"INVALID DATA", kInvalidTitle, Field::ToNo}},
        {"debit number-wise, the title as typed",
         listing([] {
             // Shows that selection and title treat the same boxes differently. The selection
             // takes the leading numbers, 2 and 9, while the title keeps "2x" and "9'". The
             // apostrophe is doubled inside the formula's quotes, so with the closing quote the
             // title ends in three.
             ListingRequest r = numbers(K::Debit, "2x", "9'");
             r.summary = true;
             r.mode = M::Screen;
             return r;
         }()),
         Expect{"db_list_sum_v.qrb", "({bills.inv_no_debit} in 2 to 9)",
                "hd='List Of Debit Notes From 2x To 9'''"},
         {}},
        {"credit daywise to the printer",
         listing(request(K::Credit, F::Daywise, false, M::Printer)),
         Expect{"crn_list_det.qrb",
                "{inventory.pur_bill_dt} in date(2009,04,01) to date(2010,03,31)",
                "hd='List Of Credit Notes From 01/04/09 To 31/03/10'", report::kToPrinter},
         {}},
        {"debit daywise",
         listing(request(K::Debit, F::Daywise, true)),
         Expect{"db_list_sum.qrb", "{bills.inv_date} in date(2009,04,01) to date(2010,03,31)",
                "hd='List Of Debit Notes From 01/04/09 To 31/03/10'"},
         {}},
        {"day 32",
         listing(with_dates(request(K::Debit, F::Daywise), "32/03/10", "31/03/10")),
         {},
         Refused{"INVALID DATE", kInvalidTitle, Field::FromDate}},
        {"To not a date",
         listing(with_dates(request(K::Credit, F::Daywise), "01/04/09", "__/__/__")),
         {},
         Refused{"INVALID DATE", kInvalidTitle, Field::ToDate}},
        {"credit partywise, nothing chosen",
         listing(request(K::Credit, F::Partywise)),
         {},
         Refused{"INVALID SELECTION.", kInvalidTitle, Field::Party}},
        {"debit partywise, nothing chosen",
         listing(request(K::Debit, F::Partywise)),
         {},
         Refused{"INVALID SELECTION", kInvalidTitle, Field::Party}},
        {"credit partywise ALL has no selection",
         listing(with_party(request(K::Credit, F::Partywise, true, M::Screen), kAllEntry)),
         Expect{"crn_list_par_sum_v.qrb", "", "hd='List Of Credit Notes Grouped By Party'"},
         {}},
        {"a customer's apostrophe stays inside the text",
         listing(with_party(request(K::Credit, F::Partywise), souza)),
         Expect{"crn_list_par_det.qrb", "{inventory.cr_name}='D''Souza'",
                "hd='List Of Credit Notes Of D''Souza'"},
         {}},
        {"debit partywise by the supplier's code",
         listing(with_party(request(K::Debit, F::Partywise), supplier)),
         Expect{"db_list_par_det.qrb", "{bills.code} =5001",
                "hd='List Of Debit Notes Of O''Brien Pharma'"},
         {}},
        {"credit productwise ALL",
         listing(with_product(request(K::Credit, F::Productwise), kAllEntry)),
         Expect{"crn_list_pur_det.qrb", "", "hd='List Of Credit Notes Grouped By Product.'"},
         {}},
        {"debit productwise, nothing chosen",
         listing(request(K::Debit, F::Productwise)),
         {},
         Refused{"INVALID SELECTION", kInvalidTitle, Field::Product}},
        {"debit productwise runs the debit product layouts",
         listing(with_product(request(K::Debit, F::Productwise, true, M::Screen), vitamin)),
         Expect{"db_list_pur_sum_v.qrb", "{medicines.mcode}=7",
                "hd='List Of Debit Notes Of VITAMIN C >> 10'"},
         {}},
    });
}

// The debit list borrows the summary layouts of the daywise listing, with their screen version,
// while the credit list has one layout for all modes. The dates are checked one by one but not
// against each other, so a reversed range still gives a plan.
TEST(VatReturnListPlan, SelectsTheDaysWithTheDatesAsTyped) {
    using K = NoteKind;
    using M = DisplayMode;
    auto vat = [](K k, const char* from, const char* to, M m) {
        // Captures by copy. The from and to pointers stay valid after vat() returns because the
        // cases pass string literals.
        return [=](ListingOutcome* o) {
            return plan_vat_list(k, QString::fromLatin1(from), QString::fromLatin1(to), m, o);
        };
    };
    // Selection and title are shared by the three debit cases: the display mode may change the
    // layout or the destination, never which notes are listed.
    const char* debit_days = "{bills.inv_date} in date(2009,04,01) to date(2010,03,31)";
    const char* debit_hd = "hd='List Of Debit Notes From 01/04/09 To 31/03/10'";
    check({
        {"debit, print preview",
         vat(K::Debit, "01/04/09", "31/03/10", M::Preview),
         Expect{"db_list_sum.qrb", debit_days, debit_hd},
         {}},
        {"debit, screen",
         vat(K::Debit, "01/04/09", "31/03/10", M::Screen),
         Expect{"db_list_sum_v.qrb", debit_days, debit_hd},
         {}},
        {"debit, printer",
         vat(K::Debit, "01/04/09", "31/03/10", M::Printer),
         Expect{"db_list_sum.qrb", debit_days, debit_hd, report::kToPrinter},
         {}},
        {"credit, screen: the one layout",
         vat(K::Credit, "01/04/09", "31/03/10", M::Screen),
         Expect{"vat_crn_list_sum.qrb",
                "{inventory.pur_bill_dt} in date(2009,04,01) to date(2010,03,31)",
                "hd='List Of Credit Notes From 01/04/09 To 31/03/10'"},
         {}},
        {"From after To runs",
         vat(K::Credit, "31/03/10", "01/04/09", M::Printer),
         Expect{"vat_crn_list_sum.qrb",
                "{inventory.pur_bill_dt} in date(2010,03,31) to date(2009,04,01)",
                "hd='List Of Credit Notes From 31/03/10 To 01/04/09'", report::kToPrinter},
         {}},
        {"day 32",
         vat(K::Debit, "32/01/10", "31/03/10", M::Preview),
         {},
         Refused{"INVALID DATE", kInvalidTitle, Field::FromDate}},
        {"To empty",
         vat(K::Credit, "01/04/09", "__/__/__", M::Preview),
         {},
         Refused{"INVALID DATE", kInvalidTitle, Field::ToDate}},
    });
}

// This listing writes its range as two comparisons and names its field {Inventory.vdate}, unlike
// the "in ... to" form of the note listings. The expected text is exact, down to the blanks inside
// the dates.
TEST(TransferListPlan, SelectsTheInputDaysAndSetsNoDestination) {
    ListingOutcome refusal;
    const auto plan =
        plan_transfer_list(QStringLiteral("05/01/10"), QStringLiteral("10/01/10"), &refusal);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->selection, QStringLiteral("{Inventory.vdate}>=Date (2010, 01, 05) and "
                                              "{Inventory.vdate}<=Date (2010, 01, 10)"));
    EXPECT_EQ(plan->layout, QStringLiteral("tr_note.rpt"));
    EXPECT_TRUE(plan->hd.isEmpty());
    // The plan leaves the destination alone, so a caller must not take its destination value for a
    // choice the user made.
    EXPECT_FALSE(plan->sets_destination);

    // Empty boxes: "INVALID DATA" with neither icon nor title, From first.
    EXPECT_FALSE(
        plan_transfer_list(QStringLiteral("  /  /  "), QStringLiteral("  /  /  "), &refusal));
    // The same outcome object served the successful call above, so these values can only come from
    // the refusal.
    EXPECT_EQ(refusal.message.text, QStringLiteral("INVALID DATA"));
    EXPECT_TRUE(refusal.message.title.isEmpty());
    EXPECT_EQ(refusal.message.icon, msg::Icon::None);
    EXPECT_EQ(refusal.focus, Field::FromDate);
}

// Two windows with similar choices but different rules. plan_dblist puts {bills.op}=4 into its
// selection and plan_deb_lis does not. They also differ in the title and text of their refusals,
// which is why the two sets of cases are not merged.
TEST(SupplierDebitListPlan, SelectsDebitNotesByBillDateForOneAccountOrAll) {
    using M = DisplayMode;
    // The text joins name and place as a list row shows them. The title keeps the run of blanks
    // between them, and the selection goes by code 5002.
    const ListChoice obrien{false, 5002, QStringLiteral("O'Brien Pharma   SALEM")};
    // Just the From date can be varied, as the To date is fixed at 10/01/10. "5/1/10" is accepted
    // and appears in the title as 05/01/10, while "5/01/1" is refused as no date.
    auto dbl = [](std::optional<ListChoice> a, M m, const char* from = "05/01/10") {
        return [=](ListingOutcome* o) {
            return plan_dblist(QString::fromLatin1(from), QStringLiteral("10/01/10"), a, m, o);
        };
    };
    // Both dates are fixed here, since these cases are about the account, detail against summary,
    // and the mode.
    auto deb = [](std::optional<ListChoice> a, bool summary, M m) {
        return [=](ListingOutcome* o) {
            return plan_deb_lis(QStringLiteral("05/01/10"), QStringLiteral("10/01/10"), a, summary,
                                m, o);
        };
    };
    // The message title plan_dblist uses when it refuses. The plan_deb_lis refusal below carries
    // kInvalidTitle instead.
    const QString info = QStringLiteral("Quorbel : INFORMATION");
    check({
        {"dblist, every account, on screen, dates rewritten",
         dbl(kAllEntry, M::Screen, "5/1/10"),
         Expect{"db_list_v.qrb",
                "{bills.op}=4 and {bills.inv_date} >=date(2010, 01, 05) and "
                "{bills.inv_date}<=date(2010, 01, 10)",
                "hd='List Of Debit Notes From 05/01/10 To 10/01/10.'"},
         {}},
        {"dblist, one account, to the printer",
         dbl(obrien, M::Printer),
         Expect{"db_list.qrb",
                "{bills.op}=4 and {ledger_acts.code}=5002 and  {bills.inv_date} >=date(2010, 01, "
                "05) and {bills.inv_date}<=date(2010, 01, 10)",
                "hd='List Of Debit Notes Belonging To O''Brien Pharma   SALEM From 05/01/10 To "
                "10/01/10.'",
                report::kToPrinter},
         {}},
        {"dblist, nothing chosen",
         dbl(std::nullopt, M::Preview),
         {},
         Refused{"INVALID SELECTION", info, Field::Accounts}},
        {"dblist, not a date",
         dbl(kAllEntry, M::Preview, "5/01/1"),
         {},
         Refused{"INVALID DATE", info, Field::FromDate}},
        {"deb_lis detail, every account",
         deb(kAllEntry, false, M::Screen),
         Expect{"sales_deb_lis_v.qrb", "({bills.inv_date} in date(2010,01,05) to date(2010,01,10))",
                "hd='Detail List Of Debit Notes From 05/01/10 To 10/01/10.'"},
         {}},
        {"deb_lis summary of one account prints",
         deb(obrien, true, M::Printer),
         Expect{"sales_deb_sum.qrb",
                "({bills.inv_date} in date(2010,01,05) to date(2010,01,10)) and ({bills.code} "
                "=5002)",
                "hd='Summary Of Debit Notes Of O''Brien Pharma   SALEM From 05/01/10 To "
                "10/01/10.'",
                report::kToPrinter},
         {}},
        {"deb_lis, nothing chosen",
         deb(std::nullopt, false, M::Preview),
         {},
         Refused{"INVALID DATA", kInvalidTitle, Field::Accounts}},
    });
    ListingOutcome o;
    // check() does not compare hd_slot, so it is tested here by itself. The plan is dereferenced
    // directly, which relies on these valid dates and the ALL entry giving one.
    EXPECT_EQ(plan_deb_lis(QStringLiteral("05/01/10"), QStringLiteral("10/01/10"), kAllEntry, false,
                           M::Preview, &o)
                  ->hd_slot,
              2);
}

// All four flags are compared for each format, so a frame wrongly left open fails as surely as one
// that stays shut.
TEST(NoteListingFrames, EachFormatOpensItsOwnFrame) {
    struct {
        Format f;
        Frames open;
    } const cases[] = {{Format::NumberWise, {true, false, false, false}},
                       {Format::Daywise, {false, true, false, false}},
                       {Format::Partywise, {false, false, true, false}},
                       {Format::Productwise, {false, false, false, true}}};
    for (const auto& c : cases) {
        const Frames f = frames_for(c.f);
        EXPECT_EQ(f.numbers, c.open.numbers);
        EXPECT_EQ(f.dates, c.open.dates);
        EXPECT_EQ(f.party, c.open.party);
        EXPECT_EQ(f.product, c.open.product);
    }
}

// ---------------------------------------------------------------- over a company

namespace {

using qb::testing::CreditShop;

// Two registered credit notes and two debit notes beside rows no listing may
// show, with each note's total as its window shows it.
class ReturnsShop : public CreditShop {
  public:
    ReturnsShop() {
        // The prints are compared with stored texts, so the print date is pinned to keep them the
        // same from one day to the next.
        report::set_print_date(QDate(2026, 6, 1));
        copy_layouts();
        open()->exec(QStringLiteral("UPDATE super SET sales_tax = 1, co_name = 'CITY PHARMACY'"));
        // The suppliers must exist before the debit lines below, which store the codes returned
        // here.
        obrien = add_supplier(QStringLiteral("O'Brien Pharma"));
        medi = add_supplier(QStringLiteral("Medi Distributors"));
        // The map keys are the numbers the notes are expected to receive, so the order of these
        // two calls matters. credit_note() checks just that a number above 0 was given, and a swap
        // would show up later as wrong footer totals.
        credit_totals[1] = credit_note({{vitamin, "5"}, {syrup, "3"}}, QStringLiteral("Anita Rao"));
        credit_totals[2] = credit_note({{vitamin, "2"}}, QStringLiteral("D'Souza"));
        // A credit note keyed but not registered, and a bill's N.P. batch.
        purchases::EntryLine l = line(syrup, QStringLiteral("4"));
        // The line is added under a new document and never passed to register_note(), so its row
        // stays in the inventory without belonging to a note.
        l.batch = QStringLiteral("UNSAVEDCR");
        EXPECT_TRUE(add(purchases::Document{}, l).outcome.ok);
        np_batch(vitamin, 0);
        // Debit notes 1 (two lines) and 2, a line not yet saved and a kit bill.
        debit_totals[1] = debit_line(1, obrien, vitamin, "DB1", 4, "12.50", "10", 5) +
                          debit_line(1, obrien, syrup, "DB2", 2, "30", "0", 12.5);
        // One line for the second supplier, so that a listing of O'Brien's notes has something to
        // leave out.
        debit_totals[2] = debit_line(2, medi, syrup, "DB3", 1, "45.35", "2", 5);
        // Debit number 0 is what marks a line as not yet saved. Its op is still 4, the same as the
        // saved notes, so op alone cannot keep it out of a listing.
        debit_line(0, medi, vitamin, "UNSAVEDDB", 3, "10", "0", 5);
        // A row of the same table with op 5, debit number 0 and kit number 1.
        bill_line(5, 0, vitamin, "KITBILL", 1, "10", "0", 5, 1);
        // A batch a transfer brought in, and plain opening stock.
        open()->exec(
            QStringLiteral("INSERT INTO inventory (op, mcode, batch, exp_dt, pur_sqty, a_sqty, "
                           "pur_rate, mrp, vdate, tr_no) VALUES (1, ?, 'TRANSFER', '2028-01-01', "
                           "10, 10, ?, ?, '2026-05-20', 77)"),
            {vitamin, money("8.5"), money("120")});
        // This row shares op 1 with the transferred batch above. What sets it apart is tr_no, 0
        // here against 77 there, and by that the transfer list must pass it over.
        open()->exec(
            QStringLiteral("INSERT INTO inventory (op, mcode, batch, exp_dt, pur_sqty, a_sqty, "
                           "pur_rate, vdate, tr_no) VALUES (1, ?, 'OPENING', '2028-01-01', 5, 5, "
                           "?, '2026-05-20', 0)"),
            {syrup, money("3")});
    }

    static QVariant money(const char* text) {
        // Binds the amount as a Currency and not as a double. The parse result is dereferenced
        // unchecked, so the text must be a valid amount.
        return QVariant::fromValue(*Currency::parse(QString::fromLatin1(text)));
    }

    // Keys and registers a note; its total as the note window shows it.
    Currency credit_note(const std::vector<std::pair<qint64, const char*>>& lines,
                         const QString& customer) {
        // One document is carried through all the lines, which makes them a single entry.
        purchases::Document doc;
        std::vector<QStringList> rows;
        Currency total;
        for (const auto& [product, units] : lines) {
            purchases::EntryLine l = line(product, QString::fromLatin1(units));
            // The counter runs on across notes, so no two lines share a batch: the first note gets
            // CR1 and CR2, the second CR3.
            l.batch = QStringLiteral("CR%1").arg(++batches_);
            const purchases::AddResult r = add(doc, l);
            EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
            // The serial number returned by the first add goes back into the document, so that the
            // next line joins the same entry instead of starting another.
            doc.entry_srno = r.entry_srno;
            rows.push_back(r.cells);
            // Sums the amounts as the grid displays them, already rounded, because the printed
            // total must agree with what the window shows and not with a finer figure.
            total += *Currency::parse(r.cells[purchases::col::kAmount]);
        }
        // Registering comes after all lines are keyed, since it takes the collected grid rows
        // together with the document they were added under.
        EXPECT_GT(returns::register_note(file(), note(rows, doc, customer)).prno, 0);
        return total;
    }

    Currency bill_line(int op, qint64 debit_no, qint64 product, const char* batch, double units,
                       const char* rate, const char* discount, double vat, qint64 kit_no = 0,
                       qint64 supplier = 0) {
        // The discount is bound to the mrp column, in the order of the placeholders. The same
        // percentage goes into LineValues below, so the layout and the computed amount start from
        // the same figures.
        open()->exec(QStringLiteral("INSERT INTO bills (op, inv_no_debit, inv_no_kit, inv_date, "
                                    "code, medcode, batch, exp_dt, sqty, rate, mrp, vat_tax, "
                                    "userid) VALUES (?, ?, ?, '2026-05-15', ?, ?, ?, "
                                    "'2028-06-01', ?, ?, ?, ?, 1)"),
                     {op, debit_no, kit_no, supplier, product, QString::fromLatin1(batch), units,
                      money(rate), QString::fromLatin1(discount), vat});
        // Works the amount out apart from the layouts, from the same rate, quantity, discount and
        // VAT that were stored, which gives the footer check an independent figure.
        LineValues v;
        v.rate = *Currency::parse(QString::fromLatin1(rate));
        v.quantity = units;
        v.discount = QString::fromLatin1(discount).toDouble();
        v.vat = vat;
        // The line's amount as the debit-note window shows it, to the paisa.
        return *Currency::parse(line_amount(v, false, 0, 1)->to_text2());
    }
    Currency debit_line(qint64 no, qint64 supplier, qint64 product, const char* batch, double units,
                        const char* rate, const char* discount, double vat) {
        // Op 4 is the value the dblist selection asks for, and kit number 0 keeps the row from
        // passing as a kit bill. The supplier moves from second place here to last in bill_line().
        return bill_line(4, no, product, batch, units, rate, discount, vat, 0, supplier);
    }

    // Sets up the report as a plan would: layout, data file, selection and title formula. On
    // failure it records the layout and the error but still returns the empty result, so callers
    // must test it before use.
    std::optional<report::Document> render(const QString& layout, const QString& selection = {},
                                           const QString& hd = {}) const {
        report::ReportControl c;
        c.report_file_name = module1().program_file(layout);
        c.data_files[0] = file();
        c.selection_formula = selection;
        // With no title given the formula slot is left untouched, so a layout can be printed
        // without a plan.
        if (!hd.isEmpty()) c.formulas[0] = hd;
        QString error;
        auto doc = report::render(c, &error);
        EXPECT_TRUE(doc) << layout.toStdString() << ": " << error.toStdString();
        return doc;
    }

    qint64 obrien = 0;
    qint64 medi = 0;
    // Keyed by note number, with the expected total as value. The summary footers are looked up by
    // these keys.
    std::map<int, Currency> credit_totals;
    std::map<int, Currency> debit_totals;

  private:
    int batches_ = 0;
};

// The footer lines of a summary whose first cell starts with the note number,
// with the text of their last cell.
QString footer_total(const report::Document& doc, const QString& note) {
    // The blank added after the number makes the match exact: "1 " finds the footer of note 1 but
    // not one that begins with 10. The first match wins, and its last cell is taken as the total.
    for (const report::Page& p : doc.pages)
        for (const report::Line& l : p.lines)
            if (l.kind == report::Line::Kind::GroupFooter && !l.cells.empty() &&
                l.cells.front().text.trimmed().startsWith(note + u' '))
                return l.cells.back().text.trimmed();
    // An empty text for a note without a footer, which then differs from the expected total and
    // fails the comparison.
    return {};
}

// Batch names, one for each kind of row that must not be printed. They are searched for in the
// whole text of a print, so they have to be words that no heading or name contains.
const char* const kHidden[] = {"UNSAVEDCR", "NP1", "UNSAVEDDB", "KITBILL", "OPENING"};

}  // namespace

// Prints every layout of a family and compares the joined text with one stored file, then checks
// the summary totals against the amounts gathered while the notes were keyed.
TEST(ReturnListingLayouts, EachFamilyListsOnlyRegisteredNotesAndTransfers) {
    ReturnsShop shop;
    const QStringList variants{QStringLiteral("det"),     QStringLiteral("sum"),
                               QStringLiteral("par_det"), QStringLiteral("par_sum"),
                               QStringLiteral("pur_det"), QStringLiteral("pur_sum")};
    struct Family {
        const char* golden;
        QStringList layouts;
    };
    Family credit{"crn_list.txt", {QStringLiteral("vat_crn_list_sum.qrb")}};
    Family debit{"db_list.txt",
                 {QStringLiteral("db_list.qrb"), QStringLiteral("sales_deb_lis.qrb"),
                  QStringLiteral("sales_deb_sum.qrb")}};
    // Both kinds come in the same six variants. They follow the layouts named by hand above, and
    // this order is also the order of the sections in the stored text.
    for (const QString& v : variants) {
        credit.layouts << QStringLiteral("crn_list_%1.qrb").arg(v);
        debit.layouts << QStringLiteral("db_list_%1.qrb").arg(v);
    }
    for (const Family& f :
         {credit, debit, Family{"tr_note.txt", {QStringLiteral("tr_note.rpt")}}}) {
        QString all;
        for (const QString& layout : f.layouts) {
            SCOPED_TRACE(layout.toStdString());
            // No selection is passed, so the layout itself has to keep the hidden rows out. A plan
            // for ALL also has an empty selection and depends on this.
            const auto doc = shop.render(layout);
            ASSERT_TRUE(doc);
            const QString text = report::to_text(*doc);
            for (const char* hidden : kHidden)
                EXPECT_FALSE(text.contains(QString::fromLatin1(hidden))) << hidden;
            // The heading line names the layout, so a difference in the joined text can be traced
            // to the print it came from.
            all += QStringLiteral("==== ") + layout + u'\n' + text;
            // QB_LISTING_PDF_DIR=dir keeps each print as a PDF to look at.
            if (const QString pdfs = qEnvironmentVariable("QB_LISTING_PDF_DIR"); !pdfs.isEmpty()) {
                EXPECT_TRUE(
                    report::write_pdf(*doc, QDir(pdfs).filePath(layout + QStringLiteral(".pdf"))));
            }
            // The screen version reads as well.
            QString screen = layout;
            // Puts "_v" before the last dot, turning db_list.qrb into db_list_v.qrb.
            screen.insert(screen.lastIndexOf(u'.'), QStringLiteral("_v"));
            // Not all layouts need a screen version, so a missing file is passed over. One that
            // exists must render, but its text is not compared.
            if (QFile::exists(module1().program_file(screen))) {
                EXPECT_TRUE(shop.render(screen));
            }
        }
        qb::testing::expect_golden_text(QString::fromLatin1(f.golden), all);
    }

    // Each note's total is its window's.
    const auto credit_sum = shop.render(QStringLiteral("crn_list_sum.qrb"));
    // Rendered again without a selection, so that the footers of all registered notes are there to
    // be looked up.
    const auto debit_sum = shop.render(QStringLiteral("db_list_sum.qrb"));
    ASSERT_TRUE(credit_sum && debit_sum);
    for (const auto& [note, total] : shop.credit_totals)
        EXPECT_EQ(footer_total(*credit_sum, QString::number(note)), total.to_text2()) << note;
    for (const auto& [note, total] : shop.debit_totals)
        EXPECT_EQ(footer_total(*debit_sum, QString::number(note)), total.to_text2()) << note;
}

TEST(ReturnListingLayouts, ANameWithAnApostropheListsOnlyItsNotes) {
    ReturnsShop shop;
    ListingRequest r = request(NoteKind::Credit, Format::Partywise);
    // The name must find its note although it holds the quote character that ends a text in the
    // formula language. Code 0 shows that the match does not go by code.
    r.party = ListChoice{false, 0, QStringLiteral("D'Souza")};
    ListingOutcome refusal;
    const auto plan = plan_listing(r, &refusal);
    ASSERT_TRUE(plan);
    const auto doc = shop.render(plan->layout, plan->selection, plan->hd);
    ASSERT_TRUE(doc);
    // Records are lines, not notes: D'Souza's note has one line, while Anita Rao's has two and
    // would raise the count if the selection let it through.
    EXPECT_EQ(doc->records, 1);
    // The apostrophe doubled in the title formula must be single again once the report has
    // evaluated it.
    EXPECT_EQ(doc->title, QStringLiteral("List Of Credit Notes Of D'Souza"));

    // A supplier picked by code, whatever his name holds.
    ListingRequest d = request(NoteKind::Debit, Format::Partywise);
    d.party = ListChoice{false, shop.obrien, QStringLiteral("O'Brien Pharma")};
    const auto debit = plan_listing(d, &refusal);
    ASSERT_TRUE(debit);
    const auto ddoc = shop.render(debit->layout, debit->selection, debit->hd);
    ASSERT_TRUE(ddoc);
    // Both lines of debit note 1. The unsaved line and note 2 belong to the other supplier.
    EXPECT_EQ(ddoc->records, 2);
}

TEST(ReturnListingLists, LoadFillsTheListsAndStopsWhereTheWindowStops) {
    {
        // The enclosing braces end this shop before the empty one below is built, so the two
        // companies never exist side by side.
        ReturnsShop shop;
        // Gives the unregistered row a dash as its customer. The names expected below do not
        // include it, so such a row must not add an entry to the list.
        shop.open()->exec(
            QStringLiteral("UPDATE inventory SET cr_name = '-' WHERE batch = 'UNSAVEDCR'"));
        const ListingLists credit = load_listing_lists(NoteKind::Credit, shop.file());
        EXPECT_TRUE(credit.messages.empty());
        ASSERT_TRUE(credit.parties && credit.products && credit.highest);
        QStringList names;
        for (const Choice& c : *credit.parties) names << c.text;
        // ALL has to stand first, and the customers follow. Anita Rao's note has two lines but her
        // name appears once.
        EXPECT_EQ(names, (QStringList{QStringLiteral("ALL"), QStringLiteral("Anita Rao"),
                                      QStringLiteral("D'Souza")}));
        // Two credit notes were registered, so the highest number is 2, held as text like the
        // number boxes.
        EXPECT_EQ(*credit.highest, QStringLiteral("2"));
        EXPECT_EQ(credit.products->front().text, QStringLiteral("ALL"));
        EXPECT_EQ(credit.products->at(1).text, QStringLiteral("COUGH SYRUP >> 1"));
        EXPECT_EQ(credit.products->at(1).code, shop.syrup);

        const ListingLists debit = load_listing_lists(NoteKind::Debit, shop.file());
        EXPECT_TRUE(debit.messages.empty());
        ASSERT_TRUE(debit.parties);
        // Searches for one supplier with both name and code instead of fixing the whole list, so
        // other accounts in the company do not matter.
        bool found = false;
        for (const Choice& c : *debit.parties)
            found = found || (c.text == QStringLiteral("O'Brien Pharma") && c.code == shop.obrien);
        EXPECT_TRUE(found);
        // The debit lists carry no highest number even though debit notes exist, so a caller must
        // test this field before using it.
        EXPECT_FALSE(debit.highest);
    }
    {
        // No product and no note: the credit window stops at the products,
        // the debit window says so and goes on with "ALL" alone.
        qb::testing::Shop empty;
        empty.open()->exec(QStringLiteral("DELETE FROM medicines"));
        // Removes the accounts whose group lies under parent 23. Without this the debit window
        // would still have parties to offer and the second message below would not appear.
        empty.open()->exec(
            QStringLiteral("DELETE FROM ledger_acts WHERE type IN (SELECT code FROM ledger_grps "
                           "WHERE parent = 23)"));
        const ListingLists credit = load_listing_lists(NoteKind::Credit, empty.file());
        ASSERT_EQ(credit.messages.size(), 1u);
        EXPECT_EQ(credit.messages[0].text, QStringLiteral("NO PRODUCTS FOUND."));
        EXPECT_EQ(credit.messages[0].title, QStringLiteral(" Quorbel : DATA NOT FOUND."));
        // The products are looked at before anything else is filled, so even the dates are missing
        // after this stop.
        EXPECT_FALSE(credit.dates || credit.parties || credit.products);

        const ListingLists debit = load_listing_lists(NoteKind::Debit, empty.file());
        // Both messages are kept, in the order they arise: the missing products do not stop the
        // debit window from looking for accounts.
        ASSERT_EQ(debit.messages.size(), 2u);
        EXPECT_EQ(debit.messages[0].text,
                  QStringLiteral("NO PRODUCTS FOUND. BILLING CANNOT BE DONE."));
        EXPECT_EQ(debit.messages[1].text, QStringLiteral("NO LEDGER ACCOUNTS FOUND."));
        EXPECT_EQ(debit.messages[1].title, QStringLiteral("Quorbel : REQUIRED DATA NOT FOUND."));
        ASSERT_TRUE(debit.parties);
        // The one entry left is ALL, so the list is present but names no supplier.
        EXPECT_EQ(debit.parties->size(), 1u);
        EXPECT_TRUE(debit.dates);

        // With products but no credit note: stopped after the dates.
        empty.add_product(QStringLiteral("ASPIRIN"), QStringLiteral("10"));
        const ListingLists later = load_listing_lists(NoteKind::Credit, empty.file());
        ASSERT_EQ(later.messages.size(), 1u);
        EXPECT_EQ(later.messages[0].text, QStringLiteral("NO CREDIT NOTES FOUND."));
        EXPECT_TRUE(later.dates);
        // Parties and highest number come from the notes themselves, so neither is filled when
        // there are none.
        EXPECT_FALSE(later.parties || later.highest);
    }
}
