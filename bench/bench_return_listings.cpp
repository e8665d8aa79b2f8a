// The return listings on the five-year file (500,000 batches, 2,500,000 bill
// lines): each listing and VAT list of the last financial year as its Show
// runs it (the report engine reading, joining, grouping and totalling), and
// the by-party and by-product listings, which select no period, over the
// whole file; each beside its hand-written twin, one plain query for the same
// rows in the same order.
//
// The generated file holds no registered returns, so a working copy (removed
// at the end) registers its credit-note batches (about 20,000), adds 20,000
// debit-note lines in notes of three and marks 5,000 opening-stock batches
// as brought in by transfer.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "five_years.h"
#include "returns/note_listings.h"

namespace {

using namespace qb::returns::listings;

QString& file() {
    static QString f;
    return f;
}

// Registers the returns in a working copy of the five-year file.
void add_returns(const QString& path) {
    auto db = qb::db::open_with_retry(path, qb::db::OpenMode::Exclusive);
    qb::db::Transaction t(*db);
    db->exec(
        QStringLiteral("UPDATE inventory SET prno = counter, pur_bill_no = CAST(counter AS TEXT), "
                       "pur_bill_dt = vdate, cr_name = 'CUSTOMER ' || (counter % 300) "
                       "WHERE op = 3 AND sup_code <> -1"));
    db->exec(
        QStringLiteral("UPDATE inventory SET tr_no = counter WHERE op = 1 AND counter % 10 = 0"));
    const qb::db::Rows suppliers = db->query(QStringLiteral(
        "SELECT ledger_acts.code FROM ledger_acts, ledger_grps WHERE ledger_grps.code = "
        "ledger_acts.type AND ledger_grps.parent = 23 ORDER BY ledger_acts.code"));
    const qint64 first = suppliers.empty() ? 0 : suppliers.front().integer(0);
    const qint64 n = std::max<qint64>(1, static_cast<qint64>(suppliers.size()));
    // Every 125th bill line returned to a supplier on its day.
    db->exec(QStringLiteral(
                 "INSERT INTO bills (op, inv_no_debit, inv_date, code, medcode, invt_ref, batch, "
                 "exp_dt, sqty, rate, mrp, vat_tax, userid) SELECT 4, count / 375 + 1, inv_date, "
                 "? + (count / 375) % ?, medcode, invt_ref, batch, exp_dt, sqty, rate, '0', 5, 1 "
                 "FROM bills WHERE op IN (1, 2, 3) AND count % 125 = 0"),
             {first, n});
    t.commit();
}

// The file's last financial year.
const QString kFrom = QStringLiteral("01/04/25");
const QString kTo = QStringLiteral("31/03/26");

QString layout_path(const QString& name) {
    return QDir(QStringLiteral(QB_LAYOUTS_DIR)).filePath(name);
}

void run(benchmark::State& state, const std::optional<ListingPlan>& plan) {
    if (!plan) {
        state.SkipWithError("refused");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        qb::report::ReportControl crpt;
        crpt.data_files[0] = file();
        crpt.report_file_name = layout_path(plan->layout);
        crpt.selection_formula = plan->selection;
        crpt.formulas[plan->hd_slot] = plan->hd;
        QString error;
        const auto doc = qb::report::render(crpt, &error);
        if (!doc) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        rows = doc->records;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

ListingRequest request(NoteKind kind, Format format, bool summary) {
    ListingRequest r;
    r.kind = kind;
    r.format = format;
    r.summary = summary;
    r.from_date = kFrom;
    r.to_date = kTo;
    r.party = ListChoice{};
    r.product = ListChoice{};
    return r;
}

void listing(benchmark::State& state, NoteKind kind, Format format, bool summary) {
    ListingOutcome refusal;
    run(state, plan_listing(request(kind, format, summary), &refusal));
}

void vat_list(benchmark::State& state, NoteKind kind) {
    ListingOutcome refusal;
    run(state, plan_vat_list(kind, kFrom, kTo, DisplayMode::Preview, &refusal));
}

void transfers(benchmark::State& state) {
    ListingOutcome refusal;
    run(state, plan_transfer_list(kFrom, kTo, &refusal));
}

void supplier_list(benchmark::State& state, bool deb_lis, bool summary) {
    ListingOutcome refusal;
    run(state, deb_lis
                   ? plan_deb_lis(kFrom, kTo, ListChoice{}, summary, DisplayMode::Preview, &refusal)
                   : plan_dblist(kFrom, kTo, ListChoice{}, DisplayMode::Preview, &refusal));
}

// The hand-written twin: the same rows in the same order, each line's
// amount summed.
void hand(benchmark::State& state, const char* sql, bool year) {
    qb::db::Params params;
    if (year) params = {QStringLiteral("2025-04-01"), QStringLiteral("2026-03-31 99")};
    int rows = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        qb::db::Statement st(*db, QString::fromLatin1(sql));
        st.bind_all(params);
        rows = 0;
        double sum = 0;
        while (st.step()) {
            const auto r = st.row();
            sum += r.at(r.size() - 1).toDouble();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = rows;
}

#define CREDIT_LINES                                                                              \
    "SELECT i.pur_bill_no, i.pur_bill_dt, i.cr_name, m.mname, m.packing, i.batch, i.pur_sqty, "   \
    "i.pur_rate, i.sale_rate, round((i.pur_rate - i.pur_rate * val(i.extra1) / 100) * "           \
    "(1 + i.sale_rate / 100) * i.pur_sqty, 2) FROM inventory i LEFT JOIN medicines m ON m.mcode " \
    "= i.mcode "
#define DEBIT_LINES                                                                                \
    "SELECT b.inv_no_debit, b.inv_date, a.Name, m.mname, m.packing, b.batch, b.sqty, b.rate, "     \
    "b.vat_tax, round((b.rate - b.rate * val(b.mrp) / 100) * (1 + b.vat_tax / 100) * b.sqty, 2) "  \
    "FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode LEFT JOIN ledger_acts a ON a.code " \
    "= b.code "

const char* kCreditYear = CREDIT_LINES
    "WHERE i.op = 3 AND i.prno > 0 AND i.pur_bill_dt >= ? AND i.pur_bill_dt <= ? "
    "ORDER BY val(i.pur_bill_no), i.counter";
const char* kCreditParty =
    CREDIT_LINES "WHERE i.op = 3 AND i.prno > 0 ORDER BY i.cr_name, val(i.pur_bill_no), i.counter";
const char* kCreditProduct = CREDIT_LINES
    "WHERE i.op = 3 AND i.prno > 0 ORDER BY m.mname, m.packing, val(i.pur_bill_no), i.counter";
const char* kDebitYear = DEBIT_LINES
    "WHERE b.op = 4 AND b.inv_no_debit > 0 AND b.inv_date >= ? AND b.inv_date <= ? "
    "ORDER BY b.inv_no_debit, b.count";
const char* kDebitParty =
    DEBIT_LINES "WHERE b.op = 4 AND b.inv_no_debit > 0 ORDER BY a.Name, b.inv_no_debit, b.count";
const char* kDebitProduct = DEBIT_LINES
    "WHERE b.op = 4 AND b.inv_no_debit > 0 ORDER BY m.mname, m.packing, b.inv_no_debit, b.count";
const char* kTransfers =
    "SELECT i.tr_no, i.vdate, m.mname, i.batch, i.exp_dt, i.pur_sqty, i.pur_rate, i.mrp, "
    "i.pur_sqty * i.pur_rate FROM inventory i LEFT JOIN medicines m ON m.mcode = i.mcode "
    "WHERE i.op = 1 AND i.tr_no > 0 AND i.vdate >= ? AND i.vdate <= ? "
    "ORDER BY i.vdate, i.tr_no, i.counter";

}  // namespace

BENCHMARK_CAPTURE(listing, crn_day_det_year, NoteKind::Credit, Format::Daywise, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listing, crn_day_sum_year, NoteKind::Credit, Format::Daywise, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vat_list, vat_crn_year, NoteKind::Credit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand, crn_year_sql, kCreditYear, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listing, crn_party_det_all, NoteKind::Credit, Format::Partywise, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand, crn_party_all_sql, kCreditParty, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listing, crn_product_det_all, NoteKind::Credit, Format::Productwise, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand, crn_product_all_sql, kCreditProduct, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listing, db_day_det_year, NoteKind::Debit, Format::Daywise, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listing, db_day_sum_year, NoteKind::Debit, Format::Daywise, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vat_list, vat_db_year, NoteKind::Debit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(supplier_list, dblist_year, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(supplier_list, deb_lis_det_year, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(supplier_list, deb_lis_sum_year, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand, db_year_sql, kDebitYear, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listing, db_party_det_all, NoteKind::Debit, Format::Partywise, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand, db_party_all_sql, kDebitParty, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listing, db_product_det_all, NoteKind::Debit, Format::Productwise, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand, db_product_all_sql, kDebitProduct, false)->Unit(benchmark::kMillisecond);
BENCHMARK(transfers)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand, transfers_sql, kTransfers, true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    qb::module1().program_dir = dir.path();
    file() = qb::bench::working_copy(qb::bench::five_year_file());
    add_returns(file());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(file());
    return 0;
}
