// Every layout as a reader meets it, filled with the widest content a
// pharmacy has: each heading and each field must fit its box, and the
// headings of one line must read apart. The report grid is fixed-pitch (the
// print font is sized so that a character takes one cell on any device), so a
// text's width is its number of characters.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <map>
#include <set>

#include "core/report/engine.h"
#include "core/report/formula.h"
#include "core/report/layout.h"
#include "core/schema/schema.h"
#include "report_fixture.h"

using namespace qb;
using namespace qb::report;

namespace {

// The widest text a field holds in a shop's files, by field; a text field not
// named here is a code or a short word of ten characters.
const std::map<QString, int>& text_widths() {
    static const std::map<QString, int> w = {
        // names
        {"medicines.mname", 40},
        {"manufacturers.man_name", 40},
        {"customers.name", 40},
        {"ledger_acts.name", 40},
        {"ledger_grps.name", 25},
        {"bills.cuscode", 40},
        {"bills.doctor", 30},
        {"inventory.cr_name", 40},
        {"scheme.name", 40},
        {"employee.name", 40},
        {"doctors.doctors", 40},
        {"category.name", 40},
        {"super.co_name", 40},
        {"bal_rows.c0", 40},
        {"bal_rows.c1", 40},
        // addresses, places, telephones
        {"customers.addr1", 30},
        {"ledger_acts.addr1", 30},
        {"doctors.address", 30},
        {"customers.city", 20},
        {"ledger_acts.city", 20},
        {"manufacturers.man_city", 20},
        {"employee.city", 20},
        {"customers.state", 20},
        {"doctors.speciality", 20},
        {"customers.phone", 15},
        {"ledger_acts.ph", 15},
        {"employee.ph", 15},
        {"doctors.phone", 15},
        {"manufacturers.man_phone", 15},
        // narrations and document numbers
        {"led_sum.nar", 25},
        {"daybok.narration", 25},
        {"inventory.pur_bill_no", 12},
        {"led_sum.billno", 12},
        {"daybok.billno", 12},
        // the pending bills' rows: a bill's number and its voucher type
        {"bills.num", 12},
        {"bills.type", 2},
        // a discount percent kept as text
        {"inventory.extra1", 6},
        // an amount as text with its side
        {"bal_rows.c2", 12},
        {"led_sum.vtype", 6},
        // a voucher's type: SR, PR, JV, ...
        {"daybok.vouctype", 2},
    };
    return w;
}

// The largest number a field holds: quantities, percentages, rates and
// record numbers; money is up to 9,99,999.99.
double widest_number(const QString& field, const QString& type) {
    static const std::set<QString> percentages = {"vat_tax", "ch_vat", "disc", "sale_rate",
                                                  "tax_rate"};
    static const std::set<QString> quantities = {
        "sqty",   "fqty",   "a_sqty", "a_fqty",      "pur_sqty", "pur_fqty", "qty", "t_sqty",
        "t_fqty", "b_sqty", "b_fqty", "stock_level", "ord1",     "ord2",     "ord3"};
    if (type == QLatin1String("CURRENCY")) return 999999.99;
    if (percentages.contains(field)) return 99.99;
    if (quantities.contains(field)) return 99999;
    if (type == QLatin1String("REAL")) return 99999.99;
    return 999999;
}

const schema::Column* find_column(QString table, const QString& field) {
    // The products-not-sold query hands on the stock lots' own columns.
    if (table.compare(QLatin1String("q1"), Qt::CaseInsensitive) == 0)
        table = QStringLiteral("inventory");
    for (const auto* list :
         {&schema::company_tables(), &schema::temp_tables(), &schema::report_tables(),
          &schema::orders_tables(), &schema::ledger_view_tables()})
        for (const auto& t : *list)
            if (t.name.compare(table, Qt::CaseInsensitive) == 0)
                if (const auto* c = t.column(field)) return c;
    return nullptr;
}

// Reads every field at its widest and every formula of the layout.
class Widest final : public EvalContext {
  public:
    explicit Widest(const Layout& l) : L(l) {
        for (const auto& t : L.tables) source_[t.name] = t.source;
    }
    Value field(const Node& n) override {
        const QString table = source_.value(n.name, n.name);
        const schema::Column* c = find_column(table, n.field);
        const QString type = c ? c->type : QStringLiteral("TEXT");
        if (type == QLatin1String("DATE")) return Value::date(QDate(2029, 12, 28));
        if (type == QLatin1String("YESNO")) return Value::boolean(true);
        if (type == QLatin1String("TEXT")) {
            const auto it = text_widths().find(table + u'.' + n.field);
            return Value::text(QString(it == text_widths().end() ? 10 : it->second, u'W'));
        }
        const double v = widest_number(n.field, type);
        return type == QLatin1String("CURRENCY") ? Value::money(Currency::from_double(v))
                                                 : Value::number(v);
    }
    Value formula(const QString& name) override {
        const NodePtr root = parsed(name);
        if (!root || depth_ > 20) return Value::text(QString());
        ++depth_;
        const Value v = evaluate(*root, *this);
        --depth_;
        return v;
    }
    std::optional<Value> group_sum(const Node&, const Node&) override { return std::nullopt; }

    // The widest text the expression prints through `format`: each branch
    // of an if (also behind a formula of the layout) is measured, whichever
    // way the widest record would take it.
    template <class Format>
    int widest(const Node& n, const Format& format, int depth = 0) {
        if (depth < 20 && n.type == Node::Type::If) {
            int w = 0;
            for (size_t i = 1; i < n.kids.size(); ++i)
                w = std::max(w, widest(*n.kids[i], format, depth + 1));
            return w;
        }
        if (depth < 20 && n.type == Node::Type::FormulaRef)
            if (const NodePtr root = parsed(n.name)) return widest(*root, format, depth + 1);
        try {
            Value v = evaluate(n, *this);
            // Sums and products of the widest values are no realistic
            // figure: an amount is up to 9,99,999.99.
            if (v.is_numeric() && std::abs(v.as_number()) > 999999.99)
                v = v.kind() == Value::Kind::Money ? Value::money(Currency::from_double(999999.99))
                                                   : Value::number(999999.99);
            return static_cast<int>(format(v).size());
        } catch (const EvalError&) {
            return 0;
        }
    }
    // Texts cut inside a formula: left(x, n) or right(x, n) of a text whose
    // widest content (the blanks that pad it to n left aside) is longer
    // than n. Formulas of the layout are followed, each once.
    void cuts(const Node& n, QStringList& out, int depth = 0) {
        if (depth > 20) return;
        if (n.type == Node::Type::FormulaRef) {
            if (!followed_.contains(n.name))
                if (const NodePtr root = parsed(n.name)) {
                    followed_.insert(n.name);
                    cuts(*root, out, depth + 1);
                }
            return;
        }
        const bool left = n.name == QLatin1String("left");
        if (n.type == Node::Type::Call && n.kids.size() == 2 &&
            (left || n.name == QLatin1String("right"))) {
            const int content = widest(*n.kids[0], [left](const Value& v) {
                QString t = v.as_text();
                // blanks pad a text to its width, zeros a number
                return left ? t.remove(QRegularExpression(QStringLiteral(" +$")))
                            : t.remove(QRegularExpression(QStringLiteral("^[ 0]+")));
            });
            int keep = content;
            try {
                keep = static_cast<int>(evaluate(*n.kids[1], *this).as_number());
            } catch (const EvalError&) {
            }
            if (content > keep)
                out << QStringLiteral("%1(%2, %3) cuts a text of %4 characters")
                           .arg(n.name, named_in(*n.kids[0]).join(QStringLiteral(" + ")))
                           .arg(keep)
                           .arg(content);
        }
        for (const NodePtr& k : n.kids)
            if (k) cuts(*k, out, depth + 1);
    }
    // The fields and formulas an expression reads, as the layout names them.
    static QStringList named_in(const Node& n) {
        QStringList out;
        if (n.type == Node::Type::Field) out << QStringLiteral("{%1.%2}").arg(n.name, n.field);
        if (n.type == Node::Type::FormulaRef) out << QStringLiteral("{@%1}").arg(n.name);
        for (const NodePtr& k : n.kids)
            if (k) out << named_in(*k);
        return out;
    }
    NodePtr parsed(const QString& name) {
        const auto it = L.formulas.find(name.toLower());
        if (it == L.formulas.end()) return nullptr;
        auto r = parse(it.value());
        auto* f = std::get_if<Formula>(&r);
        return f ? f->root() : nullptr;
    }

  private:
    const Layout& L;
    QHash<QString, QString> source_;
    QSet<QString> followed_;
    int depth_ = 0;
};

// The widest text of a layout expression through a formatter.
template <class Format>
int widest_text(Widest& ctx, const QString& expr, const Format& format) {
    if (expr.trimmed().isEmpty()) return 0;
    auto r = parse(expr);
    const auto* f = std::get_if<Formula>(&r);
    return f && !f->empty() ? ctx.widest(*f->root(), format) : 0;
}

// The faults of one layout, each naming the place.
QStringList faults_of(const Layout& L) {
    QStringList out;
    if (L.labels_across > 0) return out;  // label sheets: blocks, no columns
    Widest ctx(L);
    const auto as_text = [](const Value& v) { return v.as_text(); };
    // The type stays readable: a character takes at least 1.2 mm of the line
    // (the paper less its margins of 12 mm), so a line of more than 155
    // characters goes on A4 across.
    if ((L.paper.width() - 24) / L.width < 1.2)
        out << QStringLiteral("a line of %1 characters on paper %2 mm wide is too small to read")
                   .arg(L.width)
                   .arg(L.paper.width());
    const std::vector<int> pos = column_positions(L);
    // The headings: each in its box, and apart from its neighbour.
    int ink_end = -99;
    QString before;
    for (size_t i = 0; i < L.columns.size(); ++i) {
        const ColumnSpec& c = L.columns[i];
        const QString head =
            c.heading.startsWith(u'@') ? ctx.formula(c.heading.mid(1)).as_text() : c.heading;
        if (pos[i] + c.width > L.width)
            out << QStringLiteral("column \"%1\" ends at %2, past the line of %3")
                       .arg(head)
                       .arg(pos[i] + c.width)
                       .arg(L.width);
        if (L.headings && !head.isEmpty()) {
            if (head.size() > c.width)
                out << QStringLiteral("heading \"%1\" is wider than its box of %2")
                           .arg(head)
                           .arg(c.width);
            const bool right = c.right || c.total;
            const int start =
                right ? pos[i] + c.width - std::min<int>(head.size(), c.width) : pos[i];
            if (start - ink_end < 2)
                out << QStringLiteral("headings \"%1\" and \"%2\" run together").arg(before, head);
            ink_end = start + std::min<int>(head.size(), c.width);
            before = head;
        }
        const int w = widest_text(ctx, c.expr, [&](const Value& v) { return format_value(v, c); });
        if (w > c.width)
            out << QStringLiteral("field \"%1\" takes %2 characters in a box of %3")
                       .arg(c.expr)
                       .arg(w)
                       .arg(c.width);
    }
    // Group headers take the line; a footer's label stops before the first
    // total column.
    int label_width = L.width;
    for (size_t i = 0; i < L.columns.size(); ++i)
        if (L.columns[i].total) {
            label_width = std::max(1, pos[i] - 1);
            break;
        }
    const bool any_total = std::any_of(L.columns.begin(), L.columns.end(),
                                       [](const ColumnSpec& c) { return c.total; });
    for (const auto& g : L.groups) {
        const QString header = g.header.isEmpty() ? g.expr : g.header;
        const auto as_header = [](const Value& v) {
            return v.kind() == Value::Kind::Date
                       ? date_text(v.as_date(), QStringLiteral("dd/MM/yy"))
                       : v.as_text();
        };
        if (g.show_header && !L.summary && widest_text(ctx, header, as_header) > L.width)
            out << QStringLiteral("group header \"%1\" is wider than the line").arg(header);
        if (!g.totals || !(any_total || L.summary)) continue;
        const QString label = !g.footer.isEmpty() ? g.footer : L.summary ? header : QString();
        if (widest_text(ctx, label, as_header) > label_width)
            out << QStringLiteral("group footer \"%1\" is wider than its %2 characters")
                       .arg(label)
                       .arg(label_width);
    }
    if (any_total && L.grand_total && L.total_label.size() > label_width)
        out << QStringLiteral("the total's label \"%1\" is wider than its %2 characters")
                   .arg(L.total_label)
                   .arg(label_width);
    for (const QString& e : L.end_lines)
        if (widest_text(ctx, e, as_text) > L.width)
            out << QStringLiteral("end line \"%1\" is wider than the line").arg(e);
    // What every printed expression cuts inside its formulas.
    QStringList printed = L.titles + L.end_lines;
    for (const ColumnSpec& c : L.columns) printed << c.expr;
    for (const auto& g : L.groups) printed << (g.header.isEmpty() ? g.expr : g.header) << g.footer;
    QStringList cut;
    for (const QString& e : printed) {
        auto r = parse(e);
        if (const auto* f = std::get_if<Formula>(&r); f && !f->empty()) ctx.cuts(*f->root(), cut);
    }
    cut.removeDuplicates();
    return out + cut;
}

}  // namespace

TEST(LayoutFit, EveryHeadingAndFieldOfEveryLayoutFitsItsBox) {
    const QDir dir(QStringLiteral(QB_LAYOUTS_DIR));
    const QStringList files =
        dir.entryList({QStringLiteral("*.qrb"), QStringLiteral("*.rpt")}, QDir::Files);
    ASSERT_GT(files.size(), 100);
    QStringList faults;
    for (const QString& f : files) {
        LayoutError error;
        const auto layout = read_layout(dir.filePath(f), &error);
        if (!layout) {
            faults << f + QStringLiteral(": ") + error.message;
            continue;
        }
        for (const QString& fault : faults_of(*layout)) faults << f + QStringLiteral(": ") + fault;
    }
    // The faults still open, one a line: a fault mended leaves the list, and a
    // new one fails here until its layout is mended. The only ones left are the
    // 80-column purchase registers, whose paper has no room for a whole party
    // name beside the bill: they keep their 80 columns and cut the name.
    qb::testing::expect_golden(QStringLiteral("layout_fit.txt"),
                               faults.isEmpty() ? QString() : faults.join(u'\n') + u'\n');
}

// The check itself finds what a reader finds.
TEST(LayoutFit, FindsCutHeadingsHeadingsThatRunTogetherAndCutFields) {
    const QString text = QStringLiteral(
        "report width=59\n"
        "table bills file=0\n"
        "join medicines file=0 : {bills.medcode} = {medicines.mcode}\n"
        "column width=20 head=\"Product\" : {medicines.mname}\n"
        "column width=6 head=\"Quantity\" mask=\"####0\" : {bills.sqty}\n"
        "column width=8 head=\"MRP\" mask=\"####0.00\" right : {bills.rate}\n"
        "column width=13 head=\"Supplier Bill\" : if {bills.sqty} > 0 then '' else "
        "{medicines.mname}\n"
        "column width=9 head=\"Amount\" mask=\"#####0.00\" total : {bills.nbamount}\n"
        "end : left({medicines.mname}, 20) + left(totext({bills.sqty}, 0) + '      ', 6)\n");
    LayoutError error;
    const auto layout = read_layout_text(text, QStringLiteral("t.qrb"), QString(), &error);
    ASSERT_TRUE(layout) << error.message.toStdString();
    const QStringList faults = faults_of(*layout);
    const auto has = [&](const char* s) { return faults.filter(QString::fromUtf8(s)).size() == 1; };
    EXPECT_TRUE(has("field \"{medicines.mname}\" takes 40 characters in a box of 20"));
    EXPECT_TRUE(has("heading \"Quantity\" is wider than its box of 6"));
    EXPECT_TRUE(has("headings \"MRP\" and \"Supplier Bill\" run together"));
    // Both branches of an if are measured; amounts are up to 9,99,999.99.
    EXPECT_TRUE(has("field \"if {bills.sqty}"));
    EXPECT_TRUE(has("column \"Amount\" ends at 60"));
    EXPECT_TRUE(has("field \"{bills.rate}\" takes 9 characters in a box of 8"));
    // A text cut inside a formula is found; blanks that pad one are no text.
    EXPECT_TRUE(has("left({medicines.mname}, 20) cuts a text of 40 characters"));
    EXPECT_EQ(faults.size(), 7) << faults.join(u'\n').toStdString();

    // A line too long for its paper's width is type too small to read.
    const struct {
        const char* report;
        bool small;
    } sheets[] = {{"report width=155", false},
                  {"report width=156", true},
                  {"report width=156 paper=297x210", false},
                  {"report width=60 paper=80x200", true}};
    for (const auto& c : sheets) {
        const auto sheet =
            read_layout_text(QLatin1String(c.report) + QStringLiteral("\ntable bills file=0\n"),
                             QStringLiteral("t.qrb"), QString(), &error);
        ASSERT_TRUE(sheet) << error.message.toStdString();
        EXPECT_EQ(faults_of(*sheet).filter(QStringLiteral("too small to read")).size(),
                  c.small ? 1 : 0)
            << c.report;
    }
}
