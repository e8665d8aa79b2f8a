// The sales analyses, the revenue details, the lists the analysis windows
// load and the cash sales against credit notes on the five-year file
// (2,500,000 bill lines, 500,000 lots), read as it is: a month in detail and
// a year summed, each up to the laid-out rows, beside its hand-written twin.
//
// Each twin runs on a bare SQLite connection of its own and works out the
// rows the program prints, each line valued as the layouts value it (value,
// VAT and the bill's own line amount); the run fails when the two sides'
// rows differ: their number, the texts they print in the checked columns (in
// their order) and the amounts.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <map>
#include <unordered_map>

#include "bare_sqlite.h"
#include "core/bill_arithmetic.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "core/text_rules.h"
#include "five_years.h"
#include "purchases/stock_input.h"
#include "reports/sales/analyses.h"
#include "reports/sales/analyses_store.h"

namespace {

using namespace qb::sales_reports;
using qb::Currency;
using qb::bench::Rows;

QString& file() {
    static QString f;
    return f;
}

struct Span {
    const char* from;
    const char* to;
};
constexpr Span kMonth{"01/01/26", "31/01/26"};
constexpr Span kYear{"01/04/25", "31/03/26"};

QDate day(const char* dmy) {
    return QDate::fromString(QString::fromLatin1(dmy), QStringLiteral("dd/MM/yy")).addYears(100);
}

// ------------------------------------------------------------------ the check

// Rows as the check counts them: each row's printed texts joined, hashed
// with the row's place (so the order counts too), and one printed number.
struct Printed {
    Rows rows;
    void add(const QString& texts, double number) {
        rows.text += qHash(texts, static_cast<size_t>(rows.count));
        rows.numbers += number;
        ++rows.count;
    }
};

// The rows a document prints: its detail lines, or in a summary its group
// footers other than the "Total ..." of an outer group (the footer's label
// first). Each row's cells under `headings`, joined by '|', and the number
// under the last of them.
Rows printed_rows(const qb::report::Document& doc, const QStringList& headings) {
    std::vector<int> columns(static_cast<size_t>(headings.size()), -1);
    bool details = false;
    for (const qb::report::Page& p : doc.pages)
        for (const qb::report::Line& l : p.lines) {
            if (l.kind == qb::report::Line::Kind::Detail) details = true;
            if (l.kind == qb::report::Line::Kind::Heading)
                for (const qb::report::Cell& c : l.cells)
                    for (qsizetype h = 0; h < headings.size(); ++h)
                        if (columns[static_cast<size_t>(h)] < 0 && c.text.trimmed() == headings[h])
                            columns[static_cast<size_t>(h)] = c.column;
        }
    Printed out;
    for (const qb::report::Page& p : doc.pages)
        for (const qb::report::Line& l : p.lines) {
            QStringList texts;
            if (details) {
                if (l.kind != qb::report::Line::Kind::Detail) continue;
            } else {
                if (l.kind != qb::report::Line::Kind::GroupFooter || l.cells.empty() ||
                    l.cells.front().text.startsWith(QStringLiteral("Total ")))
                    continue;
                texts << l.cells.front().text.trimmed();
            }
            QString last;
            for (const int column : columns) {
                QString t;
                for (const qb::report::Cell& c : l.cells)
                    if (c.column == column) t = c.text.trimmed();
                texts << t;
                last = t;
            }
            out.add(texts.join(u'|'), qb::bench::printed_number(last));
        }
    return out.rows;
}

// ------------------------------------------------------------------ the program

void render(benchmark::State& state, const SalesRunPlan& plan, const QStringList& checked,
            const char* key) {
    int records = 0;
    Rows rows;
    for (auto _ : state) {
        qb::report::ReportControl crpt;
        crpt.data_files[0] = file();
        crpt.report_file_name = QDir(QStringLiteral(QB_LAYOUTS_DIR)).filePath(plan.layout);
        crpt.selection_formula = plan.selection;
        for (size_t i = 0; i < plan.formulas.size(); ++i)
            crpt.formulas[static_cast<int>(i)] = plan.formulas[i];
        QString error;
        const auto doc = qb::report::render(crpt, &error);
        if (!doc) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        records = doc->records;
        // Reading the pages back is the check's work, not the report's.
        state.PauseTiming();
        rows = printed_rows(*doc, checked);
        state.ResumeTiming();
    }
    state.counters["records"] = records;
    qb::bench::same_rows(state, key, rows);
}

// The columns checked: a detailed analysis's lines by their bill and money,
// a summary's by its label and money.
const QStringList kLineChecked{QStringLiteral("Bill"), QStringLiteral("Value"),
                               QStringLiteral("VAT"), QStringLiteral("Amount")};
const QStringList kSumChecked{QStringLiteral("Units"), QStringLiteral("Value"),
                              QStringLiteral("VAT"), QStringLiteral("Amount")};
const QStringList kRevenueChecked{QStringLiteral("Units"), QStringLiteral("Sale Value"),
                                  QStringLiteral("Cost"), QStringLiteral("Revenue")};

void analysis(benchmark::State& state, Analysis a, AnalysisFormat f, Span s, const char* key) {
    const ListPick all{QStringLiteral("ALL"), 0, true};
    AnalysisRequest r;
    r.from_text = QString::fromLatin1(s.from);
    r.to_text = QString::fromLatin1(s.to);
    r.format = f;
    r.mode = DisplayMode::Preview;
    r.combo1 = all;
    r.combo2 = a == Analysis::Category ? ListPick{QStringLiteral("Cash Sales"), 0, false} : all;
    r.combo3 = all;
    AnalysisOutcome refusal;
    render(state, *plan_analysis(a, r, &refusal),
           f == AnalysisFormat::Detailed ? kLineChecked : kSumChecked, key);
}

void revenue(benchmark::State& state, RevenueFormat f, Span s, const char* key) {
    RevenueRequest r;
    r.from_text = QString::fromLatin1(s.from);
    r.to_text = QString::fromLatin1(s.to);
    r.format = f;
    r.mode = DisplayMode::Preview;
    AnalysisOutcome refusal;
    render(state, *plan_revenue(r, &refusal), kRevenueChecked, key);
}

// A list's entries as the check counts them: the text shown and its code.
void add_entries(Printed& out, const qb::Choices& list) {
    for (const qb::Choice& c : list) out.add(c.text, static_cast<double>(c.code));
}
void add_entries(Printed& out, const QStringList& list) {
    for (const QString& t : list) out.add(t, 0);
}

// The doctor-wise window's load: manufacturers, products and the doctors
// named on the bill lines.
void open_lists(benchmark::State& state, Analysis a, const char* key) {
    AnalysisLists last;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        last = load_analysis_lists(a, *db);
    }
    Printed out;
    add_entries(out, last.combo1);
    add_entries(out, last.combo3);
    add_entries(out, last.doctors);
    qb::bench::same_rows(state, key, out.rows);
}

void doctors(benchmark::State& state, const char* key) {
    QStringList last;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        last = analyses_store::bill_doctors(*db);
    }
    Printed out;
    add_entries(out, last);
    qb::bench::same_rows(state, key, out.rows);
}

constexpr qint64 kProduct = 4711;

void batches(benchmark::State& state, const char* key) {
    QStringList last;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        last = analyses_store::batches_sold(*db, kProduct);
    }
    Printed out;
    add_entries(out, last);
    qb::bench::same_rows(state, key, out.rows);
}

// A day's row of the grid as the check counts it: the texts shown, and the
// net balance.
void add_cash_day(Printed& out, const QString& date, const QString& cash, const QString& notes,
                  const QString& net) {
    out.add(date + u'|' + cash + u'|' + notes + u'|' + net, qb::val(net));
}

void cash_notes(benchmark::State& state, Span s, const char* key) {
    std::vector<CashNotesRow> last;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        last = cash_against_notes(*db, day(s.from), day(s.to));
    }
    Printed out;
    for (const CashNotesRow& r : last) add_cash_day(out, r.date, r.cash, r.notes, r.net);
    qb::bench::same_rows(state, key, out.rows);
}

// ------------------------------------------------------------------ the twins

// A statement of the twin, finalized when it goes.
struct Stmt {
    sqlite3_stmt* st;
    Stmt(sqlite3* db, const char* sql, const std::vector<qb::bench::BareValue>& values = {})
        : st(qb::bench::bare_prepare(db, QString::fromLatin1(sql))) {
        qb::bench::bare_bind(st, values);
    }
    ~Stmt() { sqlite3_finalize(st); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    bool step() { return sqlite3_step(st) == SQLITE_ROW; }
    QString text(int i) const { return qb::bench::bare_text(st, i); }
    qint64 integer(int i) const { return sqlite3_column_int64(st, i); }
    double real(int i) const { return sqlite3_column_double(st, i); }
};

// The period as the file stores days: from the first day up to, not
// including, the day after the last.
std::vector<qb::bench::BareValue> period(Span s) {
    return {day(s.from).toString(Qt::ISODate), day(s.to).addDays(1).toString(Qt::ISODate)};
}

// A stored day ("yyyy-MM-dd...") as the reports print it, dd/MM/yy.
QString short_day(const QString& stored) {
    return stored.mid(8, 2) + u'/' + stored.mid(5, 2) + u'/' + stored.mid(2, 2);
}

// The firm's tax mode, as the layouts read it ({super.sales_tax}).
int firm_tax_mode(sqlite3* db) {
    Stmt st(db, "SELECT sales_tax FROM super LIMIT 1");
    return st.step() ? static_cast<int>(st.integer(0)) : 0;
}

// The columns a line's money is worked from, first in every twin's
// statement; what else a twin reads comes after them.
#define LINE_MONEY "b.rate, b.sqty, b.mrp, b.vat_tax, b.vat_amt, b.tax_rate, b.packing"
constexpr int kMore = 7;

// One bill line's money as the sales reports print it: the discount (kept
// in the mrp column), the discounted rate times the units, the VAT of it (on
// the MRP for a 4 % line on MRP basis, 0 when the product holds no units per
// pack), the bill's own amount to the paisa.
struct LineMoney {
    Currency rate;
    double units = 0, disc = 0, vat_rate = 0;
    Currency mrp;
    bool mrp_basis = false;
    int per_pack = 0;  // the bill's units per pack

    explicit LineMoney(const Stmt& st)
        : rate(Currency::from_raw(st.integer(0))),
          units(st.real(1)),
          disc(qb::val(st.text(2))),
          vat_rate(st.real(3)),
          mrp(Currency::from_raw(st.integer(4))),
          mrp_basis(st.integer(5) != 0),
          per_pack(static_cast<int>(st.integer(6))) {}

    double value() const {
        const double r = rate.to_double();
        return (r - r * disc / 100) * units;
    }
    // The product's packing text, whose number is its units per pack, is
    // column `packing` of `st`, read only for a line that needs it.
    double vat(const Stmt& st, int packing) const {
        const double r = rate.to_double();
        if (!mrp_basis || vat_rate != 4) return ((r - (r * disc / 100)) * .01 * vat_rate) * units;
        const double pack = qb::val(st.text(packing));
        return pack == 0 ? 0 : (mrp.to_double() / pack) * .04 * units;
    }
    Currency amount(int tax_mode) const {
        const auto a =
            qb::line_amount({rate, units, disc, vat_rate, mrp}, mrp_basis, per_pack, tax_mode);
        return a ? Currency::from_raw(a->rounded_raw(2) * 100) : Currency{};
    }
};

// A line's cost as the revenue details print it: its cost per unit times
// the units, to the paisa (a tie away from zero).
double line_cost(Currency per_unit, double units) {
    const auto c = qb::fixed_digits(per_unit.to_double() * units, 2);
    return c ? static_cast<double>(c->magnitude) / 100 * (c->negative ? -1 : 1) : 0;
}

// A group's totals as the reports add them: every number taken to money
// first, money added exactly.
struct Sums {
    Currency units, value, vat, amount, cost, revenue;
    // A line of an analysis as it prints.
    void add(double line_units, double line_value, double line_vat, Currency line_amount) {
        units += Currency::from_double(line_units);
        value += Currency::from_double(line_value);
        vat += Currency::from_double(line_vat);
        amount += line_amount;
    }
    // A line of an analysis: `st` holds the product's packing after the money.
    void add(const Stmt& st, int tax_mode) {
        const LineMoney l(st);
        add(l.units, l.value(), l.vat(st, kMore), l.amount(tax_mode));
    }
    // A line of the revenue details: `st` holds the cost per unit after the money.
    void add_revenue(const Stmt& st) {
        const LineMoney l(st);
        const double v = l.value();
        const double c = line_cost(Currency::from_raw(st.integer(kMore)), l.units);
        units += Currency::from_double(l.units);
        value += Currency::from_double(v);
        cost += Currency::from_double(c);
        revenue += Currency::from_double(v - c);
    }
    void add(const Sums& o) {
        units += o.units;
        value += o.value;
        vat += o.vat;
        amount += o.amount;
        cost += o.cost;
        revenue += o.revenue;
    }
};

const QString kUnitsMask = QStringLiteral("#######0");

// A footer of an analysis: its label and totals as printed; the check's row
// unless it is an outer group's "Total Of ...".
QString analysis_footer(Printed* out, const QString& label, const Sums& s) {
    const QString units = qb::format_mask(s.units, kUnitsMask);
    const QString value = qb::format_mask(s.value, QStringLiteral("#######0.00"));
    const QString vat = qb::format_mask(s.vat, QStringLiteral("######0.00"));
    const QString amount = qb::format_mask(s.amount, QStringLiteral("########0.00"));
    const QString line = label + u'|' + units + u'|' + value + u'|' + vat + u'|' + amount;
    if (out) out->add(line, qb::val(amount));
    return line;
}

// The twin of a detailed analysis: the lines of the sold kinds of the period
// by group (the name the statement reads last), then day, kind and number, then the file's
// order; each printed with its bill, date, party, product, batch, rate,
// discount, VAT %, units, value, VAT and amount, and each group with its
// header and totals.
void hand_lines(benchmark::State& state, const char* sql, const char* what, Span s,
                const char* key) {
    const QString heading = QString::fromLatin1(what) + QStringLiteral(" : ");
    Printed out;
    for (auto _ : state) {
        const qb::bench::BareConnection bare(file());
        const int tax_mode = firm_tax_mode(bare.db);
        Stmt st(bare.db, sql, period(s));
        out = {};
        QStringList page;
        QStringList cells;
        std::optional<QString> group;
        Sums sums;
        const auto close = [&] {
            if (group) page << analysis_footer(nullptr, QStringLiteral("Total Of ") + *group, sums);
        };
        while (st.step()) {
            constexpr int c = kMore + 1;  // after the product's packing
            const QString name = st.text(c + 9);
            if (!group || *group != name) {
                close();
                group = name;
                sums = {};
                page << heading + name;
            }
            const LineMoney l(st);
            const double line_value = l.value();
            const double line_vat = l.vat(st, kMore);
            const Currency line_amount = l.amount(tax_mode);
            sums.add(l.units, line_value, line_vat, line_amount);
            const qint64 cash = st.integer(c), counter = st.integer(c + 1),
                         credit = st.integer(c + 2), debit = st.integer(c + 3);
            const char* kind = cash > 0      ? "CA "
                               : counter > 0 ? "CO "
                               : credit > 0  ? "CR "
                               : debit > 0   ? "DN "
                                             : "KT ";
            const QString bill = QLatin1String(kind) + QString::number(cash + counter + credit +
                                                                       debit + st.integer(c + 4));
            const QString value = qb::format_mask(line_value, QStringLiteral("#######0.00"));
            const QString vat = qb::format_mask(line_vat, QStringLiteral("######0.00"));
            const QString amount = qb::format_mask(line_amount, QStringLiteral("########0.00"));
            cells.clear();
            cells << bill << short_day(st.text(c + 5)) << st.text(c + 6) << st.text(c + 7)
                  << st.text(c + 8) << qb::format_mask(l.rate, QStringLiteral("#####0.00"))
                  << qb::format_mask(l.disc, QStringLiteral("##0.00"))
                  << qb::format_mask(l.vat_rate, QStringLiteral("#0.00"))
                  << qb::format_mask(l.units, kUnitsMask) << value << vat << amount;
            page << cells.join(u' ');
            out.add(bill + u'|' + value + u'|' + vat + u'|' + amount, qb::val(amount));
        }
        close();
        benchmark::DoNotOptimize(page.size());
    }
    qb::bench::same_rows(state, key, out.rows);
}

// The lines of a detailed analysis after their money: the bill's kind
// columns, day, party, product, batch and the group's name; the lines of the
// sold kinds of the period, in the report's order.
#define LINE_COLUMNS                                                                  \
    "SELECT " LINE_MONEY                                                              \
    ", m.packing, b.inv_no_cash, b.inv_no_counter, b.inv_no_credit, b.inv_no_debit, " \
    "b.inv_no_kit, "                                                                  \
    "b.inv_date, b.cuscode, m.mname, b.batch, "
#define SOLD_LINES                                    \
    "WHERE b.inv_date >= ?1 AND b.inv_date < ?2 AND " \
    "(b.inv_no_cash > 0 OR b.inv_no_credit > 0 OR b.inv_no_counter > 0) "
#define BILL_ORDER                                                                         \
    "b.inv_date, b.op, b.inv_no_cash, b.inv_no_counter, b.inv_no_credit, b.inv_no_debit, " \
    "b.count"
// By doctor: the bill's own doctor.
const char* kDoctorLinesSql =
    LINE_COLUMNS "b.doctor FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode " SOLD_LINES
                 "ORDER BY b.doctor, " BILL_ORDER;
// By manufacturer: the product's, its name in the report's order (letter by
// letter, as the name's own collation would not).
const char* kMakerLinesSql = LINE_COLUMNS
    "f.man_name FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode "
    "LEFT JOIN manufacturers f ON f.man_code = m.manufacturer " SOLD_LINES
    "ORDER BY f.man_name COLLATE BINARY, " BILL_ORDER;

// A name of a master table by its code: the group a code's lines fall in
// (a code without a row, or with an empty name, in the empty name's).
std::unordered_map<qint64, QString> names(sqlite3* db, const char* sql) {
    std::unordered_map<qint64, QString> out;
    Stmt st(db, sql);
    while (st.step()) out.emplace(st.integer(0), st.text(1));
    return out;
}
QString name_of(const std::unordered_map<qint64, QString>& names, qint64 code) {
    const auto it = names.find(code);
    return it == names.end() ? QString() : it->second;
}

// Sums by manufacturer's code, printed by `footer` in the order of the
// manufacturer's name (a code without a row in the empty name's), then the
// grand total.
template <typename Footer>
void by_maker_name(Printed& out, sqlite3* db, const std::unordered_map<qint64, Sums>& by_code,
                   Footer footer) {
    const auto makers = names(db, "SELECT man_code, man_name FROM manufacturers");
    std::map<QString, Sums> by_name;
    for (const auto& [code, sums] : by_code) by_name[name_of(makers, code)].add(sums);
    out = {};
    Sums all;
    for (const auto& [name, sums] : by_name) {
        footer(&out, name, sums);
        all.add(sums);
    }
    benchmark::DoNotOptimize(footer(nullptr, QString(), all));
}

// The twin of the summary by manufacturer: the year's lines of the sold
// kinds added up by the product's manufacturer as they are read (in the
// file's order of days), then each manufacturer's name's totals in name order.
void hand_makers(benchmark::State& state, Span s, const char* key) {
    Printed out;
    for (auto _ : state) {
        const qb::bench::BareConnection bare(file());
        const int tax_mode = firm_tax_mode(bare.db);
        std::unordered_map<qint64, Sums> by_code;
        {
            Stmt st(bare.db,
                    "SELECT " LINE_MONEY
                    ", m.packing, coalesce(m.manufacturer, -1) FROM bills b "
                    "LEFT JOIN medicines m ON m.mcode = b.medcode " SOLD_LINES,
                    period(s));
            while (st.step()) by_code[st.integer(kMore + 1)].add(st, tax_mode);
        }
        by_maker_name(out, bare.db, by_code, analysis_footer);
    }
    qb::bench::same_rows(state, key, out.rows);
}

// A stored day ("yyyy-MM-dd...") in column `i` of `st` as a number,
// yyyyMMdd, read from its digits; its month, yyyyMM; and each as printed.
int day_of(const Stmt& st, int i) {
    const unsigned char* d = sqlite3_column_text(st.st, i);
    if (!d || sqlite3_column_bytes(st.st, i) < 10) return 0;
    const auto n = [d](int at, int digits) {
        int v = 0;
        for (int k = at; k < at + digits; ++k) v = v * 10 + (d[k] - '0');
        return v;
    };
    return n(0, 4) * 10000 + n(5, 2) * 100 + n(8, 2);
}
int month_of(const Stmt& st, int i) { return day_of(st, i) / 100; }
QString two(int v) { return QString::number(v % 100).rightJustified(2, u'0'); }
QString day_text(int day) { return two(day) + u'/' + two(day / 100) + u'/' + two(day / 10000); }
QString month_text(int month) { return two(month) + u'/' + QString::number(month / 100); }

// Groups of an outer name and an inner key, their totals in the order of
// the name, then the key.
template <typename Key>
using Nested = std::map<QString, std::map<Key, Sums>>;

template <typename Key, typename Label>
void nested_footers(Printed& out, const Nested<Key>& groups, Label label) {
    Sums all;
    for (const auto& [name, inner] : groups) {
        Sums outer;
        for (const auto& [k, sums] : inner) {
            analysis_footer(&out, label(k), sums);
            outer.add(sums);
        }
        analysis_footer(nullptr, QStringLiteral("Total Of ") + name, outer);
        all.add(outer);
    }
    benchmark::DoNotOptimize(analysis_footer(nullptr, QString(), all));
}

// The twin of the sales men's summary by month: the year's lines of the
// sold kinds added up by sales man and month as they are read, then in the
// order of the sales man's name and the month.
void hand_sales_men(benchmark::State& state, Span s, const char* key) {
    Printed out;
    for (auto _ : state) {
        const qb::bench::BareConnection bare(file());
        const int tax_mode = firm_tax_mode(bare.db);
        std::map<std::pair<qint64, int>, Sums> by_code;
        {
            Stmt st(bare.db,
                    "SELECT " LINE_MONEY
                    ", m.packing, b.sales_boy, b.inv_date FROM bills b "
                    "LEFT JOIN medicines m ON m.mcode = b.medcode " SOLD_LINES,
                    period(s));
            while (st.step())
                by_code[{st.integer(kMore + 1), month_of(st, kMore + 2)}].add(st, tax_mode);
        }
        const auto men = names(bare.db, "SELECT code, Name FROM employee");
        Nested<int> groups;
        for (const auto& [k, sums] : by_code) groups[name_of(men, k.first)][k.second].add(sums);
        out = {};
        nested_footers(out, groups, month_text);
    }
    qb::bench::same_rows(state, key, out.rows);
}

// The twin of the cash sales by category and day: the year's cash lines
// added up by the product's category and day as they are read, then in the
// order of the category's name and the day.
void hand_categories(benchmark::State& state, Span s, const char* key) {
    Printed out;
    for (auto _ : state) {
        const qb::bench::BareConnection bare(file());
        const int tax_mode = firm_tax_mode(bare.db);
        std::map<std::pair<qint64, int>, Sums> by_code;
        {
            Stmt st(bare.db,
                    "SELECT " LINE_MONEY
                    ", m.packing, coalesce(m.category, -1), b.inv_date "
                    "FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode "
                    "WHERE b.inv_date >= ?1 AND b.inv_date < ?2 AND b.inv_no_cash > 0",
                    period(s));
            while (st.step())
                by_code[{st.integer(kMore + 1), day_of(st, kMore + 2)}].add(st, tax_mode);
        }
        const auto categories = names(bare.db, "SELECT code, Name FROM category");
        Nested<int> groups;
        for (const auto& [k, sums] : by_code)
            groups[name_of(categories, k.first)][k.second].add(sums);
        out = {};
        nested_footers(out, groups, day_text);
    }
    qb::bench::same_rows(state, key, out.rows);
}

// A footer of the revenue details: its label, units, sale value, cost and
// revenue as printed.
QString revenue_footer(Printed* out, const QString& label, const Sums& s) {
    const QString money = QStringLiteral("#########0.00");
    const QString revenue = qb::format_mask(s.revenue, money);
    const QString line = label + u'|' + qb::format_mask(s.units, kUnitsMask) + u'|' +
                         qb::format_mask(s.value, money) + u'|' + qb::format_mask(s.cost, money) +
                         u'|' + revenue;
    if (out) out->add(line, qb::val(revenue));
    return line;
}

// The lines of the revenue details: the sold kinds' lines of the period with
// a cost.
#define REVENUE_LINES                                               \
    "WHERE b.inv_date >= ?1 AND b.inv_date < ?2 AND b.pc <> 0 AND " \
    "(b.inv_no_cash > 0 OR b.inv_no_counter > 0 OR b.inv_no_credit > 0) "

// The twin of the revenue by day: the lines in day order, a day's totals
// printed as the next day's first line is read.
void hand_revenue_days(benchmark::State& state, Span s, const char* key) {
    Printed out;
    for (auto _ : state) {
        const qb::bench::BareConnection bare(file());
        Stmt st(bare.db,
                "SELECT " LINE_MONEY ", b.pc, b.inv_date FROM bills b " REVENUE_LINES
                "ORDER BY b.inv_date",
                period(s));
        out = {};
        int day = 0;
        Sums sums, all;
        while (st.step()) {
            const int d = day_of(st, kMore + 1);
            if (d != day) {
                if (day) revenue_footer(&out, day_text(day), sums);
                all.add(sums);
                day = d;
                sums = {};
            }
            sums.add_revenue(st);
        }
        if (day) revenue_footer(&out, day_text(day), sums);
        all.add(sums);
        benchmark::DoNotOptimize(revenue_footer(nullptr, QString(), all));
    }
    qb::bench::same_rows(state, key, out.rows);
}

// The twin of the revenue by manufacturer: the lines added up by the
// product's manufacturer as they are read, then in the order of the name.
void hand_revenue_makers(benchmark::State& state, Span s, const char* key) {
    Printed out;
    for (auto _ : state) {
        const qb::bench::BareConnection bare(file());
        std::unordered_map<qint64, Sums> by_code;
        {
            Stmt st(bare.db,
                    "SELECT " LINE_MONEY
                    ", b.pc, coalesce(m.manufacturer, -1) FROM bills b "
                    "LEFT JOIN medicines m ON m.mcode = b.medcode " REVENUE_LINES,
                    period(s));
            while (st.step()) by_code[st.integer(kMore + 1)].add_revenue(st);
        }
        by_maker_name(out, bare.db, by_code, revenue_footer);
    }
    qb::bench::same_rows(state, key, out.rows);
}

// The doctors named on the bill lines, in name order: an empty entry first
// when a line names none, then one step along the doctor index per name.
void bare_doctors(sqlite3* db, Printed& out) {
    {
        Stmt none(db, "SELECT 1 FROM bills WHERE doctor IS NULL OR doctor = '' LIMIT 1");
        if (none.step()) out.add(QString(), 0);
    }
    Stmt st(db,
            "WITH RECURSIVE d(name) AS (SELECT (SELECT min(doctor) FROM bills WHERE doctor > '') "
            "UNION ALL SELECT (SELECT min(doctor) FROM bills WHERE doctor > d.name) FROM d "
            "WHERE d.name IS NOT NULL) SELECT name FROM d WHERE name IS NOT NULL");
    while (st.step()) out.add(st.text(0), 0);
}

// The twin of the doctor-wise window's load: manufacturers and products by
// name with their codes, then the doctors.
void hand_open_lists(benchmark::State& state, const char* key) {
    Printed out;
    for (auto _ : state) {
        const qb::bench::BareConnection bare(file());
        out = {};
        {
            Stmt st(bare.db, "SELECT man_code, man_name FROM manufacturers ORDER BY man_name");
            while (st.step()) out.add(st.text(1), static_cast<double>(st.integer(0)));
        }
        {
            Stmt st(bare.db, "SELECT mcode, mname FROM medicines ORDER BY mname");
            while (st.step()) out.add(st.text(1), static_cast<double>(st.integer(0)));
        }
        bare_doctors(bare.db, out);
    }
    qb::bench::same_rows(state, key, out.rows);
}

void hand_doctors(benchmark::State& state, const char* key) {
    Printed out;
    for (auto _ : state) {
        const qb::bench::BareConnection bare(file());
        out = {};
        bare_doctors(bare.db, out);
    }
    qb::bench::same_rows(state, key, out.rows);
}

void hand_batches(benchmark::State& state, const char* key) {
    Printed out;
    for (auto _ : state) {
        const qb::bench::BareConnection bare(file());
        out = {};
        Stmt st(bare.db, "SELECT DISTINCT batch FROM bills WHERE medcode = ?", {kProduct});
        while (st.step()) out.add(st.text(0), 0);
    }
    qb::bench::same_rows(state, key, out.rows);
}

// The twin of the cash sales against credit notes: the period's cash lines
// in day order, each valued as its bill shows it, and the period's
// credit-note lots in day order, each as its note shows it, met day by day.
void hand_cash_notes(benchmark::State& state, Span s, const char* key) {
    const int tax_mode = qb::module1().tax_mode;
    const QString cash_mask = QStringLiteral("#########0.00");
    const QString mask = QStringLiteral("##########0.00");
    Printed out;
    for (auto _ : state) {
        const qb::bench::BareConnection bare(file());
        // The days' notes first: few lots, each day's sum kept by day.
        std::map<QString, Currency> notes;
        {
            Stmt st(bare.db,
                    "SELECT pur_bill_dt, pur_rate, extra1, sale_rate, pur_sqty, pur_fqty "
                    "FROM inventory WHERE op = 3 AND pur_bill_dt >= ?1 AND pur_bill_dt < ?2",
                    period(s));
            while (st.step()) {
                qb::purchases::EntryLine l;
                l.paid = qb::purchases::number_text(st.real(4));
                l.free = qb::purchases::number_text(st.real(5));
                l.rate = Currency::from_raw(st.integer(1)).to_text4();
                l.vat = qb::purchases::number_text(st.real(3));
                l.discount = st.text(2);
                notes[st.text(0).left(10)] +=
                    qb::purchases::cell_currency(qb::purchases::line_amount_text(
                        qb::purchases::Window::OpeningStock, tax_mode, l));
            }
        }
        Stmt st(bare.db,
                "SELECT " LINE_MONEY
                ", b.inv_date FROM bills b "
                "WHERE b.inv_date >= ?1 AND b.inv_date < ?2 AND +b.inv_no_cash > 0 "
                "ORDER BY b.inv_date",
                period(s));
        out = {};
        QString day_text;
        Currency cash;
        const auto close = [&] {
            if (day_text.isEmpty()) return;
            const QString cash_text = qb::format_mask(cash, cash_mask);
            const auto n = notes.find(day_text);
            const QString notes_text =
                n == notes.end() ? QString() : qb::format_mask(n->second, mask);
            const Currency net = cash - (n == notes.end() ? Currency{} : n->second);
            add_cash_day(
                out,
                QLocale().toString(QDate::fromString(day_text, Qt::ISODate), QLocale::ShortFormat),
                cash_text, notes_text, qb::format_mask(net, mask));
        };
        while (st.step()) {
            const QString d = st.text(kMore).left(10);
            if (d != day_text) {
                close();
                day_text = d;
                cash = {};
            }
            cash += LineMoney(st).amount(tax_mode);
        }
        close();
    }
    qb::bench::same_rows(state, key, out.rows);
}

}  // namespace

// Each program run, then its twin.
#define PROGRAM(...) BENCHMARK_CAPTURE(__VA_ARGS__)->Unit(benchmark::kMillisecond)
#define TWIN(...) BENCHMARK_CAPTURE(__VA_ARGS__)->Unit(benchmark::kMillisecond)
PROGRAM(analysis, saldocwise_detailed_month, Analysis::Doctor, AnalysisFormat::Detailed, kMonth,
        "saldocwise_detailed_month");
TWIN(hand_lines, saldocwise_detailed_month_sql, kDoctorLinesSql, "Doctor", kMonth,
     "saldocwise_detailed_month");
PROGRAM(analysis, salmanfwise_detailed_month, Analysis::Manufacturer, AnalysisFormat::Detailed,
        kMonth, "salmanfwise_detailed_month");
TWIN(hand_lines, salmanfwise_detailed_month_sql, kMakerLinesSql, "Manufacturer", kMonth,
     "salmanfwise_detailed_month");
PROGRAM(analysis, salmanfwise_summary_year, Analysis::Manufacturer, AnalysisFormat::Summary, kYear,
        "salmanfwise_summary_year");
TWIN(hand_makers, salmanfwise_summary_year_sql, kYear, "salmanfwise_summary_year");
PROGRAM(analysis, salempwise_monthwise_year, Analysis::SalesMan, AnalysisFormat::Summary, kYear,
        "salempwise_monthwise_year");
TWIN(hand_sales_men, salempwise_monthwise_year_sql, kYear, "salempwise_monthwise_year");
PROGRAM(analysis, saltypewise_cash_daywise_year, Analysis::Category, AnalysisFormat::Daywise, kYear,
        "saltypewise_cash_daywise_year");
TWIN(hand_categories, saltypewise_cash_daywise_year_sql, kYear, "saltypewise_cash_daywise_year");
PROGRAM(revenue, revenue_daywise_month, RevenueFormat::Daywise, kMonth, "revenue_daywise_month");
TWIN(hand_revenue_days, revenue_daywise_month_sql, kMonth, "revenue_daywise_month");
PROGRAM(revenue, revenue_makers_year, RevenueFormat::Manufacturerwise, kYear,
        "revenue_makers_year");
TWIN(hand_revenue_makers, revenue_makers_year_sql, kYear, "revenue_makers_year");
PROGRAM(open_lists, saldocwise_open, Analysis::Doctor, "saldocwise_open");
TWIN(hand_open_lists, saldocwise_open_sql, "saldocwise_open");
PROGRAM(doctors, doctors, "doctors");
TWIN(hand_doctors, doctors_sql, "doctors");
PROGRAM(batches, batches, "batches");
TWIN(hand_batches, batches_sql, "batches");
PROGRAM(cash_notes, sal_cr_year, kYear, "sal_cr_year");
TWIN(hand_cash_notes, sal_cr_year_sql, kYear, "sal_cr_year");

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    qb::module1().program_dir = dir.path();
    // The runs only read: one copy of the cached file, with every declared
    // index and without the planner statistics.
    file() = qb::bench::program_file();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return qb::bench::twin_mismatches() ? 1 : 0;
}
