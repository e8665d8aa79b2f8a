// The plans of the sales analyses, the revenue details and the batch-wise
// sales (layout, selection, formulas, destination, placement for each choice),
// their refusals, and what the lists are filled with.
#include <gtest/gtest.h>

#include "analyses_shop.h"
#include "core/messages.h"
#include "reports/sales/analyses.h"
#include "support/books.h"

using namespace qb;
using namespace qb::sales_reports;

namespace {

// Checks report plans as plain values, without running a report. A request, built here by req or
// by a lambda in the test, goes to a planning function that returns either a plan or nothing; in
// the latter case the outcome passed in holds the message and the field to focus. Expected
// selections and formulas are compared character by character, so spacing counts. The later tests
// use company files with data, or empty ones, to check what fills the lists and how a day's cash
// sales are set against its returns.
const ListPick kAll{QStringLiteral("ALL"), 0, true};
// The number is the key that ends up in the selection: 1 here gives {manufacturers.man_code}=1.
const ListPick kCipla{QStringLiteral("Cipla"), 1, false};
// A doctor is selected by name and not by key, so the 0 does not show up in a plan. The apostrophe
// is there to check its doubling, as in 'Dr O''Neil'.
const ListPick kOneil{QStringLiteral("Dr O'Neil"), 0, false};
const ListPick kCrocin{QStringLiteral("Crocin 500"), 7, false};
const ListPick kSunil{QStringLiteral("Sunil"), 2, false};
const ListPick kSyrups{QStringLiteral("Syrups"), 2, false};
// A sale type is recognised by its caption alone, so the key stays 0.
ListPick type(const char* text) { return {QString::fromLatin1(text), 0, false}; }

// The dates are fixed to April 2026, so the expected texts can be constants. An empty optional
// stands for a list with nothing chosen; combo3 may be left out for the windows that have two
// lists.
AnalysisRequest req(AnalysisFormat f, DisplayMode m, std::optional<ListPick> c1,
                    std::optional<ListPick> c2, std::optional<ListPick> c3 = std::nullopt) {
    AnalysisRequest r;
    r.from_text = QStringLiteral("01/04/26");
    r.to_text = QStringLiteral("30/04/26");
    r.format = f;
    r.mode = m;
    r.combo1 = c1;
    r.combo2 = c2;
    r.combo3 = c3;
    return r;
}

// Ends with the separator so that a row can append its hd formula and get the list joined by "|".
const QString kDates = QStringLiteral("paramdt1=date(2026,04,01)|paramdt2=date(2026,04,30)|");
// The three invoice-number tests have brackets of their own, so the date bounds apply to whichever
// of them holds, and the outer pair lets further conditions be added with "and".
const QString kKinds = QStringLiteral(
    "(({bills.inv_no_cash}>0 or {bills.inv_no_credit}>0 or {bills.inv_no_counter}>0) and "
    "{bills.inv_date}>=date(2026,04,01) and {bills.inv_date}<=date(2026,04,30))");
// The dates alone, for the salesman and category windows, which take the kind of invoice from the
// chosen sale type.
const QString kPeriod =
    QStringLiteral("{bills.inv_date}>=date(2026,04,01) and {bills.inv_date}<=date(2026,04,30)");

using F = AnalysisFormat;
using M = DisplayMode;

// Runs one plan per row and compares it field by field; a new format or window needs its own row
// here.
TEST(AnalysisPlans, EachChoiceGivesItsLayoutSelectionAndFormulas) {
    const struct {
        Analysis window;
        // In the doctor and manufacturer windows alike, combo1 is the manufacturer, combo2 the
        // doctor and combo3 the product; just the order in the title differs.
        AnalysisRequest request;
        // In these rows a name ending in _v goes with the Screen mode, while Preview and Printer
        // use the name without it.
        const char* layout;
        // ALL adds no condition. The order of the parts depends on the window: salesman selections
        // begin with the period, category selections end with it. The uneven spaces around "and"
        // belong to the expected text.
        QString selection;
        QString formulas;  // joined by "|"
        // 1 for the Printer mode, 0 for both Screen and Preview.
        int destination;
        // 20 in the salesman rows and 0 in the others.
        int clear_through;
    } cases[] = {
        {Analysis::Doctor, req(F::Detailed, M::Screen, kAll, kAll, kAll), "sales_doc_v.qrb", kKinds,
         kDates + "hd='Report of Doctor(s) ALL, Manufacturer(s) ALL, Product(s) ALL'", 0, 0},
        {Analysis::Doctor, req(F::Summary, M::Printer, kCipla, kOneil, kCrocin),
         "sales_sum_doc.qrb",
         kKinds + " and {manufacturers.man_code}=1 and {bills.doctor}='Dr O''Neil' and "
                  "{bills.medcode}=7",
         kDates +
             "hd='Report of Doctor(s) Dr O''Neil, Manufacturer(s) Cipla, Product(s) Crocin 500'",
         1, 0},
        {Analysis::Doctor, req(F::Billwise, M::Preview, kAll, kAll, kAll), "sales_bil_sum_doc.qrb",
         kKinds, kDates + "hd='Report of Doctor(s) ALL, Manufacturer(s) ALL, Product(s) ALL'", 0,
         0},
        {Analysis::Manufacturer, req(F::Daywise, M::Screen, kCipla, kAll, kAll),
         "sales_day_sum_man_v.qrb", kKinds + " and {manufacturers.man_code}=1",
         kDates + "hd='Report of Manufacturer(s) Cipla, Doctor(s) ALL, Product(s) ALL'", 0, 0},
        {Analysis::Manufacturer, req(F::Detailed, M::Preview, kAll, kOneil, kAll), "sales_man.qrb",
         kKinds + " and {bills.doctor}='Dr O''Neil'",
         kDates + "hd='Report of Manufacturer(s) ALL, Doctor(s) Dr O''Neil, Product(s) ALL'", 0, 0},
        {Analysis::SalesMan, req(F::Daywise, M::Screen, kAll, kAll), "sales_day_sum_sm_v.qrb",
         kPeriod + " and ({bills.inv_no_cash}>0 or  {bills.inv_no_credit}>0 or "
                   "{bills.inv_no_counter}>0) ",
         kDates + "hd='Report Of Product(s) of Salesman ALL, Sale Type ALL'", 0, 20},
        {Analysis::SalesMan, req(F::Summary, M::Printer, kSunil, type("Counter Sales")),
         "sales_mon_sum_sm.qrb", kPeriod + " and {bills.inv_no_counter}>0  and {bills.sales_boy}=2",
         kDates + "hd='Report Of Product(s) of Salesman Sunil, Sale Type Counter Sales'", 1, 20},
        {Analysis::SalesMan, req(F::Billwise, M::Preview, kSunil, type("Cash Sales")),
         "sales_bil_sum_sm.qrb", kPeriod + " and {bills.inv_no_cash}>0   and {bills.sales_boy}=2",
         kDates + "hd='Report Of Product(s) of Salesman Sunil, Sale Type Cash Sales'", 0, 20},
        {Analysis::Category, req(F::Billwise, M::Preview, kSyrups, type("Debit Notes")),
         "sales_bil_sum_cat.qrb",
         "{medicines.category}=2 and {bills.inv_no_debit}>0  and " + kPeriod,
         kDates + "hd='Report of Product(s) of type Syrups, Sale Type Debit Notes'", 0, 0},
        {Analysis::Category, req(F::Summary, M::Screen, kAll, type("Credit Sales")),
         "sales_mon_sum_cat_v.qrb", "{bills.inv_no_credit}>0  and " + kPeriod,
         kDates + "hd='Report of Product(s) of type ALL, Sale Type Credit Sales'", 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh outcome per row, so a failure prints the message of its own request.
        AnalysisOutcome refusal;
        const auto plan = plan_analysis(c.window, c.request, &refusal);
        ASSERT_TRUE(plan) << c.layout << ": " << refusal.message.text.toStdString();
        EXPECT_EQ(plan->layout, QString::fromLatin1(c.layout));
        EXPECT_FALSE(plan->in_program_dir) << c.layout;
        EXPECT_EQ(plan->selection, c.selection) << c.layout;
        // Joined into one text so that the number and the order of the formulas are checked
        // together with their content.
        QStringList formulas(plan->formulas.begin(), plan->formulas.end());
        EXPECT_EQ(formulas.join(u'|'), c.formulas) << c.layout;
        EXPECT_EQ(plan->destination, c.destination) << c.layout;
        EXPECT_EQ(plan->clear_through, c.clear_through) << c.layout;
        EXPECT_EQ(plan->window, QRect(0, 0, 800, 600)) << c.layout;
        EXPECT_FALSE(plan->docked);
    }
}

// Pins the fixed table behind the four windows. Captions are compared exactly, with their
// capitals, double spaces and the "&" that marks the shortcut key.
TEST(AnalysisPlans, TheKindTableHoldsTheCaptionsAndTheStartingFormat) {
    const struct {
        Analysis window;
        const char* name;
        const char* frame1;
        const char* frame2;
        const char* show;
        // The four windows start with four different formats, so a shared default would fail here.
        F start;
        // Empty for the doctor and manufacturer windows, whose third list is products. "ALL" is
        // offered by the salesman window but not by the category window.
        QStringList types;
    } cases[] = {
        {Analysis::Doctor,
         "saldocwise",
         "Report Format ( &4 )",
         "Display  Mode ( &2 )",
         "Show ( &1 )",
         F::Detailed,
         {}},
        {Analysis::Manufacturer,
         "salmanfwise",
         "Report Format ( &4 )",
         "Display Mode ( &2 )",
         "Show ( &1 )",
         F::Summary,
         {}},
        {Analysis::SalesMan,
         "salempwise",
         "REPORT  FORMAT( &4 )",
         "DISPLAY  MODE ( &2 )",
         "&SHOW ( &1 )",
         F::Billwise,
         {"ALL", "Cash Sales", "Counter Sales"}},
        {Analysis::Category,
         "saltypewise",
         "REPORT  FORMAT( &4 )",
         "DISPLAY  MODE ( &2 )",
         "Show ( &1 )",
         F::Daywise,
         {"Cash Sales", "Counter Sales", "Credit Sales", "Debit Notes"}},
    };
    for (const auto& c : cases) {
        const AnalysisKind& k = analysis_kind(c.window);
        // The STREQ checks compare the characters of C strings; EXPECT_EQ on the same fields would
        // compare pointers.
        EXPECT_STREQ(k.name, c.name);
        EXPECT_STREQ(k.format_frame, c.frame1) << c.name;
        EXPECT_STREQ(k.mode_frame, c.frame2) << c.name;
        EXPECT_STREQ(k.show, c.show) << c.name;
        EXPECT_EQ(k.start_format, c.start) << c.name;
        EXPECT_EQ(invoice_types(c.window), c.types) << c.name;
    }
    // The category window's "Detailed" is shown but has no layout; the sales
    // man's has neither.
    EXPECT_STREQ(analysis_kind(Analysis::Category).formats[0], "Detailed");
    // The pointer itself must be null, not an empty string, for a format that has no layout.
    EXPECT_EQ(analysis_kind(Analysis::Category).layouts[0], nullptr);
    EXPECT_EQ(analysis_kind(Analysis::SalesMan).formats[0], nullptr);
}

// A request can be wrong in several ways at once, so the focus shows which check came first; the
// rows fix that order for each window.
TEST(AnalysisPlans, RefusalsComeInEachWindowsOrderWithItsTitle) {
    // Takes the request by value, so all3 and all2 can be reused with other dates without being
    // changed.
    const auto dated = [](AnalysisRequest r, const char* from, const char* to) {
        r.from_text = QString::fromLatin1(from);
        r.to_text = QString::fromLatin1(to);
        return r;
    };
    // Complete selections, so that the dates are the one thing a row can get wrong.
    const auto all3 = req(F::Summary, M::Screen, kAll, kAll, kAll);
    const auto all2 = req(F::Summary, M::Screen, kAll, kAll);
    const struct {
        Analysis window;
        AnalysisRequest request;
        // Unusable dates in the rows are an unfilled mask, an empty text, the incomplete "1/4" and
        // 31 April, a day that does not exist.
        const char* text;
        // Titles differ by window and by check: a bad date gives "INVALID DATA" in the doctor
        // window but "DATA INVALID" in the other three, and a missing choice gives a title with a
        // full stop.
        const char* title;
        // With nothing chosen the category window sends the focus to Combo2 first, whereas the
        // others start at Combo1.
        AnalysisField focus;
    } cases[] = {
        {Analysis::Doctor, req(F::Summary, M::Screen, std::nullopt, std::nullopt, std::nullopt),
         "INVALID DATA.", "Quorbel : INVALID DATA.", AnalysisField::Combo1},
        {Analysis::Doctor, req(F::Summary, M::Screen, kAll, std::nullopt, kAll), "INVALID DATA.",
         "Quorbel : INVALID DATA.", AnalysisField::Combo2},
        {Analysis::Manufacturer, req(F::Summary, M::Screen, kAll, kAll, std::nullopt),
         "INVALID DATA.", "Quorbel : INVALID DATA.", AnalysisField::Combo3},
        // The lists are checked before the dates.
        {Analysis::Doctor, dated(req(F::Summary, M::Screen, kAll, kAll, std::nullopt), "", ""),
         "INVALID DATA.", "Quorbel : INVALID DATA.", AnalysisField::Combo3},
        {Analysis::Doctor, dated(all3, "__/__/__", "30/04/26"), "INVALID DATE",
         "Quorbel : INVALID DATA", AnalysisField::From},
        {Analysis::Doctor, dated(all3, "01/04/26", "31/04/26"), "INVALID DATE",
         "Quorbel : INVALID DATA", AnalysisField::To},
        {Analysis::Manufacturer, dated(all3, "1/4", "30/04/26"), "INVALID DATE",
         "Quorbel : DATA INVALID", AnalysisField::From},
        {Analysis::SalesMan, req(F::Summary, M::Screen, std::nullopt, std::nullopt),
         "INVALID SELECTION.", "Quorbel : INVALID DATA.", AnalysisField::Combo1},
        {Analysis::SalesMan, req(F::Summary, M::Screen, kAll, std::nullopt), "INVALID SELECTION.",
         "Quorbel : INVALID DATA.", AnalysisField::Combo2},
        {Analysis::SalesMan, dated(all2, "01/04/26", ""), "INVALID DATE", "Quorbel : DATA INVALID",
         AnalysisField::To},
        {Analysis::Category, req(F::Summary, M::Screen, std::nullopt, std::nullopt),
         "INVALID SELECTION.", "Quorbel : INVALID DATA.", AnalysisField::Combo2},
        {Analysis::Category, req(F::Summary, M::Screen, std::nullopt, kAll), "INVALID SELECTION.",
         "Quorbel : INVALID DATA.", AnalysisField::Combo1},
        {Analysis::Category, dated(all2, "", "30/04/26"), "INVALID DATE", "Quorbel : DATA INVALID",
         AnalysisField::From},
    };
    for (const auto& c : cases) {
        AnalysisOutcome refusal;
        EXPECT_FALSE(plan_analysis(c.window, c.request, &refusal)) << c.text;
        EXPECT_EQ(refusal.message.text, QString::fromLatin1(c.text));
        EXPECT_EQ(refusal.message.title, QString::fromLatin1(c.title)) << c.text;
        EXPECT_EQ(refusal.message.icon, msg::Icon::Critical) << c.text;
        EXPECT_EQ(refusal.focus, c.focus) << c.text << " " << c.title;
    }
    // From after To passes; the selection matches nothing.
    AnalysisOutcome refusal;
    // From 30 April to 1 April is accepted, unlike in the cash-notes check further down, which
    // refuses such a range.
    EXPECT_TRUE(plan_analysis(Analysis::Doctor, dated(all3, "30/04/26", "01/04/26"), &refusal));
}

// Covers both revenue formats, then the refusals. The manufacturer plays a part in the selection
// just when its box is ticked.
TEST(RevenuePlans, FormatAndModeGiveLayoutPlacementAndSelection) {
    // The tick and the maker are separate arguments, so a row can name a maker without ticking the
    // box; the second row does so and expects the period alone.
    const auto rev = [](RevenueFormat f, DisplayMode m, bool ticked,
                        std::optional<ListPick> maker) {
        RevenueRequest r;
        r.from_text = QStringLiteral("01/04/26");
        r.to_text = QStringLiteral("30/04/26");
        r.format = f;
        r.mode = m;
        r.selected_maker = ticked;
        r.maker = maker;
        return r;
    };
    // Written with a space after each comma, unlike kPeriod, so the two constants cannot stand in
    // for each other.
    const QString period = QStringLiteral(
        "{bills.inv_date}>=date(2026, 04, 01) and {bills.inv_date}<=date(2026, 04, 30)");
    const ListPick micro{QStringLiteral("Micro Labs"), 2, false};
    const struct {
        RevenueRequest request;
        // Screen and Printer both use the _v layout here and Preview the one without it, whereas
        // in the analyses above Printer goes with Preview.
        const char* layout;
        QString selection;
        int destination;
        // A preview gets the narrower place that starts 220 from the left; the other modes get the
        // full 800 by 600.
        QRect window;
        // True in the two Preview rows, where the report is placed inside the window and not in
        // one of its own.
        bool docked;
    } cases[] = {
        {rev(RevenueFormat::Daywise, M::Preview, false, std::nullopt), "bills_invt.qrb", period, 0,
         QRect(220, 0, 575, 500), true},
        {rev(RevenueFormat::Daywise, M::Screen, false, micro), "bills_invt_v.qrb", period, 0,
         QRect(0, 0, 800, 600), false},
        {rev(RevenueFormat::Manufacturerwise, M::Printer, true, micro), "bills_invt_m_v.qrb",
         period + " and {manufacturers.man_code}=2", 1, QRect(0, 0, 800, 600), false},
        {rev(RevenueFormat::Manufacturerwise, M::Preview, true, micro), "bills_invt_m.qrb",
         period + " and {manufacturers.man_code}=2", 0, QRect(220, 0, 575, 500), true},
    };
    for (const auto& c : cases) {
        AnalysisOutcome refusal;
        const auto plan = plan_revenue(c.request, &refusal);
        ASSERT_TRUE(plan) << c.layout;
        EXPECT_EQ(plan->layout, QString::fromLatin1(c.layout));
        // Revenue layouts are looked for in the program folder, unlike those of the analyses.
        EXPECT_TRUE(plan->in_program_dir);
        EXPECT_EQ(plan->selection, c.selection) << c.layout;
        EXPECT_EQ(plan->destination, c.destination) << c.layout;
        EXPECT_EQ(plan->window, c.window) << c.layout;
        EXPECT_EQ(plan->docked, c.docked) << c.layout;
        EXPECT_EQ(plan->clear_through, 0);
        ASSERT_EQ(plan->formulas.size(), 1u);
        // The title carries the dates as they were typed, with two spaces on both sides of TO.
        EXPECT_EQ(plan->formulas[0],
                  QStringLiteral("hd='REVENUE DETAILS FROM 01/04/26  TO  30/04/26'"));
    }
    const struct {
        RevenueRequest request;
        const char* text;
        const char* title;
        AnalysisField focus;
    } refusals[] = {
        {[&] {
             // Two things are wrong, the From date and the missing maker, and the focus goes to
             // From: here the dates are checked before the list, the reverse of the analyses.
             auto r = rev(RevenueFormat::Daywise, M::Screen, true, std::nullopt);
             r.from_text = QStringLiteral("__/__/__");
             return r;
         }(),
         "INVALID DATE", "Quorbel : DATA INVALID", AnalysisField::From},
        {[&] {
             // There is no 32 April; the box is not ticked, so the missing maker raises nothing.
             auto r = rev(RevenueFormat::Daywise, M::Screen, false, std::nullopt);
             r.to_text = QStringLiteral("32/04/26");
             return r;
         }(),
         "INVALID DATE", "Quorbel : DATA INVALID", AnalysisField::To},
        {rev(RevenueFormat::Daywise, M::Screen, true, std::nullopt), "SELECT MANUFACTURER.",
         "Quorbel : DATA INVALID SELECTION.", AnalysisField::Combo1},
    };
    for (const auto& c : refusals) {
        AnalysisOutcome refusal;
        EXPECT_FALSE(plan_revenue(c.request, &refusal));
        EXPECT_EQ(refusal.message.text, QString::fromLatin1(c.text));
        EXPECT_EQ(refusal.message.title, QString::fromLatin1(c.title));
        EXPECT_EQ(refusal.message.icon, msg::Icon::Critical);
        EXPECT_EQ(refusal.focus, c.focus);
    }
}

// An apostrophe inside a quoted text has to be doubled or the text would end there: D'1 must come
// out as 'D''1' in the formula and in the selection.
TEST(BatchSalesPlans, ABatchTextWithAnApostropheStaysOneText) {
    // The whole caption, packing included, goes into the det formula, while the selection uses the
    // key 2.
    const ListPick dolo{QStringLiteral("Dolo 650 >> 15"), 2, false};
    AnalysisOutcome refusal;
    const auto plan = plan_batch_sales({dolo, QStringLiteral("D'1")}, &refusal);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->layout, QStringLiteral("sales_bat.rpt"));
    EXPECT_TRUE(plan->in_program_dir);
    // Comparing with a one-element vector also checks that no second formula is set.
    EXPECT_EQ(plan->formulas, std::vector<QString>{QStringLiteral("det='Dolo 650 >> 15 / D''1'")});
    EXPECT_EQ(plan->selection, QStringLiteral("{bills.batch}='D''1' and {bills.medcode}=2"));
    EXPECT_FALSE(plan->destination);  // the control's own
    EXPECT_EQ(plan->window, QRect(0, 0, 800, 600));
    // Differs from the 0 and 20 of the plans above.
    EXPECT_EQ(plan->clear_through, -1);

    // No batch: the focus goes back to the batches without a word.
    EXPECT_FALSE(plan_batch_sales({dolo, std::nullopt}, &refusal));
    // The product is chosen and the batch is not, so this refusal comes back with a focus but no
    // text to show.
    EXPECT_FALSE(refusal.has_message());
    EXPECT_EQ(refusal.focus, AnalysisField::Combo2);
    // A batch but no product.
    EXPECT_FALSE(plan_batch_sales({std::nullopt, QStringLiteral("D'1")}, &refusal));
    EXPECT_EQ(refusal.message.text, QStringLiteral("SELECT MEDICINE"));
    EXPECT_EQ(refusal.message.title, QStringLiteral(" Quorbel"));
    EXPECT_EQ(refusal.focus, AnalysisField::Combo1);
}

// This check differs from the analyses in two ways: its boxes have no title and no icon, and a
// From later than To is refused.
TEST(CashNotesChecks, DatesAndTheirOrderAreRefusedInPlainBoxes) {
    const struct {
        const char* from;
        const char* to;
        const char* text;
        // For a wrong order the focus goes to From, although both dates are valid on their own.
        AnalysisField focus;
    } cases[] = {
        {"__/__/__", "30/04/26", "INVALID DATE", AnalysisField::From},
        {"01/04/26", "31/02/26", "INVALID DATE", AnalysisField::To},
        {"02/04/26", "01/04/26", "CHECK DATE RANGE", AnalysisField::From},
    };
    for (const auto& c : cases) {
        AnalysisOutcome refusal;
        EXPECT_FALSE(check_cash_notes_period(QString::fromLatin1(c.from), QString::fromLatin1(c.to),
                                             &refusal));
        EXPECT_EQ(refusal.message.text, QString::fromLatin1(c.text));
        EXPECT_EQ(refusal.message.title, QString());
        EXPECT_EQ(refusal.message.icon, msg::Icon::None);
        EXPECT_EQ(refusal.focus, c.focus);
    }
    AnalysisOutcome refusal;
    // The same day at both ends is a valid range; one day later at From, as in the last row above,
    // is refused.
    EXPECT_TRUE(
        check_cash_notes_period(QStringLiteral("01/04/26"), QStringLiteral("01/04/26"), &refusal));
}

// Checks the lists first on a shop with data, then on an empty one that is filled a step at a
// time, so that each load gets one table further before it stops.
TEST(AnalysisLists, LoadsStopWhereTheirTablesAreEmpty) {
    {
        qb::testing::AnalysesShop s;
        auto db = s.shop.open();
        const AnalysisLists l = load_analysis_lists(Analysis::Doctor, *db);
        EXPECT_TRUE(l.complete);
        EXPECT_FALSE(l.stop.has_message());
        // A choice pairs the text shown with the record's key, which later goes into the
        // selection.
        EXPECT_EQ(l.combo1, (Choices{{QStringLiteral("Cipla"), s.cipla},
                                     {QStringLiteral("Micro Labs"), s.micro}}));
        EXPECT_EQ(l.combo3.front(), (Choice{QStringLiteral("Benadryl"), s.benadryl}));
        // The doctor list begins with an empty entry, ahead of the names.
        EXPECT_EQ(l.doctors,
                  (QStringList{QString(), QStringLiteral("Dr O'Neil"), QStringLiteral("Dr Rao")}));
        EXPECT_EQ(load_analysis_lists(Analysis::SalesMan, *db).combo1.size(), 2u);
        EXPECT_EQ(load_analysis_lists(Analysis::Category, *db).combo1.front().text,
                  QStringLiteral("Syrups"));

        // The pick has a key but no text, so the batches are found by key.
        const BatchList b = product_batches(s.shop.file(), ListPick{QString(), s.crocin, false});
        EXPECT_EQ(b.batches, QStringList{QStringLiteral("C1")});
        EXPECT_FALSE(b.outcome.has_message());
        // 999 is used as a key without a product: the result is an empty list together with a
        // message, not one or the other.
        const BatchList none = product_batches(s.shop.file(), ListPick{QString(), 999, false});
        EXPECT_TRUE(none.batches.isEmpty());
        EXPECT_EQ(none.outcome.message.text, QStringLiteral("NO RECORDS FOUND."));
        EXPECT_EQ(none.outcome.message.icon, msg::Icon::None);
        // No pick at all gives a different message from a product without batches.
        EXPECT_EQ(product_batches(s.shop.file(), std::nullopt).outcome.message.text,
                  QStringLiteral("SELECT MEDICINE"));
    }
    // An empty company: each load stops at its first empty table.
    qb::testing::Shop shop;
    // Opens the file anew for each load, so the records added between the calls below are seen.
    const auto load = [&](Analysis a) {
        auto db = shop.open();
        return load_analysis_lists(a, *db);
    };
    const struct {
        Analysis window;
        // An empty text is a real expectation: the load still counts as incomplete but has nothing
        // to tell.
        const char* message;  // "" stops without a word
    } empty[] = {
        {Analysis::Doctor, "NO MANUFACTURERES FOUND. REPORT CAN NOT BE GENERATED."},
        {Analysis::SalesMan, "NO EMPLOYEE FOUND. REPORT CAN NOT BE GENERATED."},
        {Analysis::Category, ""},
    };
    for (const auto& c : empty) {
        const AnalysisLists l = load(c.window);
        EXPECT_FALSE(l.complete);
        EXPECT_EQ(l.stop.message.text, QString::fromLatin1(c.message));
        // A title is checked just where there is a message for it to belong to.
        if (*c.message) {
            EXPECT_EQ(l.stop.message.title, QStringLiteral("Quorbel : INVALID DATA."));
        }
    }
    // With one maker in place the load passes the manufacturers and stops at the products.
    shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("C"));
    EXPECT_EQ(load(Analysis::Manufacturer).stop.message.text,
              QStringLiteral("NO PRODUCTS FOUND. REPORT CAN NOT BE GENERATED."));
    // Now products exist as well, which leaves the doctors, taken from bill lines, as the table
    // that stops the load.
    shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
    const AnalysisLists no_lines = load(Analysis::Manufacturer);
    EXPECT_FALSE(no_lines.complete);  // no bill line: no doctor
    EXPECT_FALSE(no_lines.stop.has_message());
    auto db = shop.open();
    const ProductList products = load_batch_products(*db);
    // The caption joins name and packing with ">>"; the key is 1 because this is the first product
    // added.
    EXPECT_EQ(products.products, (Choices{{QStringLiteral("Crocin >> 10"), 1}}));
    // Empties the products again through the same connection that the next load uses.
    db->exec(QStringLiteral("DELETE FROM medicines"));
    const ProductList none = load_batch_products(*db);
    EXPECT_EQ(none.outcome.message.text,
              QStringLiteral("NO MEDICINES FOUND. BILLING CANNOT BE DONE."));
    EXPECT_EQ(none.outcome.message.title, QStringLiteral(" Quorbel : DATA NOT FOUND."));
}

// Expects one row per day that has cash bills, with the day's returns beside them and the
// difference as net.
TEST(CashNotes, EachDayOfCashBillsSetsItsLinesAgainstItsReturns) {
    qb::testing::AnalysesShop s;
    auto db = s.shop.open();
    const auto rows = cash_against_notes(*db, QDate(2026, 4, 1), QDate(2026, 4, 30));
    // 5 April: 10 x 2.00 + 5 % = 21.00 and 15 x 3.00 less 10 % + 12.5 % = 45.56;
    // 6 April: the MRP-basis line, 50.00 + 4 % of 60.00 = 52.40, less a return
    // of 5 x 2.00 + 5 % = 10.50 and a note of two lines of 3.15 each (3.14685:
    // the lines to the paisa, as the note shows them, 16.80 where their exact
    // sum would show 16.79); 8 April: 5 x 3.00 + 12.5 % = 16.88. The return
    // of 9 April has no cash bill; counter, credit, kit, debit-note lines and
    // the line being keyed are not cash sales.
    const struct {
        QDate day;
        // The day's lines added up: on 5 April 21.00 + 45.56 = 66.56.
        const char* cash;
        // On 6 April 10.50 + 3.15 + 3.15 = 16.80. A day without returns has an empty text here,
        // not 0.00.
        const char* notes;
        // Cash less notes: 52.40 - 16.80 = 35.60. Without notes it repeats the cash figure.
        const char* net;
    } expected[] = {
        {QDate(2026, 4, 5), "66.56", "", "66.56"},
        {QDate(2026, 4, 6), "52.40", "16.80", "35.60"},
        {QDate(2026, 4, 8), "16.88", "", "16.88"},
    };
    // Must hold before the loop, which indexes both lists with the same i; it also shows that 9
    // April, with a return alone, gets no row.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].day, expected[i].day);
        // The date text follows the locale of the machine, so the expected text is made the same
        // way and not written out.
        EXPECT_EQ(rows[i].date, QLocale().toString(expected[i].day, QLocale::ShortFormat));
        EXPECT_EQ(rows[i].cash, QString::fromLatin1(expected[i].cash)) << i;
        EXPECT_EQ(rows[i].notes, QString::fromLatin1(expected[i].notes)) << i;
        EXPECT_EQ(rows[i].net, QString::fromLatin1(expected[i].net)) << i;
    }
    // One day, and a period with no cash bill.
    EXPECT_EQ(cash_against_notes(*db, QDate(2026, 4, 6), QDate(2026, 4, 6)).size(), 1u);
    EXPECT_TRUE(cash_against_notes(*db, QDate(2026, 4, 9), QDate(2026, 4, 30)).empty());
    EXPECT_TRUE(qb::testing::stock_agrees(*db));
}

}  // namespace
