// Finding and opening vouchers on the five-year file (2,000,000 journal rows,
// 2,500,000 bill lines), on a working copy that carries the indexes a login
// adds and one sales entry and one purchase entry of 20 lines each: opening
// the 20-line sales entry for modification (the credit-bill check and the
// load), listing one account's journal vouchers for the sorted list (with its
// hand-written twin on a bare connection), and Add of a purchase entry's 20th
// line (the shared number's two maxima read from their indexes).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>

#include "bare_sqlite.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/schema/schema.h"
#include "five_years.h"
#include "vouchers/voucher_entry.h"
#include "vouchers/voucher_sort.h"

namespace {

using namespace qb::vouchers;

constexpr qint64 kAccount = 31;  // the account on most journal vouchers
constexpr int kJournal = 2;      // "Journel Vouchers" in the type list

VoucherContext context(const QString& file) {
    VoucherContext c;
    c.data_file = file;
    c.fy_start = QDate(2025, 4, 1);
    c.fy_end = QDate(2026, 3, 31);
    c.user_id = 1;
    return c;
}

VoucherInputs line(int i) {
    VoucherInputs in;
    in.date = QStringLiteral("10/12/25");
    in.credit = qb::Choice{QStringLiteral("SALES"), 3};
    in.debit = qb::Choice{QStringLiteral("PARTY"), 6001 + i};
    in.amount = QString::number(100 + i);
    in.bill_no = QStringLiteral("B%1").arg(i);
    in.due_date = QStringLiteral("10/01/26");
    return in;
}

struct Setup {
    QString file;
    qint64 sales_entry = 0;
    VoucherState purchase{*voucher_kind(QStringLiteral("pr_couch"))};
    Setup() {
        file = qb::bench::working_copy(qb::bench::five_year_file());
        {
            // What a login's upgrade adds to an older file.
            auto db = qb::db::Database::open(file, qb::db::OpenMode::Exclusive);
            for (const qb::schema::Table& t : qb::schema::company_tables())
                if (t.name == QStringLiteral("bills") || t.name == QStringLiteral("daybok"))
                    for (const QString& sql : qb::schema::create_index_sql(t)) db->exec(sql);
        }
        const VoucherContext c = context(file);
        VoucherState sales(*voucher_kind(QStringLiteral("sr_couch")));
        for (int i = 0; i < 20; ++i) {
            VoucherInputs in = line(i);
            if (!add_line(sales, in, c).outcome.ok) std::abort();
        }
        sales_entry = sales.current_vno;
        if (!save_voucher(sales, c).outcome.ok) std::abort();
        for (int i = 0; i < 19; ++i) {
            VoucherInputs in = line(i);
            std::swap(in.credit, in.debit);
            if (!add_line(purchase, in, c).outcome.ok) std::abort();
        }
        qb::Module1& m = qb::module1();
        m.may_mod_sales_voucher = -1;
    }
    ~Setup() { QFile::remove(file); }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_OpenTwentyLineSalesEntry(benchmark::State& state) {
    Setup& s = setup();
    const VoucherContext c = context(s.file);
    for (auto _ : state) {
        if (check_open(s.sales_entry, QStringLiteral("SR"), c) != OpenCheck::Open) std::abort();
        VoucherState mod(*modification_kind(QStringLiteral("SR")));
        if (!load_voucher(mod, s.sales_entry, nullptr, c).ok || mod.lines.count() != 20)
            std::abort();
    }
}

void BM_ListOneAccountsJournalVouchers(benchmark::State& state) {
    Setup& s = setup();
    const VoucherContext c = context(s.file);
    size_t rows = 0;
    for (auto _ : state) {
        const SortedListing l = list_sorted_vouchers(kJournal, false, kAccount, c);
        if (!l.outcome.ok) std::abort();
        rows = 0;
        for (const auto& m : l.months) rows += m.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The same rows on a bare connection: one statement, every column read.
void BM_ListOneAccountsJournalVouchersBareSqlite(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        qb::bench::bare_open(s.file.toUtf8().constData(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db,
            "SELECT d.billno, d.Date, d.amount, d.chqno, d.narration, d.vno, d.rec_counter, "
            "r.Name, r.city, p.Name, p.city FROM daybok d LEFT JOIN ledger_acts r ON r.code = "
            "d.recact LEFT JOIN ledger_acts p ON p.code = d.payact WHERE d.vouctype = 'JV' AND "
            "(d.recact = ? OR d.payact = ?) ORDER BY d.Date DESC, d.rec_counter DESC",
            -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, kAccount);
        sqlite3_bind_int64(st, 2, kAccount);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < 11; ++i) benchmark::DoNotOptimize(sqlite3_column_text(st, i));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}

void BM_AddPurchaseEntryTwentiethLine(benchmark::State& state) {
    Setup& s = setup();
    const VoucherContext c = context(s.file);
    for (auto _ : state) {
        VoucherInputs in = line(19);
        std::swap(in.credit, in.debit);
        if (!add_line(s.purchase, in, c).outcome.ok) std::abort();
        state.PauseTiming();
        VoucherInputs back;
        take_back_line(s.purchase, s.purchase.lines.count() - 1, back, c);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_OpenTwentyLineSalesEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOneAccountsJournalVouchers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOneAccountsJournalVouchersBareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPurchaseEntryTwentiethLine)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
