// On five years of data (500,000 batches, 2,500,000 bill lines): a credit-note
// line added as the window adds it (the checks, a shared read of the product's
// N.P. batches, then one exclusive open and one transaction that reads the
// packing, takes the entry serial and the bar code and inserts the batch), and
// the SAVE of a 30-line credit note (both numbers taken, each batch read again,
// compared with its line and stamped, one commit). Each through the returns
// logic and through a bare SQLite connection with the same statements.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>

#include "bare_sqlite.h"
#include "five_years.h"
#include "purchase_bills.h"
#include "returns/credit_note.h"

namespace {

using namespace qb::purchases;

constexpr int kLines = 30;
// The year has to hold the sale date 10/04/25 and the note date 20/04/25 used below.
const Settings kYear{1, QDate(2025, 4, 1), QDate(2026, 3, 31), 1};
std::uniform_int_distribution<int> pick(1, 20000);

qb::bench::SupplierFile& working() { return qb::bench::supplier_file(); }

// Builds the entry as typed text, not parsed values. Only the product and the batch name (CN0, CN1
// and so on) change from line to line; the other fields are fixed, and the bare INSERT carries
// them already converted.
EntryLine line(qint64 product, int i) {
    EntryLine l;
    l.product = product;
    l.product_text = QStringLiteral("PRODUCT >> 10");
    l.batch = QStringLiteral("CN%1").arg(i);
    l.expiry = QStringLiteral("06/2028");
    l.paid = QStringLiteral("5");
    l.rate = QStringLiteral("10");
    l.vat = QStringLiteral("5");
    l.mrp = QStringLiteral("120");
    l.discount = QStringLiteral("10");
    l.unit_price = QStringLiteral("12");
    l.sale_bill = QStringLiteral("42");
    l.sale_date = QStringLiteral("10/04/25");
    l.sale_type = QStringLiteral("0");
    return l;
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return st;
}
// sqlite3_exec takes several statements split by semicolons, which is how one call opens the
// transaction and its savepoint.
void run(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
sqlite3_int64 scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = prepare(db, sql);
    sqlite3_step(st);
    const sqlite3_int64 v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// ---- ADD

void BM_CreditNoteAdd(benchmark::State& state) {
    const QString path = working().path;
    std::mt19937 rng(11);
    const Ask yes = [](const qb::msg::Message&) { return true; };
    const ChooseNp none = [](const std::vector<NpBatch>&) { return qint64{0}; };
    Document doc;
    int lines = 0;
    for (auto _ : state) {
        if (lines % kLines == 0) doc.entry_srno = 0;
        const AddResult r =
            press_add(path, Window::CreditNote, doc, line(pick(rng), lines++), kYear, yes, none);
        if (!r.outcome.ok) state.SkipWithError(qPrintable(r.outcome.message.text));
        doc.entry_srno = r.entry_srno;
    }
}

// The same line on a bare connection; returns the new batch's key.
sqlite3_int64 bare_add(const QByteArray& path, int product, sqlite3_int64& srno) {
    // The product's batches are read on a connection of their own, which is finished and closed
    // before the exclusive open, so this reader's lock cannot stand in its way.
    sqlite3* db = nullptr;
    qb::bench::bare_open(path.constData(), &db);
    run(db, "BEGIN");
    sqlite3_stmt* st = prepare(db,
                               "SELECT counter, batch, exp_dt, t_sqty FROM inventory "
                               "WHERE mcode = ? AND sup_code = -1 ORDER BY counter");
    sqlite3_bind_int(st, 1, product);
    // Stepping to the end is the work wanted; the rows are not kept. Batches inserted below carry
    // sup_code 0, not -1, so they do not lengthen this list as the run goes on.
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
    run(db, "COMMIT");
    sqlite3_close(db);
    qb::bench::bare_open(path.constData(), &db, SQLITE_OPEN_READWRITE);
    run(db, "BEGIN EXCLUSIVE; SAVEPOINT sp");
    st = prepare(db, "SELECT packing FROM medicines WHERE mcode = ?");
    sqlite3_bind_int(st, 1, product);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // Only the first line of a note looks for the serial; the reference keeps it for the rest. If
    // the highest is 812, all 30 lines get 813, while the bar code is taken anew per line. Both
    // maxima are read under the exclusive lock.
    if (srno == 0) srno = scalar(db, "SELECT max(srno) FROM inventory") + 1;
    const sqlite3_int64 bar = scalar(db, "SELECT max(bar_code) FROM inventory") + 1;
    // Money goes in as ten-thousandths: the rate 10 typed in line() is 100000 here, the MRP 120 is
    // 1200000 and the unit price 12 is 120000. op = 3 puts the row among those the SAVE twin
    // searches for its note number.
    st = prepare(db,
                 "INSERT INTO inventory (mcode, batch, exp_dt, pur_sqty, pur_fqty, pur_rate, "
                 "sale_rate, mrp, unit_mrp, unit_rate, a_sqty, packing, extra1, ch_vat, "
                 "usercode, t_sqty, srno, scheme, sup_code, bar_code, op, ex_long, sale_bill, "
                 "sale_date, sale_type) VALUES (?, 'CN1', '2028-06-01', 5, 0, 100000, 5, "
                 "1200000, 1200000, 120000, 5, '1', '10.00', 5, 1, 0, ?, '0', 0, ?, 3, 1, 42, "
                 "'2025-04-10', 0)");
    sqlite3_bind_int(st, 1, product);
    sqlite3_bind_int64(st, 2, srno);
    sqlite3_bind_int64(st, 3, bar);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // Has to be read before the close, since it belongs to the connection.
    // BM_CreditNoteSaveOnBareSqlite finds the row again by it, as counter.
    const sqlite3_int64 key = sqlite3_last_insert_rowid(db);
    run(db, "RELEASE sp; COMMIT");
    sqlite3_close(db);
    return key;
}

void BM_CreditNoteAddOnBareSqlite(benchmark::State& state) {
    const QByteArray path = working().path.toUtf8();
    // The same seed and one draw per line, as in BM_CreditNoteAdd, so both sides begin with the
    // same products in the same order.
    std::mt19937 rng(11);
    sqlite3_int64 srno = 0;
    int lines = 0;
    for (auto _ : state) {
        if (lines++ % kLines == 0) srno = 0;
        bare_add(path, pick(rng), srno);
    }
}

// ---- SAVE of a 30-line note

qb::returns::NoteSave key_note(std::mt19937& rng) {
    qb::returns::NoteSave n;
    const Ask yes = [](const qb::msg::Message&) { return true; };
    const ChooseNp none = [](const std::vector<NpBatch>&) { return qint64{0}; };
    // Adds the lines to the file through press_add, because register_note works on batches that
    // are stored already; the returned cells go along with the document as the note's rows.
    for (int i = 0; i < kLines; ++i) {
        const AddResult r = press_add(working().path, Window::CreditNote, n.doc, line(pick(rng), i),
                                      kYear, yes, none);
        if (!r.outcome.ok) throw std::runtime_error(qPrintable(r.outcome.message.text));
        n.doc.entry_srno = r.entry_srno;
        n.rows.push_back(r.cells);
    }
    n.customer = QStringLiteral("Anita Rao");
    n.note_date = QStringLiteral("20/04/25");
    return n;
}

void BM_CreditNoteSave(benchmark::State& state) {
    std::mt19937 rng(13);
    for (auto _ : state) {
        state.PauseTiming();
        const qb::returns::NoteSave note = key_note(rng);
        state.ResumeTiming();
        const qb::returns::NoteRegistration r = qb::returns::register_note(working().path, note);
        if (!r.outcome.ok) state.SkipWithError(qPrintable(r.outcome.message.text));
    }
}

void BM_CreditNoteSaveOnBareSqlite(benchmark::State& state) {
    const QByteArray path = working().path.toUtf8();
    std::mt19937 rng(13);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<sqlite3_int64> keys;
        sqlite3_int64 srno = 0;
        for (int i = 0; i < kLines; ++i) keys.push_back(bare_add(path, pick(rng), srno));
        state.ResumeTiming();
        sqlite3* db = nullptr;
        qb::bench::bare_open(path.constData(), &db, SQLITE_OPEN_READWRITE);
        run(db, "BEGIN EXCLUSIVE; SAVEPOINT sp");
        // pur_bill_no is written as text, so it is cast before the max: as text '9' beats '10', as
        // numbers 10 wins and the next note is 11. With no earlier note the result is 1.
        const sqlite3_int64 note =
            scalar(db,
                   "SELECT CAST(max(CAST(pur_bill_no AS REAL)) AS INTEGER) FROM inventory "
                   "WHERE op = 3") +
            1;
        const sqlite3_int64 prno = scalar(db, "SELECT max(prno) FROM inventory") + 1;
        const std::string number = std::to_string(note);
        // Both statements stay prepared over the whole note. Each batch is read in full, then
        // stamped by the same key, and each statement is reset before its next bind, which SQLite
        // would otherwise refuse.
        sqlite3_stmt* read = prepare(db, "SELECT * FROM inventory WHERE counter = ?");
        sqlite3_stmt* stamp = prepare(db,
                                      "UPDATE inventory SET prno = ?, cr_name = ?, pur_bill_no = "
                                      "?, pur_bill_dt = ?, vdate = ?, srno = 0, purchased = 0 "
                                      "WHERE counter = ?");
        for (sqlite3_int64 key : keys) {
            sqlite3_bind_int64(read, 1, key);
            if (sqlite3_step(read) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(read); ++c) sqlite3_column_value(read, c);
            sqlite3_reset(read);
            sqlite3_bind_int64(stamp, 1, prno);
            sqlite3_bind_text(stamp, 2, "Anita Rao", -1, SQLITE_STATIC);
            sqlite3_bind_text(stamp, 3, number.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stamp, 4, "2025-04-20", -1, SQLITE_STATIC);
            sqlite3_bind_text(stamp, 5, "2025-04-20", -1, SQLITE_STATIC);
            sqlite3_bind_int64(stamp, 6, key);
            sqlite3_step(stamp);
            sqlite3_reset(stamp);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(stamp);
        // One commit covers all the lines, so the note is stamped whole or not at all.
        run(db, "RELEASE sp; COMMIT");
        sqlite3_close(db);
    }
}

}  // namespace

BENCHMARK(BM_CreditNoteAdd)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_CreditNoteAddOnBareSqlite)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_CreditNoteSave)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CreditNoteSaveOnBareSqlite)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
