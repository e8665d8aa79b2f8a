// Excess stock, products not sold, sales with stock, expiry, purchases and
// the stock statements: the rules as tables, the scratch fills against a
// small shop of dated lots and lines, the plans and every layout rendered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <climits>
#include <functional>
#include <map>
#include <set>

#include "core/db/database.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "lots_shop.h"
#include "reports/stock/advance_lists.h"
#include "reports/stock/lot_statements.h"
#include "reports/stock/stock_text.h"
#include "reports/stock/ui/lot_windows.h"
#include "shell/tickers.h"
#include "support/shop.h"
#include "ui/date_box.h"
#include "ui/window_registry.h"

using namespace qb::stock_reports;
namespace qt = qb::testing;
namespace t = qb::stock_reports::text;
using qb::ProductOutflow;

namespace qb::testing {
// Only declared here, so this signature must match the definition it links to.
void expect_golden(const QString& name, const QString& actual);
}  // namespace qb::testing

namespace {

// Every lot's age counts back from this day while the bill lines carry fixed June dates, so moving
// it shifts the lots against the lines and changes the expected excesses. With this value, 10 days
// ago is 20/06/2026 and 100 days ago is 22/03/2026.
const QDate kToday(2026, 6, 30);

// A shop of a few products with dated lots and bill lines of every kind:
//   amla (Cipla): 100 packs of 10 100 days ago (800 left, unit rate 1.50)
//        and 20 packs 10 days ago (100 left, 2.50): 1200 in, 900 left
//   brufen (Micro): 10 packs of 10, nothing sold (100 left)
//   cofsils (no manufacturer on file): 10 packs of 10, 100 left
//   dolo (Cipla): an N.P. batch 10 days ago (nothing brought in on it), 10
//        left: its outflow is negative, so all its stock and 75 days more
//        are excess, in the ticker as in the list
//   eno (Micro): no lots at all, one cash line
// Lines (units, kind, day): amla 30 cash and 20 credit on 10/06, 15 debit
// note on 20/06; dolo 40 kit on 15/06 and 5 unsaved cash on 25/06; brufen
// none; eno 2 cash on 10/06.
struct ListShop {
    qt::Shop shop;
    // Row ids filled in by the constructor. The tests compare against these rather than literal
    // numbers, so the order of insertion may change without touching the expectations.
    qint64 cipla = 0, micro = 0, medi = 0;
    qint64 amla = 0, brufen = 0, cofsils = 0, dolo = 0, eno = 0;
    qint64 amla_old = 0, amla_new = 0, brufen_lot = 0, cofsils_lot = 0, dolo_lot = 0;

    // Points the global program directory at this shop before anything is rendered, because
    // render() finds its layouts through program_file(). The setting is global and stays after the
    // shop is gone, so each test that renders or opens windows builds its own ListShop first.
    ListShop() {
        qb::module1().program_dir = shop.dir.path();
        shop.copy_layouts();
        cipla = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
        micro = shop.add_maker(QStringLiteral("Micro Labs"), QStringLiteral("MIC"));
        medi = shop.add_supplier(QStringLiteral("Medi Distributors"));
        amla = shop.add_product(QStringLiteral("Amla"), QStringLiteral("10"), cipla);
        brufen = shop.add_product(QStringLiteral("Brufen"), QStringLiteral("10"), micro);
        // Code 999 is not one that add_maker gave out, which makes this the product that separates
        // the excess list from the ticker.
        cofsils = shop.add_product(QStringLiteral("Cofsils"), QStringLiteral("10"), 999);
        dolo = shop.add_product(QStringLiteral("Dolo"), QStringLiteral("10"), cipla);
        eno = shop.add_product(QStringLiteral("Eno"), QStringLiteral("10"), micro);
        // Packs are of 10 units, so this lot brings in 1000 and the next 200. The units left are
        // given separately and are not derived from the bill lines below.
        amla_old = lot(amla, 100, 800, 100, "1.50", 0, medi, QDate(2026, 6, 1));
        amla_new = lot(amla, 20, 100, 10, "2.50", 1, 0, QDate(2026, 7, 1));
        brufen_lot = lot(brufen, 10, 100, 30, "3.00", 4, medi, QDate(2026, 8, 1));
        cofsils_lot = lot(cofsils, 10, 100, 30, "1.00", 3, 0, QDate(2026, 6, 1));
        // Supplier -1 marks the N.P. batch, whose 100 packs do not count as brought in. The
        // outflow is then 0 - 10 = -10 over 10 days, or -1 a day, and the excess 10 + 75 = 85.
        dolo_lot = lot(dolo, 100, 10, 10, "1.00", 0, -1, QDate(2026, 5, 1));
        // The lines go into bills alone and leave the units on hand as they were set above, so
        // lines can be added without upsetting the stock figures that the tests expect.
        line(amla, amla_old, 30, 1, QDate(2026, 6, 10));
        line(amla, amla_old, 20, 3, QDate(2026, 6, 10));
        line(amla, amla_new, 15, 4, QDate(2026, 6, 20));
        line(dolo, dolo_lot, 40, 5, QDate(2026, 6, 15));
        // The 7 is the srno, nonzero on this line alone, and marks it as unsaved.
        line(dolo, dolo_lot, 5, 1, QDate(2026, 6, 25), 7);
        // Lot reference 0, since eno has no lot to point to. The line tests that a sale without
        // stock still counts as a sale.
        line(eno, 0, 2, 1, QDate(2026, 6, 10));
    }

    // Takes the age in days and turns it into an input date, so the same lot keeps its age if
    // kToday moves. The rate must be text that Currency can parse, because the result is used
    // without a test. Returns the id of the new lot, to be passed to line().
    qint64 lot(qint64 p, double packs, double left, int days_ago, const char* unit_rate, int op,
               qint64 supplier, const QDate& expiry) {
        qt::BatchRow b;
        b.product = p;
        b.paid = packs;
        b.units_on_hand = left;
        b.input_date = kToday.addDays(-days_ago);
        b.unit_rate = *qb::Currency::parse(QString::fromLatin1(unit_rate));
        b.op = op;
        b.supplier = supplier;
        b.expiry = expiry;
        return shop.add_batch(b);
    }
    // Inserts straight into bills over a connection of its own, closed on return, so no writer is
    // left open when the code under test opens the file.
    void line(qint64 p, qint64 lot_ref, double units, int kind, const QDate& day, int srno = 0) {
        auto db = shop.open();
        db->exec(QStringLiteral("INSERT INTO bills (medcode, invt_ref, sqty, op, inv_date, srno) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {p, lot_ref, units, kind, day, srno});
    }

    // The report a run gives on the shop (and `scratch`), checked to render.
    qb::report::Document render(const StockRun& run, const QString& scratch = {}) const {
        // Goes the same way for every run: load_run() fills a fresh control from the shop and the
        // scratch, then the control is rendered. A failure is recorded with the layout's name and
        // an empty document comes back, so the test goes on to its other checks.
        qb::report::ReportControl c;
        load_run(run, c, shop.file(), qb::module1().program_file(run.layout), scratch);
        QString error;
        auto doc = qb::report::render(c, &error);
        EXPECT_TRUE(doc) << run.layout.toStdString() << ": " << error.toStdString();
        return doc ? *doc : qb::report::Document{};
    }
    // The coalesce turns the NULL sum of a product without lots into 0, which is the figure the
    // sales list must show for eno.
    double stock_now(qint64 p) const {
        return shop
            .value(QStringLiteral("SELECT coalesce(sum(a_sqty), 0) FROM inventory "
                                  "WHERE mcode = ?"),
                   {p})
            .toDouble();
    }
};

// Collects the first column of any query. Being a set it hides duplicates and order, so the tests
// that care about the number of rows check that apart. The file is opened read-only, so looking at
// a result cannot alter it.
std::set<qint64> codes(const QString& file, const QString& sql, const qb::db::Params& p = {}) {
    std::set<qint64> out;
    auto db = qb::db::Database::open(file, qb::db::OpenMode::SharedReadOnly);
    for (const auto& r : db->query(sql, p)) out.insert(r.at(0).toLongLong());
    return out;
}

// ------------------------------------------------------------------ excess

TEST(ExcessStock, TheExcessFollowsTheRateOfSaleSinceTheFirstInput) {
    // One product's outflow and the excess it must give; no value means that the product is not
    // listed at all, which is not the same as an excess of 0.
    struct Case {
        const char* what;
        double taken, available;
        int days_ago;  // first input; INT_MIN: no lot carries one
        std::optional<double> excess;
    };
    // The excess is the stock less 75 days of sales at the daily rate. First row: 300 units out in
    // 100 days is 3 a day, 75 days take 225, and 900 - 225 = 675. Undivided rows: 1 unit out
    // counts as 1 a day, so 100 - 75 = 25; dividing by -5 days would give 115 instead. In the last
    // two rows the rate is 1 a day, and the rounded remainder decides whether the product is
    // listed.
    const Case cases[] = {
        {"1200 in, 900 left, first input 100 days ago", 1200, 900, 100, 675},
        {"nothing went out: the whole stock", 100, 100, 30, 100},
        {"first input today: the whole outflow a day", 101, 100, 0, 25},
        {"first input today, stock within 75 days", 110, 100, 0, std::nullopt},
        {"first input after today: undivided", 101, 100, -5, 25},
        {"no input date: undivided", 101, 100, INT_MIN, 25},
        {"exactly 75 days of sales", 175, 75, 100, std::nullopt},
        {"an excess of 0.4 rounds to nothing", 76.4, 75.4, 1, std::nullopt},
        {"an excess of 0.5 rounds up", 76.5, 75.5, 1, 1},
    };
    for (const Case& c : cases) {
        // INT_MIN is caught before the subtraction because negating it overflows an int. It stands
        // for a null date, which is what a product without any input date passes in.
        const QDate first = c.days_ago == INT_MIN ? QDate() : kToday.addDays(-c.days_ago);
        EXPECT_EQ(excess_units(ProductOutflow{c.taken, c.available, first}, kToday), c.excess)
            << c.what;
    }
}

TEST(ExcessStock, TheListHoldsTheTickersProductsWithAMakerAndTheirStockAndRate) {
    ListShop s;
    // Manufacturer 0 asks for all of them. The file read below is the one the fill names in
    // f.scratch, so the fill must have succeeded before the test goes on.
    const ScratchFill f = fill_excess_stock(s.shop.file(), s.shop.dir.path(), 0, kToday);
    ASSERT_TRUE(f.outcome.ok) << f.outcome.message.text.toStdString();
    std::map<qint64, std::vector<double>> rows;
    {
        // The block closes this reader before the next fill writes to the scratch again.
        auto db = qb::db::Database::open(f.scratch, qb::db::OpenMode::SharedReadOnly);
        // The columns are the excess, the stock and the rate. Amla's expected rate of 2.0 is the
        // plain mean of its lots' 1.50 and 2.50; weighting by the stock left would give about
        // 1.61.
        for (const auto& r : db->query(QStringLiteral("SELECT * FROM orders")))
            rows[r.integer(QStringLiteral("mcode"))] = {r.real(QStringLiteral("qty")),
                                                        r.real(QStringLiteral("num1")),
                                                        r.real(QStringLiteral("num2"))};
    }
    // Cofsils has no manufacturer on file.
    EXPECT_EQ(rows, (std::map<qint64, std::vector<double>>{{s.amla, {675, 900, 2.0}},
                                                           {s.brufen, {100, 100, 3.0}},
                                                           {s.dolo, {85, 10, 1.0}}}));
    // Checks the stock column against the shop itself, so the table of expected rows and the lots
    // set up in ListShop cannot drift apart unnoticed.
    for (const auto& [p, r] : rows) EXPECT_EQ(r[1], s.stock_now(p));
    // The ticker lists the same products and excesses, and the one without a maker.
    EXPECT_EQ(qb::shell::excess_list(s.shop.file(), kToday).lines,
              (QStringList{QStringLiteral("Amla/ 675"), QStringLiteral("Brufen/ 100"),
                           QStringLiteral("Cofsils/ 100"), QStringLiteral("Dolo/ 85")}));

    // One manufacturer: its products only; orders loses every earlier row.
    const ScratchFill micro = fill_excess_stock(s.shop.file(), s.shop.dir.path(), s.micro, kToday);
    // Micro has two products, but eno has no lots and so no stock to be in excess, which leaves
    // brufen alone.
    EXPECT_EQ(micro.rows, 1);
    EXPECT_EQ(codes(micro.scratch, QStringLiteral("SELECT mcode FROM orders")),
              std::set<qint64>{s.brufen});
    // The plan is asked for everything and the report still has one record, because the choice of
    // manufacturer was applied by the fill. The plan itself carries no selection for it.
    const auto doc = s.render(
        *plan_excess(ListChoice::everything(), qb::stock_reports::Display::Screen, nullptr),
        micro.scratch);
    EXPECT_EQ(doc.title, t::kExcessTitle);
    EXPECT_EQ(doc.records, 1);

    // A manufacturer without lots: the message, and orders keeps its rows.
    const qint64 idle = s.shop.add_maker(QStringLiteral("Idle"), QStringLiteral("IDL"));
    // The idle manufacturer exists but owns no product, so the fill finds nothing and must stop
    // before it clears orders.
    const ScratchFill none = fill_excess_stock(s.shop.file(), s.shop.dir.path(), idle, kToday);
    EXPECT_FALSE(none.outcome.ok);
    EXPECT_EQ(none.outcome.message.text, t::kNoInventoryRecords);
    EXPECT_EQ(none.outcome.message.title, QStringLiteral("Quorbel : DATA NOT FOUND."));
    // Reads through the path of the earlier successful fill: brufen must still be there from that
    // run.
    EXPECT_EQ(codes(micro.scratch, QStringLiteral("SELECT mcode FROM orders")),
              std::set<qint64>{s.brufen});
}

TEST(ExcessStock, AFailedFillSaysSoAndRunsNoReport) {
    ListShop s;
    const QString missing = QDir(s.shop.dir.path()).filePath(QStringLiteral("gone.qdt"));
    // A single try, so the failure on the missing file is reported without going through the
    // retries.
    qb::db::RetryPolicy once;
    once.max_tries = 1;
    const ScratchFill f = fill_excess_stock(missing, s.shop.dir.path(), 0, kToday, once);
    EXPECT_FALSE(f.outcome.ok);
    EXPECT_EQ(f.rows, 0);
}

// -------------------------------------------- not sold and sales with stock

std::set<qint64> not_sold(const ListShop& s, const QDate& since) {
    // Runs the statement that the plan would hand to the report, without rendering it. The
    // statement is wrapped as a subquery and keeps its own parameters, so what is tested is the
    // very text and values a run uses.
    NotSoldRequest r;
    r.since = since;
    const auto run = plan_not_sold(r, nullptr);
    EXPECT_TRUE(run);
    const auto& rt = run->run_tables.at(0);
    return codes(s.shop.file(), QStringLiteral("SELECT DISTINCT mcode FROM (%1)").arg(rt.sql),
                 rt.params);
}

// The last day lies after every line in the shop, so the first day alone decides what counts as
// sold. A fill that finds no sales is not ok and gives an empty set here, which the case starting
// on 26/06 relies on. The scratch path is handed out even then.
std::set<qint64> sold(const ListShop& s, const QDate& from, QString* scratch = nullptr) {
    const ScratchFill f =
        fill_sales_with_stock(s.shop.file(), s.shop.dir.path(), from, QDate(2026, 12, 31));
    if (scratch) *scratch = f.scratch;
    if (!f.outcome.ok) return {};
    // This is the inventory table in the scratch, which the fill loads with the sales of the
    // period, and not the shop's table of lots.
    return codes(f.scratch, QStringLiteral("SELECT DISTINCT mcode FROM inventory"));
}

TEST(NotSold, NotSoldAndSoldSinceADaySplitTheProductsWithLots) {
    ListShop s;
    // Leaves out eno, which was sold but has no lots. The sold list may hold it, the list of
    // products not sold may not, so the sold side is cut down to this set before the two are
    // compared.
    const std::set<qint64> with_lots =
        codes(s.shop.file(), QStringLiteral("SELECT DISTINCT mcode FROM inventory"));
    // A debit note (amla on 20/06) and an unsaved line (dolo on 25/06) are sales.
    const struct {
        QDate since;
        std::set<qint64> not_sold;
    } cases[] = {{QDate(2026, 6, 1), {s.brufen, s.cofsils}},
                 {QDate(2026, 6, 16), {s.brufen, s.cofsils}},
                 {QDate(2026, 6, 21), {s.amla, s.brufen, s.cofsils}},
                 {QDate(2026, 6, 26), with_lots}};
    for (const auto& c : cases) {
        const auto unsold = not_sold(s, c.since);
        EXPECT_EQ(unsold, c.not_sold) << c.since.toString().toStdString();
        std::set<qint64> sold_with_lots;
        for (qint64 p : sold(s, c.since))
            if (with_lots.count(p)) sold_with_lots.insert(p);
        // An empty overlap here and a complete union below together prove the split: no product is
        // in both lists and none is lost between them.
        std::set<qint64> both;
        for (qint64 p : unsold)
            if (sold_with_lots.count(p)) both.insert(p);
        EXPECT_TRUE(both.empty());
        std::set<qint64> all = unsold;
        all.insert(sold_with_lots.begin(), sold_with_lots.end());
        EXPECT_EQ(all, with_lots);
    }
}

// A company file has no planner statistics: the statement must still walk
// the products and look into each one's lines once, not once per lot.
TEST(NotSold, TheStatementLooksIntoEachProductsLinesOnce) {
    ListShop s;
    NotSoldRequest r;
    r.since = QDate(2026, 6, 1);
    const auto run = plan_not_sold(r, nullptr);
    ASSERT_TRUE(run);
    const auto& rt = run->run_tables.at(0);
    auto db = qb::db::Database::open(s.shop.file(), qb::db::OpenMode::SharedReadOnly);
    QStringList plan;
    // SQLite answers with one row for each step of its plan, outermost loop first, and runs
    // nothing. The parameters are still bound as in a real run.
    for (const auto& row : db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + rt.sql, rt.params))
        plan << row.text(QStringLiteral("detail"));
    const QString text = plan.join(u'\n');
    // Stops here if the plan is too short, since front() below needs a row to look at.
    ASSERT_GE(plan.size(), 2) << text.toStdString();
    // The outer loop must be the scan of alias m, and the lookups in i must go through an index.
    // Both checks match SQLite's wording and the aliases in the statement, so renaming an alias
    // there fails this test without any change in speed.
    EXPECT_TRUE(plan.front().startsWith(QStringLiteral("SCAN m"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SEARCH i USING"))) << text.toStdString();
}

TEST(NotSold, EachRunListsItsOwnDayAndWritesNothing) {
    ListShop s;
    // The stored text of this named query is taken before the runs and compared after them. A run
    // that kept its day in the shared company file would change it, and would change the list of
    // another station as well.
    const auto bil =
        s.shop.value(QStringLiteral("SELECT sql FROM qb_named_queries WHERE name = 'bil'"));
    // Plans and renders anew for each day, so nothing can carry over from one call to the next
    // except through the file.
    const auto report = [&](const QDate& since) {
        NotSoldRequest r;
        r.since = since;
        return s.render(*plan_not_sold(r, nullptr)).records;
    };
    // Two stations, two days: each list has its own day's lots.
    EXPECT_EQ(report(QDate(2026, 6, 26)), 5);  // every lot
    EXPECT_EQ(report(QDate(2026, 6, 1)), 2);   // brufen's and cofsils's
    EXPECT_EQ(s.shop.value(QStringLiteral("SELECT sql FROM qb_named_queries WHERE name = 'bil'")),
              bil);

    // "Opening Stock" lists supplier code 0, not the N.P. batches' -1.
    NotSoldRequest r;
    // From this day every lot counts as unsold, so the supplier alone decides what is listed: two
    // lots carry code 0, two carry Medi's and one carries -1.
    r.since = QDate(2026, 6, 26);
    r.by = NotSoldBy::Supplier;
    // The entry at index 1 with code 0. Zero is a real supplier code here and must reach the
    // selection as = 0, not be taken for no choice.
    r.suppliers = ListChoice{1, t::kOpeningStock, 0};
    const auto run = plan_not_sold(r, nullptr);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->selection, QStringLiteral("{q1.sup_code}= 0"));
    EXPECT_EQ(s.render(*run).records, 2);  // amla's opening stock, cofsils's credit note
}

TEST(SalesWithStock, KindsAddUpToThePeriodsLinesBesideTheStockNow) {
    ListShop s;
    QString scratch;
    // Called for the scratch it leaves behind; the returned set is not needed. Starting on the day
    // of the first lines takes in every line of the shop.
    sold(s, QDate(2026, 6, 10), &scratch);
    std::map<std::pair<qint64, int>, double> rows;
    auto db = qb::db::Database::open(scratch, qb::db::OpenMode::SharedReadOnly);
    for (const auto& r :
         db->query(QStringLiteral("SELECT mcode, op, pur_sqty, a_sqty FROM inventory"))) {
        const qint64 p = r.integer(QStringLiteral("mcode"));
        // In the scratch, pur_sqty holds the units sold of one kind in the period. The key is
        // product and kind, so dolo's 5 cash units stay apart from its 40 in kits.
        rows[{p, static_cast<int>(r.integer(QStringLiteral("op")))}] =
            r.real(QStringLiteral("pur_sqty"));
        EXPECT_EQ(r.real(QStringLiteral("a_sqty")), s.stock_now(p));  // eno: no lots, 0
    }
    // Closes the reader before sold() below fills the scratch again.
    db.reset();
    EXPECT_EQ(rows, (std::map<std::pair<qint64, int>, double>{{{s.amla, 1}, 30},
                                                              {{s.amla, 3}, 20},
                                                              {{s.amla, 4}, 15},
                                                              {{s.dolo, 1}, 5},
                                                              {{s.dolo, 5}, 40},
                                                              {{s.eno, 1}, 2}}));
    // The kinds come to 30 + 20 + 15 + 5 + 40 + 2 = 112, the same as the plain sum over bills.
    // Amla has two lots, so a join that repeated its lines for each lot would show up here as a
    // larger sum.
    double sum = 0;
    for (const auto& [k, v] : rows) sum += v;
    EXPECT_EQ(sum, s.shop
                       .value(QStringLiteral("SELECT sum(sqty) FROM bills WHERE inv_date >= ?"),
                              {QDate(2026, 6, 10)})
                       .toDouble());

    // One day: that day's lines; no sales: the message and the rows stay.
    EXPECT_EQ(sold(s, QDate(2026, 6, 25)), (std::set<qint64>{s.dolo}));
    // No line falls in these four days, so the fill must give its message and leave dolo's row in
    // place.
    const ScratchFill none = fill_sales_with_stock(s.shop.file(), s.shop.dir.path(),
                                                   QDate(2026, 6, 26), QDate(2026, 6, 29));
    EXPECT_EQ(none.outcome.message.text, t::kNoSalesInPeriod);
    EXPECT_EQ(codes(scratch, QStringLiteral("SELECT mcode FROM inventory")),
              std::set<qint64>{s.dolo});

    SalesStockRequest r;
    r.makers = ListChoice::one(QStringLiteral("Cipla"), s.cipla);
    r.products = ListChoice::everything();
    // The request repeats the day that the scratch was last filled for. The plan fills nothing
    // itself, so the one record comes from that earlier fill.
    r.from = r.to = QDate(2026, 6, 25);
    r.from_text = r.to_text = QStringLiteral("25/06/26");
    const auto doc = s.render(*plan_sales_with_stock(r, nullptr), scratch);
    EXPECT_EQ(doc.records, 1);
    EXPECT_EQ(doc.title,
              QStringLiteral("Listing Of Products Sold From 25/06/26 To 25/06/26 And Their "
                             "Current Stock"));
}

// ------------------------------------------------------- expiry, purchases

TEST(LotLists, ExpiryLessEqualAndGreaterSplitTheLotsWithUnits) {
    ListShop s;
    // Gives the number of lots listed, or -1 when the plan is refused, which no expected count can
    // match. The lots expire on the first of a month, and the month typed is compared as its first
    // day, so Equal finds the two lots dated 01/06/2026.
    const auto lots = [&](ExpiryTest test, const QString& month,
                          ListChoice list = ListChoice::everything()) {
        ExpiryRequest r;
        r.test = test;
        r.month = month;
        r.list = list;
        const auto run = plan_expiry(r, nullptr);
        EXPECT_TRUE(run);
        return run ? s.render(*run).records : -1;
    };
    // Expiries: dolo 05/26, amla and cofsils 06/26, amla 07/26, brufen 08/26.
    EXPECT_EQ(lots(ExpiryTest::Less, QStringLiteral("06/2026")), 1);
    EXPECT_EQ(lots(ExpiryTest::Equal, QStringLiteral("06/2026")), 2);
    EXPECT_EQ(lots(ExpiryTest::Greater, QStringLiteral("06/2026")), 2);
    // A supplier leaves out opening stock, credit notes (0) and N.P. batches (-1).
    const ListChoice medi = ListChoice::one(QStringLiteral("MEDI"), s.medi);
    // Every lot expires after January 2020, so only the supplier narrows the list, to amla's old
    // lot and brufen's.
    EXPECT_EQ(lots(ExpiryTest::Greater, QStringLiteral("01/2020"), medi), 2);
}

TEST(LotLists, PurchasesOfAPeriodByBillDate) {
    ListShop s;
    {
        auto db = s.shop.open();
        // The purchase list goes by the bill date, which lot() does not set. Copying the input
        // date into it lets the periods below be given by the age of the lots.
        db->exec(QStringLiteral("UPDATE inventory SET pur_bill_dt = vdate"));
    }
    PurchaseRequest r;
    // A period of one day, 20/06/2026, with both ends included: two lots came in on it.
    r.from = r.to = kToday.addDays(-10);
    r.suppliers = ListChoice::everything();
    EXPECT_EQ(s.render(*plan_purchases(r, nullptr)).records, 2);  // amla's new lot, dolo's
    r.suppliers = ListChoice::one(QStringLiteral("MEDI"), s.medi);
    EXPECT_EQ(s.render(*plan_purchases(r, nullptr)).records, 0);  // neither is Medi's
    // Only the first day moves. Amla's old lot came in exactly 100 days ago, so it also shows that
    // the first day of the period belongs to it.
    r.from = kToday.addDays(-100);
    EXPECT_EQ(s.render(*plan_purchases(r, nullptr)).records, 2);  // amla's old lot, brufen's
}

// ---------------------------------------------------------- statements

TEST(Statements, TheBankAndVatStatementsAddUpToTheStockNow) {
    ListShop s;
    // 800 + 100 + 100 + 100 + 10 = 1110 units over the five lots.
    const double units =
        s.shop.value(QStringLiteral("SELECT sum(a_sqty) FROM inventory")).toDouble();
    // Each lot at its own rate: 1200 + 250 + 300 + 100 + 10 = 1860. With 10 percent added the
    // statement must show 2046.
    const double value =
        s.shop
            .value(QStringLiteral("SELECT sum(a_sqty * money_to_number(unit_rate)) FROM inventory"))
            .toDouble();
    // An empty percentage and one that is not a number both leave the value as it is, with a
    // factor of 1, while 10 gives 1.1.
    for (const auto& [percent, factor] : std::vector<std::pair<QString, double>>{
             {QString(), 1}, {QStringLiteral("x"), 1}, {QStringLiteral("10"), 1.1}}) {
        EXPECT_DOUBLE_EQ(bank_factor(percent), factor);
        const auto total = qt::grand_total(
            s.render(plan_bank_statement(percent, qb::stock_reports::Display::Screen)));
        ASSERT_EQ(total.size(), 2u);
        EXPECT_DOUBLE_EQ(total[0], units);
        // The value may differ by the rounding of printed amounts, so it is compared to within
        // half a hundredth; the units must agree.
        EXPECT_NEAR(total[1], value * factor, 0.005);
    }
    // Purchases, opening stock and delivery notes, with the credit notes: the stock now.
    double vat_units =
        s.shop.value(QStringLiteral("SELECT sum(a_sqty) FROM inventory WHERE op = 3")).toDouble();
    for (VatStatement v :
         {VatStatement::Purchases, VatStatement::PreviousYear, VatStatement::DeliveryNotes}) {
        const auto total = qt::grand_total(s.render(plan_vat_statement(v, false)));
        ASSERT_FALSE(total.empty());
        vat_units += total[0];
    }
    EXPECT_DOUBLE_EQ(vat_units, units);
    // The opening stock without what was sold is the VAT statement of the previous year.
    const auto opening = qt::grand_total(s.render(*plan_opening_stock(
        ListChoice::everything(), false, qb::stock_reports::Display::Screen, nullptr)));
    const auto previous =
        qt::grand_total(s.render(plan_vat_statement(VatStatement::PreviousYear, false)));
    ASSERT_FALSE(opening.empty());
    ASSERT_FALSE(previous.empty());
    // Compares the units alone: both statements must count the lot of kind 1, with 100 left.
    EXPECT_EQ(opening[0], previous[0]);
}

// --------------------------------------------------------------- plans

TEST(ListPlans, RefusalsNameTheirMessageAndField) {
    // A default choice is what a list gives when the typed name matches no entry.
    const ListChoice none;
    const ListChoice all = ListChoice::everything();
    // The plans return different types, so each is wrapped in a function that answers whether it
    // was refused; one table can then hold them all.
    struct Case {
        const char* what;
        std::function<bool(Outcome*)> plan;
        QString text, title;
        Field focus;
    };
    const auto refused = [](auto opt) { return !opt.has_value(); };
    // Each request is filled just far enough to pass the checks before the one meant, so the table
    // also pins the order of the checks. Texts and titles are compared exactly: some titles end in
    // a full stop and others do not, and an empty title means that the message sets none.
    const Case cases[] = {
        {"excess, a typed name",
         [&](Outcome* o) {
             return refused(plan_excess(none, qb::stock_reports::Display::Screen, o));
         },
         t::kInvalidSelectionTitle, QStringLiteral("Quorbel : DATA INVALID."), Field::Makers},
        {"not sold, no date",
         [&](Outcome* o) { return refused(plan_not_sold(NotSoldRequest{}, o)); }, t::kInvalidDate,
         QStringLiteral("Quorbel : INVALID DATA"), Field::Day},
        {"not sold, no supplier",
         [&](Outcome* o) {
             NotSoldRequest r;
             r.since = kToday;
             r.by = NotSoldBy::Supplier;
             return refused(plan_not_sold(r, o));
         },
         t::kInvalidSelection, QStringLiteral("Quorbel : INVALID DATA"), Field::Suppliers},
        {"sales, a maker without a product",
         [&](Outcome* o) {
             SalesStockRequest r;
             // A maker is chosen and the product left open, which is refused. With all makers no
             // product is needed, as the next case shows by getting as far as the dates.
             r.makers = ListChoice::one(QStringLiteral("X"), 3);
             return refused(plan_sales_with_stock(r, o));
         },
         t::kInvalidSelection, QStringLiteral("Quorbel : INVALID DATA."), Field::Products},
        {"sales, no last date",
         [&](Outcome* o) {
             SalesStockRequest r;
             r.makers = all;
             r.from = kToday;
             return refused(plan_sales_with_stock(r, o));
         },
         t::kInvalidDate, QStringLiteral("Quorbel : INVALID DATA"), Field::To},
        {"expiry by supplier, empty month",
         [&](Outcome* o) {
             ExpiryRequest r;
             r.list = all;
             // What the masked box holds while nothing has been typed.
             r.month = QStringLiteral("__/____");
             return refused(plan_expiry(r, o));
         },
         t::kInvalidDate, QStringLiteral("Quorbel : INVALID DATA."), Field::Month},
        {"expiry by manufacturer, the month first",
         [&](Outcome* o) {
             ExpiryRequest r;
             r.by_maker = true;
             // The list is left unchosen as well, so both fields are wrong. The focus on the month
             // shows that it is checked before the list.
             r.month = QStringLiteral("13/2026");
             return refused(plan_expiry(r, o));
         },
         t::kInvalidSelection, QString(), Field::Month},
        {"purchases, dates the wrong way",
         [&](Outcome* o) {
             PurchaseRequest r;
             r.from = kToday;
             r.to = kToday.addDays(-1);
             r.suppliers = all;
             return refused(plan_purchases(r, o));
         },
         t::kCheckDateRange, QString(), Field::From},
        {"purchases, no supplier",
         [&](Outcome* o) {
             PurchaseRequest r;
             r.from = r.to = kToday;
             return refused(plan_purchases(r, o));
         },
         t::kSelectSupplierDot, QString(), Field::Suppliers},
        {"opening stock, a typed name",
         [&](Outcome* o) {
             return refused(plan_opening_stock(none, true, qb::stock_reports::Display::Screen, o));
         },
         t::kInvalidSelection, QStringLiteral("Quorbel : INVALID DATA"), Field::Makers},
    };
    for (const Case& c : cases) {
        // A fresh outcome for each case, so a plan that refuses without filling it in cannot pass
        // on the message of the case before.
        Outcome o;
        EXPECT_TRUE(c.plan(&o)) << c.what;
        EXPECT_EQ(o.message.text, c.text) << c.what;
        EXPECT_EQ(o.message.title, c.title) << c.what;
        EXPECT_EQ(o.focus, c.focus) << c.what;
    }
}

TEST(ListPlans, LayoutsSelectionsAndDestinations) {
    // The expected layout file, the record selection passed to the report, and the destination: 1
    // for the printer, 0 for the screen and the preview.
    struct Case {
        const char* what;
        StockRun run;
        QString layout, selection;
        int destination;
    };
    NotSoldRequest ns;
    ns.since = kToday;
    ns.by = NotSoldBy::Maker;
    ns.makers = ListChoice::one(QStringLiteral("Cipla"), 4);
    ns.display = qb::stock_reports::Display::Printer;
    // Copied after ns is complete, so it differs only in the summary flag and the display.
    NotSoldRequest ns_sum = ns;
    ns_sum.summary = true;
    ns_sum.display = qb::stock_reports::Display::Screen;
    ExpiryRequest ex;
    ex.list = ListChoice::one(QStringLiteral("MEDI"), 5001);
    ex.month = QStringLiteral("05/2009");
    ex.test = ExpiryTest::Equal;
    // The same list field holds a supplier or a manufacturer. With by_maker set, code 5001 moves
    // from sup_code to man_code in the expected selection.
    ExpiryRequest exm = ex;
    exm.by_maker = true;
    exm.test = ExpiryTest::Greater;
    exm.display = qb::stock_reports::Display::Printer;
    PurchaseRequest pu;
    pu.from = QDate(2026, 4, 1);
    pu.to = QDate(2026, 4, 30);
    pu.suppliers = ListChoice::one(QStringLiteral("MEDI"), 5001);
    SalesStockRequest sa;
    sa.makers = ListChoice::one(QStringLiteral("Cipla"), 4);
    // Product 17 under maker 4: once a product is named the selection goes by its code alone, and
    // the maker drops out of it.
    sa.products = ListChoice{2, QStringLiteral("Dolo"), 17};
    sa.from = sa.to = kToday;
    const ListChoice cipla = ListChoice::one(QStringLiteral("CIPLA"), 4);
    // The plans are built without an outcome, so each of them has to succeed. The selections are
    // compared as text, with their spacing and capitals. Excess has none even for one maker,
    // because its fill has already narrowed the rows, and for one maker's opening stock the screen
    // and the preview take different layouts.
    const Case cases[] = {
        {"excess, printer", *plan_excess(cipla, qb::stock_reports::Display::Printer, nullptr),
         "orders.rpt", "", 1},
        {"not sold by maker, printer prints", *plan_not_sold(ns, nullptr), "prod_n_s_man.rpt",
         "{medicines.manufacturer}= 4", 1},
        {"not sold, summary on screen", *plan_not_sold(ns_sum, nullptr), "prod_n_s_man_sum.rpt",
         "{medicines.manufacturer}= 4", 0},
        {"sales, a product of another maker", *plan_sales_with_stock(sa, nullptr),
         "prd_sal_stk.qrb", "{medicines.mcode}=17", 0},
        {"expiry equal, one supplier", *plan_expiry(ex, nullptr), "Exp_v.qrb",
         "{inventory.exp_dt}=date(2009, 05, 01) and {inventory.sup_code}=5001", 0},
        {"expiry greater, one maker", *plan_expiry(exm, nullptr), "Exp_man.qrb",
         "{inventory.exp_dt}>date(2009, 05, 01) and {manufacturers.man_code}=5001", 1},
        {"purchases, one supplier", *plan_purchases(pu, nullptr), "un_accpur.rpt",
         "{Inventory.sup_code}=5001 and {Inventory.pur_bill_dt}>=Date (2026, 04, 01) and "
         "{Inventory.pur_bill_dt}<=Date (2026, 04, 30)",
         0},
        {"VAT, delivery notes", plan_vat_statement(VatStatement::DeliveryNotesBlank, true),
         "VAT_stk_stmt_blank.qrb",
         "(({Inventory.a_sqty}>0 or {Inventory.a_fqty}>0) and ({Inventory.op}=4))", 1},
        {"opening stock of a maker, with sold",
         *plan_opening_stock(cipla, true, qb::stock_reports::Display::Screen, nullptr),
         "stkop_V.rpt", "{manufacturers.man_code}=4", 0},
        {"opening stock of a maker, without sold",
         *plan_opening_stock(cipla, false, qb::stock_reports::Display::Preview, nullptr),
         "stkop.rpt", "({INVENTORY.A_SQTY}>0) AND {manufacturers.man_code}=4", 0},
        {"opening stock of all, with sold",
         *plan_opening_stock(ListChoice::everything(), true, qb::stock_reports::Display::Printer,
                             nullptr),
         "stkop.rpt", "", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run.layout, c.layout) << c.what;
        EXPECT_EQ(c.run.selection, c.selection) << c.what;
        // A run that sets no destination counts as 0, the same as one for the screen.
        EXPECT_EQ(c.run.destination.value_or(0), c.destination) << c.what;
    }
    // The percentage is written into the formula as a factor, 12.5 becoming 1.125, so the report
    // engine does the multiplying for each lot.
    EXPECT_EQ(plan_bank_statement(QStringLiteral("12.5"), qb::stock_reports::Display::Screen)
                  .formulas.at(0),
              QStringLiteral("stock_val={Inventory.a_sqty}*{Inventory.unit_rate}*1.125"));
    EXPECT_EQ(plan_opening_stock(cipla, true, qb::stock_reports::Display::Screen, nullptr)
                  ->formulas.at(0),
              QStringLiteral("hd='Stock From `Opening Stock`( Includes Already Sold Qty )'"));
    // The heading takes the caption of the test as the window shows it, so the caption has to be
    // set along with the test itself.
    ExpiryRequest titled;
    titled.list = ListChoice::everything();
    titled.month = QStringLiteral("05/2009");
    titled.test_caption = QStringLiteral("Less than");
    EXPECT_EQ(plan_expiry(titled, nullptr)->formulas.at(0),
              QStringLiteral("hd='Expired products, date Less than 05/2009'"));
    EXPECT_TRUE(plan_expiry(exm, nullptr)->formulas.empty());
}

// --------------------------------------------------------------- layouts

TEST(ListLayouts, EveryLayoutRendersAndEachFamilyKeepsItsText) {
    ListShop s;
    // The stored texts must come out the same on any day, so the print date is fixed before the
    // first layout is rendered.
    qb::report::set_print_date(kToday);
    // Both fills run before any rendering: orders is read from the first and inventory from the
    // second.
    const ScratchFill excess = fill_excess_stock(s.shop.file(), s.shop.dir.path(), 0, kToday);
    const ScratchFill sales =
        fill_sales_with_stock(s.shop.file(), s.shop.dir.path(), QDate(2026, 6, 1), kToday);
    // Shared with the render lambda below, which changes only its layout. Each family of layouts
    // must therefore set the run first, or it would be rendered with the tables and selection of
    // the family before.
    StockRun run;
    // QB_REPORT_PDFS=DIR writes each rendered layout there as a PDF to look at.
    const QString pdfs = qEnvironmentVariable("QB_REPORT_PDFS");
    const auto render = [&](const QString& layout, const QString& scratch = {}) {
        run.layout = layout;
        const auto doc = s.render(run, scratch);
        if (!pdfs.isEmpty())
            qb::report::write_pdf(doc, QDir(pdfs).filePath(layout + QStringLiteral(".pdf")));
        return qb::report::to_text(doc);
    };
    NotSoldRequest ns;
    // From this day amla, brufen and cofsils are unsold, so the lists have a product with two
    // lots, a second maker and a product without one.
    ns.since = QDate(2026, 6, 21);
    run = *plan_not_sold(ns, nullptr);
    // These are only checked to render, through the expectation inside ListShop::render(); their
    // text is thrown away. The last layout of the family is compared with its stored text.
    for (const char* l :
         {"prod_n_s.rpt", "prod_n_s_v.rpt", "prod_n_s_sum.rpt", "prod_n_s_sup.rpt",
          "prod_n_s_sup_v.rpt", "prod_n_s_sup_sum.rpt", "prod_n_s_man.rpt", "prod_n_s_man_v.rpt"})
        render(QString::fromLatin1(l));
    qt::expect_golden(QStringLiteral("prod_n_s_man_sum.txt"),
                      render(QStringLiteral("prod_n_s_man_sum.rpt")));

    run = *plan_excess(ListChoice::everything(), qb::stock_reports::Display::Screen, nullptr);
    qt::expect_golden(QStringLiteral("orders_excess.txt"),
                      render(QStringLiteral("orders.rpt"), excess.scratch));
    run = StockRun{};
    // Both the shop and the scratch have an inventory table, so which file comes first decides
    // what the layout reads. Here it must be the rows of the fill.
    run.scratch_first = true;
    qt::expect_golden(QStringLiteral("prd_sal_stk.txt"),
                      render(QStringLiteral("prd_sal_stk.qrb"), sales.scratch));
    // A bare run with no tables or selection of its own, so these layouts go over all the lots of
    // the shop.
    run = StockRun{};
    for (const char* l : {"Exp.qrb", "Exp_v.qrb", "Exp_man_v.qrb", "un_accpur.rpt",
                          "bank_stmnt_v.rpt", "VAT_stk_stmt.qrb", "stkop_V.rpt"})
        render(QString::fromLatin1(l));
    qt::expect_golden(QStringLiteral("exp_man.txt"), render(QStringLiteral("Exp_man.qrb")));
    qt::expect_golden(QStringLiteral("bank_stmnt.txt"), render(QStringLiteral("bank_stmnt.rpt")));
    qt::expect_golden(QStringLiteral("vat_stk_stmt_blank.txt"),
                      render(QStringLiteral("VAT_stk_stmt_blank.qrb")));
    qt::expect_golden(QStringLiteral("stkop.txt"), render(QStringLiteral("stkop.rpt")));
    qt::expect_golden(QStringLiteral("un_accpur.txt"), render(QStringLiteral("un_accpur.rpt")));
}

// ---------------------------------------------------------------- windows

QWidget* open_window(const char* name) {
    EXPECT_TRUE(qb::ui::open_window(QString::fromLatin1(name), nullptr)) << name;
    // Opening gives no pointer back, so the window is looked up by its object name. Hidden ones
    // are passed over, since a closed window may still be among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QString::fromLatin1(name) && !w->isHidden()) return w;
    return nullptr;
}

// A missing control is reported by name and comes back as null. T must be the control's own class
// or a base of it for findChild to match.
template <typename T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// Counts the reports written under the program directory. The folder need not exist yet: an absent
// one lists no files and gives 0.
int pdfs(const QString& dir) {
    return static_cast<int>(QDir(dir + QStringLiteral("/print"))
                                .entryList({QStringLiteral("*.pdf")}, QDir::Files)
                                .size());
}

TEST(ListWindows, EachNameOpensItsWindowAndShowGivesAReport) {
    ListShop s;
    // Keeps the messages that the windows raise. The last one is printed when a report fails to
    // appear, as it usually says why.
    qb::msg::Script script;
    const char* names[] = {"excess", "prod_not_sold", "prd_sal_stk", "exp_rpt", "exp_man_rpt",
                           "pur",    "Stk_bank",      "stk_VAT",     "stkop"};
    int reports = 0;
    for (const char* name : names) {
        QWidget* w = open_window(name);
        ASSERT_TRUE(w) << name;
        const QString n = QString::fromLatin1(name);
        // Only windows that cannot report as they open are filled in here; the others must give a
        // report at a bare click on the button.
        if (n == QStringLiteral("prod_not_sold"))
            child<qb::ui::DateBox>(w, "tex1")->set_date(QDate(2026, 6, 1));
        if (n == QStringLiteral("prd_sal_stk")) {
            child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
            child<qb::ui::DateBox>(w, "tex")->set_date(QDate(2026, 6, 1));
        }
        // Covers both expiry windows, by supplier and by manufacturer, whose controls share the
        // same names.
        if (n.startsWith(QStringLiteral("exp_"))) {
            child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
            child<qb::ui::DateBox>(w, "tex1")->set_date(QDate(2026, 6, 1));
        }
        child<QPushButton>(w, "Command1")->click();
        // The count runs on through all the windows, so each click must add exactly one file. None
        // at all, or a file overwriting an earlier one, fails on the window at fault.
        EXPECT_EQ(pdfs(s.shop.dir.path()), ++reports)
            << name << " " << script.last().text.toStdString();
        w->close();
    }
}

TEST(ListWindows, ListsRefuseTypedNamesAndEnterFillsTheProducts) {
    ListShop s;
    // A manufacturer without products, needed for the message further down. It sorts between Cipla
    // and Micro Labs and so takes index 2 in the list.
    s.shop.add_maker(QStringLiteral("Idle Labs"), QStringLiteral("IDL"));
    qb::msg::Script script;
    excess ex;
    auto* makers = child<QComboBox>(&ex, "Combo1");
    EXPECT_EQ(makers->itemText(0), t::kAll);
    EXPECT_EQ(makers->itemText(1), QStringLiteral("CIPLA"));
    // Changes the text without picking an entry. The text begins like a real name but matches none
    // in full, and must be refused.
    makers->setEditText(QStringLiteral("CIPLA LABS"));
    child<QPushButton>(&ex, "Command1")->click();
    EXPECT_EQ(script.last().text, t::kInvalidSelectionTitle);
    EXPECT_EQ(script.last().title, QStringLiteral("Quorbel : DATA INVALID."));

    prd_sal_stk sales;
    auto* maker = child<QComboBox>(&sales, "Combo1");
    auto* products = child<QComboBox>(&sales, "Combo2");
    EXPECT_EQ(products->count(), 6);  // "ALL" and every product
    maker->setCurrentIndex(1);        // Cipla
    // Return in the maker's box is what refills the product list, so the key is sent after each
    // change of maker.
    QTest::keyClick(maker, Qt::Key_Return);
    QStringList cipla;
    for (int i = 0; i < products->count(); ++i) cipla << products->itemText(i);
    EXPECT_EQ(cipla, (QStringList{t::kAll, QStringLiteral("Amla"), QStringLiteral("Dolo")}));
    EXPECT_EQ(products->currentIndex(), 0);
    maker->setCurrentIndex(2);  // Idle Labs
    QTest::keyClick(maker, Qt::Key_Return);
    EXPECT_EQ(script.last().text, t::kNoMedicinesFound);
    EXPECT_EQ(script.last().title, QStringLiteral("Quorbel : REGRET"));
    // With all makers there is no product to choose, so the second list is emptied and disabled,
    // unlike when the window opens and it holds every product.
    maker->setCurrentIndex(0);
    QTest::keyClick(maker, Qt::Key_Return);
    EXPECT_FALSE(products->isEnabled());
    EXPECT_EQ(products->count(), 0);

    prod_not_sold unsold;
    auto* suppliers = child<QComboBox>(&unsold, "Combo1");
    // Comes right after the entry for all, which is the index and code 0 that the plan for opening
    // stock is given above.
    EXPECT_EQ(suppliers->itemText(1), t::kOpeningStock);
    EXPECT_EQ(suppliers->itemData(1).toLongLong(), 0);
}

}  // namespace
