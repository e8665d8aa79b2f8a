// The journal registers and the delivery-note listing on the five-year file
// (2,000,000 journal rows, 500,000 lots), for a month and for a year: Show up
// to the laid-out rows (the tax columns read from the accounts, then the
// report engine reading, joining, grouping and totalling), each beside its
// hand-written twin, one plain query for the same rows in the same order.
// The twins run on a bare SQLite connection and are checked against the
// program's printed lines (their count and the amounts they print).
//
// The generated file holds no sales returns and no delivery notes, so a
// working copy (removed at the end) adds a sales-return voucher for every
// fifth credit sale (four rows: the goods and two VAT rates debited, a
// round-off credited; about 3,000 vouchers a year) and marks every 40th
// purchased lot as brought in on a delivery note, every 80th as one not yet
// converted (notes of about four lots).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "bare_sqlite.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "five_years.h"
#include "reports/sales/delivery_notes.h"
#include "reports/sales/register_columns.h"
#include "reports/sales/registers.h"
#include "reports/sales/sales_store.h"

namespace {

using namespace qb::sales_reports;

QString& file() {
    static QString f;
    return f;
}

// The sales returns and delivery notes, in a working copy of the file.
void add_returns_and_notes(const QString& path) {
    auto db = qb::db::open_with_retry(path, qb::db::OpenMode::Exclusive);
    qb::db::Transaction t(*db);
    const qint64 first_vno =
        db->scalar(QStringLiteral("SELECT max(vno) FROM daybok")).toLongLong() + 1;
    // Amounts are kept in ten-thousandths: each part is whole paise.
    const struct {
        qint64 debit;   // 0: the customer
        qint64 credit;  // 0: the customer
        const char* amount;
    } rows[] = {
        {17, 0, "amount * 8 / 1000 * 100"},
        {18, 0, "amount / 1000 * 100"},
        {19, 0, "amount / 4000 * 100"},
        {0, 8, "500"},
    };
    for (const auto& r : rows) {
        const QString debit = r.debit ? QString::number(r.debit) : QStringLiteral("recact");
        const QString credit = r.credit ? QString::number(r.credit) : QStringLiteral("recact");
        db->exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
                                "billno, userid) SELECT 'CN', ? + vno, Date, %1, %2, %3, billno, 1 "
                                "FROM daybok WHERE vouctype = 'SR' AND vno % 5 = 0 ORDER BY vno")
                     .arg(QLatin1String(r.amount), debit, credit),
                 {first_vno});
    }
    db->exec(
        QStringLiteral("UPDATE inventory SET del_note_no = 'DN' || (counter / 160), op = CASE "
                       "WHEN counter % 80 = 0 THEN 4 ELSE 0 END "
                       "WHERE op = 0 AND sup_code > 0 AND counter % 40 = 0"));
    t.commit();
}

// A month and a year of the file's last financial year.
struct Span {
    const char* from;
    const char* to;
};
constexpr Span kMonth{"01/01/26", "31/01/26"};
constexpr Span kYear{"01/04/25", "31/03/26"};

QString layout_path(const QString& name) {
    return QDir(QStringLiteral(QB_LAYOUTS_DIR)).filePath(name);
}

void show(benchmark::State& state, Register w, ReportFormat f, InvoiceType i, Span s,
          const char* key) {
    RegisterRequest r;
    r.from_text = QString::fromLatin1(s.from);
    r.to_text = QString::fromLatin1(s.to);
    r.format = f;
    r.invoice = i;
    r.mode = DisplayMode::Preview;
    r.account = AccountChoice{};
    RegisterOutcome refusal;
    const auto plan = plan_register(w, r, &refusal);
    int rows = 0;
    qb::bench::Rows printed;
    for (auto _ : state) {
        qb::report::ReportControl crpt;
        crpt.data_files[0] = file();
        crpt.report_file_name = layout_path(plan->layout);
        crpt.selection_formula = plan->selection;
        crpt.formulas[0] = plan->title;
        {
            auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
            set_register_columns(*db, crpt, QChar::fromLatin1(plan->register_class), plan->columns);
        }
        QString error;
        const auto doc = qb::report::render(crpt, &error);
        if (!doc) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        rows = doc->records;
        printed = qb::bench::untimed_column_rows(state, *doc, QStringLiteral("Amount"));
    }
    state.counters["records"] = rows;
    qb::bench::same_rows(state, key, printed);
}

void notes(benchmark::State& state, Span s, const char* key) {
    NoteRequest r;
    r.from_text = QString::fromLatin1(s.from);
    r.to_text = QString::fromLatin1(s.to);
    r.mode = DisplayMode::Preview;
    r.account = AccountChoice{};
    RegisterOutcome refusal;
    const auto plan = plan_delivery_notes(r, &refusal);
    int rows = 0;
    qb::bench::Rows printed;
    for (auto _ : state) {
        qb::report::ReportControl crpt;
        crpt.data_files[0] = file();
        crpt.report_file_name = layout_path(plan->layout);
        crpt.selection_formula = plan->selection;
        crpt.formulas[0] = plan->both;
        crpt.formulas[1] = plan->both_no;
        crpt.formulas[2] = plan->hd;
        QString error;
        const auto doc = qb::report::render(crpt, &error);
        if (!doc) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        rows = doc->records;
        printed = qb::bench::untimed_column_rows(state, *doc, QStringLiteral("App Value"));
    }
    state.counters["records"] = rows;
    qb::bench::same_rows(state, key, printed);
}

// A span's first and last day as the file stores dates.
QString stored(const char* day) {
    return QDate::fromString(QString::fromLatin1(day), QStringLiteral("dd/MM/yy"))
        .addYears(100)
        .toString(Qt::ISODate);
}

// The register's accounts (code and column) as the register reads them, on
// the twin's own connection; the return register takes the round-off
// account (8) too.
void bare_accounts(sqlite3* db, char register_class, int columns,
                   std::vector<qb::bench::BareValue>& params, size_t first) {
    sqlite3_stmt* st = qb::bench::bare_prepare(
        db, register_class == 'C'
                ? QStringLiteral("SELECT code, cst FROM ledger_acts WHERE code = 8 OR (kst = ? "
                                 "AND cst <> ' * ') ORDER BY cst, code")
                : QStringLiteral("SELECT code, cst FROM ledger_acts WHERE kst = ? AND cst <> "
                                 "' * ' ORDER BY cst, code"));
    qb::bench::bare_bind(st, {QString(QChar::fromLatin1(register_class))});
    while (sqlite3_step(st) == SQLITE_ROW)
        if (const int k = register_column(qb::bench::bare_text(st, 1), columns))
            params[first + static_cast<size_t>(k)] = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
}

// A register's twin on a bare connection: the accounts of the tax columns,
// then a line per voucher with its date, type, number, bill number, party
// and amounts (column 5 on: the amount, then each tax column's). The rows
// are the amounts printed.
void hand_register(benchmark::State& state, const char* sql, Span s, int columns,
                   char register_class, const std::vector<qb::bench::BareValue>& fixed,
                   const char* key) {
    const QByteArray path = file().toUtf8();
    qb::bench::Rows rows;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        qb::bench::bare_open(path.constData(), &db);
        std::vector<qb::bench::BareValue> params{stored(s.from), stored(s.to)};
        params.insert(params.end(), fixed.begin(), fixed.end());
        const size_t first = params.size() - 1;  // column k's account at first + k
        params.resize(first + 1 + static_cast<size_t>(columns), qint64{0});
        bare_accounts(db, register_class, columns, params, first);
        sqlite3_stmt* st = qb::bench::bare_prepare(db, QString::fromLatin1(sql));
        qb::bench::bare_bind(st, params);
        rows = {};
        QStringList line;
        while (sqlite3_step(st) == SQLITE_ROW) {
            line.clear();
            for (int c = 0; c < 5; ++c) line << qb::bench::bare_text(st, c);
            for (int c = 0; c <= columns; ++c)
                line << QString::number(static_cast<double>(sqlite3_column_int64(st, 5 + c)) / 1e4,
                                        'f', 2);
            rows.add_number(static_cast<double>(sqlite3_column_int64(st, 5)) / 1e4);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    qb::bench::same_rows(state, key, rows);
}

// The sales registers' twin: the sales account is ?3, the tax columns' from ?4.
void hand_sales(benchmark::State& state, const char* sql, Span s, const char* key) {
    hand_register(state, sql, s, 8, 'L', {qint64{3}}, key);
}

// The purchase and return registers' twin: the tax columns' accounts from ?3.
void hand_journal(benchmark::State& state, const char* sql, Span s, int columns,
                  char register_class, const char* key) {
    hand_register(state, sql, s, columns, register_class, {}, key);
}

// The sales registers' twin: a line per voucher with a sales row in the
// period, its date, type, number, bill number and party (the account its
// sales row debits), and the voucher's amount on the sales account and on
// each tax column's account (?3 and ?4..?11: credits less debits). Each row
// of a voucher is added once, through the voucher's first sales row, as the
// register reads it once whichever of its sales rows brought it in.
#define SALES_COLUMN(n)                                                     \
    ", sum(CASE WHEN v.payact = ?" #n " THEN v.amount WHEN v.recact = ?" #n \
    " THEN -v.amount ELSE 0 END)"
#define SALES_VOUCHERS \
    "SELECT d.Date, d.vouctype, d.vno, d.billno, a.Name" SALES_COLUMN(3) SALES_COLUMN(4)     \
        SALES_COLUMN(5) SALES_COLUMN(6) SALES_COLUMN(7) SALES_COLUMN(8) SALES_COLUMN(9)      \
            SALES_COLUMN(10) SALES_COLUMN(11)                                                \
    " FROM (SELECT min(rowid) AS first FROM daybok WHERE payact = ?3 AND Date >= ?1 AND " \
    "Date <= ?2 GROUP BY vouctype, vno) k JOIN daybok d ON d.rowid = k.first "              \
    "JOIN daybok v ON v.vouctype = d.vouctype AND v.vno = d.vno "                           \
    "LEFT JOIN ledger_acts a ON a.code = d.recact GROUP BY d.rowid "
const char* kSalesSql = SALES_VOUCHERS "ORDER BY d.Date, d.vouctype, d.vno";
// By party: the account the sales row debits, by name and code as one text.
const char* kSalesPartySql =
    SALES_VOUCHERS "ORDER BY upper(a.Name) || ' ' || d.recact, d.Date, d.vouctype, d.vno";
// The purchase and return registers' lines: the party is the account the
// voucher credits, or the one it debits on a deduction or round-off row
// (?debited: the accounts whose debit names the party), the amount taken
// off on those rows.
#define JOURNAL_COLUMN(n)                                                   \
    ", sum(CASE WHEN d.recact = ?" #n " THEN d.amount WHEN d.payact = ?" #n \
    " THEN -d.amount ELSE 0 END)"
#define JOURNAL_PARTY(debited) "CASE WHEN d.payact IN " debited " THEN d.recact ELSE d.payact END"
#define JOURNAL_LINES(type, debited, more)                                                        \
    "SELECT d.Date, d.vouctype, d.vno, max(d.billno), max(p.Name), "                              \
    "sum(CASE WHEN d.payact IN " debited " THEN -d.amount ELSE d.amount END)" JOURNAL_COLUMN(3)   \
        JOURNAL_COLUMN(4) JOURNAL_COLUMN(5) JOURNAL_COLUMN(6) JOURNAL_COLUMN(7) JOURNAL_COLUMN(8) \
            JOURNAL_COLUMN(9) JOURNAL_COLUMN(10) more                                             \
        " FROM daybok d LEFT JOIN ledger_acts p ON p.code = " JOURNAL_PARTY(                      \
            debited) " WHERE d.vouctype = '" type "' AND d.Date >= ?1 AND d.Date <= ?2 "
// By month: a line per voucher, in voucher order.
const char* kPurchaseSql =
    JOURNAL_LINES("PR", "(41, 8)", "") "GROUP BY d.Date, d.vno ORDER BY d.Date, d.vno";
// By party: a line per party and voucher, by party name and code as one text.
const char* kPurchasePartySql = JOURNAL_LINES(
    "PR", "(41, 8)",
    JOURNAL_COLUMN(11) JOURNAL_COLUMN(12)) "GROUP BY " JOURNAL_PARTY("(41, 8)") ", d.Date, d.vno "
                                           "ORDER BY upper(max(p.Name)) || ' ' || " JOURNAL_PARTY(
                                               "(41, 8)") ", d.Date, d.vno";
const char* kReturnSql =
    JOURNAL_LINES("CN", "(8)", "") "GROUP BY d.Date, d.vno ORDER BY d.Date, d.vno";
// The delivery-note listing's lines: the lots of the period brought in on a
// note, by note (its input day, supplier's name in capitals, supplier's code
// and number as one text), then by product and batch; with the packs (paid
// and free) and the M.R.P per pack whose product the line prints.
const char* kNotesSql =
    "SELECT i.del_note_no, i.vdate, s.Name, m.mname, i.batch, i.exp_dt, "
    "i.pur_sqty + i.pur_fqty, i.mrp, i.op, strftime('%Y%m%d', i.vdate) || ' ' || "
    "upper(coalesce(s.Name, '')) || ' ' || i.sup_code || ' ' || i.del_note_no AS note "
    "FROM inventory i LEFT JOIN medicines m ON m.mcode = i.mcode "
    "LEFT JOIN ledger_acts s ON s.code = i.sup_code "
    "WHERE i.vdate >= ?1 AND i.vdate < date(?2, '+1 day') AND i.del_note_no <> '-' "
    "ORDER BY note, m.mname, i.batch";

// Ten-thousandths to the hundredths a two-decimal mask prints, half away
// from zero.
qint64 hundredths(qint64 raw) { return raw < 0 ? -((50 - raw) / 100) : (raw + 50) / 100; }
QString money_text(qint64 hundredths) {
    return QString::number(static_cast<double>(hundredths) / 100, 'f', 2);
}

// The delivery-note listing's twin on a bare connection: each lot's line
// with its value at M.R.P (ten-thousandths, exact for whole packs), a total
// per note and one for the period. The rows are the values printed.
void hand_notes(benchmark::State& state, Span s, const char* key) {
    const QByteArray path = file().toUtf8();
    qb::bench::Rows rows;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        qb::bench::bare_open(path.constData(), &db);
        sqlite3_stmt* st = qb::bench::bare_prepare(db, QString::fromLatin1(kNotesSql));
        qb::bench::bare_bind(st, {stored(s.from), stored(s.to)});
        rows = {};
        QStringList line, totals;
        QString note;
        qint64 note_total = 0, total = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString n = qb::bench::bare_text(st, 9);
            if (n != note) {
                if (!note.isNull()) totals << money_text(hundredths(note_total));
                note = n;
                note_total = 0;
            }
            const double packs = sqlite3_column_double(st, 6);
            const qint64 mrp = sqlite3_column_int64(st, 7);
            const qint64 value = std::llround(packs * static_cast<double>(mrp));
            const QString expiry = qb::bench::bare_text(st, 5);
            line.clear();
            line << qb::bench::bare_text(st, 3) << qb::bench::bare_text(st, 4)
                 << expiry.mid(5, 2) + u'/' + expiry.left(4) << QString::number(packs, 'f', 2)
                 << money_text(hundredths(mrp))
                 << (sqlite3_column_int64(st, 8) == 0 ? QStringLiteral("Con.")
                                                      : QStringLiteral("Not Con."))
                 << money_text(hundredths(value));
            note_total += value;
            total += value;
            rows.add_number(static_cast<double>(hundredths(value)) / 100);
        }
        if (!note.isNull())
            totals << money_text(hundredths(note_total)) << money_text(hundredths(total));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    qb::bench::same_rows(state, key, rows);
}

}  // namespace

#define REGISTER_PAIR_BY(name, w, f, i, twin, sql)                         \
    BENCHMARK_CAPTURE(show, name##_month, w, f, i, kMonth, #name "/month") \
        ->Unit(benchmark::kMillisecond);                                   \
    BENCHMARK_CAPTURE(twin, name##_month_sql, sql, kMonth, #name "/month") \
        ->Unit(benchmark::kMillisecond);                                   \
    BENCHMARK_CAPTURE(show, name##_year, w, f, i, kYear, #name "/year")    \
        ->Unit(benchmark::kMillisecond);                                   \
    BENCHMARK_CAPTURE(twin, name##_year_sql, sql, kYear, #name "/year")    \
        ->Unit(benchmark::kMillisecond);

REGISTER_PAIR_BY(sal_list_credit_monthly, Register::SalList, ReportFormat::Monthly,
                 InvoiceType::Credit, hand_sales, kSalesSql)
REGISTER_PAIR_BY(sal_tax_list_credit_party, Register::SalTaxList, ReportFormat::Partywise,
                 InvoiceType::Credit, hand_sales, kSalesPartySql)
#define JOURNAL_PAIR(name, w, f, sql, columns, cls)                                              \
    BENCHMARK_CAPTURE(show, name##_month, w, f, InvoiceType::Cash, kMonth, #name "/month")       \
        ->Unit(benchmark::kMillisecond);                                                         \
    BENCHMARK_CAPTURE(hand_journal, name##_month_sql, sql, kMonth, columns, cls, #name "/month") \
        ->Unit(benchmark::kMillisecond);                                                         \
    BENCHMARK_CAPTURE(show, name##_year, w, f, InvoiceType::Cash, kYear, #name "/year")          \
        ->Unit(benchmark::kMillisecond);                                                         \
    BENCHMARK_CAPTURE(hand_journal, name##_year_sql, sql, kYear, columns, cls, #name "/year")    \
        ->Unit(benchmark::kMillisecond);
JOURNAL_PAIR(pur_reg_monthly, Register::PurReg, ReportFormat::Monthly, kPurchaseSql, 8, 'P')
JOURNAL_PAIR(pur_tax_reg_party, Register::PurTaxReg, ReportFormat::Partywise, kPurchasePartySql, 10,
             'P')
JOURNAL_PAIR(sal_rtn_list_monthly, Register::SalRtnList, ReportFormat::Monthly, kReturnSql, 8, 'C')
BENCHMARK_CAPTURE(notes, del_lis_month, kMonth, "del_lis/month")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_notes, del_lis_month_sql, kMonth, "del_lis/month")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(notes, del_lis_year, kYear, "del_lis/year")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_notes, del_lis_year_sql, kYear, "del_lis/year")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    qb::module1().program_dir = dir.path();
    file() = qb::bench::working_copy(qb::bench::five_year_file());
    add_returns_and_notes(file());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(file());
    return qb::bench::twin_mismatches() ? 1 : 0;
}
