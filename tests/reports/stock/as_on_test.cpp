// Stock as on a day: the fill against a hand-made shop of lots and lines
// before, on and after the day; as on today against stock now; the plans'
// titles, layouts and selections; a failed fill.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <map>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "lots_shop.h"
#include "reports/stock/stock_as_on.h"
#include "reports/stock/stock_text.h"
#include "support/shop.h"

using namespace qb::stock_reports;
namespace qt = qb::testing;
namespace t = qb::stock_reports::text;

namespace qb::testing {
// Declared by hand because none of the headers above is relied on for it. The parameter types must
// stay the same as in the definition, or the link fails.
void expect_golden(const QString& name, const QString& actual);
}  // namespace qb::testing

namespace {

// The titles expected further down spell this day out as 10/05/26, and the fixture's dates are
// offsets from it, so moving it means changing those texts too.
const QDate kDay(2026, 5, 10);

// In and out of one lot in stk_rpt.
struct LotRow {
    // The t_ pair is units in and the b_ pair units out, with paid units in sqty and free units in
    // fqty. Ten paid and two free packs of 10 give t_sqty 100 and t_fqty 20.
    double t_sqty, t_fqty, b_sqty, b_fqty;
    // Comparing whole maps of rows needs this. Exact equality of doubles works here because the
    // fixture's quantities are whole units.
    friend bool operator==(const LotRow&, const LotRow&) = default;
};
// GoogleTest finds this by argument-dependent lookup. Without it a failed map comparison would
// show the rows as raw bytes.
void PrintTo(const LotRow& r, std::ostream* os) {
    *os << "{" << r.t_sqty << ", " << r.t_fqty << ", " << r.b_sqty << ", " << r.b_fqty << "}";
}

// Reads the scratch table back keyed by lot. Two rows with the same ref would collapse into one,
// the later read winning, so the map's size counts distinct lots and not table rows.
std::map<qint64, LotRow> scratch_rows(const QString& scratch) {
    std::map<qint64, LotRow> out;
    auto db = qb::db::Database::open(scratch, qb::db::OpenMode::SharedReadOnly);
    for (const auto& r : db->query(QStringLiteral(
             "SELECT ref, t_sqty, t_fqty, b_sqty, b_fqty FROM stk_rpt ORDER BY ref")))
        out[r.integer(QStringLiteral("ref"))] = {
            r.real(QStringLiteral("t_sqty")), r.real(QStringLiteral("t_fqty")),
            r.real(QStringLiteral("b_sqty")), r.real(QStringLiteral("b_fqty"))};
    return out;
}

// A shop whose lots and lines fall before, on and after kDay.
struct DatedShop {
    qt::Shop shop;
    qint64 cipla = 0, medi = 0, crocin = 0, dolo = 0;
    // Inventory keys as add_batch returned them. undated stays 0 until add_undated_credit_note
    // runs, so a test that needs that lot has to call it first.
    qint64 before = 0, on_day = 0, after = 0, undated = 0, credit_note = 0, np_adjusted = 0,
           np_open = 0, unsaved = 0;

    DatedShop() {
        // This is state shared by the whole process: render() looks up the layouts through it, so
        // a DatedShop must exist before anything is rendered, and the one built last decides the
        // folder.
        qb::module1().program_dir = shop.dir.path();
        // The lists print the day they are printed on; the expected texts hold this one.
        qb::report::set_print_date(QDate(2026, 12, 14));
        shop.copy_layouts();
        cipla = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
        medi = shop.add_supplier(QStringLiteral("Medi Distributors"));
        crocin = shop.add_product(QStringLiteral("Crocin 500"), QStringLiteral("10"), cipla);
        dolo = shop.add_product(QStringLiteral("Dolo 650"), QStringLiteral("15"), 0);
        // paid and free are counted in packs and packing is the units in a pack, so lots entered
        // loose use a packing of "1" and give their units directly.
        const auto lot = [&](qint64 p, const char* batch, int op, qint64 supplier, double paid,
                             double free, const char* packing, QDate input) {
            qt::BatchRow b;
            b.product = p;
            b.batch = QString::fromLatin1(batch);
            b.op = op;
            b.supplier = supplier;
            b.paid = paid;
            b.free = free;
            b.packing = QString::fromLatin1(packing);
            b.input_date = input;
            return shop.add_batch(b);
        };
        before = lot(crocin, "B", 0, medi, 10, 2, "10", kDay.addDays(-9));        // 120 in
        // Dated on the day itself, so the expected 35 units in prove that the end of the range is
        // included; the next lot, one day later, must be left out.
        on_day = lot(crocin, "OP", 1, 0, 35, 0, "1", kDay);                       // 35 in
        after = lot(dolo, "A", 0, medi, 4, 0, "15", kDay.addDays(1));             // 60 in later
        credit_note = lot(dolo, "CN", 3, 0, 5, 0, "1", kDay.addDays(-3));         // 5 in
        np_adjusted = lot(crocin, "NP1", 0, medi, 2, 0, "10", kDay.addDays(-2));  // 20 in
        np_open = lot(dolo, "NP2", 3, -1, 0, 0, "1", kDay.addDays(-4));  // sold, never bought
        unsaved = lot(dolo, "U", 0, 0, 2, 0, "15", kDay.addDays(-1));    // 30 in
        auto db = shop.open();
        db->exec(QStringLiteral("UPDATE inventory SET srno = 4 WHERE counter = ?"), {unsaved});
        // Bill and debit-note lines: (lot, kind, number, units, free units, date).
        const auto line = [&](qint64 lot_key, int op, int number, double units, double free,
                              const QString& date) {
            // Indexed by op, which must be 1 to 5. Entry 0 is a blank that would leave a gap in
            // the column list and make the statement invalid. The column name is pasted into the
            // SQL because a name can't be bound; the values are bound.
            const char* columns[] = {
                "", "inv_no_cash", "inv_no_counter", "inv_no_credit", "inv_no_debit", "inv_no_kit"};
            db->exec(QStringLiteral("INSERT INTO bills (op, inv_no_kit, %1, invt_ref, sqty, "
                                    "fqty, inv_date) VALUES (?, 0, ?, ?, ?, ?, ?)")
                         .arg(QLatin1String(columns[op])),
                     {op, number, lot_key, units, free, date});
            // Free units leave stock as well, so the debit note takes 12. The lot "before" ends at
            // 120 - 27 = 93. A lot with supplier -1 is passed over, so its sales leave a_sqty as
            // it was.
            db->exec(QStringLiteral("UPDATE inventory SET a_sqty = a_sqty - ? WHERE counter = ? "
                                    "AND sup_code <> -1"),
                     {units + free, lot_key});
        };
        const auto day = [](QDate d) { return d.toString(Qt::ISODate); };
        line(before, 1, 1, 5, 0, day(kDay.addDays(-5)));                    // cash
        // As text, a date with a time sorts after the bare date, so a plain comparison with the
        // day would lose these 3 units. The expected rows count them.
        line(before, 2, 1, 3, 0, day(kDay) + QStringLiteral(" 18:30:00"));  // counter, that evening
        line(before, 3, 1, 4, 0, day(kDay.addDays(1)));                     // credit, the day after
        line(before, 5, 1, 2, 0, day(kDay.addDays(-1)));                    // kit
        // This is the one line with free units going out, and it is where the expected b_fqty of 2
        // comes from.
        line(before, 4, 1, 10, 2, day(kDay.addDays(-1)));                   // debit note
        line(before, 1, 0, 1, 0, day(kDay));                                // unsaved cash line
        line(on_day, 1, 2, 7, 0, day(kDay.addDays(2)));
        line(np_adjusted, 1, 3, 6, 0, day(kDay.addDays(-2)));  // sold before it was bought
        line(np_open, 2, 2, 2, 0, day(kDay.addDays(-4)));
        line(credit_note, 3, 2, 1, 0, day(kDay));
        // Gives the inventory row 2 units in, although the expected scratch row has 0 in and 2
        // out. A fill that copied this column for the lot would be caught.
        db->exec(QStringLiteral("UPDATE inventory SET t_sqty = 2 WHERE counter = ?"), {np_open});
    }

    // A credit note not saved yet: its lot has units but no input date.
    void add_undated_credit_note() {
        // input_date is left unset here and vdate is then forced to NULL below, so the lot has no
        // date whatever add_batch stores by default.
        qt::BatchRow b;
        b.product = dolo;
        b.batch = QStringLiteral("CN0");
        b.op = 3;
        b.paid = 6;
        b.packing = QStringLiteral("1");
        undated = shop.add_batch(b);
        shop.open()->exec(QStringLiteral("UPDATE inventory SET vdate = NULL WHERE counter = ?"),
                          {undated});
    }

    // Repeated calls on one shop refill the same scratch table, so rows of an earlier day have to
    // be read before the next successful fill replaces them.
    AsOnFill fill(QDate d) const { return fill_stock_as_on(shop.file(), shop.dir.path(), d); }
};

// Both lists start as "everything", so a request passes the list checks until a test narrows or
// clears one. Passing a null day gives a request that the plan refuses.
StockRequest as_on(Group g, Detail d, Display s, QDate day = kDay) {
    StockRequest r;
    r.group = g;
    r.detail = d;
    r.display = s;
    r.suppliers = ListChoice::everything();
    r.makers = ListChoice::everything();
    r.as_on = day;
    return r;
}

// Joins a plan to its data: load_run sets the control up from the run, the company file and the
// scratch file, and the layout is found in the global program folder. Callers pass an empty
// scratch path for stock now.
std::optional<qb::report::Document> render(const StockRun& run, const QString& company,
                                           const QString& scratch, QString* error) {
    qb::report::ReportControl c;
    load_run(run, c, company, qb::module1().program_file(run.layout), scratch);
    return qb::report::render(c, error);
}

// The text of a document without its title lines (the titles differ).
QString body(const qb::report::Document& doc) {
    // Works on a copy, so the caller's document keeps its titles. Lines of other kinds, totals
    // included, stay in the comparison.
    qb::report::Document d = doc;
    for (auto& p : d.pages)
        std::erase_if(p.lines, [](const qb::report::Line& l) {
            return l.kind == qb::report::Line::Kind::Title;
        });
    return qb::report::to_text(d);
}

}  // namespace

// Checks the same fill at two levels: the raw rows lot by lot, then the reports made from them.
// The undated credit note is added before the fill so that its absence from the rows means
// something.
TEST(StockAsOn, EachLotHoldsWhatCameInAndWentOutUpToTheDay) {
    DatedShop s;
    s.add_undated_credit_note();
    const AsOnFill f = s.fill(kDay);
    ASSERT_TRUE(f.outcome.ok) << f.outcome.message.text.toStdString();
    // Lines of every kind, saved or not, up to the end of the day; nothing after.
    const std::map<qint64, LotRow> expected{
        {s.before, {100, 20, 5 + 3 + 2 + 10 + 1, 2}},
        {s.on_day, {35, 0, 0, 0}},
        {s.credit_note, {5, 0, 1, 0}},
        {s.np_adjusted, {20, 0, 6, 0}},
        {s.np_open, {0, 0, 2, 0}},
        {s.unsaved, {30, 0, 0, 0}},
    };
    // Equality of the whole map also fails on a surplus lot, so it proves that "after" and
    // "undated" were left out.
    EXPECT_EQ(scratch_rows(f.scratch), expected);
    EXPECT_EQ(f.lots, 6);

    // The report: bought up to the day less sold and returned up to the day;
    // the batch sold before it was bought holds nothing.
    const auto run =
        plan_stock_as_on(as_on(Group::Alphabetical, Detail::Batch, Display::Preview), nullptr);
    ASSERT_TRUE(run);
    QString error;
    const auto doc = render(*run, s.shop.file(), f.scratch, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    // The sum is 97 + 35 + 4 + 14 + 30 = 180. The raw rows would give 178, because the lot sold
    // before it was bought stands at 0 in and 2 out; the report must not subtract those 2.
    EXPECT_EQ(qt::grand_total(*doc), (std::vector<double>{(120 - 23) + 35 + 4 + 14 + 30}));

    // On screen, by supplier: each lot's units in and out beside its stock.
    const auto screen =
        plan_stock_as_on(as_on(Group::Supplier, Detail::Batch, Display::Screen), nullptr);
    const auto by_supplier = render(*screen, s.shop.file(), f.scratch, &error);
    ASSERT_TRUE(by_supplier) << error.toStdString();
    qt::expect_golden(QStringLiteral("dstk_sup_bat_v.txt"), qb::report::to_text(*by_supplier));
}

TEST(StockAsOn, ADayBeforeTheFirstInputFindsNothingAndLeavesTheTableEmpty) {
    DatedShop s;
    // Puts rows in the table first. Without them the final check would pass even if the failing
    // fill never cleared anything.
    ASSERT_TRUE(s.fill(kDay).outcome.ok);
    // The earliest input lies nine days before kDay, so thirty days before it there is neither a
    // lot nor a line.
    const AsOnFill f = s.fill(kDay.addDays(-30));
    EXPECT_FALSE(f.outcome.ok);
    EXPECT_EQ(f.outcome.message.text, t::kNoStockOnDay);
    EXPECT_EQ(f.outcome.message.title, qb::msg::title(t::kNothingToList));
    EXPECT_TRUE(scratch_rows(f.scratch).empty());
}

TEST(StockAsOn, AFillThatFailsHalfWayLeavesTheLastRowsAndSaysSo) {
    DatedShop s;
    const AsOnFill first = s.fill(kDay);
    ASSERT_TRUE(first.outcome.ok);
    {
        auto db = qb::db::Database::open(first.scratch, qb::db::OpenMode::Shared);
        // The trigger belongs to the table and would vanish if the table were dropped, so this
        // failure depends on the fill reusing stk_rpt. ABORT undoes just the failing statement;
        // getting the old rows back takes a rollback of the whole fill.
        db->exec(QStringLiteral("CREATE TRIGGER broken AFTER INSERT ON stk_rpt WHEN new.ref = ") +
                 QString::number(s.credit_note) +
                 QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }
    // A different day is used so that old and new rows can be told apart: as on today the lot
    // "after" counts too, which would make seven rows where kDay gives six.
    const AsOnFill failed = s.fill(QDate::currentDate());
    EXPECT_FALSE(failed.outcome.ok);
    EXPECT_TRUE(failed.outcome.message.text.contains(QStringLiteral("disk full")));
    EXPECT_EQ(scratch_rows(failed.scratch).size(), 6u);
    EXPECT_EQ(scratch_rows(failed.scratch), scratch_rows(first.scratch));
}

// Two other programs fill as on other days between this one's fill and its
// report: each reads back its own rows.
TEST(StockAsOn, ProgramsFillingAtOnceKeepTheirOwnRows) {
    // Each process fills in turn, and none reads back until the last fill is done. If the programs
    // shared one table, the others would find this program's single row there.
    DatedShop s;
    const QDate days[] = {kDay, kDay.addDays(-4)};
    // What each day gives, filled here one after the other.
    QStringList expected;
    // Works out the exact line the filler should print. As on kDay that is "ROWS 6 178"; four days
    // earlier just "before" (120 - 5) and the lot sold unbought (-2) count, giving "ROWS 2 113".
    for (const QDate& d : days) {
        const AsOnFill f = s.fill(d);
        ASSERT_TRUE(f.outcome.ok);
        double stock = 0;
        for (const auto& [ref, r] : scratch_rows(f.scratch))
            stock += r.t_sqty + r.t_fqty - r.b_sqty - r.b_fqty;
        expected << QStringLiteral("ROWS %1 %2").arg(f.lots).arg(stock);
    }
    // If both days gave the same line, a program reading the other's rows would go unnoticed.
    ASSERT_NE(expected[0], expected[1]);

    // The file must not exist until the three fills are done. A filler waits about 30 seconds for
    // it (600 times 50 ms) and then reads anyway, so slow steps in between would weaken the test.
    const QString go = QDir(s.shop.dir.path()).filePath(QStringLiteral("go"));
    QProcess others[2];
    for (int i = 0; i < 2; ++i) {
        others[i].start(QStringLiteral(QB_AS_ON_FILLER),
                        {s.shop.file(), s.shop.dir.path(), days[i].toString(Qt::ISODate), go});
        ASSERT_TRUE(others[i].waitForStarted(5000));
        QByteArray out;
        // Output is gathered across reads because the word may arrive in pieces; the wait is about
        // 30 seconds at most. Reading it here also takes "FILLED" out of the pipe, which leaves
        // the ROWS line for the check at the end.
        for (int k = 0; k < 300 && !out.contains("FILLED"); ++k) {
            others[i].waitForReadyRead(100);
            out += others[i].readAllStandardOutput();
        }
        ASSERT_TRUE(out.contains("FILLED")) << others[i].readAllStandardError().toStdString();
    }
    // This program fills last, as on a third day.
    const AsOnFill mine = s.fill(kDay.addDays(-9));
    ASSERT_TRUE(mine.outcome.ok);
    // Creating the empty file is the whole signal; both fillers poll for its existence and never
    // read it.
    QFile(go).open(QIODevice::WriteOnly);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(others[i].waitForFinished(30000));
        EXPECT_EQ(QString::fromLatin1(others[i].readAllStandardOutput()).trimmed(), expected[i]);
    }
    EXPECT_EQ(scratch_rows(mine.scratch).size(), 1u);
}

TEST(StockAsOn, AsOnTodayPrintsWhatStockNowPrintsForEveryGroupingAndFormat) {
    DatedShop s;
    // Plans and renders one request twice, from a fresh fill as on today and from current stock.
    // The two agree because line() lowered a_sqty with each sale: "before" is 120 in less 27 out
    // on one side and 93 on the other. Today must not be earlier than kDay + 2, the latest line's
    // date.
    const auto both = [&](Group g, Detail d) {
        const StockRequest r = as_on(g, d, Display::Preview, QDate::currentDate());
        const AsOnFill f = s.fill(r.as_on);
        EXPECT_TRUE(f.outcome.ok);
        const auto past = plan_stock_as_on(r, nullptr);
        const auto now = plan_stock_now(r, nullptr);
        QString e1, e2;
        const auto a = render(*past, s.shop.file(), f.scratch, &e1);
        const auto b = render(*now, s.shop.file(), {}, &e2);
        EXPECT_TRUE(a && b) << past->layout.toStdString() << e1.toStdString() << e2.toStdString();
        // An empty document stands in for a failed render so that the lambda can still return; the
        // check above has already recorded the failure.
        return std::pair{a.value_or(qb::report::Document{}), b.value_or(qb::report::Document{})};
    };
    // Lot by lot, product by product, by supplier and by manufacturer.
    for (Group g : {Group::Alphabetical, Group::Supplier, Group::Maker})
        for (Detail d : {Detail::Batch, Detail::ProductPacking, Detail::Product}) {
            const auto [past, now] = both(g, d);
            EXPECT_EQ(body(past), body(now)) << past.layout.toStdString();
        }
    // The credit note not saved yet counts in stock now only.
    s.add_undated_credit_note();
    const auto [past, now] = both(Group::Alphabetical, Detail::Batch);
    // The lot has no input date, so the fill passes it over, while current stock includes its 6
    // loose units.
    EXPECT_EQ(qt::grand_total(now)[0] - qt::grand_total(past)[0], 6);
}

TEST(StockAsOn, PlansCheckInOrderAndNameLayoutTitleAndSelection) {
    struct Case {
        Group g;
        Detail d;
        Display s;
        ListChoice sup, man;
        const char* layout;
        const char* title;
        const char* selection;
    };
    // The apostrophe is deliberate: inside the quoted title formula it has to come out doubled, as
    // D''Souza.
    const ListChoice medi = ListChoice::one(QStringLiteral("D'Souza"), 51);
    const ListChoice cipla = ListChoice::one(QStringLiteral("Cipla"), 4);
    const ListChoice all = ListChoice::everything();
    // The first row names a supplier and a maker, yet an alphabetical list uses neither in its
    // title or selection. For makers the selected field differs between screen and printer
    // layouts. Titles are compared exactly, so the double spaces in some of them count.
    const Case cases[] = {
        {Group::Alphabetical, Detail::Batch, Display::Screen, medi, cipla, "Dstk_bat_v.qrb",
         "'Stock As On 10/05/26 Grouped By Product + Packing, Batch'", ""},
        {Group::Supplier, Detail::ProductPacking, Display::Preview, all, all,
         "Dstk_sup_prod_pak.qrb", "'Stock As On 10/05/26 Grouped By Product + Packing'", ""},
        {Group::Supplier, Detail::Product, Display::Screen, medi, all, "Dstk_sup_prod_V.qrb",
         "'Stock As On 10/05/26 Of D''Souza Grouped By Products'", "{stk_rpt.sup_code}=51"},
        {Group::Maker, Detail::Batch, Display::Screen, all, cipla, "Dstk_man_bat_v.qrb",
         "'Stock As On 10/05/26 Of Cipla Grouped By Product + Packing, Batch'",
         "{medicines.manufacturer}=4"},
        {Group::Maker, Detail::Batch, Display::Printer, all, cipla, "dstk_man_bat.qrb",
         "'Stock As On 10/05/26 Of Cipla Grouped By Product + Packing, Batch'",
         "{manufacturers.man_code}=4"},
        {Group::Maker, Detail::Product, Display::Screen, all, all, "Dstk_man_prod_v.qrb",
         "'Stock As On 10/05/26  Grouped By Products'", ""},
        {Group::Maker, Detail::Product, Display::Preview, all, all, "dstk_man_prod.qrb",
         "'Stock As On 10/05/26 Grouped By Products'", ""},
        {Group::Maker, Detail::Product, Display::Printer, all, cipla, "dstk_man_prod.qrb",
         "'Stock As On  10/05/26 Of Cipla Grouped By Products'", "{manufacturers.man_code}=4"},
    };
    for (const Case& c : cases) {
        StockRequest r = as_on(c.g, c.d, c.s);
        r.suppliers = c.sup;
        r.makers = c.man;
        const auto run = plan_stock_run(StockWindow::AsOn, r, nullptr);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->layout, QString::fromLatin1(c.layout));
        EXPECT_EQ(run->formulas.at(0), QStringLiteral("hd=") + QString::fromLatin1(c.title));
        EXPECT_EQ(run->selection, QString::fromLatin1(c.selection)) << c.layout;
        EXPECT_EQ(run->destination, c.s == Display::Printer ? 1 : 0);
        EXPECT_TRUE(run->scratch_first);
        // The plan's names mix upper and lower case, whereas the files are looked up in lower
        // case; on a case-sensitive file system the name as planned might not be found.
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(QB_LAYOUTS_DIR "/") + run->layout.toLower()))
            << c.layout;
    }

    // The checks, in order: the supplier list, the manufacturer list, the day.
    StockRequest r = as_on(Group::Supplier, Detail::Batch, Display::Screen, QDate());
    r.suppliers = {};
    r.makers = {};
    Outcome refusal;
    EXPECT_FALSE(plan_stock_as_on(r, &refusal));
    EXPECT_EQ(refusal.message.text, t::kInvalidSelection);
    EXPECT_EQ(refusal.message.title, qb::msg::title(t::kInvalidData));
    EXPECT_EQ(refusal.focus, Field::Suppliers);
    // The supplier choice is still empty, but grouping by maker no longer asks for it, so the
    // refusal moves on to the maker list.
    r.group = Group::Maker;
    EXPECT_FALSE(plan_stock_as_on(r, &refusal));
    EXPECT_EQ(refusal.focus, Field::Makers);
    r.makers = ListChoice::everything();
    EXPECT_FALSE(plan_stock_as_on(r, &refusal));
    EXPECT_EQ(refusal.message.text, t::kInvalidData);
    EXPECT_EQ(refusal.focus, Field::Day);
}
