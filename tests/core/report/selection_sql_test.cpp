// Selections and sorts pushed into the statement give the records the engine
// gives when it evaluates them itself, and a bill reprint reads its own lines.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "core/report/engine.h"
#include "core/report/formula.h"
#include "core/report/layout.h"
#include "core/report/sql_translate.h"
#include "report_fixture.h"

using namespace qb;
using namespace qb::report;
using qb::testing::ReportShop;

namespace {

// Money as the data layer stores it.
QVariant money(const char* text) {
    return QVariant::fromValue(*Currency::parse(QString::fromUtf8(text)));
}

// The lines of the tests that read a key in its index's order: a day and a
// kind, each with an index, a word and an amount, then `more` columns.
std::unique_ptr<db::Database> make_lines(const ReportShop& shop, const QString& more) {
    auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
    db->exec(QStringLiteral("CREATE TABLE lines (id INTEGER PRIMARY KEY, day DATE, "
                            "kind INTEGER, word TEXT, amt CURRENCY%1)")
                 .arg(more));
    db->exec(QStringLiteral("CREATE INDEX lines_day ON lines (day)"));
    db->exec(QStringLiteral("CREATE INDEX lines_kind ON lines (kind)"));
    return db;
}

// Lines of make_lines(), each its id, day, kind, word and amount.
void insert_lines(db::Database& db, const std::vector<db::Params>& lines) {
    const QString ins =
        QStringLiteral("INSERT INTO lines (id, day, kind, word, amt) VALUES (?,?,?,?,?)");
    for (const db::Params& l : lines) db.exec(ins, l);
}

// The lines of the tests that choose an index for a period: a day, a note,
// a kind and an amount, with the indexes given ("lines_note ON lines
// (note)"); `line(i)` gives the i-th line's values in that order.
void make_note_lines(const ReportShop& shop, const QStringList& indexes, int count,
                     const std::function<db::Params(int)>& line) {
    auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
    db->exec(QStringLiteral("CREATE TABLE lines (id INTEGER PRIMARY KEY, day DATE, "
                            "note INTEGER, kind INTEGER, amt CURRENCY)"));
    for (const QString& index : indexes) db->exec(QStringLiteral("CREATE INDEX ") + index);
    db::Statement ins(*db, QStringLiteral("INSERT INTO lines (day, note, kind, amt) "
                                          "VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < count; ++i) {
        ins.bind_all(line(i));
        ins.exec();
    }
}

// Those lines listed by amount.
const QString kLinesByAmount = QStringLiteral(
    "report width=40 lines=5000 noheadings nopagenumbers\n"
    "table lines file=0\n"
    "sort : {lines.amt}\n"
    "column width=8 : totext({lines.id},0)\n"
    "column width=8 total : {lines.amt}\n");

// Notes with the awkward values: quotes, case, nulls, empty texts, a date
// with a time, money near a bound; kinds join on the left, one code twice.
void add_notes(const QString& company) {
    auto db = db::Database::open(company, db::OpenMode::Exclusive);
    db->exec(QStringLiteral(
        "CREATE TABLE notes (id INTEGER PRIMARY KEY, word TEXT COLLATE NOCASE, day DATE, "
        "amt CURRENCY, flag YESNO, qty REAL, kind INTEGER)"));
    db->exec(QStringLiteral("CREATE TABLE kinds (code INTEGER, label TEXT)"));
    const QString ins = QStringLiteral("INSERT INTO notes VALUES (?,?,?,?,?,?,?)");
    db->exec(ins, {1, "O'Brien", QDate(2006, 4, 1), money("100.10"), -1, 5, 1});
    db->exec(ins, {2, "o'brien", "2006-03-31 10:00:00", money("0.20"), 0, 0, 2});
    db->exec(ins, {3, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    db->exec(ins, {4, "", QDate(2005, 4, 1), money("-7"), 0, 2.5, 9});
    db->exec(ins, {5, "Zeta' or 1=1 --", QDate(2007, 1, 1), money("0"), -1, -1, 1});
    db->exec(ins, {6, "10 TAB", QDate(2006, 3, 31), money("12.5"), 0, QVariant(), 2});
    for (const auto& [code, label] : {std::pair{1, "JV"}, {2, "RV"}, {2, "CN"}})
        db->exec(QStringLiteral("INSERT INTO kinds VALUES (?, ?)"), {code, label});
}

const QString kNotes = QStringLiteral(
    "report width=40 lines=500 noheadings nopagenumbers\n"
    "formula big : {notes.amt} > 50\n"
    "table notes file=0\n"
    "join kinds file=0 left : {notes.kind} = {kinds.code}\n"
    "%1\n"
    "column width=8 : totext({notes.id},0) + {kinds.label}\n");

struct Outcome {
    QString records;  // the first column of each record, joined by ","
    QString query;
    QString text;   // the whole document
    QString error;  // the run's fault
    int count = 0;  // the records the document stands for
    ReadWay way = ReadWay::Records;
};

Outcome run(const ReportShop& shop, const QString& layout_text, const QString& selection,
            bool push_down) {
    LayoutError le;
    const auto layout = read_layout_text(layout_text, QStringLiteral("notes.qrb"), shop.dir(), &le);
    EXPECT_TRUE(layout) << le.message.toStdString();
    if (!layout) return {};
    EngineInput in;
    in.data_files[0] = shop.company();
    in.selection = selection;
    in.push_down = push_down;
    EngineError err;
    const auto doc = build_document(*layout, in, &err);
    if (!doc) return {{}, {}, {}, err.message};
    QStringList first;
    for (const QString& l : to_text(*doc).split(u'\n', Qt::SkipEmptyParts)) first << l.trimmed();
    return {first.join(u','),
            doc->queries.empty() ? QString() : doc->queries.front(),
            to_text(*doc),
            {},
            doc->records,
            doc->read_way};
}

// A run whose pages are told as each is laid out: the text of each page as
// it went out, and of each page of the document at the end.
struct Paged {
    QStringList shown, pages;
    QString error;
    QString query;  // the first statement run
    ReadWay way = ReadWay::Records;
};

Paged run_paged(const ReportShop& shop, const QString& layout_text, const QString& selection) {
    Paged out;
    LayoutError le;
    const auto layout = read_layout_text(layout_text, QStringLiteral("paged.qrb"), shop.dir(), &le);
    if (!layout) {
        out.error = le.message;
        return out;
    }
    const auto page_text = [](const Page& p, int width) {
        QStringList lines;
        for (const Line& l : p.lines) lines << line_text(l, width);
        return lines.join(u'\n');
    };
    EngineInput in;
    in.data_files[0] = shop.company();
    in.selection = selection;
    in.on_page = [&](const Document& so_far) {
        out.shown << page_text(so_far.pages.back(), so_far.width);
        return true;
    };
    EngineError err;
    const auto doc = build_document(*layout, in, &err);
    if (!doc) {
        out.error = err.message;
        return out;
    }
    if (!doc->queries.empty()) out.query = doc->queries.front();
    out.way = doc->read_way;
    for (const Page& p : doc->pages) out.pages << page_text(p, doc->width);
    return out;
}

}  // namespace

TEST(SelectionsInSql, GiveTheRecordsTheEngineSelectsItself) {
    ReportShop shop;
    add_notes(shop.company());
    const QString layout = kNotes.arg(QString());
    struct Case {
        const char* selection;
        const char* expected;
        bool translates;  // a WHERE is expected in the statement
    } cases[] = {
        {"", "1JV,2RV,2CN,3,4,5JV,6RV,6CN", false},
        {"{notes.word}='O''Brien'", "1JV", true},
        {"{notes.word}=''", "3,4", true},
        {"not ({notes.word}='O''Brien')", "2RV,2CN,3,4,5JV,6RV,6CN", true},
        {"{notes.word}='Zeta'' or 1=1 --'", "5JV", true},
        {"uppercase({notes.word})='O''BRIEN'", "1JV,2RV,2CN", true},
        {"{notes.day} in date(2006,03,31) to Date (2006, 04, 01)", "1JV,2RV,2CN,6RV,6CN", true},
        {"{notes.day}=date(2006,3,31)", "2RV,2CN,6RV,6CN", true},
        {"{notes.day}<date(2006,03,31)", "3,4", true},
        {"not ({notes.day}>=date(2006,04,01))", "2RV,2CN,3,4,6RV,6CN", true},
        {"{notes.amt}=0", "3,5JV", true},
        {"{notes.amt}<0.2", "3,4,5JV", true},
        {"{notes.amt}>=100.1 or {kinds.label}='RV'", "1JV,2RV,6RV", true},
        {"{notes.flag}", "1JV,5JV", true},
        {"not {notes.flag} and {notes.qty}>=0", "2RV,2CN,3,4,6RV,6CN", true},
        {"{notes.qty} in -1 to 0", "2RV,2CN,3,5JV,6RV,6CN", true},
        // Empty below the low bound: out of the range, whatever the high one says.
        {"{notes.qty} in 1 to 5", "1JV,4", true},
        {"not ({notes.day} in date(2006,03,31) to date(2006,04,01))", "3,4,5JV", true},
        {"{kinds.label}=''", "3,4", true},
        {"{notes.word}={kinds.label}", "3,4", true},
        {"tonumber({notes.word})=10", "6RV,6CN", true},
        {"{@big}", "1JV", true},
        {"totext({notes.qty},1)='2.5'", "4", true},
        {"totext({notes.qty},0)=''", "3,6RV,6CN", true},
        {"not (totext({notes.qty})='-1.00')", "1JV,2RV,2CN,3,4,6RV,6CN", true},
        // Partly translated: the rest is evaluated on the rows SQL returns.
        {"{notes.qty}>0 and {notes.qty}*2=5", "4", true},
        {"{kinds.label}='CN' or {notes.qty}*2=-2", "2CN,5JV,6CN", true},
        {"not ({notes.qty}>0 and {notes.qty}*2=5)", "1JV,2RV,2CN,3,5JV,6RV,6CN", true},
        {"{notes.amt}*{notes.qty} > 100", "1JV", true},
        {"-{notes.qty}+{notes.amt} >= 0", "1JV,2RV,2CN,3,5JV,6RV,6CN", true},
        // Money added to money, and a division (SQL would divide where the
        // language stops): evaluated here.
        {"{kinds.label}='CN' or {notes.amt}+{notes.amt}=-14", "2CN,4,6CN", false},
        {"{notes.qty}<>0 and {notes.amt}/{notes.qty} < 0", "4", true},
        {"not ({notes.qty}>0 and {notes.amt}+{notes.amt}=-14)", "1JV,2RV,2CN,3,5JV,6RV,6CN", false},
        // A part of "and" that fails empty rows leaves them out of the others
        // too, also beneath a "not"; a part of "or" does not.
        {"{notes.day}>=date(2006,03,31) and {notes.day}<=date(2006,04,01)", "1JV,2RV,2CN,6RV,6CN",
         true},
        {"{notes.qty}>1 and not ({notes.qty}<3)", "1JV", true},
        {"{notes.qty}>1 or {notes.qty}<1", "1JV,2RV,2CN,3,4,5JV,6RV,6CN", true},
        {"{kinds.label}<>'' and {kinds.label}<'S'", "1JV,2RV,2CN,5JV,6RV,6CN", true},
        // One value or another by a condition; without "else", empty.
        {"(if {notes.flag} then {notes.word} else {kinds.label})='RV'", "2RV,6RV", true},
        {"(if {notes.qty}>1 then {notes.word})=''", "2RV,2CN,3,4,5JV,6RV,6CN", true},
        {"not ((if {notes.qty}>1 then {notes.word})='')", "1JV", true},
        {"(if {notes.kind}=1 then 0 else {notes.qty})<1", "1JV,2RV,2CN,3,5JV,6RV,6CN", true},
    };
    for (const auto& c : cases) {
        const QString sel = QString::fromUtf8(c.selection);
        const Outcome pushed = run(shop, layout, sel, true);
        const Outcome here = run(shop, layout, sel, false);
        EXPECT_TRUE(pushed.error.isEmpty()) << c.selection << ": " << pushed.error.toStdString();
        EXPECT_EQ(pushed.records, QString::fromUtf8(c.expected)) << c.selection;
        EXPECT_EQ(here.records, pushed.records) << c.selection;
        EXPECT_EQ(pushed.query.contains(QStringLiteral(" WHERE ")), c.translates)
            << c.selection << "\n"
            << pushed.query.toStdString();
        EXPECT_FALSE(here.query.contains(QStringLiteral(" WHERE "))) << c.selection;
    }
    // A range of days is one span of the column, its empty rows left out once.
    const Outcome days = run(
        shop, layout, QStringLiteral("{notes.day} in date(2006,03,31) to date(2006,04,01)"), true);
    EXPECT_FALSE(days.query.contains(QStringLiteral("IS NULL"))) << days.query.toStdString();
    const Outcome bounds = run(
        shop, layout,
        QStringLiteral("{notes.day}>=date(2006,03,31) and {notes.day}<=date(2006,04,01)"), true);
    EXPECT_FALSE(bounds.query.contains(QStringLiteral("IS NULL"))) << bounds.query.toStdString();
}

TEST(SelectionsInSql, SortsInSqlKeepTheEnginesOrder) {
    ReportShop shop;
    add_notes(shop.company());
    const char* sorts[] = {"sort : {notes.word}", "sort desc : {notes.amt}",
                           "sort : {notes.day}\nsort desc : {kinds.label}",
                           "sort : uppercase({notes.word})",
                           "group : {kinds.label}\nsort : {notes.qty}", "sort : {notes.flag}",
                           "sort : totext({notes.qty},1)",
                           "group : totext({notes.day}, 'yyyyMM')\nsort desc : {notes.id}",
                           // Computed numbers: empty fields, money, signs, no else.
                           "sort : {notes.kind} * 1000000000 + {notes.id}",
                           "sort desc : {notes.amt} * {notes.qty}\nsort : -{notes.kind}",
                           "group : {@big}\nsort : if {notes.flag} then {notes.qty} - {notes.kind}",
                           "sort : {notes.qty} / 2",
                           // One value or another: texts, an empty branch, numbers;
                           // branches of two kinds are sorted here.
                           "group : if {notes.kind}=1 then 'ONE' else if {kinds.label}='' then "
                           "'NONE' else {kinds.label}\nsort : {notes.id}",
                           "sort : if {notes.flag} then {notes.word}\nsort desc : {notes.id}",
                           "sort desc : if {notes.qty}>1 then {notes.qty} else {notes.kind}",
                           "sort : if {notes.flag} then {notes.word} else {notes.qty}"};
    for (const char* s : sorts) {
        const QString layout = kNotes.arg(QString::fromUtf8(s));
        const Outcome pushed = run(shop, layout, QString(), true);
        const Outcome here = run(shop, layout, QString(), false);
        EXPECT_EQ(pushed.records, here.records) << s << "\n" << pushed.query.toStdString();
    }
    // A computed number orders the statement itself.
    const Outcome computed =
        run(shop, kNotes.arg(QStringLiteral("sort : {notes.kind} * 1000000000 + {notes.id}")), {},
            true);
    EXPECT_FALSE(computed.query.contains(QStringLiteral("ORDER BY t0.rowid")))
        << computed.query.toStdString();
    const Outcome chosen = run(
        shop, kNotes.arg(QStringLiteral("group : if {notes.kind}=1 then 'ONE' else {kinds.label}")),
        {}, true);
    EXPECT_TRUE(chosen.query.contains(QStringLiteral("ORDER BY coalesce((CASE WHEN")))
        << chosen.query.toStdString();
    // A key that binds values followed by one SQL cannot order: the keys are
    // sorted here and the bound values go with them, beside a selection's.
    const QString mixed =
        kNotes.arg(QStringLiteral("sort : uppercase({notes.word}) + ' ' + totext({notes.kind},0)\n"
                                  "sort : {notes.amt}+{notes.amt}"));
    for (const QString& sel : {QString(), QStringLiteral("{notes.kind} in 1 to 2")}) {
        const Outcome pushed = run(shop, mixed, sel, true);
        const Outcome here = run(shop, mixed, sel, false);
        EXPECT_TRUE(pushed.error.isEmpty()) << pushed.error.toStdString();
        EXPECT_FALSE(pushed.records.isEmpty());
        EXPECT_EQ(pushed.records, here.records) << pushed.query.toStdString();
    }
    // Letters beyond ASCII take their capitals as the language gives them:
    // "äb" before "Äc", where their stored bytes stand the other way.
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        const QString ins = QStringLiteral("INSERT INTO notes (id, word) VALUES (?, ?)");
        db->exec(ins, {7, QStringLiteral("\u00e4b")});
        db->exec(ins, {8, QStringLiteral("\u00c4c")});
    }
    const QString upper = kNotes.arg(QStringLiteral("sort : uppercase({notes.word})"));
    const Outcome pushed = run(shop, upper, QString(), true);
    EXPECT_EQ(pushed.records, run(shop, upper, QString(), false).records);
    EXPECT_TRUE(pushed.records.endsWith(QStringLiteral("7,8"))) << pushed.records.toStdString();
}

// A table scanned from end to end through an index only to test a
// condition before each row's lookup, its rows then sorted, is read
// straight through instead; an index that finds the rows is kept. The
// records are the engine's own either way.
TEST(SelectionsInSql, ATableScannedThroughAnIndexOnlyToSortIsReadStraight) {
    ReportShop shop;
    add_notes(shop.company());
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral("CREATE INDEX notes_kind_qty ON notes (kind, qty)"));
    }
    const QString totals = QStringLiteral(
        "report width=40 lines=500 noheadings nopagenumbers summary\n"
        "table notes file=0\n"
        "join kinds file=0 left : {notes.kind} = {kinds.code}\n"
        "group : {kinds.label}\n"
        "footer : {kinds.label}\n"
        "column width=8 total : {notes.amt}\n");
    const struct {
        QString layout;
        const char* selection;
        bool straight;
    } cases[] = {
        {kNotes.arg(QStringLiteral("sort : {notes.word}")), "{notes.qty} <> 0", true},
        {kNotes.arg(QStringLiteral("sort : {notes.word}")), "{notes.kind} = 2", false},
        // Summed by kind first, in the index's order: nothing to sort.
        {totals, "{notes.qty} <> 0", false},
    };
    for (const auto& c : cases) {
        const QString selection = QString::fromUtf8(c.selection);
        const Outcome pushed = run(shop, c.layout, selection, true);
        const Outcome here = run(shop, c.layout, selection, false);
        ASSERT_TRUE(pushed.error.isEmpty()) << pushed.error.toStdString();
        EXPECT_EQ(pushed.text, here.text) << c.selection;
        EXPECT_EQ(pushed.query.contains(QStringLiteral("\"notes\" AS t0 NOT INDEXED")), c.straight)
            << pushed.query.toStdString();
    }
}

// A listing by note number of the notes in a period: the period holds a
// year of lines, the notes a few of them, and SQLite (without statistics)
// takes the period's two-ended range for the narrower. The notes' own index
// is read when its range holds fewer rows by far, and only then; the
// records are the engine's own either way.
TEST(SelectionsInSql, TheNarrowerOfTwoIndexedRangesIsRead) {
    ReportShop shop;
    make_note_lines(shop, {QStringLiteral("lines_day ON lines (day)"),
                           QStringLiteral("lines_note ON lines (note)")},
                    3001, [](int i) -> db::Params {
                        // A day with its time, on a note, last.
                        if (i == 3000)
                            return {QStringLiteral("2006-06-01 10:00:00"), 5, 0, money("2")};
                        // Every 100th line is on a note, numbered against the days' order.
                        const int note = i % 100 == 0 ? 1000 - i / 100 : 0;
                        return {QDate(2006, 1, 1).addDays(i / 8), note, 0, money("1.25")};
                    });
    const QString listing = QStringLiteral(
        "report width=40 lines=5000 noheadings nopagenumbers\n"
        "table lines file=0\n"
        "group : {lines.note}\n"
        "footer : 'NOTE ' + totext({lines.note}, 0)\n"
        "column width=8 : totext({lines.id},0)\n"
        "column width=8 total : {lines.amt}\n");
    // Sorted by another column: a range with one end is still counted.
    const QString& by_amount = kLinesByAmount;
    const struct {
        const QString& layout;
        const char* selection;
        bool by_note;
    } cases[] = {
        // A year of days, 30 notes: the notes' range.
        {listing, "{lines.day} in Date (2006, 01, 01) to Date (2006, 12, 31) and {lines.note} > 0",
         true},
        {by_amount,
         "{lines.day} in Date (2006, 01, 01) to Date (2006, 12, 31) and {lines.note} > 0", true},
        // Five days, and every line's note above -1: the days'.
        {listing, "{lines.day} in Date (2006, 03, 01) to Date (2006, 03, 05) and {lines.note} > -1",
         false},
        // Both ends of the notes' range: SQLite weighs it as it does the days'
        // and reads it itself; its index is named once the days are
        // compared as texts, so the plan stays its own.
        {by_amount,
         "{lines.day} in Date (2006, 01, 01) to Date (2006, 12, 31) and {lines.note} in 1 to 1000",
         true},
    };
    for (const auto& c : cases) {
        const QString selection = QString::fromUtf8(c.selection);
        const Outcome pushed = run(shop, c.layout, selection, true);
        const Outcome here = run(shop, c.layout, selection, false);
        ASSERT_TRUE(pushed.error.isEmpty()) << pushed.error.toStdString();
        EXPECT_GT(pushed.count, 0) << c.selection;
        EXPECT_EQ(pushed.text, here.text) << c.selection;
        EXPECT_EQ(pushed.query.contains(QStringLiteral("INDEXED BY \"lines_note\"")), c.by_note)
            << pushed.query.toStdString();
        // Read by note, each row's day is compared with the period's days
        // as texts, not first read as a number.
        EXPECT_EQ(pushed.query.contains(QStringLiteral("+t0.\"day\" >= ?")), c.by_note)
            << pushed.query.toStdString();
    }
}

// What SQLite was asked of a file's plans serves a later run only where
// the schema reads the same. Here the file is replaced by one made by as
// many changes (so of the same schema version) whose notes' index is on
// another column: the notes' range can no longer be read through it.
TEST(SelectionsInSql, PlansAskedOfAnotherSchemaAreNotUsed) {
    ReportShop shop;
    const QString bare = shop.dir() + QStringLiteral("/bare.qdt");
    ASSERT_TRUE(QFile::copy(shop.company(), bare));
    const auto lines = [](int i) -> db::Params {
        const int note = i % 100 == 0 ? 1000 - i / 100 : 0;
        return {QDate(2006, 1, 1).addDays(i / 8), note, i % 3, money("1.25")};
    };
    const auto version = [&] {
        return db::Database::open(shop.company(), db::OpenMode::SharedReadOnly)
            ->scalar(QStringLiteral("PRAGMA schema_version"));
    };
    const QString selection = QStringLiteral(
        "{lines.day} in Date (2006, 01, 01) to Date (2006, 12, 31) and {lines.note} > 0");
    make_note_lines(shop, {QStringLiteral("lines_day ON lines (day)"),
                           QStringLiteral("lines_note ON lines (note)")},
                    3000, lines);
    const QVariant first_version = version();
    const Outcome before = run(shop, kLinesByAmount, selection, true);
    ASSERT_TRUE(before.error.isEmpty()) << before.error.toStdString();
    ASSERT_TRUE(before.query.contains(QStringLiteral("INDEXED BY \"lines_note\"")))
        << before.query.toStdString();

    ASSERT_TRUE(QFile::remove(shop.company()));
    ASSERT_TRUE(QFile::copy(bare, shop.company()));
    make_note_lines(shop, {QStringLiteral("lines_day ON lines (day)"),
                           QStringLiteral("lines_note ON lines (kind)")},
                    3000, lines);
    ASSERT_EQ(version(), first_version);
    const Outcome pushed = run(shop, kLinesByAmount, selection, true);
    const Outcome here = run(shop, kLinesByAmount, selection, false);
    ASSERT_TRUE(pushed.error.isEmpty()) << pushed.error.toStdString();
    EXPECT_EQ(pushed.count, 30);
    EXPECT_EQ(pushed.text, here.text);
    EXPECT_EQ(pushed.text, before.text);
    EXPECT_FALSE(pushed.query.contains(QStringLiteral("INDEXED BY \"lines_note\"")))
        << pushed.query.toStdString();
}

// Read through an index of a note and its days, the days of the period
// bound the index's own range: they keep the column's comparison, which
// the index can use, and SQL's plan is left as it is.
TEST(SelectionsInSql, DaysAnIndexHoldsKeepTheirComparison) {
    ReportShop shop;
    make_note_lines(shop, {QStringLiteral("lines_note_day ON lines (note, day)")}, 400,
                    [](int i) -> db::Params {
                        return {QDate(2006, 1, 1).addDays(i / 2), i % 4, 0, money("1.25")};
                    });
    const QString selection = QStringLiteral(
        "{lines.day} in Date (2006, 02, 01) to Date (2006, 02, 28) and {lines.note} = 2");
    const Outcome pushed = run(shop, kLinesByAmount, selection, true);
    const Outcome here = run(shop, kLinesByAmount, selection, false);
    ASSERT_TRUE(pushed.error.isEmpty()) << pushed.error.toStdString();
    EXPECT_EQ(pushed.count, 14);
    EXPECT_EQ(pushed.text, here.text);
    EXPECT_FALSE(pushed.query.contains(QStringLiteral("+t0."))) << pushed.query.toStdString();
    EXPECT_FALSE(pushed.query.contains(QStringLiteral("INDEXED BY"))) << pushed.query.toStdString();
}

// Rows SQL finds through an index for each side of an OR keep that plan:
// no one index is named for them, whatever the period's days.
TEST(SelectionsInSql, RowsFoundThroughSeveralIndexesKeepSqlsPlan) {
    ReportShop shop;
    make_note_lines(shop,
                    {QStringLiteral("lines_note ON lines (note)"),
                     QStringLiteral("lines_kind ON lines (kind)")},
                    400, [](int i) -> db::Params {
                        return {QDate(2006, 1, 1).addDays(i / 2), i % 50, i % 7, money("1.25")};
                    });
    const QString selection = QStringLiteral(
        "({lines.note} = 1 or {lines.kind} = 2) and {lines.kind} > 0 and "
        "{lines.day} in Date (2006, 02, 01) to Date (2006, 04, 30)");
    const Outcome pushed = run(shop, kLinesByAmount, selection, true);
    const Outcome here = run(shop, kLinesByAmount, selection, false);
    ASSERT_TRUE(pushed.error.isEmpty()) << pushed.error.toStdString();
    EXPECT_GT(pushed.count, 0);
    EXPECT_EQ(pushed.text, here.text);
    EXPECT_FALSE(pushed.query.contains(QStringLiteral("INDEXED BY"))) << pushed.query.toStdString();
}

TEST(SelectionsInSql, ABillReprintReadsOnlyThatBillsLines) {
    ReportShop shop;
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db::Statement ins(*db, QStringLiteral("INSERT INTO bills (op, inv_no_cash, inv_date, "
                                              "cuscode, doctor, medcode, batch, sqty, rate, "
                                              "mrp, vat_tax, tax_rate) "
                                              "VALUES (1, ?, ?, 'CASH', '-', ?, 'X', ?, ?, '0', "
                                              "12.5, 0)"));
        for (int bill = 100; bill < 400; ++bill)
            for (int line = 1; line <= 3; ++line) {
                ins.bind_all({bill, QDate(2006, 5, 1).addDays(bill / 10), line, bill % 7 + 1,
                              QVariant::fromValue(Currency::from_units(line))});
                ins.exec();
            }
    }
    ReportControl r = shop.control(QStringLiteral("s1e.qrb"));
    r.selection_formula = QStringLiteral("{bills.inv_no_cash}=") + number_literal(250);
    const auto cap = qb::testing::run_captured(r);
    ASSERT_TRUE(cap.ok) << r.last_error().toStdString();
    EXPECT_EQ(cap.doc->records, 3);
    const QString text = cap.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Bill No. 250 ")));
    EXPECT_EQ(text.count(QStringLiteral("Bill No.")), 1);
    ASSERT_EQ(cap.doc->queries.size(), 1u);
    const QString sql = cap.doc->queries.front();
    EXPECT_TRUE(sql.contains(QStringLiteral(" WHERE (t0.\"inv_no_cash\" = ?")))
        << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral("250"))) << "the number is bound, not pasted";
    EXPECT_TRUE(sql.contains(QStringLiteral("LEFT JOIN \"medicines\""))) << sql.toStdString();
}

TEST(SelectionsInSql, ASummaryGroupedBySqlPrintsWhatTheRecordsGive) {
    ReportShop shop;
    add_notes(shop.company());
    const QString summary = QStringLiteral(
        "report width=40 lines=500 nopagenumbers summary total=\"All\"\n"
        "table notes file=0\n"
        "join kinds file=0 left : {notes.kind} = {kinds.code}\n"
        "join super file=0\n"
        "%1\n"
        "column width=6 : {notes.word}\n"
        "column width=12 mask=\"#######0.00\" total : {notes.amt}\n"
        "column width=12 mask=\"######0.0000\" total : {notes.qty}/3\n");
    struct Case {
        const char* lines;
        bool grouped;  // grouped by the statement
    } cases[] = {
        {"group : {kinds.label}", true},
        {"group : {notes.kind}\ngroup : {kinds.label}", true},
        {"group : uppercase({notes.word})\nfooter : uppercase({notes.word}) + '!'", true},
        {"group : {kinds.label}\nselect : {notes.amt} > 0 or {notes.flag}", true},
        {"group : if {notes.kind}=1 then 'ONE' else {kinds.label}", true},
        {"title : {super.city}\ngroup : {kinds.label}\nsort desc : {notes.day}", true},
        // An empty number and 0 are one group but print differently.
        {"group : {notes.qty}", false},
        // A label or title that differs within a group.
        {"group : {notes.day}\nheader : {notes.word}", false},
        {"title : {notes.word}\ngroup : {kinds.label}", false},
        // A selection SQL cannot answer exactly.
        {"group : {kinds.label}\nselect : {notes.amt}+{notes.amt} > 0", false},
    };
    for (const auto& c : cases) {
        const QString layout = summary.arg(QString::fromUtf8(c.lines));
        const Outcome pushed = run(shop, layout, QString(), true);
        const Outcome here = run(shop, layout, QString(), false);
        ASSERT_TRUE(pushed.error.isEmpty()) << c.lines << ": " << pushed.error.toStdString();
        EXPECT_FALSE(pushed.text.isEmpty()) << c.lines;
        EXPECT_EQ(pushed.text, here.text) << c.lines;
        EXPECT_EQ(pushed.way != ReadWay::Records, c.grouped)
            << c.lines << "\n"
            << pushed.query.toStdString();
    }
    // A run's selection takes part; a fault in a column is the same fault.
    const QString by_label = summary.arg(QStringLiteral("group : {kinds.label}"));
    const Outcome few = run(shop, by_label, QStringLiteral("{notes.id} in 2 to 4"), true);
    EXPECT_EQ(few.text, run(shop, by_label, QStringLiteral("{notes.id} in 2 to 4"), false).text);
    EXPECT_NE(few.way, ReadWay::Records) << few.query.toStdString();
    const QString failing =
        QString(by_label).replace(QStringLiteral("{notes.qty}/3"), QStringLiteral("3/{notes.qty}"));
    const Outcome pushed = run(shop, failing, QString(), true);
    EXPECT_TRUE(pushed.error.contains(QStringLiteral("division by zero")))
        << pushed.error.toStdString();
    EXPECT_EQ(pushed.error, run(shop, failing, QString(), false).error);
}

TEST(SelectionsInSql, ASummaryTotalledBySqlPrintsWhatTheRecordsGive) {
    ReportShop shop;
    add_notes(shop.company());
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral("INSERT INTO kinds VALUES (7, 'NO')"));
        // A second day of April 2006.
        db->exec(
            QStringLiteral("INSERT INTO notes VALUES (7, 'Mu', '2006-04-15', 30000, 0, 1, 2)"));
        db->exec(QStringLiteral("CREATE TABLE firm (name TEXT, rate INTEGER)"));
        db->exec(QStringLiteral("INSERT INTO firm VALUES ('SRI RAM', 3)"));
    }
    const QString columns = QStringLiteral(
        "column width=6 : {notes.word}\n"
        "column width=12 mask=\"#######0.00\" total : {notes.amt}\n"
        "column width=10 mask=\"######0.00\" total : {notes.qty}\n"
        "column width=6 mask=\"###0\" total : {notes.kind}\n");
    const QString by_note = QStringLiteral(
                                "report width=48 lines=500 nopagenumbers summary total=\"All\"\n"
                                "table notes file=0\n"
                                "join kinds file=0 left : {notes.kind} = {kinds.code}\n"
                                "%1\n") +
                            columns;
    // Every kind, with its notes when it has any (the shape of a product
    // list with its lots).
    const QString by_kind = QStringLiteral(
                                "report width=48 lines=500 nopagenumbers summary total=\"All\"\n"
                                "table kinds file=0\n"
                                "join notes file=0 left : {kinds.code} = {notes.kind}\n"
                                "%1\n") +
                            columns;
    const QString kind_key = QStringLiteral("{kinds.label} + ' ' + totext({kinds.code},0)");
    struct Case {
        const QString& layout;
        QString lines;
        const char* selection;
        bool totalled;  // summed by the statement
    } cases[] = {
        {by_note, QStringLiteral("group : {kinds.label}"), "{notes.id}<>4", true},
        // 2.5 units are not a whole number: they are added record by record.
        {by_note, QStringLiteral("group : {kinds.label}"), "", false},
        {by_note,
         QStringLiteral("group : {kinds.label}\ngroup : uppercase({notes.word})\n"
                        "footer : uppercase({notes.word}) + '!'"),
         "{notes.id}<>4", true},
        // One group, two spellings: the footer differs from row to row.
        {by_note, QStringLiteral("group : uppercase({notes.word})\nfooter : {notes.word}"),
         "{notes.id}<>4", false},
        {by_note,
         QStringLiteral("group : {kinds.label}\ngroupselect : Sum({notes.amt}, {kinds.label}) > 0"),
         "{notes.id}<>4", true},
        // A group selection that reads the group's own fields, not its sums.
        {by_note, QStringLiteral("group : {kinds.label}\ngroupselect : {kinds.label} <> 'RV'"),
         "{notes.id}<>4", true},
        {by_note,
         QStringLiteral("group : {kinds.label}\ngroup : {notes.word}\n"
                        "groupselect : Sum({notes.kind}, {kinds.label}) > 2"),
         "{notes.id}<>4", true},
        // A kind without notes sums to nothing and is kept or dropped by that.
        {by_kind,
         QStringLiteral(
             "group : %1\nfooter : {kinds.label}\ngroupselect : Sum({notes.qty}, %1) < 1")
             .arg(kind_key),
         "", true},
        {by_kind,
         QStringLiteral("group : %1\ngroupselect : Sum({notes.amt}, %1) >= 0.2").arg(kind_key), "",
         true},
        {by_kind,
         QStringLiteral("group : %1\ngroupselect : Sum({notes.qty}*2, %1) < 1").arg(kind_key), "",
         true},
        // The firm's own row is the same in every record: titles, footers
        // and sums read it.
        {by_note,
         QStringLiteral("join firm file=0 left\ntitle : {firm.name} + ' ' + totext({firm.rate})\n"
                        "group : {kinds.label}\nfooter : {firm.name} + {kinds.label}\n"
                        "groupselect : Sum({notes.qty}*{firm.rate}, {kinds.label}) > 5"),
         "{notes.id}<>4", true},
        {by_note,
         QStringLiteral("join super file=0\ntitle : {super.co_name}\ngroup : {kinds.label}"),
         "{notes.id}<>4", true},
        // Kinds not read, yet joined: a code of two kinds counts its notes twice.
        {by_note,
         QStringLiteral("group : uppercase({notes.word})\nfooter : uppercase({notes.word})"),
         "{notes.id}<>4", true},
        // Days of one month print one month; their own dates would differ.
        {by_note,
         QStringLiteral("group : totext({notes.day}, 'yyyyMM')\n"
                        "footer : totext({notes.day}, 'MM/yyyy')"),
         "{notes.id}<>4", true},
        {by_note,
         QStringLiteral("group : totext({notes.day}, 'yyyyMM')\n"
                        "footer : totext({notes.day}, 'dd/MM/yyyy')"),
         "{notes.id}<>4", false},
        // A sum the statement cannot make (money added to money): record by record.
        {by_kind,
         QStringLiteral("group : %1\ngroupselect : Sum({notes.amt}+{notes.amt}, %1) < 1")
             .arg(kind_key),
         "", false},
    };
    for (const auto& c : cases) {
        const QString layout = c.layout.arg(c.lines);
        const QString sel = QString::fromUtf8(c.selection);
        const Outcome pushed = run(shop, layout, sel, true);
        const Outcome here = run(shop, layout, sel, false);
        ASSERT_TRUE(pushed.error.isEmpty())
            << c.lines.toStdString() << ": " << pushed.error.toStdString();
        EXPECT_FALSE(pushed.text.isEmpty()) << c.lines.toStdString();
        EXPECT_EQ(pushed.text, here.text) << c.lines.toStdString();
        EXPECT_EQ(pushed.way == ReadWay::Totalled, c.totalled)
            << c.lines.toStdString() << "\n"
            << pushed.query.toStdString();
    }
    // Read for nothing but its sums, its own conditions and the keys the
    // kinds meet it on, the first table is summed by those keys before the
    // kinds are joined: a note without a kind, a code of two kinds, a
    // condition on the kinds beside one on the notes. A condition reading
    // both, or a group on a note's field, joins note by note.
    struct FirstCase {
        QString lines;
        const char* selection;
        bool summed_first;
    } first_cases[] = {
        {QStringLiteral("group : {kinds.label}"), "{notes.id}<>4", true},
        {QStringLiteral("select : {kinds.label}<>'JV'\ngroup : {kinds.label}"), "{notes.id}<>4",
         true},
        {QStringLiteral("group : {kinds.label}\ngroupselect : Sum({notes.amt}, {kinds.label}) > 0"),
         "{notes.id}<>4 and {notes.day} >= date(2006,1,1)", true},
        {QStringLiteral("group : {kinds.label}"), "{notes.id}<>4 and {kinds.label}<>'JV'", false},
        {QStringLiteral("group : {notes.flag}"), "{notes.id}<>4", false},
    };
    for (const auto& c : first_cases) {
        const QString layout = by_note.arg(c.lines);
        const QString sel = QString::fromUtf8(c.selection);
        const Outcome pushed = run(shop, layout, sel, true);
        const Outcome here = run(shop, layout, sel, false);
        ASSERT_TRUE(pushed.error.isEmpty())
            << c.lines.toStdString() << ": " << pushed.error.toStdString();
        EXPECT_EQ(pushed.text, here.text) << c.lines.toStdString();
        EXPECT_EQ(pushed.count, here.count) << c.lines.toStdString();
        EXPECT_EQ(pushed.query.contains(QStringLiteral("FROM (SELECT")), c.summed_first)
            << c.lines.toStdString() << "\n"
            << pushed.query.toStdString();
    }

    // A table without keys of two rows is no longer one value: record by record.
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral("INSERT INTO firm VALUES ('SRI RAM 2', 4)"));
    }
    const QString two = by_note.arg(
        QStringLiteral("join firm file=0 left\ntitle : {firm.name}\ngroup : {kinds.label}\n"
                       "groupselect : Sum({notes.qty}*{firm.rate}, {kinds.label}) > 5"));
    const Outcome pushed = run(shop, two, QStringLiteral("{notes.id}<>4"), true);
    EXPECT_EQ(pushed.text, run(shop, two, QStringLiteral("{notes.id}<>4"), false).text);
    EXPECT_NE(pushed.way, ReadWay::Totalled) << pushed.query.toStdString();
}

// A summary totalled by SQL is laid out as its groups arrive. When a group
// turns out to read differently from row to row after pages went to the
// viewer, the run is made the other way; the viewer gets every page once, in
// order, as the document holds it.
// A summary totalled by its first key, a day or a number of a column an
// index orders, reads the rows in that order and adds each key's rows
// itself: a day's lines interleaved with another day's, a day with a time,
// an empty day, an empty kind, a day of many kinds. Rows that do not come in
// the order of the key (an empty kind, read as 0, before a kind -1) are read
// another way. A first key of another kind (a word) reads the rows in the
// file's order and sorts the groups it holds, until they grow past what a
// summary holds. Every way prints what the records give.
// A summary of products over their lots, grouped and selected on the
// product's own fields only (a minimum-stock list): SQL adds up each
// product's lots and hands over one row a product, and the document is
// the one the records give: a product without lots, two products of one
// name, a lot without units, a name with a quote. Where the group's key
// tells products apart by their integer key, SQL also keeps only the
// products the group selection keeps; not where two products may share a
// key (a name alone, a code after a digit, a number that is not the key).
TEST(SelectionsInSql, ASummaryOfTheFirstTablesRowsAddsUpTheirRowsInSql) {
    ReportShop shop;
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral(
            "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, least REAL)"));
        db->exec(QStringLiteral("CREATE TABLE lots (item INTEGER, qty INTEGER, amt CURRENCY)"));
        db->exec(QStringLiteral("CREATE INDEX lots_item ON lots (item)"));
        const QString item = QStringLiteral("INSERT INTO items VALUES (?, ?, ?)");
        db->exec(item, {1, "Aspirin", 10});
        db->exec(item, {2, "aspirin", 1});
        db->exec(item, {3, "Zinc", 5});
        db->exec(item, {4, "O'Neil", 3});
        db->exec(item, {5, QVariant(), 0});
        const QString lot = QStringLiteral("INSERT INTO lots VALUES (?, ?, ?)");
        for (const auto& [id, qty, amt] :
             {std::tuple{1, QVariant(3), "1.50"}, {2, QVariant(1), "2"}, {1, QVariant(4), "0.25"},
              {4, QVariant(), "7"}, {4, QVariant(2), "-1"}, {5, QVariant(6), "3"}})
            db->exec(lot, {id, qty, money(amt)});
    }
    const QString layout = QStringLiteral(
        "report width=48 lines=500 nopagenumbers summary total=\"All\"\n"
        "table items file=0\n"
        "join lots file=0 left : {items.id} = {lots.item}\n"
        "formula key : %1\n"
        "group : {@key}\n"
        "footer : {items.name} + ' min ' + totext({items.least}, 0)\n"
        "%2\n"
        "column width=16 : ''\n"
        "column width=12 mask=\"#######0.00\" total : {lots.amt}\n"
        "column width=6 mask=\"###0\" total : {lots.qty}\n");
    const QString below = QStringLiteral("groupselect : Sum({lots.qty}, {@key}) < {items.least}");
    struct Case {
        const char* key;
        QString select;
        bool having;
    } cases[] = {
        {"uppercase({items.name}) + ' ' + totext({items.id}, 0)", QString(), false},
        {"uppercase({items.name}) + ' ' + totext({items.id}, 0)", below, true},
        {"trim({items.name}) + '#' + totext({items.id})", below, true},
        {"uppercase({items.name}) + ' ' + totext({items.id}, 0)",
         QStringLiteral("groupselect : {items.least} > 2"), true},
        {"uppercase({items.name}) + '1' + totext({items.id}, 0)", below, false},
        {"uppercase({items.name}) + ' ' + totext({items.least}, 0)", below, false},
        {"uppercase({items.name})", below, false},
        {"uppercase({items.name}) + ' ' + totext({items.id}, 0)",
         QStringLiteral("groupselect : Sum({lots.qty}, {@key}) * 2 < {items.least}"), false},
    };
    for (const Case& c : cases) {
        const QString text = layout.arg(QString::fromUtf8(c.key), c.select);
        const Outcome pushed = run(shop, text, QString(), true);
        const Outcome here = run(shop, text, QString(), false);
        ASSERT_TRUE(pushed.error.isEmpty()) << c.key << ": " << pushed.error.toStdString();
        EXPECT_EQ(pushed.text, here.text) << c.key << " " << c.select.toStdString();
        EXPECT_EQ(pushed.count, here.count) << c.key << " " << c.select.toStdString();
        EXPECT_EQ(pushed.query.contains(QStringLiteral(" HAVING ")), c.having)
            << c.key << "\n"
            << pushed.query.toStdString();
    }
    // Every product's own key: the document and the statement as SQL kept them.
    const Outcome pushed = run(shop, layout.arg(QString::fromUtf8(cases[1].key), below), {}, true);
    EXPECT_EQ(pushed.way, ReadWay::Totalled);
    EXPECT_TRUE(pushed.query.contains(QStringLiteral("GROUP BY t0.rowid HAVING ")))
        << pushed.query.toStdString();
}

TEST(SelectionsInSql, ASummaryTotalledByAnIndexedKeyPrintsWhatTheRecordsGive) {
    ReportShop shop;
    {
        const auto db = make_lines(shop, QStringLiteral(", qty INTEGER"));
        const QString ins = QStringLiteral("INSERT INTO lines VALUES (?,?,?,?,?,?)");
        db->exec(ins, {1, "2006-04-02", 1, "a", money("100.10"), 2});
        db->exec(ins, {2, "2006-04-01", 2, "b", money("5"), 1});
        db->exec(ins, {3, "2006-04-02", 2, "c", money("0.20"), 3});
        db->exec(ins, {4, "2006-04-01", 1, "d", money("7"), 1});
        db->exec(ins, {5, "2006-04-02", 1, "a", money("1"), 1});
        db->exec(ins, {6, "2006-04-01 10:00:00", 2, "b", money("2"), 2});
        db->exec(ins, {7, QVariant(), 1, "e", money("3"), 1});
        db->exec(ins, {8, "2006-04-01", QVariant(), "f", QVariant(), 1});
        db->exec(ins, {9, "2006-04-01", 3, "g", money("-5"), 1});
        db->exec(ins, {11, "2006-04-02", 2, "A", money("4"), 1});
        db->exec(ins, {12, "2006-04-03", 2, QVariant(), money("6"), 1});
        db->exec(ins, {13, "2006-04-03", 1, "\xc3\xa9", money("8"), 2});
        db->exec(ins, {15, "2006-04-03", 2, "C", money("1"), 1});
        db->exec(ins, {16, "2006-04-01", 1, "b", money("3"), 1});
    }
    const QString layout = QStringLiteral(
        "report width=48 lines=500 nopagenumbers summary total=\"All\"\n"
        "table lines file=0\n"
        "%1\n"
        "column width=16 : ''\n"
        "column width=12 mask=\"#######0.00\" total : {lines.amt}\n"
        "column width=6 mask=\"###0\" total : {lines.qty}\n");
    // How each round totals: in the index's order ('k'), in the file's
    // order ('f'), by SQL ('s'), or not at all ('r': grouped by SQL or
    // record by record). Before and after a kind -1 comes to follow the
    // empty kind; then with thousands of words of four lines each, alone,
    // then before more words than a summary holds.
    struct Case {
        QString lines;
        const char* way;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("group : {lines.day}\nfooter : totext({lines.day}, 'dd/MM/yyyy')"), "kkkk"},
        {QStringLiteral("group : {lines.day}\nfooter : totext({lines.day}, 'dd/MM/yyyy')\n"
                        "group : {lines.kind}\nfooter : totext({lines.kind}, 0)"),
         "kkkk"},
        {QStringLiteral("group : {lines.kind}\nfooter : totext({lines.kind}, 0)"), "krrr"},
        {QStringLiteral("group : {lines.word}\nfooter : {lines.word}"), "fffs"},
        {QStringLiteral("group : {lines.word}\nfooter : {lines.word}\n"
                        "group : {lines.kind}\nfooter : totext({lines.kind}, 0)"),
         "fffs"},
        // Later keys that build a text, worked out by SQL once a group, in
        // an order their fields' own would not give ('C' before 'b', 'Y' for
        // kind 2 before 'Z').
        {QStringLiteral("group : {lines.kind}\nfooter : totext({lines.kind}, 0)\n"
                        "group : uppercase({lines.word})\nfooter : uppercase({lines.word})"),
         "krrr"},
        {QStringLiteral("group : {lines.word}\nfooter : {lines.word}\n"
                        "group : uppercase(if {lines.kind} = 1 then 'z' else 'y')\n"
                        "footer : uppercase(if {lines.kind} = 1 then 'z' else 'y')"),
         "fffs"},
        // 'a' and 'A' are two groups of one key, as SQL keeps them.
        {QStringLiteral("group : uppercase({lines.word})\nfooter : uppercase({lines.word})"),
         "fffs"},
    };
    const auto check = [&](const char* when, int round) {
        for (const Case& c : cases) {
            const QString text = layout.arg(c.lines);
            const Outcome pushed = run(shop, text, QString(), true);
            const Outcome here = run(shop, text, QString(), false);
            ASSERT_TRUE(pushed.error.isEmpty())
                << when << c.lines.toStdString() << ": " << pushed.error.toStdString();
            EXPECT_EQ(pushed.text, here.text) << when << c.lines.toStdString();
            EXPECT_EQ(pushed.count, here.count) << when << c.lines.toStdString();
            const char way = pushed.way != ReadWay::Totalled ? 'r'
                             : pushed.query.contains(QStringLiteral("GROUP BY")) ? 's'
                             : pushed.query.contains(QStringLiteral("ORDER BY t0.")) ? 'k'
                                                                                     : 'f';
            EXPECT_EQ(way, c.way[round]) << when << c.lines.toStdString() << "\n"
                                         << pushed.query.toStdString();
        }
    };
    check("", 0);
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral("INSERT INTO lines VALUES (10, '2006-04-03', -1, 'h', 40000, 1)"));
    }
    check("out of order: ", 1);
    // A day of many groups, their lines interleaved.
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        for (int i = 0; i < 120; ++i)
            db->exec(QStringLiteral("INSERT INTO lines VALUES (?, '2006-04-05', ?, 'w', ?, 1)"),
                     {100 + i, (i * 7) % 45, 10000 * (i % 13)});
    }
    check("many groups: ", 1);
    // `lines` lines of words from "w<lines>" down, `lines_a_word` lines a word.
    const auto add_words = [&](int from, int lines, int lines_a_word) {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db::Transaction t(*db);
        for (int i = 0; i < lines; ++i)
            db->exec(QStringLiteral("INSERT INTO lines VALUES (?, '2006-04-06', ?, ?, 100, 1)"),
                     {from + i, i % 3, QStringLiteral("w%1").arg(lines - i / lines_a_word)});
        t.commit();
    };
    add_words(1000, 16400, 4);  // 4,100 words
    check("words of four lines: ", 2);
    add_words(100000, 32800, 1);
    check("more words than held: ", 3);
}

// A totalled summary grouped on the name of a table that meets one row for
// each line (a maker, through the line's product) looks that table up once
// for each code it is joined on, not on every line: two makers of one name
// are one group, and a maker or a product that is not there, or an empty
// code, counts as a name that is empty. A condition or a key that reads the
// maker beside the lines joins it as before, as do more makers than a
// summary looks up. Every way prints what the records give.
TEST(SelectionsInSql, AGroupsOwnTableIsLookedUpOnceForEachCodeItIsJoinedOn) {
    ReportShop shop;
    {
        const auto db = make_lines(shop, QStringLiteral(", prod INTEGER, qty INTEGER"));
        db->exec(QStringLiteral(
            "CREATE TABLE products (id INTEGER PRIMARY KEY, maker INTEGER, pack INTEGER)"));
        db->exec(QStringLiteral("CREATE TABLE makers (code INTEGER PRIMARY KEY, name TEXT)"));
        for (const auto& [code, name] : std::vector<std::pair<int, QVariant>>{
                 {1, "ACME"}, {2, "acme"}, {3, "ACME"}, {4, "O'Neil"}, {6, QVariant()}})
            db->exec(QStringLiteral("INSERT INTO makers VALUES (?, ?)"), {code, name});
        for (const auto& [id, maker] : std::vector<std::pair<int, QVariant>>{
                 {1, 1}, {2, 3}, {3, 2}, {4, 5}, {5, QVariant()}, {6, 4}, {7, 6}})
            db->exec(QStringLiteral("INSERT INTO products VALUES (?, ?, ?)"), {id, maker, id % 3});
        const QString ins = QStringLiteral("INSERT INTO lines VALUES (?,?,?,?,?,?,?)");
        const QVariant none;
        const std::vector<db::Params> lines = {
            {1, "2006-04-02", 1, "a", money("100.10"), 1, 2},
            {2, "2006-04-01", 2, "b", money("5"), 2, 1},
            {3, "2006-04-02", 2, "c", money("0.20"), 3, 3},
            {4, "2006-04-01", 1, "d", money("7"), 4, 1},
            {5, "2006-04-02", 1, "a", money("1"), 5, 1},
            {6, "2006-04-01 10:00:00", 2, "b", money("2"), 6, 2},
            {7, "2006-04-03", 1, "e", money("3"), 7, 1},
            {8, "2006-04-01", none, "f", none, 8, 1},
            {9, "2006-04-02", 3, "g", money("-5"), none, 1},
            {10, "2006-04-03", 2, "h", money("4"), 2, 1},
            {11, "2006-04-03", 1, "i", money("6"), 1, 5},
        };
        for (const db::Params& l : lines) db->exec(ins, l);
    }
    const QString layout = QStringLiteral(
        "report width=48 lines=500 nopagenumbers summary total=\"All\"\n"
        "table lines file=0\n"
        "join products file=0 left : {lines.prod} = {products.id}\n"
        "join makers file=0 left : {products.maker} = {makers.code}\n"
        "%1\n"
        "column width=16 : {makers.name}\n"
        "column width=12 mask=\"#######0.00\" total : {lines.amt}\n"
        "column width=6 mask=\"###0\" total : {lines.qty} * {products.pack}\n");
    struct Case {
        QString lines;
        const char* selection;
        bool looked_up;  // the statement leaves the makers out
    } cases[] = {
        {QStringLiteral("group : {makers.name}\nfooter : {makers.name}"), "", true},
        {QStringLiteral("group : {makers.name}\nfooter : {makers.name}"), "{lines.kind} <> 3",
         true},
        {QStringLiteral("group : {lines.day}\nfooter : totext({lines.day}, 'dd/MM/yyyy')\n"
                        "group : {makers.name}\nfooter : {makers.name}"),
         "", true},
        {QStringLiteral("group : {makers.name}\nfooter : {makers.name}\n"
                        "group : {lines.kind}\nfooter : totext({lines.kind}, 0)"),
         "", true},
        // A key that builds a text, worked out again by a group's first row;
        // then one that reads the line's word beside the maker.
        {QStringLiteral("group : uppercase({makers.name})\nfooter : uppercase({makers.name})"), "",
         true},
        {QStringLiteral("group : {lines.day}\nfooter : totext({lines.day}, 'dd/MM/yyyy')\n"
                        "group : uppercase({makers.name})\nfooter : uppercase({makers.name})"),
         "", true},
        {QStringLiteral("group : {lines.day}\nfooter : totext({lines.day}, 'dd/MM/yyyy')\n"
                        "group : uppercase({makers.name}) + ' ' + {lines.word}\n"
                        "footer : uppercase({makers.name})"),
         "", false},
        {QStringLiteral("group : {makers.name}\nfooter : {makers.name}"), "{makers.name} <> 'acme'",
         false},
    };
    for (const Case& c : cases) {
        const QString text = layout.arg(c.lines);
        const QString sel = QString::fromUtf8(c.selection);
        const Outcome pushed = run(shop, text, sel, true);
        const Outcome here = run(shop, text, sel, false);
        ASSERT_TRUE(pushed.error.isEmpty())
            << c.lines.toStdString() << ": " << pushed.error.toStdString();
        EXPECT_EQ(pushed.text, here.text) << c.lines.toStdString();
        EXPECT_EQ(pushed.count, here.count) << c.lines.toStdString();
        EXPECT_EQ(pushed.way, ReadWay::Totalled) << c.lines.toStdString();
        EXPECT_EQ(!pushed.query.contains(QStringLiteral("\"makers\"")), c.looked_up)
            << c.lines.toStdString() << "\n"
            << pushed.query.toStdString();
    }
    // Makers past what a summary looks up are joined on every line again.
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db::Transaction t(*db);
        for (int code = 100; code < 4200; ++code)
            db->exec(QStringLiteral("INSERT INTO makers VALUES (?, 'M')"), {code});
        t.commit();
    }
    const QString text = layout.arg(cases[0].lines);
    const Outcome joined = run(shop, text, QString(), true);
    EXPECT_EQ(joined.text, run(shop, text, QString(), false).text);
    EXPECT_TRUE(joined.query.contains(QStringLiteral("\"makers\""))) << joined.query.toStdString();
}

// A read in a date's order works each row's day itself: the same bytes as
// the statement's coalesce(substr(day, 1, 10), '') for a date, a date with
// a time, an empty day, a short text and texts of letters of two, three and
// four bytes (and a stray continuation byte, one letter as SQLite counts
// it); a day stored as a number or a blob is not worked out here.
TEST(SelectionsInSql, ADayIsTheFirstTenLettersSqlWouldGive) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  db,
                  "WITH d(v) AS (VALUES ('2006-04-01'), ('2006-04-01 10:00:00'), (NULL), (''), "
                  "('2006'), ('\xc3\xa9t\xc3\xa9 2006-04-01'), ('\x80\x80" "abcdefghijk'), "
                  "('\xe6\x97\xa5\xe6\x9c\xac 2006-04-01 \xe6\x97\xa5'), "
                  "('\xf0\x9f\x93\x85 2006-04-01'), (20060401), (2006.5), (x'32303036')) "
                  "SELECT v, coalesce(substr(v, 1, 10), ''), typeof(v) IN ('text', 'null') "
                  "FROM d",
                  -1, &st, nullptr),
              SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        const auto day = detail::sql_day(sqlite3_column_value(st, 0));
        ASSERT_EQ(day.has_value(), sqlite3_column_int(st, 2) != 0) << rows;
        if (!day) continue;
        const QByteArray want(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                              sqlite3_column_bytes(st, 1));
        EXPECT_EQ(day->type, SQLITE_TEXT) << rows;
        EXPECT_EQ(QByteArray(day->data, day->bytes), want) << rows;
    }
    EXPECT_EQ(rows, 12);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A listing sorted first by a day or a number of a column an index orders
// reads the rows in the index's order and sorts each key's rows by the keys
// after it: a period's lines of days interleaved, a day with a time, an
// empty kind, a key sorted down, a joined table with two rows for one line,
// a number with decimals, a yes/no and a blob among the columns.
// Rows that do not come in the order of the key (an empty kind, read as 0,
// before a kind -1) are read again, sorted by SQL, and the pages shown
// before are not shown twice. Every way prints what the records give.
TEST(SelectionsInSql, AListingSortedByAnIndexedKeyPrintsWhatTheRecordsGive) {
    ReportShop shop;
    {
        const auto db = make_lines(shop, QStringLiteral(", qty REAL, flag YESNO, raw BLOB"));
        db->exec(QStringLiteral("CREATE TABLE kinds (id INTEGER, name TEXT)"));
        db->exec(QStringLiteral("INSERT INTO kinds VALUES (2, 'two'), (1, 'one'), (2, 'deux')"));
        insert_lines(*db, {{1, "2006-04-02", 1, "a", money("100.10")},
                           {2, "2006-04-01", 2, "b", money("5")},
                           {3, "2006-04-02", 2, "c", money("0.20")},
                           {4, "2006-04-01", 1, "d", money("7")},
                           {5, "2006-04-02", 1, "a", money("1")},
                           {6, "2006-04-01 10:00:00", 2, "b", money("2")},
                           {7, "2006-05-01", 1, "e", money("3")},
                           {8, "2006-04-01", QVariant(), "f", QVariant()},
                           {9, "2006-04-01", 3, "g", money("-5")}});
        db->exec(
            QStringLiteral("UPDATE lines SET qty = id * 1.25, flag = id % 2, "
                           "raw = CAST(word || word AS BLOB) WHERE id % 3 <> 0"));
    }
    const QString april = QStringLiteral("{lines.day} in date(2006,4,1) to date(2006,4,30)");
    const QString by_day = QStringLiteral(
        "report width=80 lines=500 nopagenumbers\n"
        "table lines file=0\n"
        "join kinds file=0 left : {lines.kind} = {kinds.id}\n"
        "%1\n"
        "column width=12 : totext({lines.day}, 'dd/MM/yyyy')\n"
        "column width=6 : totext({lines.kind}, 0)\n"
        "column width=6 : {lines.word}\n"
        "column width=6 : {kinds.name}\n"
        "column width=12 mask=\"#######0.00\" total : {lines.amt}\n"
        "column width=7 mask=\"###0.00\" : {lines.qty}\n"
        "column width=6 : {lines.flag}\n"
        "column width=5 : {lines.raw}\n");
    // The kinds alone, read from their index.
    const QString by_kind = QStringLiteral(
        "report width=40 lines=%1 nopagenumbers\n"
        "table lines file=0\n"
        "join kinds file=0 left : {lines.kind} = {kinds.id}\n"
        "sort : {lines.kind}\n"
        "column width=6 : totext({lines.kind}, 0)\n"
        "column width=6 : {kinds.name}\n");
    struct Case {
        QString layout;
        QString selection;
        // Read in the index's order: before and after a kind -1 comes to
        // follow the empty kind.
        bool in_key_order[2];
    };
    const std::vector<Case> cases = {
        {by_day.arg(
             QStringLiteral("sort : {lines.day}\nsort desc : {lines.kind}\nsort : {lines.word}")),
         april,
         {true, true}},
        {by_day.arg(QStringLiteral("group : {lines.day}\nsort desc : {lines.word}")),
         april,
         {true, true}},
        {by_day.arg(QStringLiteral("sort : {lines.word}\nsort : {lines.day}")),
         april,
         {false, false}},
        {by_day.arg(QStringLiteral("sort desc : {lines.day}")), april, {false, false}},
        {by_kind.arg(500), QString(), {true, false}},
    };
    static const QRegularExpression by_column(QStringLiteral("ORDER BY t0\\.\"\\w+\"$"));
    const auto check = [&](const char* when, int round) {
        for (const Case& c : cases) {
            const Outcome pushed = run(shop, c.layout, c.selection, true);
            const Outcome here = run(shop, c.layout, c.selection, false);
            ASSERT_TRUE(pushed.error.isEmpty())
                << when << c.layout.toStdString() << ": " << pushed.error.toStdString();
            EXPECT_EQ(pushed.text, here.text) << when << c.layout.toStdString();
            EXPECT_EQ(pushed.count, here.count) << when << c.layout.toStdString();
            EXPECT_EQ(by_column.match(pushed.query).hasMatch(), c.in_key_order[round])
                << when << c.layout.toStdString() << "\n"
                << pushed.query.toStdString();
        }
    };
    check("", 0);
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(
            QStringLiteral("INSERT INTO lines (id, day, kind, word, amt) "
                           "VALUES (10, '2006-04-03', -1, 'h', 40000)"));
    }
    check("out of order: ", 1);

    // Three lines a page: pages went out before the kind -1 broke the order.
    const Paged paged = run_paged(shop, by_kind.arg(6), QString());
    ASSERT_TRUE(paged.error.isEmpty()) << paged.error.toStdString();
    ASSERT_GE(paged.pages.size(), 3);
    EXPECT_EQ(paged.shown, paged.pages);
}

// Keys that are texts made of a day and a number (a month, then a day and
// a number as one text, as a register groups its vouchers) read the rows in
// the order of those fields and lay each record out as it comes. Keys that
// turn out not to follow their fields are read again as the rows stand:
// a number's last digit (10 after 9), a month alone over days that are not
// in the order of the rows (the month's lines then stay in that order).
// A key sorted down, or one reading a text, is not read that way at all.
// Every way prints what the records sorted here give, and pages shown
// before the order broke are not shown twice.
TEST(SelectionsInSql, KeysMadeOfADayAndANumberPrintWhatTheRecordsGive) {
    ReportShop shop;
    {
        const auto db = make_lines(shop, QString());
        insert_lines(*db, {{1, "2006-04-02", 1, "a", money("100.10")},
                           {2, "2006-04-01", 2, "b", money("5")},
                           {3, "2006-04-02", 2, "c", money("0.20")},
                           {4, "2006-04-01 10:00:00", 1, "d", money("7")},
                           {5, "2006-05-01", QVariant(), "e", money("1")},
                           {6, "2006-04-01", 0, "f", money("2")},
                           {7, "2006-03-31", 1, "g", money("3")},
                           {8, "2006-04-02", 1, "h", money("-5")},
                           {9, "2006-04-01", 2, "i", money("4")},
                           {10, "2006-04-03", 1, "j", money("6")}});
    }
    const QString layout = QStringLiteral(
        "report width=60 lines=%2 nopagenumbers\n"
        "table lines file=0\n"
        "%1\n"
        "column width=12 : totext({lines.day}, 'dd/MM/yyyy')\n"
        "column width=4 : totext({lines.id}, 0)\n"
        "column width=6 : {lines.word}\n"
        "column width=12 mask=\"#######0.00\" total : {lines.amt}\n");
    const QString voucher =
        QStringLiteral("totext({lines.day}, 'yyyyMMdd') + right('000' + totext({lines.kind}, 0), 3)");
    struct Case {
        QString keys;
        bool by_fields;  // read and laid out in the order of the key fields
    };
    const std::vector<Case> cases = {
        {QStringLiteral("group : totext({lines.day}, 'yyyyMM')\ngroup : ") + voucher, true},
        {QStringLiteral("group : totext({lines.day}, 'yyyyMM')\nsort : ") + voucher, true},
        {QStringLiteral("group : right(totext({lines.id}, 0), 1)"), false},
        {QStringLiteral("group : left(totext({lines.day}, 'yyyyMMdd'), 6)"), false},
        {QStringLiteral("sort desc : ") + voucher, false},
        {QStringLiteral("group : ") + voucher + QStringLiteral(" + {lines.word}"), false},
    };
    for (const Case& c : cases) {
        const QString text = layout.arg(c.keys).arg(500);
        const Outcome pushed = run(shop, text, QString(), true);
        const Outcome here = run(shop, text, QString(), false);
        ASSERT_TRUE(pushed.error.isEmpty()) << c.keys.toStdString() << ": "
                                            << pushed.error.toStdString();
        EXPECT_EQ(pushed.text, here.text) << c.keys.toStdString();
        EXPECT_EQ(pushed.count, here.count) << c.keys.toStdString();
        EXPECT_EQ(!pushed.query.endsWith(QStringLiteral("ORDER BY t0.rowid")), c.by_fields)
            << c.keys.toStdString() << "\n"
            << pushed.query.toStdString();
    }

    // Three lines a page: pages went out before id 10 broke the order.
    const Paged paged = run_paged(shop, layout.arg(cases[2].keys).arg(6), QString());
    ASSERT_TRUE(paged.error.isEmpty()) << paged.error.toStdString();
    ASSERT_GE(paged.pages.size(), 3);
    EXPECT_EQ(paged.shown, paged.pages);
}

TEST(SelectionsInSql, PagesShownBeforeATotalledRunIsGivenUpAreNotShownTwice) {
    ReportShop shop;
    add_notes(shop.company());
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral("INSERT INTO notes (id, word, kind) VALUES (8, 'AB', 1)"));
    }
    // Two lines a page: the first page is shown when the group "AB" closes,
    // before the two spellings of O'Brien meet.
    const QString text = QStringLiteral(
        "report width=48 lines=5 nopagenumbers summary\n"
        "table notes file=0\n"
        "group : uppercase({notes.word})\nfooter : {notes.word}\n"
        "column width=16 : ''\n"
        "column width=10 mask=\"######0.00\" total : {notes.kind}\n");
    const Paged paged = run_paged(shop, text, QStringLiteral("{notes.id}<>4"));
    ASSERT_TRUE(paged.error.isEmpty()) << paged.error.toStdString();
    ASSERT_FALSE(paged.query.isEmpty());
    EXPECT_NE(paged.way, ReadWay::Totalled);
    ASSERT_GE(paged.pages.size(), 3);
    EXPECT_EQ(paged.shown, paged.pages);
}

// A table left joined on its integer key that nothing reads is left out of
// the statement (a note meets one lot at most, so the records are the same);
// one that is read, or that a kept table joins on, or that could add or drop
// records, stays. Read everything here, every table is joined: the same text.
TEST(SelectionsInSql, AJoinedTableNothingReadsIsLeftOut) {
    ReportShop shop;
    add_notes(shop.company());
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral(
            "CREATE TABLE lots (id INTEGER PRIMARY KEY, batch TEXT, maker INTEGER)"));
        db->exec(QStringLiteral("INSERT INTO lots VALUES (1, 'A1', 7), (2, 'B''2', 8)"));
        db->exec(QStringLiteral("CREATE TABLE makers (code INTEGER PRIMARY KEY, name TEXT)"));
        db->exec(QStringLiteral("INSERT INTO makers VALUES (7, 'CIPLA')"));
    }
    // Notes of kinds 1, 2, none and 9: lot 9 is missing.
    const QString lots = QStringLiteral("join lots file=0 left : {notes.kind} = {lots.id}\n");
    const QString makers =
        QStringLiteral("join makers file=0 left : {lots.maker} = {makers.code}\n");
    struct Case {
        QString joins;
        const char* lines;
        const char* selection;
        bool lots, makers;  // joined in the statement
    } cases[] = {
        {lots + makers, "", "", false, false},
        {lots + makers, "sort desc : {notes.id}", "{notes.id}<>4", false, false},
        {lots + makers, "column width=6 : {lots.batch}", "", true, false},
        {lots + makers, "column width=4 : totext({lots.id},0)", "", true, false},
        // Makers read: the lots they are met through stay.
        {lots + makers, "column width=8 : {makers.name}", "", true, true},
        {lots + makers, "sort : {lots.batch}", "", true, false},
        {lots + makers, "group : {makers.name}", "", true, true},
        {lots + makers, "formula unused : {lots.batch}", "", true, false},
        {lots + makers, "", "{lots.batch}='B''2'", true, false},
        {lots + makers, "", "{makers.name}=''", true, true},
        {lots + makers, "report summary\ngroup : {notes.word}", "", false, false},
        // An inner join drops the notes without a lot.
        {QStringLiteral("join lots file=0 : {notes.kind} = {lots.id}\n"), "", "", true, false},
        // Met on another field than the key, a lot could be met twice.
        {QStringLiteral("join lots file=0 left : {notes.kind} = {lots.maker}\n"), "", "", true,
         false},
    };
    for (const auto& c : cases) {
        const QString layout =
            QStringLiteral(
                "report width=40 lines=500 noheadings nopagenumbers\n"
                "table notes file=0\n") +
            c.joins + QString::fromUtf8(c.lines) +
            QStringLiteral("\ncolumn width=8 : totext({notes.id},0) + {notes.word}\n");
        const QString sel = QString::fromUtf8(c.selection);
        const Outcome pushed = run(shop, layout, sel, true);
        const Outcome here = run(shop, layout, sel, false);
        const std::string what = (c.joins + QString::fromUtf8(c.lines) + u' ' + sel).toStdString();
        ASSERT_TRUE(pushed.error.isEmpty()) << what << ": " << pushed.error.toStdString();
        EXPECT_FALSE(pushed.records.isEmpty()) << what;
        EXPECT_EQ(pushed.text, here.text) << what;
        EXPECT_EQ(pushed.query.contains(QStringLiteral("\"lots\"")), c.lots)
            << what << "\n"
            << pushed.query.toStdString();
        EXPECT_EQ(pushed.query.contains(QStringLiteral("\"makers\"")), c.makers)
            << what << "\n"
            << pushed.query.toStdString();
        EXPECT_TRUE(here.query.contains(QStringLiteral("\"lots\""))) << what;
    }
}

// A field that only the selections name, each answered by the statement,
// stays in its condition and does not come with the records; one that a
// selection tested here, a column or a formula names does.
TEST(SelectionsInSql, AFieldOnlyAnAnsweredSelectionNamesIsNotRead) {
    ReportShop shop;
    add_notes(shop.company());
    struct Case {
        const char* lines;
        const char* selection;
        const char* expected;
        bool carried;  // the records carry notes.qty
    } cases[] = {
        {"", "{notes.qty} > 1", "1JV,4", false},
        {"select : {notes.qty} > 1", "", "1JV,4", false},
        {"select : {notes.qty} > 1", "{notes.amt}+{notes.amt}=-14", "4", false},
        // Money added to money is tested here, and so is the part beside it.
        {"", "{notes.qty} > 1 and {notes.amt}+{notes.amt}=-14", "4", true},
        {"select : {notes.qty} > 1", "{notes.amt}+{notes.amt}=-14 or {notes.qty}=5", "1JV,4", true},
        {"column width=6 : {notes.qty}", "{notes.qty} > 1", "5 1JV,2.50 4", true},
        {"sort desc : {notes.qty}", "{notes.qty} > 1", "1JV,4", true},
        {"formula twice : {notes.qty} * 2", "{notes.qty} > 1", "1JV,4", true},
    };
    for (const auto& c : cases) {
        const QString layout = kNotes.arg(QString::fromUtf8(c.lines));
        const QString sel = QString::fromUtf8(c.selection);
        const Outcome pushed = run(shop, layout, sel, true);
        const Outcome here = run(shop, layout, sel, false);
        const std::string what =
            std::string(c.lines) + " / " + c.selection + "\n" + pushed.query.toStdString();
        ASSERT_TRUE(pushed.error.isEmpty()) << what << ": " << pushed.error.toStdString();
        EXPECT_EQ(pushed.records, QString::fromUtf8(c.expected)) << what;
        EXPECT_EQ(here.records, pushed.records) << what;
        const QString columns = pushed.query.section(QStringLiteral(" FROM "), 0, 0);
        EXPECT_EQ(columns.contains(QStringLiteral("t0.\"qty\"")), c.carried) << what;
        EXPECT_TRUE(pushed.query.contains(QStringLiteral("t0.\"qty\" "))) << what;
    }
}

// A sorted listing breaks ties in the order of the rows of each table, as a
// stable sort would; a joined table that meets one row at most for each note
// (joined on its integer key or on every column of a unique index) has no
// order of its own to keep, so its row number is not sorted on.
TEST(SelectionsInSql, ATableThatMeetsOneRowAddsNothingToTheOrder) {
    ReportShop shop;
    add_notes(shop.company());
    const QString two_keys = QStringLiteral(
        "join kinds file=0 left : {notes.kind} = {kinds.code} and {notes.word} = {kinds.label}");
    const char* plain = "code INTEGER, label TEXT";
    const char* no_case = "code INTEGER, label TEXT COLLATE NOCASE";
    struct Case {
        const char* table;  // the kinds
        const char* index;
        QString join;
        bool twice;      // code 2 is held twice: notes 2 and 6 each meet two kinds
        bool sorted_on;  // the kinds' row number is among the sort's terms
    } cases[] = {
        {plain, "", {}, true, true},
        {plain, "UNIQUE INDEX k ON kinds (code)", {}, false, false},
        {"code INTEGER PRIMARY KEY, label TEXT", "", {}, false, false},
        {plain, "INDEX k ON kinds (code)", {}, true, true},
        {plain, "UNIQUE INDEX k ON kinds (code) WHERE code > 5", {}, true, true},
        {no_case, "UNIQUE INDEX k ON kinds (code, label)", {}, true, true},
        {no_case, "UNIQUE INDEX k ON kinds (code, label)", two_keys, true, false},
    };
    for (const auto& c : cases) {
        {
            auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
            db->exec(QStringLiteral("DROP TABLE kinds"));
            db->exec(QStringLiteral("CREATE TABLE kinds (%1)").arg(QString::fromUtf8(c.table)));
            if (*c.index) db->exec(QStringLiteral("CREATE ") + QString::fromUtf8(c.index));
            // Rows out of the order of their codes.
            db->exec(
                QStringLiteral("INSERT INTO kinds VALUES (2, 'RV'), (1, 'JV'), (9, 'o''brien')"));
            if (c.twice) db->exec(QStringLiteral("INSERT INTO kinds VALUES (2, 'CN')"));
        }
        QString layout = kNotes.arg(QStringLiteral("sort : {notes.word}"));
        if (!c.join.isEmpty())
            layout.replace(QStringLiteral("join kinds file=0 left : {notes.kind} = {kinds.code}"),
                           c.join);
        const Outcome pushed = run(shop, layout, QString(), true);
        const Outcome here = run(shop, layout, QString(), false);
        const std::string what = std::string(c.table) + " / " + c.index + " / " +
                                 c.join.toStdString() + "\n" + pushed.query.toStdString();
        ASSERT_TRUE(pushed.error.isEmpty()) << what << ": " << pushed.error.toStdString();
        EXPECT_EQ(pushed.records, here.records) << what;
        EXPECT_TRUE(pushed.query.contains(QStringLiteral("\"kinds\""))) << what;
        EXPECT_EQ(pushed.query.contains(QStringLiteral("t1.rowid")), c.sorted_on) << what;
    }
}

// A value at a rate (units x money / units per pack) summed by the statement
// adds what the records add, to the ten-thousandth: values at a tie,
// packings of no number, empty fields, negative units.
TEST(SelectionsInSql, AComputedTotalSummedBySqlAddsAsTheRecordsDo) {
    ReportShop shop;
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral(
            "CREATE TABLE lots (id INTEGER PRIMARY KEY, grp TEXT, units INTEGER, rate CURRENCY, "
            "pack TEXT)"));
        const auto raw = [](qint64 r) { return QVariant::fromValue(Currency::from_raw(r)); };
        const QVariant none;
        const QString ins = QStringLiteral("INSERT INTO lots VALUES (?,?,?,?,?)");
        const std::vector<db::Params> rows = {
            {1, "A", 1, raw(1), "2"},               // 0.00005, as a double just under the tie: 0
            {2, "A", 1, raw(3), "2"},               // 0.00015, likewise: 0.0001
            {3, "A", 7, raw(123456), "3"},          // 28.8064 after rounding
            {4, "B", 10, raw(250000), "10 TAB"},    // the leading number
            {5, "B", 5, raw(99999), "0"},           // no units per pack: 0
            {6, "B", 5, raw(99999), ""},            // nor here
            {7, "C", none, raw(50000), "1"},        // no units
            {8, "C", -3, raw(12345), "7"},          // sold beyond stock
            {9, "C", 2, none, "1"},                 // no rate
            {10, "D", 1, raw(3333), "3"},           // 0.1111
            {11, "D", 2, raw(9000000000000), "1"},  // large, still exact
        };
        for (const auto& r : rows) db->exec(ins, r);
    }
    const QString layout = QStringLiteral(
        "report width=60 lines=500 nopagenumbers summary total=\"All\"\n"
        "formula val : if tonumber({lots.pack})=0 then 0 else "
        "{lots.units}*{lots.rate}/tonumber({lots.pack})\n"
        "table lots file=0\n"
        "group : {lots.grp}\n"
        "footer : {lots.grp}\n"
        "%1\n"
        "column width=20 mask=\"###############0.0000\" total : {@val}\n"
        "column width=12 mask=\"########0.00\" total : {lots.rate}\n");
    struct Case {
        const char* lines;
        const char* selection;
    } cases[] = {
        {"", ""},
        {"groupselect : Sum({@val}, {lots.grp}) > 28.8064", ""},
        {"groupselect : Sum({@val}, {lots.grp}) = 0.1111", ""},
        {"groupselect : Sum({@val}, {lots.grp}) < 0", "{lots.id} <> 3"},
        {"groupselect : Sum(-{lots.units}*2.5+{lots.rate}, {lots.grp}) >= 0", ""},
        // Without "else" the rate is empty where the condition fails.
        {"groupselect : Sum({lots.units}*(if {lots.units}>1 then {lots.rate}/3), {lots.grp}) > 1",
         ""},
    };
    for (const auto& c : cases) {
        const QString text = layout.arg(QString::fromUtf8(c.lines));
        const QString sel = QString::fromUtf8(c.selection);
        const Outcome pushed = run(shop, text, sel, true);
        const Outcome here = run(shop, text, sel, false);
        ASSERT_TRUE(pushed.error.isEmpty()) << c.lines << ": " << pushed.error.toStdString();
        EXPECT_EQ(pushed.text, here.text) << c.lines;
        EXPECT_EQ(pushed.way, ReadWay::Totalled)
            << c.lines << "\n"
            << pushed.query.toStdString();
    }
    const QString all = run(shop, layout.arg(QString()), QString(), true).text;
    EXPECT_TRUE(all.contains(QStringLiteral("28.8065"))) << all.toStdString();
    // A value taken to the paisa through its text, as the sales reports value a line.
    const QString paisa = layout.arg(QString()).replace(
        QStringLiteral("total : {@val}"), QStringLiteral("total : tonumber(totext({@val}, 2))"));
    const Outcome to_paisa = run(shop, paisa, QString(), true);
    EXPECT_EQ(to_paisa.text, run(shop, paisa, QString(), false).text);
    EXPECT_EQ(to_paisa.way, ReadWay::Totalled);
    EXPECT_TRUE(to_paisa.query.contains(QStringLiteral("qb_totext_val(")))
        << to_paisa.query.toStdString();
    // A term beyond the range of money, or divided by zero: the same fault
    // as the records give.
    for (const char* term : {"{lots.units}*{lots.rate}*1000000", "{lots.rate}/({lots.units}-1)"}) {
        const QString failing =
            layout.arg(QString()).replace(QStringLiteral("{@val}"), QString::fromUtf8(term));
        const Outcome pushed = run(shop, failing, QString(), true);
        EXPECT_FALSE(pushed.error.isEmpty()) << term;
        EXPECT_EQ(pushed.error, run(shop, failing, QString(), false).error) << term;
    }
}

// A line's total that is two of its other totals added or taken apart (the
// revenue as the sale value less the cost) is worked out from their values
// as the lines are read, not by SQL again, and adds up as the records do:
// amounts at the paisa's tie, an empty amount, a value past what money
// holds (the summary is then totalled another way).
TEST(SelectionsInSql, ATotalOfTwoOthersIsWorkedOutFromThem) {
    ReportShop shop;
    {
        const auto db = make_lines(shop, QStringLiteral(", qty INTEGER"));
        const QString ins = QStringLiteral("INSERT INTO lines VALUES (?,?,?,?,?,?)");
        db->exec(ins, {1, "2006-04-01", 1, "a", money("100.10"), 3});
        db->exec(ins, {2, "2006-04-01", 2, "b", money("0.05"), 1});
        db->exec(ins, {3, "2006-04-02", 1, "c", money("0.15"), 7});
        db->exec(ins, {4, "2006-04-02", 2, "d", QVariant(), 2});
        db->exec(ins, {5, "2006-04-03", 1, "e", money("33.33"), -3});
        db->exec(ins, {6, "2006-04-03", 2, "f", money("9999999.99"), 1});
    }
    const QString layout = QStringLiteral(
        "report width=80 lines=500 nopagenumbers summary total=\"All\"\n"
        "formula value : {lines.amt}*{lines.qty}/3\n"
        "formula cost : tonumber(totext({lines.amt}*{lines.qty}*0.7, 2))\n"
        "table lines file=0\n"
        "group : {lines.day}\n"
        "footer : totext({lines.day}, 'dd/MM/yyyy')\n"
        "column width=20 mask=\"###########0.0000\" total : {@value}\n"
        "column width=16 mask=\"###########0.00\" total : {@cost}\n"
        "column width=20 mask=\"###########0.0000\" total : %1\n");
    struct Case {
        const char* total;
        bool worked_here;  // from the two others, as the lines are read
    } cases[] = {
        {"{@value} - {@cost}", true},
        {"{@cost} + {@value}", true},
        {"{@value} - {@cost} + 1", false},
        {"-{@cost} + {@value}", false},
    };
    for (const auto& c : cases) {
        const QString text = layout.arg(QString::fromUtf8(c.total));
        const Outcome pushed = run(shop, text, QString(), true);
        const Outcome here = run(shop, text, QString(), false);
        ASSERT_TRUE(pushed.error.isEmpty()) << c.total << ": " << pushed.error.toStdString();
        EXPECT_EQ(pushed.text, here.text) << c.total;
        EXPECT_EQ(pushed.way, ReadWay::Totalled) << c.total;
        EXPECT_EQ(pushed.query.count(QStringLiteral("qb_totext_val(")), c.worked_here ? 1 : 2)
            << c.total << "\n"
            << pushed.query.toStdString();
    }
    // The value and the cost within what money holds, their sum past it:
    // the same total as the records give.
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral("UPDATE lines SET qty = 100000000 WHERE id = 6"));
    }
    const QString text = layout.arg(QStringLiteral("{@cost} + {@value}"));
    const Outcome pushed = run(shop, text, QString(), true);
    EXPECT_EQ(pushed.text, run(shop, text, QString(), false).text);
    EXPECT_EQ(pushed.error, run(shop, text, QString(), false).error);
}

// A bill line's amount summed by the statement is the one the records give,
// through the same bill arithmetic, to the paisa: MRP basis with and without
// units per pack, discounts at a tie, empty fields, returns, amounts beyond
// the range of money; the firm's tax mode read from its own row.
TEST(SelectionsInSql, BillLineAmountsSummedBySqlAreTheBillsOwn) {
    ReportShop shop;
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral(
            "CREATE TABLE lines (id INTEGER PRIMARY KEY, grp TEXT, rate CURRENCY, units REAL, "
            "disc TEXT, vat REAL, mrp CURRENCY, basis INTEGER, pack INTEGER)"));
        db->exec(QStringLiteral("CREATE TABLE firm (name TEXT, tax INTEGER)"));
        db->exec(QStringLiteral("INSERT INTO firm VALUES ('SRI RAM', 0)"));
        db->exec(QStringLiteral("CREATE TABLE packs (id INTEGER PRIMARY KEY, label TEXT)"));
        db->exec(QStringLiteral("INSERT INTO packs VALUES (10, 'TEN'), (1, 'ONE')"));
        const QVariant none;
        const QString ins = QStringLiteral("INSERT INTO lines VALUES (?,?,?,?,?,?,?,?,?)");
        const std::vector<db::Params> rows = {
            {1, "A", money("12.34"), 3, "10", 5, money("0"), 0, 10},
            {2, "A", money("0.05"), 1, "10", 12.5, money("0"), 0, 10},  // halves of a paisa
            {3, "A", money("1.15"), 7, "5 %", 5, money("0"), 0, 1},
            {4, "B", money("8.20"), 15, "0", 4, money("45.50"), 1, 10},  // VAT on the MRP
            {5, "B", money("8.20"), 15, "0", 4, money("45.50"), 1, 0},   // no units per pack
            {6, "B", money("3.00"), -2, "", 5, money("0"), 0, 1},        // a return
            {7, "C", none, 4, "2", 5, none, 0, 1},
            {8, "C", money("5"), none, none, none, none, none, none},
            {9, "C", money("900000000"), 1e6, "0", 5, money("0"), 0, 1},  // beyond money: 0
            // Typed texts: units and discount are 2 as the language reads
            // them (SQL reads 20).
            {10, "C", "7.25", "2e1 STRIPS", "2e1 OFF", 5, none, 0, "1 X"},
        };
        for (const auto& r : rows) db->exec(ins, r);
    }
    const QString layout = QStringLiteral(
        "report width=60 lines=500 nopagenumbers summary total=\"All\"\n"
        "formula amount : line_amount({lines.rate}, {lines.units}, tonumber({lines.disc}), "
        "{lines.vat}, {lines.mrp}, {lines.basis}, {lines.pack}, {firm.tax})\n"
        "table lines file=0\n"
        "join firm file=0 left\n"
        "join packs file=0 left : {lines.pack} = {packs.id}\n"
        "title : {firm.name}\n"
        "group : {lines.grp}\n"
        "footer : {lines.grp}\n"
        "%1\n"
        "column width=16 mask=\"###########0.00\" total : {@amount}\n");
    const auto set_tax = [&](int tax) {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral("UPDATE firm SET tax = ?"), {tax});
    };
    for (int tax : {0, 3})
        for (const char* lines : {"", "groupselect : Sum({@amount}, {lines.grp}) > 40"}) {
            set_tax(tax);
            const QString text = layout.arg(QString::fromUtf8(lines));
            const Outcome pushed = run(shop, text, QString(), true);
            const Outcome here = run(shop, text, QString(), false);
            ASSERT_TRUE(pushed.error.isEmpty()) << lines << ": " << pushed.error.toStdString();
            EXPECT_EQ(pushed.text, here.text) << tax << " " << lines;
            EXPECT_EQ(pushed.way, ReadWay::Totalled);
            EXPECT_TRUE(pushed.query.contains(QStringLiteral("qb_line_amount(")))
                << pushed.query.toStdString();
            // Packs, met by their own key and never read, are not joined.
            EXPECT_FALSE(pushed.query.contains(QStringLiteral("packs")))
                << pushed.query.toStdString();
        }
    // Read, they are.
    const QString labelled = QString(layout.arg(QString()))
                                 .replace(QStringLiteral("footer : {lines.grp}"),
                                          QStringLiteral("footer : {lines.grp} + {packs.label}"));
    const Outcome with_packs = run(shop, labelled, QString(), true);
    EXPECT_EQ(with_packs.text, run(shop, labelled, QString(), false).text);
    EXPECT_TRUE(with_packs.query.contains(QStringLiteral("JOIN \"packs\"")))
        << with_packs.query.toStdString();
    // Units per pack the arithmetic cannot take: the same fault either way.
    set_tax(0);
    {
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        db->exec(QStringLiteral("UPDATE lines SET pack = 20000000000 WHERE id = 3"));
    }
    const Outcome pushed = run(shop, layout.arg(QString()), QString(), true);
    EXPECT_TRUE(pushed.error.contains(QStringLiteral("units per pack")))
        << pushed.error.toStdString();
    EXPECT_EQ(pushed.error, run(shop, layout.arg(QString()), QString(), false).error);
}
