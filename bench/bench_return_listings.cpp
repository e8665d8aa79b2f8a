// The return listings on the five-year file (500,000 batches, 2,500,000 bill
// lines): each listing and VAT list of the last financial year as its Show
// runs it (the report engine reading, joining, grouping and totalling), and
// the by-party and by-product listings, which select no period, over the
// whole file; each beside its hand-written twin, one plain query on a bare
// SQLite connection for the same lines in the same order, each line's money
// worked as the layout works it. Each pair is checked: the lines the program
// prints (their count and the amounts they print) against the twin's.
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
#include <cmath>

#include "bare_sqlite.h"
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
    // Every 125th bill line returned to a supplier, three to a note.
    db->exec(QStringLiteral(
                 "INSERT INTO bills (op, inv_no_debit, inv_date, code, medcode, invt_ref, batch, "
                 "exp_dt, sqty, rate, mrp, vat_tax, userid) SELECT 4, count / 375 + 1, inv_date, "
                 "? + (count / 375) % ?, medcode, invt_ref, batch, exp_dt, sqty, rate, '0', 5, 1 "
                 "FROM bills WHERE op IN (1, 2, 3) AND count % 125 = 0"),
             {first, n});
    // A note is made on one day: its lines take the day of its first.
    db->exec(QStringLiteral(
        "UPDATE bills SET inv_date = (SELECT min(b.inv_date) FROM bills AS b WHERE b.op = 4 AND "
        "b.inv_no_debit = bills.inv_no_debit) WHERE op = 4 AND inv_no_debit > 0"));
    t.commit();
}

// The file's last financial year.
const QString kFrom = QStringLiteral("01/04/25");
const QString kTo = QStringLiteral("31/03/26");

QString layout_path(const QString& name) {
    return QDir(QStringLiteral(QB_LAYOUTS_DIR)).filePath(name);
}

// The column whose printed amounts a listing's rows carry: a detail line's
// amount, a note's total in a summary, a transferred batch's value.
const QString kAmount = QStringLiteral("Amount");
const QString kTotal = QStringLiteral("Total");
const QString kValue = QStringLiteral("Value");

void run(benchmark::State& state, const std::optional<ListingPlan>& plan, const QString& heading,
         const char* key) {
    if (!plan) {
        state.SkipWithError("refused");
        return;
    }
    int records = 0;
    qb::bench::Rows printed;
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
        records = doc->records;
        printed = qb::bench::untimed_column_rows(state, *doc, heading);
    }
    state.counters["records"] = records;
    qb::bench::same_rows(state, key, printed);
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

void listing(benchmark::State& state, NoteKind kind, Format format, bool summary, const char* key) {
    ListingOutcome refusal;
    run(state, plan_listing(request(kind, format, summary), &refusal), summary ? kTotal : kAmount,
        key);
}

void vat_list(benchmark::State& state, NoteKind kind, const char* key) {
    ListingOutcome refusal;
    run(state, plan_vat_list(kind, kFrom, kTo, DisplayMode::Preview, &refusal), kTotal, key);
}

void transfers(benchmark::State& state, const char* key) {
    ListingOutcome refusal;
    run(state, plan_transfer_list(kFrom, kTo, &refusal), kValue, key);
}

void supplier_list(benchmark::State& state, bool deb_lis, bool summary, const char* key) {
    ListingOutcome refusal;
    run(state,
        deb_lis ? plan_deb_lis(kFrom, kTo, ListChoice{}, summary, DisplayMode::Preview, &refusal)
                : plan_dblist(kFrom, kTo, ListChoice{}, DisplayMode::Preview, &refusal),
        summary ? kTotal : kAmount, key);
}

// ---- the twins

// Money in ten-thousandths from a double, a tie going to the even digit.
qint64 ten_thousandths(double v) { return static_cast<qint64>(std::nearbyint(v * 10000.0)); }
// Ten-thousandths to paise, a half going away from zero.
qint64 paise(qint64 raw) { return raw < 0 ? -((50 - raw) / 100) : (raw + 50) / 100; }
// A number as the layouts take it to two decimals, through its text
// (totext(x, 2), read back by tonumber): paise.
qint64 text_paise(double v) { return std::llround(QString::number(v, 'f', 2).toDouble() * 100); }
QString paise_text(qint64 p) { return QString::number(static_cast<double>(p) / 100, 'f', 2); }

// A note line's value (before VAT) and amount, in paise.
struct LineMoney {
    qint64 value = 0;
    qint64 amount = 0;
};

// The note lines' statements give the note number, date, party, product,
// batch and units (columns 0 to 5), then the rate in ten-thousandths, the
// VAT % and the discount %.
constexpr int kLineTexts = 6;

// A credit-note line as the credit-note window works it at tax mode 0: the
// rate less its discount, its VAT added, times the units, in doubles, taken
// to two decimals once at the end; the value the same without VAT.
LineMoney credit_line(sqlite3_stmt* st) {
    const double units = sqlite3_column_double(st, 5);
    const double rate = static_cast<double>(sqlite3_column_int64(st, 6)) / 10000.0;
    const double vat = sqlite3_column_double(st, 7);
    const double discount = sqlite3_column_double(st, 8);
    const double net = rate - rate * discount / 100;
    return {text_paise(net * units), text_paise((net + net * vat / 100) * units)};
}

// A debit-note line by the bill arithmetic at tax mode 0: the discount and
// then the VAT taken to ten-thousandths one after the other, the product
// with the units too, and the amount shown to the paisa.
LineMoney debit_line(sqlite3_stmt* st) {
    const double units = sqlite3_column_double(st, 5);
    const qint64 rate = sqlite3_column_int64(st, 6);
    const double vat = sqlite3_column_double(st, 7);
    const double discount = sqlite3_column_double(st, 8);
    const qint64 net =
        rate - ten_thousandths(static_cast<double>(rate) / 10000.0 * discount * 0.01);
    const qint64 taxed = net + ten_thousandths(static_cast<double>(net) / 10000.0 * vat * 0.01);
    return {paise(ten_thousandths(static_cast<double>(net) / 10000.0 * units)),
            paise(ten_thousandths(static_cast<double>(taxed) / 10000.0 * units))};
}

enum class Printed {
    CreditLines,  // a line per credit-note batch, with its amount
    CreditNotes,  // a line per credit note, with its value, VAT and total
    DebitLines,   // the same for debit notes
    DebitNotes,
    Transfers,  // a line per transferred batch, with its value
};

// The firm's tax mode (super.sales_tax), which the twins' amounts assume is 0.
qint64 tax_mode(sqlite3* db) {
    sqlite3_stmt* st = qb::bench::bare_prepare(db, QStringLiteral("SELECT sales_tax FROM super"));
    const qint64 mode = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return mode;
}

// Each line's texts, rate, VAT % and amount; the rows are the amounts.
void step_lines(sqlite3_stmt* st, LineMoney (*money)(sqlite3_stmt*), qb::bench::Rows& rows) {
    QStringList line;
    while (sqlite3_step(st) == SQLITE_ROW) {
        line.clear();
        for (int c = 0; c < kLineTexts; ++c) line << qb::bench::bare_text(st, c);
        const LineMoney m = money(st);
        line << paise_text(paise(sqlite3_column_int64(st, 6)))
             << QString::number(sqlite3_column_double(st, 7), 'f', 2) << paise_text(m.amount);
        rows.add_number(static_cast<double>(m.amount) / 100);
    }
}

// A line per note (the lines come by note number, column 0): the first
// line's number, date and party, and the note's value, VAT and total,
// added from its lines; the rows are the totals.
void step_notes(sqlite3_stmt* st, LineMoney (*money)(sqlite3_stmt*), qb::bench::Rows& rows) {
    QStringList line;
    LineMoney note;
    double number = 0;
    auto close = [&] {
        if (line.isEmpty()) return;
        line << paise_text(note.value) << paise_text(note.amount - note.value)
             << paise_text(note.amount);
        rows.add_number(static_cast<double>(note.amount) / 100);
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        const double n = sqlite3_column_double(st, 0);
        if (line.isEmpty() || n != number) {
            close();
            number = n;
            note = {};
            line = {qb::bench::bare_text(st, 0), qb::bench::bare_text(st, 1),
                    qb::bench::bare_text(st, 2)};
        }
        const LineMoney m = money(st);
        note.value += m.value;
        note.amount += m.amount;
    }
    close();
}

// The transfers' statement gives the note number, date, product, batch,
// expiry and units (columns 0 to 5), the rate and M.R.P., and the value in
// ten-thousandths (units times rate), printed to the paisa.
void step_transfers(sqlite3_stmt* st, qb::bench::Rows& rows) {
    QStringList line;
    while (sqlite3_step(st) == SQLITE_ROW) {
        line.clear();
        for (int c = 0; c < 6; ++c) line << qb::bench::bare_text(st, c);
        line << paise_text(paise(sqlite3_column_int64(st, 6)))
             << paise_text(paise(sqlite3_column_int64(st, 7)));
        const qint64 value =
            paise(static_cast<qint64>(std::nearbyint(sqlite3_column_double(st, 8))));
        line << paise_text(value);
        rows.add_number(static_cast<double>(value) / 100);
    }
}

// A listing's twin on a bare connection: one statement for its lines in
// print order (when `year`, of the last financial year: from ?1 to before
// ?2, the day after it), each line's money worked as the layout works it.
void twin(benchmark::State& state, const char* sql, bool year, Printed printed, const char* key) {
    const QByteArray path = file().toUtf8();
    qb::bench::Rows rows;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        qb::bench::bare_open(path.constData(), &db);
        if (tax_mode(db) != 0) {
            sqlite3_close(db);
            state.SkipWithError("the twins work the amounts of tax mode 0 only");
            return;
        }
        sqlite3_stmt* st = qb::bench::bare_prepare(db, QString::fromLatin1(sql));
        if (year)
            qb::bench::bare_bind(st, {QStringLiteral("2025-04-01"), QStringLiteral("2026-04-01")});
        rows = {};
        switch (printed) {
            case Printed::CreditLines:
                step_lines(st, credit_line, rows);
                break;
            case Printed::CreditNotes:
                step_notes(st, credit_line, rows);
                break;
            case Printed::DebitLines:
                step_lines(st, debit_line, rows);
                break;
            case Printed::DebitNotes:
                step_notes(st, debit_line, rows);
                break;
            case Printed::Transfers:
                step_transfers(st, rows);
                break;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    qb::bench::same_rows(state, key, rows);
}

#define IN_YEAR(day) "AND " day " >= ?1 AND " day " < ?2 "
#define PRODUCT(m) "coalesce(" m ".mname, '') || ' >> ' || coalesce(" m ".packing, '')"
// The registered credit notes' batches; a note's number read as a number.
#define CREDIT_LINES \
    "SELECT i.pur_bill_no, i.pur_bill_dt, coalesce(i.cr_name, ''), " PRODUCT("m") ", "      \
    "i.batch, i.pur_sqty, i.pur_rate, i.sale_rate, CAST(i.extra1 AS REAL) FROM inventory i " \
    "LEFT JOIN medicines m ON m.mcode = i.mcode WHERE i.op = 3 AND i.prno > 0 "
#define CREDIT_NOTE "CAST(i.pur_bill_no AS REAL)"
// The saved debit notes' lines (bills.mrp holds the discount %); a party
// without a name is its account number. They are read by their note number's
// index, in note order: a year of bill dates holds some 500,000 lines, the
// numbered debit notes of every year some 20,000 (the day is not offered
// the index: "+").
#define DEBIT_LINES \
    "SELECT b.inv_no_debit, b.inv_date, CASE WHEN coalesce(a.Name, '') = '' THEN 'Account ' || " \
    "b.code ELSE a.Name END, " PRODUCT("m") ", b.batch, b.sqty, b.rate, b.vat_tax, "             \
    "CAST(b.mrp AS REAL) FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode "             \
    "LEFT JOIN ledger_acts a ON a.code = b.code WHERE b.op = 4 AND b.inv_no_debit > 0 "
// A debit listing's party group: the account's name and number as one text.
#define DEBIT_PARTY "coalesce(a.Name, '') || ' ' || b.code"

const char* kCreditByNote =
    CREDIT_LINES IN_YEAR("i.pur_bill_dt") "ORDER BY " CREDIT_NOTE ", i.counter";
const char* kCreditByParty =
    CREDIT_LINES "ORDER BY coalesce(i.cr_name, ''), " CREDIT_NOTE ", i.counter";
const char* kCreditByProduct = CREDIT_LINES "ORDER BY " PRODUCT("m") ", " CREDIT_NOTE ", i.counter";
const char* kDebitByNote = DEBIT_LINES IN_YEAR("+b.inv_date") "ORDER BY b.inv_no_debit, b.count";
const char* kDebitByPartyYear =
    DEBIT_LINES IN_YEAR("+b.inv_date") "ORDER BY " DEBIT_PARTY ", b.inv_no_debit, b.count";
const char* kDebitByParty = DEBIT_LINES "ORDER BY " DEBIT_PARTY ", b.inv_no_debit, b.count";
const char* kDebitByProduct = DEBIT_LINES "ORDER BY " PRODUCT("m") ", b.inv_no_debit, b.count";
// The transfer notes by input day, then by their number as a text, as the
// layout groups them.
const char* kTransfers =
    "SELECT i.tr_no, i.vdate, " PRODUCT("m") ", i.batch, i.exp_dt, i.pur_sqty, i.pur_rate, "
    "i.mrp, i.pur_sqty * i.pur_rate FROM inventory i LEFT JOIN medicines m ON m.mcode = i.mcode "
    "WHERE i.op = 1 AND i.tr_no > 0 " IN_YEAR("i.vdate")
    "ORDER BY date(i.vdate), CAST(i.tr_no AS TEXT), i.counter";

}  // namespace

// Each program benchmark, then its twin under the same key. Listings that
// print the same lines (the credit summary and the credit VAT list share a
// layout) have twins that share a statement.
#define LISTING_PAIR(name, kind, format, summary, sql, year, printed)                              \
    BENCHMARK_CAPTURE(listing, name, kind, format, summary, #name)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(twin, name##_sql, sql, year, printed, #name)->Unit(benchmark::kMillisecond);
#define TWIN(name, sql, year, printed) \
    BENCHMARK_CAPTURE(twin, name##_sql, sql, year, printed, #name)->Unit(benchmark::kMillisecond);

LISTING_PAIR(crn_day_det_year, NoteKind::Credit, Format::Daywise, false, kCreditByNote, true,
             Printed::CreditLines)
LISTING_PAIR(crn_day_sum_year, NoteKind::Credit, Format::Daywise, true, kCreditByNote, true,
             Printed::CreditNotes)
BENCHMARK_CAPTURE(vat_list, vat_crn_year, NoteKind::Credit, "vat_crn_year")
    ->Unit(benchmark::kMillisecond);
TWIN(vat_crn_year, kCreditByNote, true, Printed::CreditNotes)
LISTING_PAIR(crn_party_det_all, NoteKind::Credit, Format::Partywise, false, kCreditByParty, false,
             Printed::CreditLines)
LISTING_PAIR(crn_product_det_all, NoteKind::Credit, Format::Productwise, false, kCreditByProduct,
             false, Printed::CreditLines)
LISTING_PAIR(db_day_det_year, NoteKind::Debit, Format::Daywise, false, kDebitByNote, true,
             Printed::DebitLines)
LISTING_PAIR(db_day_sum_year, NoteKind::Debit, Format::Daywise, true, kDebitByNote, true,
             Printed::DebitNotes)
BENCHMARK_CAPTURE(vat_list, vat_db_year, NoteKind::Debit, "vat_db_year")
    ->Unit(benchmark::kMillisecond);
TWIN(vat_db_year, kDebitByNote, true, Printed::DebitNotes)
BENCHMARK_CAPTURE(supplier_list, dblist_year, false, false, "dblist_year")
    ->Unit(benchmark::kMillisecond);
TWIN(dblist_year, kDebitByPartyYear, true, Printed::DebitLines)
BENCHMARK_CAPTURE(supplier_list, deb_lis_det_year, true, false, "deb_lis_det_year")
    ->Unit(benchmark::kMillisecond);
TWIN(deb_lis_det_year, kDebitByNote, true, Printed::DebitLines)
BENCHMARK_CAPTURE(supplier_list, deb_lis_sum_year, true, true, "deb_lis_sum_year")
    ->Unit(benchmark::kMillisecond);
TWIN(deb_lis_sum_year, kDebitByNote, true, Printed::DebitNotes)
LISTING_PAIR(db_party_det_all, NoteKind::Debit, Format::Partywise, false, kDebitByParty, false,
             Printed::DebitLines)
LISTING_PAIR(db_product_det_all, NoteKind::Debit, Format::Productwise, false, kDebitByProduct,
             false, Printed::DebitLines)
BENCHMARK_CAPTURE(transfers, transfers_year, "transfers_year")->Unit(benchmark::kMillisecond);
TWIN(transfers_year, kTransfers, true, Printed::Transfers)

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
    return qb::bench::twin_mismatches() ? 1 : 0;
}
