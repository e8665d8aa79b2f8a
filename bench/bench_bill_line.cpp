// One bill line written the way the bill windows write it: exclusive open,
// read the batch, take the units, insert the line, commit, close. Measured on
// the shared five-year file (500,000 batches, 2,500,000 bill lines, 2,000,000
// journal rows), through the data layer, through the bill windows' own ADD
// (checks, the lock, the stock taken, the entry serial, the line and its grid
// row with the totals), and through a bare SQLite connection with the same
// statements. The debit note's ADD, its SAVE of a 30-line note and its Auto
// Fill of 50 batches are measured beside the bare statements they come to.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <random>
#include <vector>

#include "bare_sqlite.h"
#include "bill_keying.h"
#include "billing/bill_entry.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "five_years.h"
#include "returns/debit_note.h"

namespace {

// The shared five-year file, copied once per run because the lines write to it.
QString data_file() {
    // The static makes the copy on the first call, and later calls return the same path. Every
    // benchmark here therefore writes to one growing file, and main can still ask for the path
    // when it deletes the copy.
    static const QString copy = qb::bench::working_copy(qb::bench::five_year_file());
    return copy;
}

// Batches with units enough for every run of the benchmarks, with their
// products, so a line is never refused for stock that an earlier benchmark
// took. Each benchmark's random sequence goes on across its repetitions
// (seeded once), so repetitions spread over the batches as one long run does.
struct Stocked {
    // Key of the inventory row, bound as invt_ref in a bill line; product is the mcode of the same
    // row.
    int counter = 0;
    qint64 product = 0;
};
// Read once and not refreshed as units are taken, so the margin lies in the limit of 40: a batch
// that starts with 40 units can be picked twenty times at 2 units a line. The ordering by counter
// keeps the list, and with it the seeded picks, the same for the same data.
const std::vector<Stocked>& stocked_batches() {
    static const std::vector<Stocked> ids = [] {
        std::vector<Stocked> v;
        auto db = qb::db::open_with_retry(data_file(), qb::db::OpenMode::Shared);
        for (const auto& r :
             db->query(QStringLiteral("SELECT counter, mcode FROM inventory WHERE a_sqty >= 40 "
                                      "ORDER BY counter LIMIT 50000")))
            v.push_back({static_cast<int>(r.integer(QStringLiteral("counter"))),
                         r.integer(QStringLiteral("mcode"))});
        return v;
    }();
    return ids;
}

// Both bounds of the distribution are inclusive, hence size() - 1. The list must hold at least one
// batch: with none, the upper bound would wrap round to the largest size_t.
Stocked pick_batch(std::mt19937& rng) {
    const auto& ids = stocked_batches();
    return ids[std::uniform_int_distribution<size_t>(0, ids.size() - 1)(rng)];
}
int pick(std::mt19937& rng) { return pick_batch(rng).counter; }

// Draws one number sequence step per line, as pick() does, and passes the units as text, the way
// they are keyed in a window.
qb::billing::LineEntry keyed(qb::billing::BillState& bill, std::mt19937& rng, const char* units) {
    const Stocked b = pick_batch(rng);
    return qb::bench::keyed_line(bill, b.counter, b.product, QString::fromLatin1(units));
}

// The bare benchmark reads these columns by position (1 mcode, 3 unit_rate, 4 mrp, 5 ch_vat),
// while the data layer reads them by name. A change in the column order must be followed in the
// bare version.
const char* kReadBatch =
    "SELECT counter, mcode, a_sqty, unit_rate, mrp, ch_vat FROM inventory WHERE counter = ?";
// The units are bound twice, to subtract and to test. Taking 2 from a batch that holds 1 matches
// no row, so the stock cannot fall below zero.
const char* kTake = "UPDATE inventory SET a_sqty = a_sqty - ? WHERE counter = ? AND a_sqty >= ?";
// The op is fixed at 1 and eleven values are bound. Both the data layer and the bare version
// supply them by position, so a new column means a change in both places.
const char* kInsertLine =
    "INSERT INTO bills (op, inv_date, medcode, invt_ref, sqty, rate, mrp, vat_tax, vat_amt, "
    "srno, userid, cuscode) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

void BM_BillLineThroughTheDataLayer(benchmark::State& state) {
    const QString path = data_file();
    // The ADD and the bare benchmark have generators of their own with the same seed, 11, so all
    // three begin with the same sequence of batches. Being static, the generator goes on when the
    // library calls the function again with another iteration count.
    static std::mt19937 rng(11);
    using namespace qb::db;
    for (auto _ : state) {
        const int counter = pick(rng);
        // Opening, the exclusive lock and closing are inside the loop on purpose: the time of a
        // line includes all of them, as it does in the bare version.
        auto db = open_with_retry(path, OpenMode::Exclusive);
        Transaction t(*db);
        const auto batch = db->query_one(QString::fromLatin1(kReadBatch), {counter});
        if (!batch) {
            state.SkipWithError("no batch");
            break;
        }
        db->exec(QString::fromLatin1(kTake), {2.0, counter, 2.0});
        db->exec(QString::fromLatin1(kInsertLine),
                 {QDate(2026, 12, 13), batch->integer(QStringLiteral("mcode")), counter, 2.0,
                  batch->value(QStringLiteral("unit_rate")), QStringLiteral("0"),
                  batch->real(QStringLiteral("ch_vat")), batch->value(QStringLiteral("mrp")), 7, 1,
                  QStringLiteral("Cash")});
        // The transaction is committed before the connection it works on is closed.
        t.commit();
        db->close();
    }
}

// The bill windows' ADD: ten lines a bill, so one line in ten takes a new
// entry serial, as the first line of a bill does.
void BM_BillLineThroughAdd(benchmark::State& state) {
    const QString path = data_file();
    static std::mt19937 rng(11);
    using namespace qb::billing;
    qb::Module1& m = qb::module1();
    m.data_file_path = path;
    m.user_id = 1;
    m.fy_start = QDate(2026, 4, 1);
    m.fy_end = QDate(2027, 3, 31);
    m.max_bill_items = 20;
    AddContext c = add_context();
    // A fixed day inside the financial year set above (1 April 2026 to 31 March 2027), so the run
    // does not depend on the clock.
    c.today = QDate(2026, 12, 13);
    // Answers every question with yes, so no ADD waits for a user.
    const Ask yes = [](const qb::msg::Message&) { return true; };
    auto bill = std::make_unique<BillState>(BillKind::Cash);
    int lines = 0;
    for (auto _ : state) {
        if (lines++ % 10 == 0) {
            state.PauseTiming();
            bill = std::make_unique<BillState>(BillKind::Cash);
            bill->current_slot = 1;
            bill->units_per_pack = 10;
            state.ResumeTiming();
        }
        const LineEntry e = keyed(*bill, rng, "2");
        const AddResult r = add_line(*bill, e, c, yes);
        if (!r.outcome.ok) {
            state.SkipWithError(qPrintable(r.outcome.message.text));
            break;
        }
    }
}

void BM_BillLineOnBareSqlite(benchmark::State& state) {
    const QByteArray path = data_file().toUtf8();
    static std::mt19937 rng(11);
    for (auto _ : state) {
        const int counter = pick(rng);
        sqlite3* db = nullptr;
        // A new connection for each line, as in the data layer version. Prepared statements belong
        // to their connection, so they too must be prepared again every time.
        qb::bench::bare_open(path.constData(), &db, SQLITE_OPEN_READWRITE);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        // A savepoint nested in the open transaction. RELEASE only folds its work into the outer
        // transaction; it is the COMMIT after it that makes the line permanent.
        sqlite3_exec(db, "SAVEPOINT s", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kReadBatch, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, counter);
        sqlite3_step(st);
        // The values are copied out before the statement is finalized, because its row can no
        // longer be read afterwards.
        const sqlite3_int64 mcode = sqlite3_column_int64(st, 1);
        const sqlite3_int64 rate = sqlite3_column_int64(st, 3);
        const sqlite3_int64 mrp = sqlite3_column_int64(st, 4);
        const double vat = sqlite3_column_double(st, 5);
        sqlite3_finalize(st);
        // The statement handle is used again for the next step, which is why each one is finalized
        // first. One left open would also make sqlite3_close refuse with SQLITE_BUSY and keep the
        // connection alive.
        sqlite3_prepare_v2(db, kTake, -1, &st, nullptr);
        sqlite3_bind_double(st, 1, 2.0);
        sqlite3_bind_int(st, 2, counter);
        sqlite3_bind_double(st, 3, 2.0);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, kInsertLine, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "2026-12-13", -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 2, mcode);
        sqlite3_bind_int(st, 3, counter);
        sqlite3_bind_double(st, 4, 2.0);
        sqlite3_bind_int64(st, 5, rate);
        sqlite3_bind_text(st, 6, "0", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 7, vat);
        sqlite3_bind_int64(st, 8, mrp);
        sqlite3_bind_int(st, 9, 7);
        sqlite3_bind_int(st, 10, 1);
        sqlite3_bind_text(st, 11, "Cash", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_exec(db, "RELEASE s", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

// ---- the debit note

qb::billing::DocumentContext debit_context_on(const QString& path) {
    // Everything a note needs is fixed here, the time of day included, and the folder of the data
    // file stands in as the program directory. The day lies inside the financial year given.
    qb::billing::DocumentContext c;
    c.data_file = path;
    c.program_dir = QFileInfo(path).absolutePath();
    c.user_id = 1;
    c.fy_start = QDate(2026, 4, 1);
    c.fy_end = QDate(2027, 3, 31);
    c.now = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
    c.may_modify = true;
    return c;
}

qb::billing::AddContext debit_add_context(const QString& path) {
    qb::billing::AddContext c;
    // The cast picks out the BillContext part of c, so the assignment fills the fields both
    // contexts share and leaves those of AddContext itself alone; today is then set separately.
    static_cast<qb::billing::BillContext&>(c) = debit_context_on(path);
    c.today = QDate(2026, 12, 13);
    return c;
}

// Used as it stands by SAVE. Auto Fill takes a copy and puts in the supplier made for that
// iteration.
const qb::returns::NoteHeader kSupplierHeader{QDate(2026, 12, 13), 1, QStringLiteral("Supplier"),
                                              QString()};

// ADD of a debit note: ten lines a note, one in ten takes the entry serial.
void BM_DebitNoteAdd(benchmark::State& state) {
    const QString path = data_file();
    static std::mt19937 rng(23);
    const auto c = debit_add_context(path);
    const qb::billing::Ask yes = [](const qb::msg::Message&) { return true; };
    auto note = std::make_unique<qb::billing::BillState>(qb::billing::BillKind::Debit);
    int lines = 0;
    for (auto _ : state) {
        if (lines++ % 10 == 0) {
            state.PauseTiming();
            note = std::make_unique<qb::billing::BillState>(qb::billing::BillKind::Debit);
            state.ResumeTiming();
        }
        const auto e = keyed(*note, rng, "1");
        const auto r = qb::returns::add_note_line(*note, e, c, yes);
        if (!r.outcome.ok) {
            state.SkipWithError(qPrintable(r.outcome.message.text));
            break;
        }
    }
}

// SAVE of a note of 30 lines (the lines keyed while the clock stands still).
void BM_DebitNoteSave30(benchmark::State& state) {
    const QString path = data_file();
    static std::mt19937 rng(29);
    const auto a = debit_add_context(path);
    const auto d = debit_context_on(path);
    const qb::billing::Ask yes = [](const qb::msg::Message&) { return true; };
    for (auto _ : state) {
        state.PauseTiming();
        // A new note each time, since saving is measured on lines that have not been saved before.
        qb::billing::BillState note(qb::billing::BillKind::Debit);
        bool refused = false;
        // Stops at the first refusal. The clock is started again before the result is looked at,
        // so it is running whichever way the iteration goes on.
        for (int i = 0; i < 30 && !refused; ++i)
            refused = !qb::returns::add_note_line(note, keyed(note, rng, "1"), a, yes).outcome.ok;
        state.ResumeTiming();
        if (refused) {
            state.SkipWithError("line refused");
            break;
        }
        if (!qb::returns::save_note(note, kSupplierHeader, d, yes).saved) {
            state.SkipWithError("not saved");
            break;
        }
    }
}

// The same SAVE as bare statements: the number, and each row read and stamped.
void BM_DebitNoteSave30OnBareSqlite(benchmark::State& state) {
    const QString path = data_file();
    static std::mt19937 rng(31);
    const auto a = debit_add_context(path);
    const qb::billing::Ask yes = [](const qb::msg::Message&) { return true; };
    const QByteArray file = path.toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        qb::billing::BillState note(qb::billing::BillKind::Debit);
        std::vector<qint64> counts;
        for (int i = 0; i < 30; ++i) {
            // The lines are written by the real ADD, so the bare SAVE finds the same kind of rows
            // as the measured one. The outcome's code is kept because it is bound below as the
            // count of the bills row.
            const auto r = qb::returns::add_note_line(note, keyed(note, rng, "1"), a, yes);
            counts.push_back(r.outcome.code);
        }
        state.ResumeTiming();
        sqlite3* db = nullptr;
        qb::bench::bare_open(file.constData(), &db, SQLITE_OPEN_READWRITE);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        // The next number is the highest plus one: 41 gives 42. With no number in the table max()
        // is NULL, which reads as 0, so the first note gets 1. Reading it after BEGIN EXCLUSIVE
        // keeps another connection from taking the same number before the commit.
        sqlite3_prepare_v2(db, "SELECT max(inv_no_debit) FROM bills", -1, &st, nullptr);
        sqlite3_step(st);
        const sqlite3_int64 number = sqlite3_column_int64(st, 0) + 1;
        sqlite3_finalize(st);
        // Both statements are prepared once and run 30 times. A statement must be reset after its
        // step before new values can be bound to it.
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM bills WHERE count = ?", -1, &read, nullptr);
        sqlite3_stmt* stamp = nullptr;
        sqlite3_prepare_v2(
            db,
            "UPDATE bills SET inv_no_debit = ?, inv_date = ?, cuscode = ?, code = ?, "
            "ad1 = ?, ptime = ?, userid = ?, srno = 0 WHERE count = ?",
            -1, &stamp, nullptr);
        for (const qint64 c : counts) {
            // The row is fetched and its values are not used: the step is there for the cost of
            // the read that goes with each stamped line.
            sqlite3_bind_int64(read, 1, c);
            sqlite3_step(read);
            sqlite3_reset(read);
            sqlite3_bind_int64(stamp, 1, number);
            sqlite3_bind_text(stamp, 2, "2026-12-13", -1, SQLITE_STATIC);
            sqlite3_bind_text(stamp, 3, "Supplier", -1, SQLITE_STATIC);
            sqlite3_bind_int(stamp, 4, 1);
            sqlite3_bind_text(stamp, 5, "-", -1, SQLITE_STATIC);
            sqlite3_bind_text(stamp, 6, "10:00", -1, SQLITE_STATIC);
            sqlite3_bind_int(stamp, 7, 1);
            sqlite3_bind_int64(stamp, 8, c);
            sqlite3_step(stamp);
            sqlite3_reset(stamp);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(stamp);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

// 50 batches of a supplier of its own, expiring before the limit.
qint64 expiring_supplier(const QString& path, int run) {
    // Each run number gives a supplier with exactly these 50 batches. Auto Fill counts from 0 and
    // its bare version from 1000, so with 30 iterations they use 900000 to 900029 and 901000 to
    // 901029 and never meet.
    const qint64 supplier = 900000 + run;
    auto db = qb::db::open_with_retry(path, qb::db::OpenMode::Exclusive);
    qb::db::Transaction t(*db);
    // The rows are made to pass the fill's conditions: units in stock, and an expiry of
    // 2026-10-01, before the limit of 2026-11-01. The column purchased is not named, so the bare
    // query's test for 0 rests on the default in the table. The batch, expiry and 20 units recur
    // as constants in the bare INSERT and must be changed with it.
    for (int i = 0; i < 50; ++i)
        db->exec(
            QStringLiteral("INSERT INTO inventory (mcode, batch, exp_dt, packing, pur_sqty, "
                           "pur_fqty, pur_rate, extra1, sale_rate, a_sqty, op, sup_code) "
                           "VALUES (1, 'X', '2026-10-01', '10', 2, 0, 100000, '0', 5, 20, 0, ?)"),
            {supplier});
    // Committed here, and the connection goes with the function's return, so the fill that follows
    // can open the file and lock it.
    t.commit();
    return supplier;
}

void BM_DebitNoteAutoFill50(benchmark::State& state) {
    const QString path = data_file();
    const auto d = debit_context_on(path);
    // Static, so a repetition does not come back to a supplier whose batches have already been
    // emptied.
    static int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qb::returns::NoteHeader h = kSupplierHeader;
        // Making the batches is setting up, so it falls in the stretch where the clock is stopped.
        h.supplier = expiring_supplier(path, run++);
        qb::billing::BillState note(qb::billing::BillKind::Debit);
        state.ResumeTiming();
        const auto r = qb::returns::auto_fill(note, h, QStringLiteral("01/11/26"), d);
        // Exactly the 50 batches made for this supplier must become lines; any other count would
        // make the time worthless beside the bare version.
        if (r.lines != 50) {
            state.SkipWithError(qPrintable(r.outcome.message.text));
            break;
        }
    }
}

// The same fill as bare statements: the query, and per batch its product, the
// line and the units taken.
void BM_DebitNoteAutoFill50OnBareSqlite(benchmark::State& state) {
    const QString path = data_file();
    const QByteArray file = path.toUtf8();
    // Starts well away from the numbers Auto Fill uses, so the two do not share suppliers.
    static int run = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 supplier = expiring_supplier(path, run++);
        state.ResumeTiming();
        sqlite3* db = nullptr;
        qb::bench::bare_open(file.constData(), &db, SQLITE_OPEN_READWRITE);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT * FROM inventory WHERE sup_code = ? AND a_sqty > 0 AND "
                           "purchased = 0 AND sup_code > -1 AND exp_dt < ?",
                           -1, &q, nullptr);
        sqlite3_bind_int64(q, 1, supplier);
        // Dates are kept as year-month-day text, whose alphabetical order is also the order of
        // time: '2026-10-01' sorts before '2026-11-01', so the batches are found.
        sqlite3_bind_text(q, 2, "2026-11-01", -1, SQLITE_STATIC);
        // The batches are gathered and the query finalized before anything is written. The updates
        // below set a_sqty to 0, a column the query filters on, and changing it under a running
        // SELECT could affect which rows it still returns.
        std::vector<std::pair<sqlite3_int64, sqlite3_int64>> found;
        // Read by position from SELECT *, so counter and mcode must stay the first two columns of
        // inventory.
        while (sqlite3_step(q) == SQLITE_ROW)
            found.emplace_back(sqlite3_column_int64(q, 0), sqlite3_column_int64(q, 1));
        sqlite3_finalize(q);
        sqlite3_stmt* product = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM medicines WHERE mcode = ?", -1, &product, nullptr);
        sqlite3_stmt* line = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO bills (op, srno, inv_date, medcode, sqty, batch, invt_ref, "
                           "exp_dt, rate, userid, ptime, Time, vat_tax, pc) VALUES (4, 1, "
                           "'2026-12-13', ?, 20, 'X', ?, '2026-10-01', 10000, 1, '10:00', "
                           "'2026-12-13 10:00:00', 5, 10000)",
                           -1, &line, nullptr);
        sqlite3_stmt* take = nullptr;
        // Sets the stock to 0 instead of subtracting, which comes to the same here: each batch
        // holds 20 units and its line takes all 20.
        sqlite3_prepare_v2(db, "UPDATE inventory SET a_sqty = 0 WHERE counter = ?", -1, &take,
                           nullptr);
        // Three statements per batch, 150 for the fill, all in one transaction, so there is a
        // single commit to pay for. Each statement is reset after its step to be bound again for
        // the next batch.
        for (const auto& [counter, mcode] : found) {
            sqlite3_bind_int64(product, 1, mcode);
            sqlite3_step(product);
            sqlite3_reset(product);
            sqlite3_bind_int64(line, 1, mcode);
            sqlite3_bind_int64(line, 2, counter);
            sqlite3_step(line);
            sqlite3_reset(line);
            sqlite3_bind_int64(take, 1, counter);
            sqlite3_step(take);
            sqlite3_reset(take);
        }
        sqlite3_finalize(product);
        sqlite3_finalize(line);
        sqlite3_finalize(take);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

// The single-line benchmarks run for at least three seconds each, which evens out the cost of the
// commits.
BENCHMARK(BM_BillLineThroughTheDataLayer)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BillLineThroughAdd)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BillLineOnBareSqlite)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DebitNoteAdd)->Unit(benchmark::kMillisecond)->MinTime(3.0);
// A fixed count also bounds the untimed work: 40 notes of 30 lines mean 1,200 lines keyed for this
// benchmark and as many for the bare one.
BENCHMARK(BM_DebitNoteSave30)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_DebitNoteSave30OnBareSqlite)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_DebitNoteAutoFill50)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DebitNoteAutoFill50OnBareSqlite)->Unit(benchmark::kMillisecond)->Iterations(30);

// Prints the two times and their ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // The base class prints the table first. The times are then picked out by parts of the
    // benchmark's name, which also works when the library adds endings such as the iteration
    // count. Renaming a benchmark without changing the text searched for here silently drops its
    // ratio.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Under repetitions the medians speak; the other aggregates do not.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const double ms = r.GetAdjustedRealTime();  // in the run's unit (ms)
            // A later run overwrites an earlier one. Under repetitions the library reports the
            // single runs before the aggregates, so the median is what remains.
            if (r.benchmark_name().find("DataLayer") != std::string::npos) layer_ = ms;
            if (r.benchmark_name().find("ThroughAdd") != std::string::npos) add_ = ms;
            const std::string n = r.benchmark_name();
            // The longer text is needed because the bare SAVE and Auto Fill also have "OnBare" in
            // their names.
            if (n.find("BillLineOnBare") != std::string::npos) bare_ = ms;
            if (n.find("DebitNoteAdd") != std::string::npos) debit_add_ = ms;
            // Both SAVE benchmarks contain "Save30", so the inner test for "Bare" decides which of
            // the two fields is set. Auto Fill is told apart in the same way.
            if (n.find("Save30") != std::string::npos)
                (n.find("Bare") != std::string::npos ? save_bare_ : save_) = ms;
            if (n.find("AutoFill50") != std::string::npos)
                (n.find("Bare") != std::string::npos ? fill_bare_ : fill_) = ms;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A line is printed only when both times are there, so a run with a filter shows just the
        // pairs it measured and nothing is divided by zero. With 6 ms through the layer and 4 ms
        // bare, the ratio is 1.50.
        if (layer_ > 0 && bare_ > 0)
            std::printf("bill line: data layer %.3f ms, bare SQLite %.3f ms, ratio %.2f\n", layer_,
                        bare_, layer_ / bare_);
        if (add_ > 0 && bare_ > 0)
            std::printf("bill line: ADD %.3f ms, bare SQLite %.3f ms, ratio %.2f\n", add_, bare_,
                        add_ / bare_);
        // The debit note's ADD has no bare version of its own and is set against the bare bill
        // line, so this ratio needs that benchmark to have run too.
        if (debit_add_ > 0 && bare_ > 0)
            std::printf("debit note ADD %.3f ms, bare SQLite %.3f ms, ratio %.2f\n", debit_add_,
                        bare_, debit_add_ / bare_);
        if (save_ > 0 && save_bare_ > 0)
            std::printf("debit note SAVE of 30 lines %.3f ms, bare SQLite %.3f ms, ratio %.2f\n",
                        save_, save_bare_, save_ / save_bare_);
        if (fill_ > 0 && fill_bare_ > 0)
            std::printf("debit note Auto Fill of 50 %.3f ms, bare SQLite %.3f ms, ratio %.2f\n",
                        fill_, fill_bare_, fill_ / fill_bare_);
    }

  private:
    // Zero stands for not measured; Finalize relies on it. All are in milliseconds, the unit every
    // benchmark above is registered with.
    double layer_ = 0, bare_ = 0, add_ = 0, debit_add_ = 0, save_ = 0, save_bare_ = 0, fill_ = 0,
           fill_bare_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    data_file();  // made (or found) before the clock runs
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Removes the working copy, and the rollback journal that SQLite can leave beside it. The
    // shared five-year file is not touched.
    for (const char* end : {"", "-journal"}) QFile::remove(data_file() + QLatin1String(end));
    return 0;
}
