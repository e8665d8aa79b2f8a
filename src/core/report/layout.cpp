/*
 * Turns the text of a layout file, line by line, into a Layout, and keeps recently read ones so
 * that an unchanged layout is not parsed again. read_layout() tries the kept list first; otherwise
 * a Reader joins continued lines, fills in parameters, drops lines whose conditions fail and lets
 * the keyword choose what to fill. An extends line takes the Reader into another file at that
 * point, into the same Layout, so order matters: later lines add to lists and replace single
 * values. Formulas are parsed here to refuse bad ones and to take join keys apart. The kept list
 * is shared under layouts_mutex.
 */
#include "core/report/layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

#include "core/report/formula.h"

namespace qb::report {

QString find_file_nocase(const QString& path_or_name, const QString& folder) {
    QString p = path_or_name;
    p.replace(u'\\', u'/');
    QFileInfo fi(p);
    // A bare name has the path ".", so it is looked for in `folder` itself; an absolute path
    // ignores `folder`.
    const QString dir = fi.isRelative() ? QDir(folder).filePath(fi.path()) : fi.path();
    const QString exact = QDir(dir).filePath(fi.fileName());
    // An exact match wins over one that differs in case, so the folder is listed only when there
    // is none.
    if (QFileInfo(exact).isFile()) return exact;
    const QStringList entries = QDir(dir).entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return QDir(dir).filePath(e);
    return {};
}

namespace {

using Params = QMap<QString, QString>;

// A file a layout was read from: the name an "extends" asked for and the
// folder it was looked for in (none for the layout's own file), the file
// found and what it held.
struct Source {
    // Empty for the layout's own file; unchanged() then skips the search by name and compares just
    // the bytes.
    QString name;
    QString folder;
    QString path;
    QByteArray bytes;
};

// What a layout file holds; nullopt when it cannot be read.
std::optional<QByteArray> file_bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    return f.readAll();
}

// Reads one layout. `out`, `folder` and `depth` are shared by all files of an extends chain, while
// each file works on its own copy of the parameters. After a failure `out` is left half filled,
// and the callers return nullopt instead of it.
struct Reader {
    Layout& out;
    // Stays the same through nested files: a name in an extended file is looked for here too, not
    // beside that file.
    QString folder;
    // May be null; a failure is then told by the return value alone.
    LayoutError* error;
    int depth = 0;
    std::vector<Source>* sources = nullptr;  // every file read, in order

    // Returns false in every case, so that a caller can report and give up in one statement.
    bool fail(const QString& file, int line, const QString& m) {
        if (error) error->message = QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(m);
        return false;
    }

    // A parameter counts as on when it has a value other than "0"; one that was not given is off.
    static bool flag_on(const Params& p, const QString& name) {
        const QString v = p.value(name);
        return !v.isEmpty() && v != QStringLiteral("0");
    }

    // Three forms: "!c" reverses c, "name=value" compares without case, and a plain name asks
    // flag_on(). A parameter not given compares as empty text, so "paper=" holds when there is no
    // such parameter.
    static bool condition(const Params& p, const QString& cond) {
        if (cond.startsWith(u'!')) return !condition(p, cond.mid(1));
        const qsizetype eq = cond.indexOf(u'=');
        if (eq > 0)
            return p.value(cond.left(eq).toLower())
                       .compare(cond.mid(eq + 1), Qt::CaseInsensitive) == 0;
        return flag_on(p, cond.toLower());
    }

    // Splits "head : formula" at the first colon outside double quotes.
    static void split_head(const QString& line, QString& head, QString& formula,
                           bool& has_formula) {
        // Option values may hold colons if quoted: in column head="Rate: net" width=8 : {a.rate}
        // the split comes after width=8, and the formula is {a.rate}. The quotes stay in the head
        // for words() to deal with.
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'"') quoted = !quoted;
            if (line[i] == u':' && !quoted) {
                head = line.left(i).trimmed();
                formula = line.mid(i + 1).trimmed();
                has_formula = true;
                return;
            }
        }
        // `formula` is left as the caller gave it; read_line() passes it in empty.
        head = line.trimmed();
        has_formula = false;
    }

    // Splits at blanks outside double quotes and drops the quotes, which may stand in the middle
    // of a word: head="Net amount" becomes the one word head=Net amount.
    static QStringList words(const QString& head) {
        QStringList w;
        QString cur;
        // `any` tells an empty quoted word from no word at all: "" gives an empty word, while
        // several blanks in a row give none.
        bool quoted = false, any = false;
        for (QChar c : head) {
            if (c == u'"') {
                quoted = !quoted;
                any = true;
                continue;
            }
            if (c.isSpace() && !quoted) {
                if (any) w << cur;
                cur.clear();
                any = false;
                continue;
            }
            cur += c;
            any = true;
        }
        if (any) w << cur;
        return w;
    }

    // `asked`: the name an "extends" found `path` by.
    bool read_file(const QString& path, Params params, const QString& asked = {}) {
        // Counts nesting, not files, as it goes down again after each file. The layout's own file
        // is 1, so the eleventh file inside one another is refused; this ends a circle of extends
        // lines.
        if (++depth > 10) {
            if (error)
                error->message =
                    QStringLiteral("%1: extends itself").arg(QFileInfo(path).fileName());
            return false;
        }
        const auto bytes = file_bytes(path);
        if (!bytes) {
            if (error)
                error->message =
                    QStringLiteral("%1 cannot be read").arg(QFileInfo(path).fileName());
            return false;
        }
        // Noted before the text is read, so the list has the order in which files were opened.
        // `folder` is kept only with a name, since unchanged() needs the two together to repeat
        // the search.
        if (sources)
            sources->push_back({asked, asked.isEmpty() ? QString() : folder, path, *bytes});
        const bool ok = read_text(QString::fromUtf8(*bytes), QFileInfo(path).fileName(), params);
        --depth;
        return ok;
    }

    // `params` is a copy: what a param line sets here reaches the later lines of this file and the
    // files extended after it, but does not come back to the file that extended this one.
    bool read_text(const QString& text, const QString& file, Params params) {
        if (!params.contains(QStringLiteral("screen")))
            params[QStringLiteral("screen")] = QStringLiteral("0");
        // Derived from "screen" for each file, so exactly one of the two is on and layouts can
        // write ?print or ?screen. As "screen" has a value before the first line is read, a param
        // line cannot change it.
        params[QStringLiteral("print")] =
            flag_on(params, QStringLiteral("screen")) ? QStringLiteral("0") : QStringLiteral("1");
        const QStringList raw = text.split(u'\n');
        QString pending;
        int pending_line = 0;
        for (int n = 0; n < raw.size(); ++n) {
            QString line = raw[n];
            // file_bytes() opens in text mode, which already turns line ends into a plain newline;
            // text handed to read_layout_text() may still have the carriage return, which would
            // hide a trailing backslash.
            if (line.endsWith(u'\r')) line.chop(1);
            // Errors in a continued line name the line where it began.
            if (pending.isEmpty()) pending_line = n + 1;
            // The backslash must be the very last character, since blanks are trimmed later in
            // read_line(). A blank takes its place, so words on both sides stay apart. Comments
            // are recognised after joining, so a # line ending in a backslash takes the next line
            // with it.
            if (line.endsWith(u'\\')) {
                pending += line.left(line.size() - 1) + u' ';
                continue;
            }
            line = pending + line;
            pending.clear();
            if (!read_line(line, file, pending_line, params)) return false;
        }
        // The text ended on a continued line; what was gathered is still read.
        if (!pending.isEmpty()) return read_line(pending, file, pending_line, params);
        return true;
    }

    // Handles one joined line: parameters, then conditions, then the split into keyword, options
    // and formula. Returns true for a line that is skipped, false only after an error was
    // reported.
    bool read_line(QString line, const QString& file, int ln, Params& params) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) return true;
        // ${name} takes the parameter's value.
        static const QRegularExpression var(QStringLiteral("\\$\\{([A-Za-z0-9_]+)\\}"));
        // Replaced in the raw line before anything is split, so a value may bring a condition,
        // several options or a part of a formula. This also comes before the conditions are
        // tested: a ${name} without a value is an error even in a line that would be dropped.
        for (;;) {
            auto m = var.match(line);
            if (!m.hasMatch()) break;
            const QString key = m.captured(1).toLower();
            if (!params.contains(key))
                return fail(file, ln, QStringLiteral("${%1} has no value").arg(key));
            line.replace(m.capturedStart(), m.capturedLength(), params.value(key));
        }
        // Conditions may be stacked and must all hold: "?wide ?!screen column ..." is read only
        // with wide on and screen off. Each ends at the first blank; a condition with nothing
        // after it is dropped.
        while (line.startsWith(u'?')) {
            const qsizetype sp = line.indexOf(u' ');
            if (sp < 0) return true;
            if (!condition(params, line.mid(1, sp - 1))) return true;
            line = line.mid(sp + 1).trimmed();
        }
        QString head, formula;
        bool has_formula = false;
        split_head(line, head, formula, has_formula);
        QStringList w = words(head);
        if (w.isEmpty()) return fail(file, ln, QStringLiteral("a keyword is missing"));
        const QString kw = w.takeFirst().toLower();

        QMap<QString, QString> opt;
        QStringList bare;
        // Words with "=" are options, with the key in lower case and the value as written; the
        // others are flags or names, kept in order because the first is often the name. An option
        // given twice keeps its last value.
        for (const QString& x : w) {
            const qsizetype eq = x.indexOf(u'=');
            if (eq > 0)
                opt[x.left(eq).toLower()] = x.mid(eq + 1);
            else
                bare << x;
        }
        auto bare_has = [&](const char* f) {
            for (const QString& b : bare)
                if (b.compare(QLatin1String(f), Qt::CaseInsensitive) == 0) return true;
            return false;
        };
        // A missing or empty option gives `def` and succeeds; text that is no whole number, or a
        // negative one, fails. Upper and lower limits beyond that are up to the caller.
        auto int_opt = [&](const char* k, int def, int& outv) {
            const QString v = opt.value(QLatin1String(k));
            if (v.isEmpty()) {
                outv = def;
                return true;
            }
            bool ok = false;
            outv = v.toInt(&ok);
            return ok && outv >= 0;
        };
        // Parses only to catch faults while file and line are known; the result is dropped and the
        // Layout takes the text.
        auto need_formula = [&]() {
            if (!has_formula || formula.isEmpty())
                return fail(file, ln, QStringLiteral("'%1' needs ': formula'").arg(kw));
            const ParseResult r = parse(formula);
            if (const auto* e = std::get_if<FormulaError>(&r))
                return fail(file, ln, QStringLiteral("formula rejected: %1").arg(e->describe()));
            return true;
        };

        if (kw == QStringLiteral("extends")) {
            if (bare.isEmpty()) return fail(file, ln, QStringLiteral("extends needs a file"));
            const QString base = find_file_nocase(bare.first(), folder);
            if (base.isEmpty())
                return fail(file, ln, QStringLiteral("%1 not found").arg(bare.first()));
            // The base gets its own parameter set. With wide=0 in this file, "extends base.txt
            // wide" passes wide as "1", because bare words after the file name become flags set
            // over the inherited values.
            Params p;
            // Parameters of the extending file pass down; the line's own take precedence.
            for (auto it = params.begin(); it != params.end(); ++it)
                if (it.key() != QStringLiteral("print")) p[it.key()] = it.value();
            // Starts at 1, as bare[0] is the file name.
            for (int i = 1; i < bare.size(); ++i) p[bare[i].toLower()] = QStringLiteral("1");
            for (auto it = opt.begin(); it != opt.end(); ++it) p[it.key()] = it.value();
            // Read at once into the same Layout, so what stands above this line is already there
            // and what stands below can replace or extend what the base sets.
            return read_file(base, p, bare.first());
        }
        // Gives defaults only: a value passed down by an extending file, or set earlier in this
        // one, stays.
        if (kw == QStringLiteral("param")) {
            for (auto it = opt.begin(); it != opt.end(); ++it)
                if (!params.contains(it.key())) params[it.key()] = it.value();
            return true;
        }
        if (kw == QStringLiteral("report")) {
            int v = 0;
            // The default is the present value, so a line that leaves an option out keeps what an
            // extended file set: after width=132 in the base, "report lines=70" still leaves 132.
            if (!int_opt("width", out.width, v) || v < 10)
                return fail(file, ln, QStringLiteral("bad width"));
            out.width = v;
            if (!int_opt("lines", out.lines, v) || v < 5)
                return fail(file, ln, QStringLiteral("bad lines"));
            out.lines = v;
            if (opt.contains(QStringLiteral("paper"))) {
                // width x height in millimetres: paper=210x148
                const QStringList wh = opt.value(QStringLiteral("paper")).split(u'x');
                // Both stay false unless the text has exactly two parts, so paper=210 is refused
                // just like paper=210xA. Each side must be between 50 and 1000.
                bool ok_w = false, ok_h = false;
                const double across = wh.size() == 2 ? wh[0].toDouble(&ok_w) : 0;
                const double down = wh.size() == 2 ? wh[1].toDouble(&ok_h) : 0;
                if (!ok_w || !ok_h || across < 50 || down < 50 || across > 1000 || down > 1000)
                    return fail(file, ln, QStringLiteral("bad paper"));
                out.paper = QSizeF(across, down);
            }
            // The two are opposites, so that an extending file can undo the choice of its base; if
            // both are given, detail wins.
            if (bare_has("summary")) out.summary = true;
            if (bare_has("detail")) out.summary = false;
            if (bare_has("noheadings")) out.headings = false;
            if (bare_has("nogrand")) out.grand_total = false;
            if (bare_has("nopagenumbers")) out.page_numbers = false;
            // Tests for presence, not for text, so total="" gives an empty label instead of the
            // default.
            if (opt.contains(QStringLiteral("total")))
                out.total_label = opt.value(QStringLiteral("total"));
            return true;
        }
        if (kw == QStringLiteral("table") || kw == QStringLiteral("join")) {
            if (bare.isEmpty()) return fail(file, ln, QStringLiteral("a table name is missing"));
            TableSpec t;
            t.name = bare.first().toLower();
            // A second name for the same data table: "join payer from=customers" lets formulas say
            // {payer.x} while the rows come from customers.
            t.source = opt.value(QStringLiteral("from"), t.name).toLower();
            int fidx = 0;
            if (!int_opt("file", 0, fidx)) return fail(file, ln, QStringLiteral("bad file index"));
            t.file = fidx;
            t.left = bare_has("left");
            // Formulas and join keys tell tables apart by this name alone, so it must be unique
            // across the whole extends chain.
            for (const auto& x : out.tables)
                if (x.name == t.name)
                    return fail(file, ln, QStringLiteral("table %1 read twice").arg(t.name));
            // The one table line must come first, and joins follow it. A file that extends a
            // layout with a table can therefore only add joins.
            if (kw == QStringLiteral("table")) {
                if (!out.tables.empty())
                    return fail(file, ln, QStringLiteral("a second 'table'; use 'join'"));
            } else {
                if (out.tables.empty())
                    return fail(file, ln, QStringLiteral("'join' before 'table'"));
                if (!has_formula) {  // no key: every row joins every record (one-row tables)
                    out.tables.push_back(t);
                    return true;
                }
                if (!need_formula()) return false;
                const Formula f = std::get<Formula>(parse(formula));
                // The key: {a.x} = {t.y} [and ...]
                std::vector<const Node*> eqs;
                // Takes the tree of "and" apart with its own stack, brackets included, until only
                // single conditions are left. Operands are pushed last first, so they come off,
                // and the keys are stored, in the order written.
                std::vector<const Node*> stack{f.root().get()};
                while (!stack.empty()) {
                    const Node* n = stack.back();
                    stack.pop_back();
                    if (n->type == Node::Type::Binary && n->ops[0] == Op::And) {
                        for (auto k = n->kids.rbegin(); k != n->kids.rend(); ++k)
                            stack.push_back(k->get());
                    } else {
                        eqs.push_back(n);
                    }
                }
                for (const Node* e : eqs) {
                    // A chain such as {a.x} = {b.y} = {c.z} is one node with two operators, hence
                    // the test for exactly one.
                    if (e->type != Node::Type::Binary || e->ops.size() != 1 ||
                        e->ops[0] != Op::Eq || e->kids[0]->type != Node::Type::Field ||
                        e->kids[1]->type != Node::Type::Field)
                        return fail(file, ln,
                                    QStringLiteral("a join is {table.field} = {table.field}"));
                    const Node* a = e->kids[0].get();
                    const Node* b = e->kids[1].get();
                    // The key may be written either way round; after this `b` is the side of the
                    // joined table. For "join items : {items.bill} = {bills.id}" the sides are
                    // swapped, giving other_table bills, other_field id and field bill.
                    if (a->name == t.name) std::swap(a, b);
                    if (b->name != t.name)
                        return fail(file, ln,
                                    QStringLiteral("the join does not name %1").arg(t.name));
                    t.keys.push_back({a->name, a->field, b->field});
                }
            }
            out.tables.push_back(t);
            return true;
        }
        // Handled before the general formula check because the expression may be empty here. A
        // later line with the same name replaces the earlier one, which lets an extending file
        // redefine a formula of its base.
        if (kw == QStringLiteral("formula")) {
            if (bare.isEmpty()) return fail(file, ln, QStringLiteral("a formula name is missing"));
            // A formula may be empty here (given by each run).
            if (has_formula && !formula.isEmpty() && !need_formula()) return false;
            out.formulas[bare.first().toLower()] = formula;
            return true;
        }
        // The keywords below all need a formula, so an unknown keyword without one is reported as
        // lacking it.
        if (!need_formula()) return false;
        if (kw == QStringLiteral("select")) {
            // Selections add up instead of replacing each other, so an extending file can only
            // narrow its base. The brackets keep an "or" together: "A or B" followed by "C" gives
            // (A or B) and (C), not A or (B and C).
            out.select = out.select.isEmpty()
                             ? formula
                             : QStringLiteral("(%1) and (%2)").arg(out.select, formula);
        } else if (kw == QStringLiteral("groupselect")) {
            out.group_select = out.group_select.isEmpty()
                                   ? formula
                                   : QStringLiteral("(%1) and (%2)").arg(out.group_select, formula);
        } else if (kw == QStringLiteral("distinct")) {
            // The last line wins here, unlike select.
            out.distinct = formula;
        } else if (kw == QStringLiteral("sort")) {
            // Sort order, groups and columns follow the order of their lines, those of an extended
            // file standing where its extends line is.
            out.sorts.push_back({formula, bare_has("desc")});
        } else if (kw == QStringLiteral("group")) {
            GroupSpec g;
            g.expr = formula;
            g.new_page = bare_has("newpage");
            g.totals = !bare_has("nototals");
            g.show_header = !bare_has("noheader");
            out.groups.push_back(g);
        } else if (kw == QStringLiteral("header") || kw == QStringLiteral("footer")) {
            // Belongs to the group line most recently read, which may come from an extended file;
            // a second header line for that group replaces the first.
            if (out.groups.empty())
                return fail(file, ln, QStringLiteral("'%1' before 'group'").arg(kw));
            (kw == QStringLiteral("header") ? out.groups.back().header : out.groups.back().footer) =
                formula;
        } else if (kw == QStringLiteral("column")) {
            ColumnSpec c;
            c.expr = formula;
            c.heading = opt.value(QStringLiteral("head"));
            c.mask = opt.value(QStringLiteral("mask"));
            if (!int_opt("width", 10, c.width) || c.width < 1)
                return fail(file, ln, QStringLiteral("bad width"));
            if (!int_opt("gap", 1, c.gap) || c.gap > 20)
                return fail(file, ln, QStringLiteral("bad gap"));
            c.right = bare_has("right");
            c.left = bare_has("left");
            c.total = bare_has("total");
            out.columns.push_back(c);
        } else if (kw == QStringLiteral("title")) {
            out.titles << formula;
        } else if (kw == QStringLiteral("end")) {
            out.end_lines << formula;
        } else if (kw == QStringLiteral("firstpage")) {
            out.first_page = formula;
        } else if (kw == QStringLiteral("labels")) {
            // The options not given take these defaults, not earlier values. labels_across is 0
            // until this line is read, which is how a label line below knows that it came too
            // early. The formula here is the first of the label's expressions.
            if (!int_opt("across", 1, out.labels_across) || out.labels_across < 1 ||
                !int_opt("width", 26, out.label_width) || out.label_width < 1 ||
                !int_opt("lines", 6, out.label_lines) || out.label_lines < 1)
                return fail(file, ln, QStringLiteral("bad label sheet"));
            out.label_exprs << formula;
        } else if (kw == QStringLiteral("label")) {
            if (out.labels_across < 1)
                return fail(file, ln, QStringLiteral("'label' before 'labels'"));
            out.label_exprs << formula;
        } else {
            return fail(file, ln, QStringLiteral("unknown keyword '%1'").arg(kw));
        }
        return true;
    }
};

// Layouts read before, the last used first. A report run again (a bill
// printed again, a register shown for another month) takes its layout from
// here while every file it was read from still holds the same bytes and
// every file it extends is still the one found by that name.
struct ReadBefore {
    QString path;
    std::vector<Source> sources;
    Layout layout;
};
// When one more is read, the layout unused for longest is dropped.
constexpr size_t kLayoutsKept = 32;
// Guards the list that layouts_read() returns; hold it for as long as the reference or an iterator
// into the list is in use.
std::mutex layouts_mutex;
std::deque<ReadBefore>& layouts_read() {
    static std::deque<ReadBefore> kept;
    return kept;
}
// Compares the path as text, so two spellings of one file are kept as two entries. Returns end()
// when there is none.
std::deque<ReadBefore>::iterator kept_layout(std::deque<ReadBefore>& kept, const QString& path) {
    return std::find_if(kept.begin(), kept.end(),
                        [&](const ReadBefore& r) { return r.path == path; });
}

// True when reading again would meet the same files with the same content. The cost is one read of
// each file, but no parsing.
bool unchanged(const std::vector<Source>& sources) {
    for (const Source& s : sources) {
        // Catches a file that now comes first under the same name: if BASE.TXT was found for
        // base.txt and a base.txt is added later, the exact match wins and the kept layout is out
        // of date.
        if (!s.name.isEmpty() && find_file_nocase(s.name, s.folder) != s.path) return false;
        // A file that can no longer be read gives nullopt, which differs from any bytes and so
        // counts as changed.
        if (file_bytes(s.path) != s.bytes) return false;
    }
    return true;
}

}  // namespace

std::optional<Layout> read_layout(const QString& path, LayoutError* error) {
    {
        std::vector<Source> sources;
        std::optional<Layout> found;
        {
            const std::lock_guard<std::mutex> lock(layouts_mutex);
            auto& kept = layouts_read();
            if (const auto it = kept_layout(kept, path); it != kept.end()) {
                // Copied, because another thread may move or drop the entry once the lock is
                // released.
                sources = it->sources;
                found = it->layout;
                // The last used first.
                std::rotate(kept.begin(), it, std::next(it));
            }
        }
        // The files are read again outside the lock.
        if (found && unchanged(sources)) return found;
    }
    Layout l;
    l.name = QFileInfo(path).fileName();
    std::vector<Source> sources;
    // extends names are looked for in the folder of the layout itself.
    Reader r{l, QFileInfo(path).absolutePath(), error};
    r.sources = &sources;
    // A failed read returns here, before the list is touched, so a layout with a fault is not
    // kept; an older entry for the path remains, to be checked again next time.
    if (!r.read_file(path, {})) return std::nullopt;
    // Checked after the whole chain is read, since the table may come from an extended file.
    if (l.tables.empty()) {
        if (error) error->message = QStringLiteral("%1 reads no table").arg(l.name);
        return std::nullopt;
    }
    const std::lock_guard<std::mutex> lock(layouts_mutex);
    auto& kept = layouts_read();
    // Removes the outdated entry, or one that another thread stored for this path while this one
    // was reading, so that a path is in the list once.
    if (const auto it = kept_layout(kept, path); it != kept.end()) kept.erase(it);
    kept.push_front({path, std::move(sources), l});
    if (kept.size() > kLayoutsKept) kept.pop_back();
    return l;
}

// Parses anew on each call and does not use the kept list; `name` serves for messages and as the
// layout's name. `sources` stays null, so no files are noted.
std::optional<Layout> read_layout_text(const QString& text, const QString& name,
                                       const QString& folder, LayoutError* error) {
    Layout l;
    l.name = name;
    Reader r{l, folder, error};
    if (!r.read_text(text, name, {})) return std::nullopt;
    if (l.tables.empty()) {
        if (error) error->message = QStringLiteral("%1 reads no table").arg(name);
        return std::nullopt;
    }
    return l;
}

// The gap is added before each column but the first. Widths 10, 20 and 8 with gaps 1, 2 and 1 give
// positions 0, 12 and 33.
std::vector<int> column_positions(const Layout& layout) {
    std::vector<int> pos;
    int x = 0;
    for (const auto& c : layout.columns) {
        if (!pos.empty()) x += c.gap;
        pos.push_back(x);
        x += c.width;
    }
    return pos;
}

}  // namespace qb::report
