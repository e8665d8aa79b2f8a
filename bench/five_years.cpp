/*
 * Generates a reproducible five-year company file, caches it under a name built from its
 * parameters, and hands out private copies. five_year_file returns the cached file, adding newly
 * declared indexes, or generates it under a temporary name and renames it when complete.
 * Generation draws the batches and bill lines in memory first, because the units sold decide what
 * each batch must have bought, and then writes stock, bills and journal in that order. One seeded
 * random generator feeds every step, so adding or moving a draw changes all rows after it.
 * working_copy and program_file build on the cached file and leave the original untouched.
 */
#include "five_years.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/schema/schema.h"
#include "core/schema/template.h"
#include "core/text_rules.h"

namespace qb::bench {

namespace {

constexpr int kLinesPerBill = 5;
// An upper bound on purchases, not an exact size: only batches that were bought count towards a
// purchase.
constexpr int kBatchesPerPurchase = 20;
constexpr int kMakers = 400;
constexpr int kSuppliers = 60;
constexpr int kDebtors = 300;
constexpr qint64 kSupplierGroup = 900;
// Supplier codes run from 5001 to 5060 and debtor codes from 6001 to 6300; the two ranges must not
// meet, as both go into ledger_acts.
constexpr qint64 kFirstSupplier = 5001;
constexpr qint64 kFirstDebtor = 6001;
// Products store an index into this list, drawn with rng() % 5, so its length and that modulus
// must change together.
const char* const kPackings[] = {"10", "15", "1", "30", "100 ML"};

// A bare SQLite connection for bulk writes. It owns the statements it prepares, and any SQLite
// error becomes a std::runtime_error carrying the SQL or step that failed.
class Bulk {
  public:
    explicit Bulk(const QString& path) {
        // Without the CREATE flag a missing file is an error instead of a new empty database.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            fail("open");
        // With no rollback journal and no syncing, a crash in mid-write can ruin the file, which
        // is why generation works on a .part file. A negative cache size is in KiB, here about 200
        // MB.
        exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-200000;");
    }
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    ~Bulk() {
        for (auto* s : stmts_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    void exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) fail(sql);
        stmts_.push_back(s);
        return s;
    }
    // For statements that return no rows: SQLITE_ROW counts as a failure here. The reset readies
    // the statement for the next row but keeps its bindings, so a loop must bind again each value
    // that changes.
    void step(sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE) fail(sqlite3_sql(s));
        sqlite3_reset(s);
    }

  private:
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> stmts_;
};

// SQLITE_TRANSIENT makes SQLite take its own copy, needed because callers pass temporary strings.
void text(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}
void day(sqlite3_stmt* s, int i, const QDate& d) {
    text(s, i, d.toString(Qt::ISODate).toStdString());
}

// The default parameters give five_years_v1_p20000_b500000_l2500000_j2000000_y5_f2021_s7.qdt.
QString cache_name(const FiveYears& p) {
    // Bump the version when the rows written change.
    return QStringLiteral("five_years_v1_p%1_b%2_l%3_j%4_y%5_f%6_s%7.qdt")
        .arg(p.products)
        .arg(p.batches)
        .arg(p.bill_lines)
        .arg(p.journal_rows)
        .arg(p.years)
        .arg(p.first_year)
        .arg(p.seed);
}

// What the first pass decides about a batch, kept until its inventory row and bill lines are
// written.
struct Batch {
    int product;
    int op;  // 0 purchase, 1 opening stock, 3 credit note or N.P.
    // Set together with op 3, and needed to tell these batches from credit notes, which have the
    // same op.
    bool np;
    int packing;       // index into kPackings
    qint64 unit_rate;  // ten-thousandths
    // Units drawn by all bill lines; complete only after the line pass, and read when the
    // inventory row is written.
    double sold = 0;
};

void generate(const QString& path, const FiveYears& p) {
    // Must come before Bulk opens the path, since Bulk does not create files.
    schema::make_template(path, QDate(p.first_year, 4, 1));
    // The bulk load runs without the indexes; they are made again at the end.
    std::vector<std::string> drops;
    for (const schema::Table& t : schema::company_tables())
        for (const schema::Index& ix : t.indexes)
            drops.push_back("DROP INDEX IF EXISTS \"" + ix.name.toStdString() + "\"");

    Bulk db(path);
    for (const auto& d : drops) db.exec(d);
    db.exec("BEGIN");
    // The standard fixes the output of mt19937, and plain modulus is used in place of the library
    // distributions, whose results differ between implementations. The same seed therefore draws
    // the same numbers everywhere.
    std::mt19937 rng(p.seed);
    const QDate first(p.first_year, 4, 1);
    // Both end days count: 1 April 2021 to 31 March 2026 is 1826 days.
    const int days = static_cast<int>(first.daysTo(QDate(p.first_year + p.years, 3, 31))) + 1;
    // Spreads n items evenly over the period in order: item 250,000 of 500,000 falls on day 913,
    // which is 1 October 2023. The 64-bit index matters, as 2,500,000 * 1826 overflows 32 bits.
    auto day_of = [&](qint64 i, qint64 n) { return first.addDays(i * days / n); };

    // Masters.
    db.exec("INSERT INTO ledger_grps (code, Name, Parent) VALUES (900, 'Drug Suppliers', 23)");
    auto* acct = db.prepare("INSERT INTO ledger_acts (code, Name, Type) VALUES (?, ?, ?)");
    for (int i = 0; i < kSuppliers; ++i) {
        sqlite3_bind_int64(acct, 1, kFirstSupplier + i);
        text(acct, 2, "SUPPLIER " + std::to_string(i + 1));
        sqlite3_bind_int64(acct, 3, kSupplierGroup);
        db.step(acct);
    }
    for (int i = 0; i < kDebtors; ++i) {
        sqlite3_bind_int64(acct, 1, kFirstDebtor + i);
        text(acct, 2, "CUSTOMER " + std::to_string(i + 1));
        sqlite3_bind_int64(acct, 3, 24);
        db.step(acct);
    }
    auto* maker =
        db.prepare("INSERT INTO manufacturers (man_name, shortname, sup1) VALUES (?,?,?)");
    for (int i = 0; i < kMakers; ++i) {
        text(maker, 1, "MAKER " + std::to_string(i + 1));
        text(maker, 2, "M" + std::to_string(i + 1));
        sqlite3_bind_int64(maker, 3, kFirstSupplier + i % kSuppliers);
        db.step(maker);
    }
    // Indexed by product number, which starts at 1, so slot 0 is unused.
    std::vector<int> product_packing(static_cast<size_t>(p.products) + 1);
    auto* med = db.prepare(
        "INSERT INTO medicines (mcode, mname, packing, manufacturer, stock_Level) VALUES "
        "(?,?,?,?,?)");
    for (int i = 1; i <= p.products; ++i) {
        const int pk = static_cast<int>(rng() % 5);
        product_packing[static_cast<size_t>(i)] = pk;
        char name[32];
        std::snprintf(name, sizeof name, "PRODUCT %06d", i);
        sqlite3_bind_int(med, 1, i);
        text(med, 2, name);
        text(med, 3, kPackings[pk]);
        sqlite3_bind_int(med, 4, static_cast<int>(rng() % kMakers) + 1);
        sqlite3_bind_int(med, 5, static_cast<int>(rng() % 50));
        db.step(med);
    }

    // Batches in input order; which lines draw on them decides what was bought.
    std::vector<Batch> batches(static_cast<size_t>(p.batches));
    for (Batch& b : batches) {
        b.product = static_cast<int>(rng() % static_cast<unsigned>(p.products)) + 1;
        // One draw from 0 to 99 sets the kind: 0 is N.P., 1 to 84 a purchase, 85 to 94 opening
        // stock and 95 to 99 a credit note. The N.P. case first gets op 0 and is then corrected to
        // 3.
        const unsigned kind = rng() % 100;
        b.np = kind == 0;
        b.op = kind < 85 ? 0 : kind < 95 ? 1 : 3;
        if (b.np) b.op = 3;
        b.packing = product_packing[static_cast<size_t>(b.product)];
        // From 5000 to 499999, that is 0.50 to just under 50.00 a unit.
        b.unit_rate = 5000 + static_cast<qint64>(rng() % 495000);
    }
    struct Line {
        int batch;
        unsigned char units;
    };
    std::vector<Line> lines(static_cast<size_t>(p.bill_lines));
    for (qint64 j = 0; j < p.bill_lines; ++j) {
        // A line draws on a batch that was in by its day.
        const qint64 in_by = std::max<qint64>(1, (j + 1) * p.batches / p.bill_lines);
        Line& l = lines[static_cast<size_t>(j)];
        l.batch = static_cast<int>(rng() % static_cast<unsigned>(in_by));
        l.units = static_cast<unsigned char>(1 + rng() % 6);
        batches[static_cast<size_t>(l.batch)].sold += l.units;
    }

    auto* inv = db.prepare(
        "INSERT INTO inventory (counter, mcode, batch, exp_dt, packing, pur_sqty, pur_fqty, "
        "pur_rate, "
        "extra1, sale_rate, ch_vat, mrp, unit_mrp, unit_rate, a_sqty, t_sqty, op, sup_code, srno, "
        "prno, pur_bill_no, pur_bill_dt, vdate, purchased, ex_long, bar_code) VALUES "
        "(?,?,?,?,?,?,?,?,?,5,5,?,?,?,?,?,?,?,0,?,?,?,?,0,?,?)");
    int purchases = 0;
    for (int i = 0; i < p.batches; ++i) {
        const Batch& b = batches[static_cast<size_t>(i)];
        const QDate in = day_of(i, p.batches);
        const bool bought = b.op == 0;
        // Only purchases are counted in packs; the other kinds are held in single units. per_pack
        // then guards the division below against a packing without a positive number.
        const double upp = bought ? val(QString::fromLatin1(kPackings[b.packing])) : 1;
        const double per_pack = upp > 0 ? upp : 1;
        double paid = 0, free = 0, on_hand = 0, np_sold = 0;
        if (b.np) {
            np_sold = b.sold;
        } else {
            // Packs are rounded up over the sold units plus 0 to 39 spare, and one more is added.
            // With 23 sold, 17 spare and packing 10 that is 4 + 1 = 5 packs, leaving 50 - 23 = 27
            // on hand, so stock does not go negative.
            paid = std::ceil((b.sold + static_cast<double>(rng() % 40)) / per_pack) + 1;
            free = bought && rng() % 10 == 0 ? 1 : 0;
            on_hand = (paid + free) * upp - b.sold;
        }
        // The number moves on only when the batch at a multiple of 20 was itself bought; otherwise
        // the bought batches after it stay on the previous purchase.
        if (bought && i % kBatchesPerPurchase == 0) ++purchases;
        // The journal's PR loop repeats this formula, so a purchase is credited to the supplier
        // named on its batches.
        const qint64 supplier = b.np ? -1 : bought ? kFirstSupplier + purchases % kSuppliers : 0;
        sqlite3_bind_int(inv, 1, i + 1);
        sqlite3_bind_int(inv, 2, b.product);
        text(inv, 3, "B" + std::to_string(i + 1));
        // The first of the month exists in every year, whereas 29 February plus two years would be
        // an invalid date.
        day(inv, 4, QDate(in.year() + 2, in.month(), 1));
        text(inv, 5, b.np || !bought ? "1" : kPackings[b.packing]);
        sqlite3_bind_double(inv, 6, paid);
        sqlite3_bind_double(inv, 7, free);
        // Multiplying before dividing keeps the integer arithmetic exact for longer: a unit rate
        // of 25000 in packs of 10 gives 200000, or 20.00 a pack. The mrp below uses 12 / 10 and
        // gives 300000.
        sqlite3_bind_int64(inv, 8, b.unit_rate * static_cast<qint64>(per_pack) * 8 / 10);
        text(inv, 9, rng() % 4 == 0 ? "10.00" : "0");
        sqlite3_bind_int64(inv, 10, b.unit_rate * static_cast<qint64>(per_pack) * 12 / 10);
        sqlite3_bind_int64(inv, 11, b.unit_rate * static_cast<qint64>(per_pack) * 12 / 10);
        sqlite3_bind_int64(inv, 12, b.unit_rate);
        sqlite3_bind_double(inv, 13, on_hand);
        sqlite3_bind_double(inv, 14, np_sold);
        sqlite3_bind_int(inv, 15, b.op);
        sqlite3_bind_int64(inv, 16, supplier);
        sqlite3_bind_int(inv, 17, bought ? purchases : 0);
        text(inv, 18, bought ? "S" + std::to_string(purchases) : "-");
        day(inv, 19, in);
        day(inv, 20, in);
        sqlite3_bind_int(inv, 21, bought ? 1 : 0);
        sqlite3_bind_int(inv, 22, i + 1);
        db.step(inv);
    }

    // Bill lines, five to a bill, in date order: cash, counter and credit bills.
    auto* line = db.prepare(
        "INSERT INTO bills (op, inv_no_cash, inv_no_counter, inv_no_credit, inv_date, srno, "
        "userid, "
        "cuscode, code, vno, medcode, invt_ref, batch, exp_dt, sqty, rate, mrp, vat_tax, vat_amt, "
        "pc, "
        "packing, disc, bill_id) VALUES (?,?,?,?,?,0,1,?,?,?,?,?,?,?,?,?,'0',5,?,?,?,?,1)");
    // Each kind of bill has its own number series from 1; a line carries its number in one column
    // and 0 in the other two.
    int cash = 0, counter = 0, credit = 0, kind = 1;
    qint64 debtor = 0;
    std::vector<std::pair<QDate, qint64>> credit_bills;  // date, debtor
    for (qint64 j = 0; j < p.bill_lines; ++j) {
        // Kind, number and debtor are drawn at a bill's first line and hold for the lines after
        // it. About 60 percent of bills are cash, 25 percent counter and 15 percent credit.
        if (j % kLinesPerBill == 0) {
            const unsigned k = rng() % 100;
            kind = k < 60 ? 1 : k < 85 ? 2 : 3;
            if (kind == 1) ++cash;
            if (kind == 2) ++counter;
            if (kind == 3) {
                ++credit;
                debtor = kFirstDebtor + static_cast<qint64>(rng() % kDebtors);
                // Entry c belongs to credit bill c + 1; the journal loop relies on this to rebuild
                // the bill and voucher numbers.
                credit_bills.emplace_back(day_of(j, p.bill_lines), debtor);
            }
        }
        const Line& l = lines[static_cast<size_t>(j)];
        const Batch& b = batches[static_cast<size_t>(l.batch)];
        const QDate on = day_of(j, p.bill_lines);
        sqlite3_bind_int(line, 1, kind);
        sqlite3_bind_int(line, 2, kind == 1 ? cash : 0);
        sqlite3_bind_int(line, 3, kind == 2 ? counter : 0);
        sqlite3_bind_int(line, 4, kind == 3 ? credit : 0);
        day(line, 5, on);
        text(line, 6, kind == 3 ? "CUSTOMER" : "Cash");
        sqlite3_bind_int64(line, 7, kind == 3 ? debtor : 0);
        // Credit bills continue the voucher numbers after the purchases: with 20,000 purchases,
        // credit bill 1 is voucher 20001, the same number its SR row gets.
        sqlite3_bind_int64(line, 8, kind == 3 ? purchases + credit : 0);
        sqlite3_bind_int(line, 9, b.product);
        // Batch indexes start at 0 but inventory counters at 1.
        sqlite3_bind_int(line, 10, l.batch + 1);
        text(line, 11, "B" + std::to_string(l.batch + 1));
        day(line, 12, QDate(on.year() + 2, on.month(), 1));
        sqlite3_bind_double(line, 13, l.units);
        sqlite3_bind_int64(line, 14, b.unit_rate);
        sqlite3_bind_int64(line, 15, b.unit_rate * 12);
        sqlite3_bind_int64(line, 16, b.unit_rate * 8 / 10);
        sqlite3_bind_int(line, 17,
                         static_cast<int>(val(QString::fromLatin1(kPackings[b.packing]))));
        sqlite3_bind_int(line, 18, b.np ? 1 : 0);
        db.step(line);
    }

    // The journal: each purchase's PR voucher (two rows) and each credit bill's
    // SR row on the shared sequence, then receipts, payments, contras and
    // journal vouchers of two rows each until the rows are written.
    auto* row = db.prepare(
        "INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, billno, narration, "
        "modify) "
        "VALUES (?,?,?,?,?,?,?,'-',0)");
    qint64 written = 0;
    // Writes one journal row, debit account in recact and credit account in payact, and counts it
    // towards the journal_rows limit.
    auto post = [&](const char* type, qint64 vno, const QDate& on, qint64 amount, qint64 debit,
                    qint64 credit_act, const std::string& bill) {
        text(row, 1, type);
        sqlite3_bind_int64(row, 2, vno);
        day(row, 3, on);
        sqlite3_bind_int64(row, 4, amount);
        sqlite3_bind_int64(row, 5, debit);
        sqlite3_bind_int64(row, 6, credit_act);
        text(row, 7, bill);
        db.step(row);
        ++written;
    };
    // Room for two rows is checked first, so the limit cannot cut a purchase voucher in half.
    for (int pr = 1; pr <= purchases && written + 2 <= p.journal_rows; ++pr) {
        const QDate on = day_of(pr, purchases + 1);
        const qint64 supplier = kFirstSupplier + pr % kSuppliers;
        const qint64 goods = 10000 * (500 + static_cast<qint64>(rng() % 20000));
        post("PR", pr, on, goods, 12, supplier, "S" + std::to_string(pr));
        post("PR", pr, on, goods / 20, 5, supplier, "S" + std::to_string(pr));
    }
    // These amounts are drawn at random, not summed from the bill's lines.
    for (size_t c = 0; c < credit_bills.size() && written < p.journal_rows; ++c)
        post("SR", purchases + static_cast<qint64>(c) + 1, credit_bills[c].first,
             10000 * (50 + static_cast<qint64>(rng() % 2000)), credit_bills[c].second, 3,
             std::to_string(c + 1));
    // The position here is also the index into numbers and the case in the switch, so the three
    // must stay in step.
    const char* types[] = {"RV", "PV", "CE", "JV"};
    qint64 numbers[4] = {0, 0, 0, 0};
    // Each voucher takes two rows; if an odd number is left, the last row is not written.
    const qint64 rest = (p.journal_rows - written) / 2;
    for (qint64 v = 0; v < rest; ++v) {
        const int t = static_cast<int>(rng() % 4);
        const qint64 vno = ++numbers[t];
        const QDate on = day_of(v, rest);
        // The two rows share type, number and date, but each draws its own amount and, where the
        // case is random, its own account.
        for (int k = 0; k < 2; ++k) {
            qint64 debit = 1, credit_act = 2;
            switch (t) {
                case 0:
                    debit = 1;
                    credit_act = kFirstDebtor + static_cast<qint64>(rng() % kDebtors);
                    break;
                case 1:
                    debit = kFirstSupplier + static_cast<qint64>(rng() % kSuppliers);
                    credit_act = 1;
                    break;
                case 2:
                    debit = 1;
                    credit_act = 20;
                    break;
                default:
                    debit = 24 + static_cast<qint64>(rng() % 10);
                    credit_act = 1;
                    break;
            }
            post(types[t], vno, on, 10000 * (1 + static_cast<qint64>(rng() % 5000)), debit,
                 credit_act, "-");
        }
    }
    db.exec("COMMIT");
    // The indexes of the declaration, made once over the loaded rows.
    for (const schema::Table& t : schema::company_tables())
        for (const QString& sql : schema::create_index_sql(t)) db.exec(sql.toStdString());
    db.exec("ANALYZE");
}

}  // namespace

QString data_dir() {
    const QByteArray env = qgetenv("QUORBEL_BENCH_DATA");
    return env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env);
}

namespace {

// A file cached before an index was declared gains it here, once: the same
// rows, read the way the program's own files are.
void add_missing_indexes(const QString& path) {
    // Keeps two benchmark processes from adding the same index at once; the second waits, then
    // finds nothing missing.
    QLockFile lock(path + QStringLiteral(".lock"));
    // Zero turns off expiry by age, so a long index build does not lose its lock to a waiting
    // process.
    lock.setStaleLockTime(0);
    if (!lock.lock()) throw std::runtime_error("cannot lock " + path.toStdString());
    Bulk db(path);
    std::vector<std::string> missing;
    sqlite3_stmt* has = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
    for (const schema::Table& t : schema::company_tables())
        for (const schema::Index& ix : t.indexes) {
            text(has, 1, ix.name.toStdString());
            // Stepped directly because Bulk::step treats a returned row as a failure. The reset
            // must come before the next bind, which SQLite rejects on a statement still in
            // progress.
            const bool found = sqlite3_step(has) == SQLITE_ROW;
            sqlite3_reset(has);
            // create_index_sql returns the statements of the whole table; matching the name with
            // its quotes avoids picking an index whose name merely contains this one.
            if (!found)
                for (const QString& sql : schema::create_index_sql(t))
                    if (sql.contains(u'"' + ix.name + u'"')) missing.push_back(sql.toStdString());
        }
    if (missing.empty()) return;
    std::fprintf(stderr, "adding %zu index(es) to the five-year file ...\n", missing.size());
    for (const std::string& sql : missing) db.exec(sql);
    // Run again so that the new indexes have statistics like the others.
    db.exec("ANALYZE");
}

}  // namespace

QString five_year_file(const FiveYears& p) {
    const QString path = QDir(data_dir()).filePath(cache_name(p));
    if (QFileInfo::exists(path)) {
        add_missing_indexes(path);
        return path;
    }
    const QString part = path + QStringLiteral(".part");
    // A leftover from an interrupted run is discarded, never continued.
    QFile::remove(part);
    std::fprintf(stderr, "making %s ...\n", qPrintable(path));
    QElapsedTimer t;
    t.start();
    generate(part, p);
    // The rename comes last, so a file under the cached name is always a finished one.
    if (!QFile::rename(part, path)) throw std::runtime_error("cannot keep " + path.toStdString());
    std::fprintf(stderr, "made the five-year file in %.1f s\n",
                 static_cast<double>(t.elapsed()) / 1000.0);
    return path;
}

bool keep_statistics() { return qgetenv("QUORBEL_BENCH_STATISTICS") == "keep"; }

void drop_statistics(const QString& path) {
    if (keep_statistics()) return;
    Bulk db(path);
    db.exec("DROP TABLE IF EXISTS sqlite_stat1; DROP TABLE IF EXISTS sqlite_stat4;");
}

namespace {

// Copies left by a benchmark process that died before it removed them (a
// crash, a kill): their process is gone, so nothing else holds them.
void remove_stale_copies() {
    static bool done = false;
    if (done) return;
    done = true;
    const QDir dir(data_dir());
    const QString own = QString::number(QCoreApplication::applicationPid());
    for (const QString& name :
         dir.entryList({QStringLiteral("working_*")}, QDir::Files | QDir::Hidden)) {
        // In working_1234_1_name.qdt the section is 1234, the process id. Journals of such copies
        // match the pattern too and go the same way.
        const QString pid = name.section(u'_', 1, 1);
        // A process that is still running has a directory under /proc, so copies in use by a
        // parallel benchmark stay.
        if (pid == own || QFileInfo::exists(QStringLiteral("/proc/") + pid)) continue;
        QFile::remove(dir.filePath(name));
    }
}

}  // namespace

// The caller owns the copy and must delete it; otherwise it stays until a later process clears it.
QString working_copy(const QString& file) {
    remove_stale_copies();
    // Named by process and by call, so that one process may hold several.
    static int made = 0;
    const QString copy = QDir(data_dir())
                             .filePath(QStringLiteral("working_%1_%2_%3")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(++made)
                                           .arg(QFileInfo(file).fileName()));
    // The cleanup skips names with this process's own id, so a leftover from an earlier process
    // with the same id is removed here; QFile::copy would fail on it.
    QFile::remove(copy);
    if (!QFile::copy(file, copy)) throw std::runtime_error("cannot copy " + file.toStdString());
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    drop_statistics(copy);
    return copy;
}

namespace {

// Ties the copy to the static in program_file, so it and any journal beside it are deleted at
// normal process exit.
struct ReadCopy {
    QString path = working_copy(five_year_file());
    ~ReadCopy() {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
    }
};

}  // namespace

QString program_file() {
    static const ReadCopy copy;
    return copy.path;
}

}  // namespace qb::bench
