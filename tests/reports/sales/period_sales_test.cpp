// The sales of a period on one small shop whose bills are keyed and saved as
// the bill windows do: golden texts of every layout, and the cross-checks of
// their totals against the bills, the sales postings and each other.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "../../billing/bill_shop.h"
#include "core/bill_arithmetic.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/report/document.h"
#include "core/report/engine.h"
#include "core/report/formula.h"
#include "core/report/layout.h"
#include "core/report/sql_translate.h"
#include "core/text_rules.h"
#include "reports/sales/sales_of_period.h"
#include "reports/sales/sales_store.h"
#include "support/golden.h"

using namespace qb;
using namespace qb::sales_reports;
using billing::BillKind;

namespace {

struct LineSpec {
    qint64 lot;
    const char* units;
    const char* discount = "0";
    bool mrp_basis = false;
};

// May 2026 and its neighbours: cash bills 1 (30 April), 2 and 3 (May), 4
// (saved after 3 but dated 15 April), 5 (May) and 6 (June); counter bill 1,
// credit bill 1 to Ravi Stores, a debit note, a ready kit and a line still
// being keyed, all in May. Lines at 12.5 % on the discounted rate, at 4 % on
// MRP basis, one of a product whose packing now reads "0", and lots accounted
// or not.
struct Shop {
    Shop() {
        shop.copy_layouts();
        debtor = shop.add_debtor(QStringLiteral("Ravi Stores"));
        crocin = shop.add_product(QStringLiteral("Crocin 500"), QStringLiteral("10"));
        vita = shop.add_product(QStringLiteral("Vitamin C"), QStringLiteral("10 TAB"));
        loose = shop.add_product(QStringLiteral("Loose Cotton"), QStringLiteral("10"));
        qb::testing::BatchSpec b;
        b.paid = 20;
        b.rate = 10;
        b.vat = 12.5;
        b.batch = QStringLiteral("C1");
        accounted = shop.add_batch(crocin, b);
        b.batch = QStringLiteral("C2");
        b.rate = 11;
        unaccounted = shop.add_batch(crocin, b);
        b.batch = QStringLiteral("V1");
        b.vat = 4;
        b.rate = 4.55;
        b.mrp = 52.5;
        vita_lot = shop.add_batch(vita, b);
        b.batch = QStringLiteral("L1");
        b.rate = 20;
        b.mrp = 25;
        loose_lot = shop.add_batch(loose, b);
        shop.exec(QStringLiteral("UPDATE inventory SET ex_long = 1 WHERE counter <> ?"),
                  {unaccounted});
        shop.exec(QStringLiteral("UPDATE inventory SET ex_long = 0 WHERE counter = ?"),
                  {unaccounted});
        shop.exec(QStringLiteral("INSERT INTO doctors (doctors) VALUES ('S. Rao')"));

        save(BillKind::Cash, {2026, 4, 30}, {{accounted, "2"}});
        save(BillKind::Cash, {2026, 5, 2},
             {{accounted, "3", "5"}, {vita_lot, "7", "0", true}, {vita_lot, "2", "10"}},
             "Anita Rao");
        save(BillKind::Cash, {2026, 5, 20}, {{unaccounted, "4"}, {accounted, "1", "2.5"}});
        save(BillKind::Cash, {2026, 4, 15}, {{accounted, "5"}});
        save(BillKind::Cash, {2026, 5, 25}, {{loose_lot, "3", "0", true}, {vita_lot, "1"}});
        save(BillKind::Cash, {2026, 6, 3}, {{accounted, "1"}});
        save(BillKind::Counter, {2026, 5, 10}, {{accounted, "2", "3"}, {vita_lot, "3", "0", true}});
        save(BillKind::Credit, {2026, 5, 12}, {{unaccounted, "6", "4"}, {vita_lot, "10"}});
        save(BillKind::Kits, {2026, 5, 16}, {{accounted, "1"}});
        // A debit note to the supplier, written as the debit note writes it.
        shop.exec(
            QStringLiteral(
                "INSERT INTO bills (op, inv_no_cash, inv_no_counter, inv_no_credit, "
                "inv_no_debit, inv_no_kit, inv_date, cuscode, doctor, medcode, invt_ref, "
                "batch, sqty, rate, mrp, vat_tax, tax_rate, vat_amt, packing, userid) "
                "VALUES (4, 0, 0, 0, 1, 0, ?, 'Medi Distributors', '-', ?, ?, 'C1', 2, ?, "
                "'0', 12.5, 0, ?, 10, 1)"),
            {QDate(2026, 5, 15), crocin, accounted, QVariant::fromValue(Currency::from_units(9)),
             QVariant::fromValue(Currency::from_units(120))});
        shop.exec(QStringLiteral("UPDATE inventory SET a_sqty = a_sqty - 2 WHERE counter = ?"),
                  {accounted});
        // The cotton's packing corrected since to read "0".
        shop.exec(QStringLiteral("UPDATE medicines SET packing = '0' WHERE mcode = ?"), {loose});
        // A line being keyed: numbered in no kind.
        billing::BillState open(BillKind::Cash);
        open.current_slot = 1;
        key(open, {accounted, "1"}, {2026, 5, 18});
    }

    void key(billing::BillState& s, const LineSpec& l, const QDate& date) {
        const qint64 product =
            shop.value(QStringLiteral("SELECT mcode FROM inventory WHERE counter = ?"), {l.lot})
                .toLongLong();
        qb::testing::list_into(s, shop.file(), product);
        int index = 0;
        while (s.batch_rows.at(static_cast<size_t>(index)).counter != l.lot) ++index;
        billing::LineEntry e = qb::testing::entry_for(s, index, QString::fromLatin1(l.units), date);
        e.discount = QString::fromLatin1(l.discount);
        e.mrp_basis = l.mrp_basis;
        const auto r = billing::add_line(s, e, shop.context(), qb::testing::yes);
        ASSERT_TRUE(r.outcome.ok) << date.toString().toStdString() << " " << l.units << ": "
                                  << r.outcome.message.text.toStdString();
    }

    void save(BillKind kind, const QDate& date, const std::vector<LineSpec>& lines,
              const char* customer = "Cash") {
        billing::BillState s(kind);
        s.current_slot = kind == BillKind::Credit ? 0 : 1;
        for (const LineSpec& l : lines) key(s, l, date);
        billing::BillHeader h;
        h.date = date;
        h.customer = QString::fromLatin1(customer);
        h.doctor = QStringLiteral("S. Rao");
        if (kind == BillKind::Credit) {
            h.account = debtor;
            h.account_name = QStringLiteral("Ravi Stores");
            h.customer = h.account_name;
        }
        const auto r = billing::save_bill(s, h, shop.documents(kind), qb::testing::yes);
        ASSERT_TRUE(r.saved) << r.outcome.message.text.toStdString();
        totals[{kind, r.bill_no}] = r.total;
    }

    Currency total(BillKind kind, qint64 no) const { return totals.at({kind, no}); }

    qb::testing::BillShop shop;
    qint64 debtor = 0, crocin = 0, vita = 0, loose = 0;
    qint64 accounted = 0, unaccounted = 0, vita_lot = 0, loose_lot = 0;
    std::map<std::pair<BillKind, qint64>, Currency> totals;  // as each SAVE gave them
};

// What reached the destination.
std::optional<report::Document> deliver(Shop& s, const SalesPlan& plan) {
    std::optional<report::Document> got;
    report::ScopedDestination dest([&](const report::Delivery& d, QString*) {
        got = d.document;
        return true;
    });
    report::ReportControl crpt;
    msg::Script script;
    run_sales_plan(plan, crpt, s.shop.file(), QDir(s.shop.dir.path()).filePath(plan.layout));
    EXPECT_TRUE(script.shown().empty())
        << plan.layout.toStdString() << ": " << script.last().text.toStdString();
    return got;
}

SalesRequest may(SalesKind kind, SalesFormat f, DisplayMode m = DisplayMode::Preview) {
    SalesRequest r;
    r.kind = kind;
    r.from_text = QStringLiteral("01/05/26");
    r.to_text = QStringLiteral("31/05/26");
    r.format = f;
    r.mode = m;
    return r;
}

std::optional<report::Document> run_sales(Shop& s, const SalesRequest& r) {
    SalesOutcome refusal;
    const auto period = check_sales_dates(r, &refusal);
    const auto plan = plan_sales(r, *period, &refusal);
    return plan ? deliver(s, *plan) : std::nullopt;
}

std::optional<report::Document> run_bilwise(Shop& s, BilwiseKind k, int from, int to,
                                            BilwiseFormat f = BilwiseFormat::Billwise,
                                            DisplayMode m = DisplayMode::Preview) {
    BilwiseRequest r;
    r.kind = k;
    r.format = f;
    r.mode = m;
    return deliver(s, plan_bilwise(r, from, to));
}

std::optional<report::Document> run_vat(Shop& s, VatFormat f, bool twin = false,
                                        DisplayMode m = DisplayMode::Preview) {
    VatRequest r;
    r.from_text = QStringLiteral("01/05/26");
    r.to_text = QStringLiteral("31/05/26");
    r.format = f;
    r.mode = m;
    r.twin = twin;
    return deliver(s, *plan_vat_register(r, nullptr));
}

// The numbers of the grand total line, in column order.
std::vector<Currency> grand(const report::Document& d) {
    for (const auto& p : d.pages)
        for (const auto& l : p.lines)
            if (l.kind == report::Line::Kind::Total) {
                std::vector<Currency> out;
                for (size_t i = 1; i < l.cells.size(); ++i)
                    out.push_back(Currency::parse(l.cells[i].text).value_or(Currency{}));
                return out;
            }
    return {};
}

// Value, VAT and amount of a grand total, the VAT register's MRP column left out.
std::vector<Currency> value_vat_amount(const report::Document& d) {
    auto g = grand(d);
    if (g.size() == 4) g.erase(g.begin() + 2);
    return g;
}

Currency amount(const std::optional<report::Document>& d) {
    const auto g = d ? grand(*d) : std::vector<Currency>{};
    return g.empty() ? Currency{} : g.back();
}

void expect_golden(const QString& name, const QString& actual) {
    qb::testing::expect_golden_file(
        QStringLiteral(QB_GOLDEN_DIR "/") + name + QStringLiteral(".txt"), actual);
}

// Writes the document as a PDF for looking at, when asked.
void keep_pdf(const report::Document& d, const QString& name) {
    const QString dir = qEnvironmentVariable("QB_SALES_PDF_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(report::write_pdf(d, QDir(dir).filePath(name + QStringLiteral(".pdf"))));
}

class SalesOfPeriod : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { report::set_print_date(QDate(2026, 6, 30)); }
    static void TearDownTestSuite() { report::set_print_date(QDate()); }
};

using K = SalesKind;
using F = SalesFormat;
using M = DisplayMode;

TEST_F(SalesOfPeriod, EveryLayoutPrintsTheBillsAsExpected) {
    Shop s;
    EXPECT_TRUE(qb::testing::stock_agrees(s.shop.file()));
    EXPECT_TRUE(qb::testing::journal_balances(s.shop.file()));
    std::vector<std::pair<QString, std::optional<report::Document>>> docs;
    const auto add = [&](const char* name, std::optional<report::Document> d) {
        docs.emplace_back(QString::fromLatin1(name), std::move(d));
    };
    add("sales", run_sales(s, may(K::Cash, F::Detailed)));
    add("sales_bil_sum", run_sales(s, may(K::Credit, F::Billwise)));
    add("sales_day_sum", run_sales(s, may(K::Counter, F::Daywise)));
    SalesRequest draft = may(K::Cash, F::Daywise);
    draft.draft = true;
    add("sales_day_sum_rec", run_sales(s, draft));
    add("sales_debit", run_sales(s, may(K::Debit, F::Detailed)));
    add("sales_bilwise", run_bilwise(s, BilwiseKind::Cash, 1, 6));
    add("sales_day_sum_bill", run_bilwise(s, BilwiseKind::Cash, 1, 6, BilwiseFormat::Daywise));
    add("sales_sum", run_bilwise(s, BilwiseKind::Credit, 1, 1, BilwiseFormat::Summary));
    add("VAT_bilwise", run_vat(s, VatFormat::Billwise));
    add("VAT_daywise", run_vat(s, VatFormat::Daywise, true));
    for (const auto& [name, d] : docs) {
        ASSERT_TRUE(d) << name.toStdString();
        expect_golden(name, report::to_text(*d));
        keep_pdf(*d, name);
    }
    // The screen versions read the same lines.
    EXPECT_EQ(grand(*run_sales(s, may(K::Cash, F::Detailed, M::Screen))), grand(*docs[0].second));
    EXPECT_EQ(grand(*run_sales(s, may(K::Credit, F::Billwise, M::Screen))), grand(*docs[1].second));
    EXPECT_EQ(grand(*run_sales(s, may(K::Counter, F::Daywise, M::Screen))), grand(*docs[2].second));
    EXPECT_EQ(grand(*run_bilwise(s, BilwiseKind::Cash, 1, 6, BilwiseFormat::Billwise, M::Screen)),
              grand(*docs[5].second));
    EXPECT_EQ(grand(*run_bilwise(s, BilwiseKind::Cash, 1, 6, BilwiseFormat::Daywise, M::Screen)),
              grand(*docs[6].second));
    EXPECT_EQ(grand(*run_bilwise(s, BilwiseKind::Credit, 1, 1, BilwiseFormat::Summary, M::Screen)),
              grand(*docs[7].second));
    EXPECT_EQ(grand(*run_vat(s, VatFormat::Billwise, false, M::Screen)), grand(*docs[8].second));
    EXPECT_EQ(grand(*run_vat(s, VatFormat::Daywise, true, M::Screen)), grand(*docs[9].second));
}

// The VAT register takes every column from the line as it was sold: its units
// per pack and the firm's tax mode, whatever the product's packing reads now.
// Each bill's VAT is what its amount holds above its value, and the MRP value
// of a line on MRP basis is its MRP per unit as sold.
TEST_F(SalesOfPeriod, TheVatRegisterSplitsEachAmountIntoValueAndVat) {
    Shop s;
    // The numbers of each printed row with the four money columns.
    const auto rows = [](const report::Document& d) {
        std::vector<std::pair<QString, std::vector<Currency>>> out;
        for (const auto& p : d.pages)
            for (const auto& l : p.lines) {
                if (l.cells.size() < 5) continue;
                std::vector<Currency> n;
                for (size_t i = l.cells.size() - 4; i < l.cells.size(); ++i)
                    if (const auto c = Currency::parse(l.cells[i].text)) n.push_back(*c);
                if (n.size() == 4) out.emplace_back(l.cells[0].text.trimmed(), n);
            }
        return out;
    };
    const auto money = [](const char* t) { return *Currency::parse(QString::fromLatin1(t)); };
    for (const int tax_mode : {1, kTaxModeNoVat}) {
        SCOPED_TRACE(tax_mode);
        s.shop.exec(QStringLiteral("UPDATE super SET sales_tax = ?"), {tax_mode});
        for (const auto f : {VatFormat::Billwise, VatFormat::Daywise}) {
            const auto d = run_vat(s, f);
            ASSERT_TRUE(d);
            const auto printed = rows(*d);
            ASSERT_GE(printed.size(), 3u);
            for (const auto& [name, n] : printed) {
                SCOPED_TRACE(name.toStdString());
                EXPECT_EQ(n[0] + n[1], n[3]);  // value + VAT = amount
                if (tax_mode == kTaxModeNoVat) {
                    EXPECT_EQ(n[1], Currency{});  // no VAT in this mode
                    EXPECT_EQ(n[2], Currency{});
                }
            }
            if (f != VatFormat::Billwise || tax_mode != 1) continue;
            // Cash bill 5: 3 of the cotton at 20.00 on MRP basis, its MRP 25.00
            // a pack of 10 as sold (the product reads 0 now), and 1 of the
            // vitamin at 4.55 and 4 %.
            bool seen = false;
            for (const auto& [name, n] : printed)
                if (name.startsWith(QStringLiteral("Cash 5 "))) {
                    seen = true;
                    EXPECT_EQ(n[0], money("64.55"));
                    EXPECT_EQ(n[1], money("0.48"));
                    EXPECT_EQ(n[2], money("7.50"));
                    EXPECT_EQ(n[3], money("65.03"));
                }
            EXPECT_TRUE(seen);
        }
    }
    EXPECT_TRUE(qb::testing::stock_agrees(s.shop.file()));
    EXPECT_TRUE(qb::testing::journal_balances(s.shop.file()));
}

// The listings of every line leave the lots out of their statement, as they
// print nothing of them, unless the accounted-stock filter reads them; they
// print the same lines as with the lots joined.
TEST_F(SalesOfPeriod, LineListingsJoinTheLotsOnlyWhenTheFilterReadsThem) {
    Shop s;
    struct Case {
        SalesPlan plan;
        bool lots;  // joined in the statement
    };
    std::vector<Case> cases;
    for (bool filter : {false, true}) {
        SalesRequest r = may(K::Cash, F::Detailed);
        r.filter = filter;
        SalesOutcome refusal;
        cases.push_back({*plan_sales(r, *check_sales_dates(r, &refusal), &refusal), filter});
    }
    cases.push_back({plan_bilwise(BilwiseRequest{}, 1, 6), false});
    std::vector<int> records;
    for (const Case& c : cases) {
        report::LayoutError le;
        const auto layout =
            report::read_layout(QDir(s.shop.dir.path()).filePath(c.plan.layout), &le);
        ASSERT_TRUE(layout) << le.message.toStdString();
        std::optional<report::Document> docs[2];
        for (bool push_down : {true, false}) {
            report::EngineInput in;
            in.data_files[0] = s.shop.file();
            in.selection = c.plan.selection;
            for (const auto& [i, f] : c.plan.formulas) in.named_formulas.push_back(f);
            in.push_down = push_down;
            report::EngineError error;
            docs[push_down ? 0 : 1] = report::build_document(*layout, in, &error);
            ASSERT_TRUE(docs[push_down ? 0 : 1]) << error.message.toStdString();
        }
        const std::string what = c.plan.layout.toStdString() + " " + c.plan.selection.toStdString();
        EXPECT_GT(docs[0]->records, 0) << what;
        EXPECT_EQ(report::to_text(*docs[0]), report::to_text(*docs[1])) << what;
        ASSERT_FALSE(docs[0]->queries.empty());
        EXPECT_EQ(docs[0]->queries.front().contains(QStringLiteral("\"inventory\"")), c.lots)
            << what << "\n"
            << docs[0]->queries.front().toStdString();
        records.push_back(docs[0]->records);
    }
    // The filter leaves out the line of the lot not accounted.
    EXPECT_EQ(records[0], records[1] + 1);
}

TEST_F(SalesOfPeriod, TotalsAgreeWithTheBillsAndWithEachOther) {
    Shop s;
    // A bill's amount is the total its SAVE gave; a credit bill's is its sales posting.
    for (const auto& [key, total] : s.totals) {
        const auto [kind, no] = key;
        if (kind != BillKind::Cash && kind != BillKind::Credit) continue;
        const auto k = kind == BillKind::Cash ? BilwiseKind::Cash : BilwiseKind::Credit;
        EXPECT_EQ(amount(run_bilwise(s, k, static_cast<int>(no), static_cast<int>(no))), total)
            << no;
        if (kind == BillKind::Credit) {
            const auto posted = s.shop.open()->query_one(
                QStringLiteral("SELECT amount FROM daybok WHERE vouctype = 'SR' AND vno = "
                               "(SELECT vno FROM bills WHERE inv_no_credit = ? LIMIT 1)"),
                {no});
            ASSERT_TRUE(posted);
            EXPECT_EQ(posted->currency(QStringLiteral("amount")), total);
        }
    }
    // The period's cash bills are 2, 3 and 5: bill 4, numbered among them,
    // is dated in April.
    const Currency cash_may =
        s.total(BillKind::Cash, 2) + s.total(BillKind::Cash, 3) + s.total(BillKind::Cash, 5);
    const auto cash_days = run_sales(s, may(K::Cash, F::Daywise));
    EXPECT_EQ(amount(cash_days), cash_may);
    EXPECT_EQ(amount(run_sales(s, may(K::Cash, F::Billwise))), cash_may);
    EXPECT_EQ(amount(run_sales(s, may(K::Cash, F::Detailed))), cash_may);
    EXPECT_EQ(amount(run_bilwise(s, BilwiseKind::Cash, 2, 3)) +
                  amount(run_bilwise(s, BilwiseKind::Cash, 5, 5)),
              cash_may);
    EXPECT_EQ(amount(run_bilwise(s, BilwiseKind::Cash, 2, 5, BilwiseFormat::Summary)),
              cash_may + s.total(BillKind::Cash, 4));
    const auto counter_days = run_sales(s, may(K::Counter, F::Daywise));
    const auto credit_days = run_sales(s, may(K::Credit, F::Daywise));
    EXPECT_EQ(amount(counter_days), s.total(BillKind::Counter, 1));
    EXPECT_EQ(amount(credit_days), s.total(BillKind::Credit, 1));

    // The VAT register: bill-wise = day-wise = cash + counter + credit, the
    // debit note, the kit and the line being keyed left out. Its VAT is its
    // own, from the lines as sold (TheVatRegisterSplitsEachAmountIntoValueAndVat):
    // the sales reports take the units per pack from the product.
    const auto vat_bills = value_vat_amount(*run_vat(s, VatFormat::Billwise));
    const auto vat_days = value_vat_amount(*run_vat(s, VatFormat::Daywise));
    EXPECT_EQ(vat_bills, vat_days);
    ASSERT_EQ(vat_bills.size(), 3u);
    for (const size_t i : {size_t{0}, size_t{2}})
        EXPECT_EQ(vat_bills[i],
                  grand(*cash_days)[i] + grand(*counter_days)[i] + grand(*credit_days)[i])
            << i;
    // The twin's own vat counts the 4 % lines alone.
    const auto twin = grand(*run_vat(s, VatFormat::Billwise, true));
    EXPECT_LT(twin[1], vat_bills[1]);

    // The filter keeps the accounted lots in the cash sales; worked apart.
    Currency accounted;
    {
        auto db = s.shop.open();
        for (const db::Row& l : db->query(QStringLiteral(
                 "SELECT b.* FROM bills b JOIN inventory i ON i.counter = b.invt_ref "
                 "WHERE i.ex_long <> 0 AND b.inv_no_cash > 0 AND b.inv_date >= '2026-05-01' "
                 "AND b.inv_date < '2026-06-01'"))) {
            const LineValues v{l.currency(QStringLiteral("rate")), l.real(QStringLiteral("sqty")),
                               val(l.text(QStringLiteral("mrp"))),
                               l.real(QStringLiteral("vat_tax")),
                               l.currency(QStringLiteral("vat_amt"))};
            const auto a = line_amount(v, l.integer(QStringLiteral("tax_rate")) != 0,
                                       static_cast<int>(l.integer(QStringLiteral("packing"))), 0);
            accounted += Currency::from_raw(a->rounded_raw(2) * 100);  // as the bill shows it
        }
    }
    SalesRequest filtered = may(K::Cash, F::Daywise);
    filtered.filter = true;
    EXPECT_EQ(amount(run_sales(s, filtered)), accounted);
    EXPECT_LT(accounted, cash_may);
    filtered.kind = K::Credit;  // credit bills never take it
    EXPECT_EQ(amount(run_sales(s, filtered)), s.total(BillKind::Credit, 1));
}

TEST_F(SalesOfPeriod, StatementsReadThePeriodThroughTheDateIndex) {
    Shop s;
    {
        // Years of bills before the period, as a file holds them: the
        // period is then the narrowest way to its lines.
        auto db = s.shop.open();
        db->exec(QStringLiteral("CREATE TEMP TABLE old AS SELECT * FROM bills"));
        db->exec(QStringLiteral(
            "UPDATE old SET count = NULL, inv_date = date(inv_date, '-3 years')"));
        for (int copies = 0; copies < 6; ++copies)
            db->exec(QStringLiteral("INSERT INTO bills SELECT * FROM old"));
    }
    std::vector<std::optional<report::Document>> docs;
    for (F f : {F::Detailed, F::Billwise, F::Daywise})
        docs.push_back(run_sales(s, may(K::Cash, f)));
    SalesRequest draft = may(K::Cash, F::Daywise);
    draft.draft = draft.filter = true;
    docs.push_back(run_sales(s, draft));
    docs.push_back(run_vat(s, VatFormat::Billwise));
    docs.push_back(run_vat(s, VatFormat::Daywise, true));
    auto db = s.shop.open();
    report::detail::register_sql_functions(*db);
    for (const auto& d : docs) {
        ASSERT_TRUE(d && !d->queries.empty());
        // (The grouping aggregate exists only while its run reads.)
        const QString sql = QString(d->queries.front())
                                .replace(QStringLiteral("qb_group("), QStringLiteral("coalesce("));
        QString plan;
        for (const db::Row& r : db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql,
                                          db::Params(static_cast<size_t>(sql.count(u'?')))))
            plan += r.text(QStringLiteral("detail")) + u'\n';
        EXPECT_TRUE(plan.contains(QStringLiteral("bills_inv_date")))
            << d->layout.toStdString() << "\n"
            << plan.toStdString();
    }
}

TEST_F(SalesOfPeriod, ThePeriodsLinesDecideTheMessages) {
    Shop s;
    auto db = s.shop.open();
    const struct {
        K kind;
        QDate from, to;
        PeriodLines found;
    } cases[] = {
        {K::Cash, {2026, 5, 1}, {2026, 5, 31}, PeriodLines::Listed},
        {K::Cash, {2026, 6, 4}, {2026, 6, 30}, PeriodLines::NoneFromOn},
        {K::Cash, {2026, 5, 26}, {2026, 6, 2}, PeriodLines::NoneInPeriod},
        // From after To lists nothing, with no message.
        {K::Cash, {2026, 5, 31}, {2026, 5, 1}, PeriodLines::Listed},
        {K::Counter, {2026, 5, 11}, {2026, 5, 31}, PeriodLines::NoneFromOn},
        {K::Debit, {2026, 5, 1}, {2026, 5, 14}, PeriodLines::NoneInPeriod},
        {K::Credit, {2026, 5, 12}, {2026, 5, 12}, PeriodLines::Listed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(period_lines(*db, c.kind, c.from, c.to), c.found)
            << c.from.toString().toStdString();
    EXPECT_EQ(highest_bill_number(*db, BilwiseKind::Cash), 6);
    EXPECT_EQ(highest_bill_number(*db, BilwiseKind::Credit), 1);
    EXPECT_EQ(patient_names(*db).size(), 4);  // Cash, Anita Rao, Ravi Stores, Medi Distributors
    const Choices products = product_choices(*db);
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0].text, QStringLiteral("Crocin 500 >> 10"));
}

}  // namespace
