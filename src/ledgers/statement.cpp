/*
 * Turns account balances as on a date into the grids and summary of a balance sheet or a
 * profit-and-loss account, then unfolds, folds and prints them. build_balance_sheet fills a
 * StatementRun, and explore and prepare_statement_print take their figures from that run instead
 * of reading the journal again; explore and hide open the company file only to look up a group or
 * an account. A balance above zero is a debit and one below zero a credit. Totals pass through
 * their formatted text and back, so later sums agree with the figures on screen.
 */
#include "ledgers/statement.h"

#include <QDir>
#include <algorithm>
#include <map>

#include "core/dates.h"
#include "core/db/event.h"
#include "core/program_dir.h"
#include "core/report/formula.h"
#include "ledgers/balances_store.h"
#include "ledgers/balances_text.h"
#include "ledgers/ledgers_text.h"

namespace qb::ledgers {

namespace t = text;

namespace {

// Both masks keep at least one digit before the point and two after it, so zero shows as 0.00.
// They differ only in the number of optional leading digits.
const QString kMask9 = QStringLiteral("#########0.00");
const QString kMask8 = QStringLiteral("########0.00");
// Heights are in twips. At the window's 15 twips to a pixel, 300 becomes 20 pixels and 500 becomes
// 33, which sets closing rows apart from the rest.
constexpr int kTotalsHeight = 300;
constexpr int kTallHeight = 500;

Currency absolute(Currency x) { return x < Currency{} ? -x : x; }

// The value of a shown amount; a text of words, or none, counts 0.
Currency shown_value(const QString& text) { return Currency::parse(text).value_or(Currency{}); }

// One list of a statement: the accounts with a debit (or credit) balance whose
// own group has this p_type (and, in the profit-and-loss account, this
// eff_PL_act).
struct ListDef {
    bool debit;
    const char* p_type;
    // With no value the list takes groups whatever their eff_pl, as the balance sheet does.
    std::optional<qint64> eff_pl;
};

struct GroupAccounts {
    // Points into the BalancesAsOn the list was made from, as the account pointers do. That object
    // must outlive the list, and its vectors must not change meanwhile.
    const GroupRow* group;
    std::vector<const AccountBalance*> accounts;  // by name
};

bool less_name(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// A balance of exactly zero has neither sign, so a settled account appears in no list and is not
// unfolded by explore.
bool has_sign(const AccountBalance& a, bool debit) {
    return debit ? a.balance > Currency{} : a.balance < Currency{};
}

// Gives the accounts of one group on one side. Both the full build and explore use it, so a group
// unfolds to the same accounts in the same order either way. The stable sort keeps accounts whose
// names differ only in case in the order they were read.
std::vector<const AccountBalance*> accounts_of(const BalancesAsOn& b, qint64 group, bool debit) {
    std::vector<const AccountBalance*> out;
    for (const AccountBalance& a : b.accounts)
        if (a.group == group && has_sign(a, debit)) out.push_back(&a);
    std::stable_sort(out.begin(), out.end(), [](const AccountBalance* x, const AccountBalance* y) {
        return less_name(x->name, y->name);
    });
    return out;
}

// The list's groups in name order, each with its accounts.
std::vector<GroupAccounts> list_rows(const BalancesAsOn& b, const ListDef& def) {
    std::vector<GroupAccounts> out;
    for (const GroupRow& g : b.groups) {
        if (QString::compare(g.p_type, QLatin1String(def.p_type), Qt::CaseInsensitive) != 0)
            continue;
        // An empty eff_pl never equals a wanted value, so a group without one stays out of the
        // profit-and-loss account.
        if (def.eff_pl && g.eff_pl != def.eff_pl) continue;
        std::vector<const AccountBalance*> accts = accounts_of(b, g.code, def.debit);
        // A group with no account on this side is dropped here, so it gets neither a heading nor a
        // Totals row of 0.00, and an empty result means the list has nothing to show.
        if (!accts.empty()) out.push_back({&g, std::move(accts)});
    }
    std::stable_sort(out.begin(), out.end(), [](const GroupAccounts& x, const GroupAccounts& y) {
        return less_name(x.group->name, y.group->name);
    });
    return out;
}

// The mark in the first cell is how is_account_row later tells this row from a group or Totals
// row, and the code in the last cell is what explore reads back.
GridRow account_row(const AccountBalance& a) {
    return {{t::kAccountMark, a.name + QLatin1Char(' ') + a.city.toUpper(),
             format_mask(absolute(a.balance), kMask9), QString::number(a.code)},
            0};
}

GridRow amount_row(const QString& label, const QString& amount, int height) {
    return {{label, QString(), amount, QString()}, height};
}

// Starts a grid with its headings and one blank row. The print skips exactly these two, so a
// change in their number must be made there too.
Grid fresh_grid() {
    Grid g;
    g.push_back({{t::kGroupHead, t::kAccountHead, t::kBalanceHead, QString()}, 0});
    g.push_back({});
    return g;
}

// Appends one list to a grid: a group row, (the accounts,) a Totals row per
// group. The group sum is kept as its two-decimal text; the side sum is not
// rounded. Returns whether the list had rows.
bool fill_list(Grid& grid, const BalancesAsOn& b, const ListDef& def, Currency& side,
               bool with_accounts, bool tall_close) {
    const std::vector<GroupAccounts> groups = list_rows(b, def);
    for (const GroupAccounts& g : groups) {
        grid.push_back({{g.group->name, QString(), QString(), QString()}, 0});
        Currency sum;
        for (const AccountBalance* a : g.accounts) {
            if (with_accounts) grid.push_back(account_row(*a));
            // Rounding at each step can part the group sum from the side sum. Two balances of
            // 10.004 give 10.00 and then 20.00 here, while the side reaches 20.008 and shows as
            // 20.01.
            sum = shown_value(format_mask(sum + absolute(a->balance), kMask9));
            side += absolute(a->balance);
        }
        grid.push_back(amount_row(t::kTotals, format_mask(sum, kMask9), kTotalsHeight));
    }
    // Changes the list's last Totals row only; the check keeps an empty list from stretching
    // whatever row stood there before.
    if (tall_close && !groups.empty()) grid.back().height = kTallHeight;
    return !groups.empty();
}

// Fills both grids, then the summary: row 1 the side totals, row 2 the opening difference, row 3
// the profit or loss, row 4 the sums. Column 0 belongs to debits and column 1 to credits. In rows
// 2 and 3 the amount stands in one column and its caption in the other.
void balance_sheet(Statement& s, const BalancesAsOn& b, bool with_accounts) {
    const ListDef lists[4] = {{true, "Asset", std::nullopt},
                              {true, "Liabilities", std::nullopt},
                              {false, "Liabilities", std::nullopt},
                              {false, "Asset", std::nullopt}};
    Currency debit;
    fill_list(s.upper, b, lists[0], debit, with_accounts, true);
    // The grand total row is added only when the second list has rows; the summary below receives
    // the total in either case.
    if (fill_list(s.upper, b, lists[1], debit, with_accounts, false))
        s.upper.push_back(amount_row(t::kGrandTotal, format_mask(debit, kMask9), kTallHeight));
    s.summary[1][0] = format_mask(debit, kMask9);
    Currency credit;
    fill_list(s.lower, b, lists[2], credit, with_accounts, false);
    if (fill_list(s.lower, b, lists[3], credit, with_accounts, false))
        s.lower.push_back(amount_row(t::kGrandTotal, format_mask(credit, kMask9), kTallHeight));
    s.summary[1][1] = format_mask(credit, kMask9);

    // The excess of the opening balances stands on the side that balances it.
    const Currency r = b.opening_sum();
    // A positive sum means the opening debits exceed the opening credits, so the difference is
    // added to the credit column. When the sum is zero, both cells of the row stay empty.
    if (r > Currency{}) {
        s.summary[2][1] = format_mask(r, kMask8);
        s.summary[2][0] = t::kDiffOpbal;
    } else if (r < Currency{}) {
        s.summary[2][0] = format_mask(absolute(r), kMask8);
        s.summary[2][1] = t::kDiffOpbal;
    }
    // A caption in row 2 reads as 0, so only the column with the amount changes. With debits 500,
    // credits 350 and an opening sum of 100, d is 500 and c is 450; row 3 then takes a net profit
    // of 50.00 in column 1.
    const Currency d = shown_value(s.summary[1][0]) + shown_value(s.summary[2][0]);
    const Currency c = shown_value(s.summary[1][1]) + shown_value(s.summary[2][1]);
    if (c < d) {
        s.summary[3][1] = format_mask(d - c, kMask8);
        s.summary[3][0] = t::kNetProfit;
    } else {
        s.summary[3][0] = format_mask(absolute(d - c), kMask8);
        s.summary[3][1] = t::kNetLoss;
    }
    // Adds the shown amounts of rows 1 to 3, with captions again counting 0. In the example above
    // both columns come to 500.00, since row 3 was chosen to close the gap.
    for (int col = 0; col < 2; ++col) {
        Currency sum;
        for (int row = 1; row <= 3; ++row)
            sum += shown_value(s.summary[static_cast<size_t>(row)][static_cast<size_t>(col)]);
        s.summary[4][static_cast<size_t>(col)] = format_mask(sum, col == 0 ? kMask9 : kMask8);
    }
}

// Two lists into a grid and the Grand Total that always follows; its value.
Currency section(Grid& grid, const BalancesAsOn& b, const ListDef& first, const ListDef& second,
                 bool with_accounts, bool tall_close) {
    Currency side;
    fill_list(grid, b, first, side, with_accounts, tall_close);
    fill_list(grid, b, second, side, with_accounts, false);
    const QString total = format_mask(side, kMask9);
    grid.push_back(amount_row(t::kGrandTotal, total, kTallHeight));
    // Returns the total as shown, not the unrounded sum, so the profit or loss worked out from it
    // agrees with the printed totals.
    return shown_value(total);
}

// Works in two stages on the same grids: the gross section (eff_pl -1) with its result, then the
// net section (eff_pl 0). The order of the calls is the order of the rows on screen. The summary
// is left empty.
void profit_and_loss(Statement& s, const BalancesAsOn& b, bool with_accounts) {
    const Currency gd =
        section(s.upper, b, {true, "Expense", -1}, {true, "Income", -1}, with_accounts, true);
    const Currency gc =
        section(s.lower, b, {false, "Income", -1}, {false, "Expense", -1}, with_accounts, false);
    // A gross profit is written twice, closing the debit side and opening the next part of the
    // credit side. Otherwise, equal totals included, one gross loss row goes to the lower grid.
    if (gd < gc) {
        const QString gross = format_mask(gc - gd, kMask9);
        s.upper.push_back(amount_row(t::kGrossProfitCo, gross, kTallHeight));
        s.lower.push_back(amount_row(t::kGrossProfitBf, gross, kTallHeight));
    } else {
        s.lower.push_back(amount_row(t::kGrossLoss, format_mask(gd - gc, kMask9), kTallHeight));
    }
    const Currency nd =
        section(s.upper, b, {true, "Expense", 0}, {true, "Income", 0}, with_accounts, true);
    const Currency nc =
        section(s.lower, b, {false, "Income", 0}, {false, "Expense", 0}, with_accounts, false);
    // The net result comes from the four section totals, not from the carried rows, which would
    // count the gross profit again. With gc 1000, gd 700, nc 50 and nd 200, the gross profit is
    // 300, and 1050 less 900 leaves a net profit of 150.
    const Currency in = gc + nc, out = gd + nd;
    if (in > out)
        s.upper.push_back(amount_row(t::kNetProfit, format_mask(in - out, kMask9), kTallHeight));
    else
        s.lower.push_back(
            amount_row(t::kNetLoss, format_mask(absolute(in - out), kMask9), kTallHeight));
}

Outcome selection_box(const QString& text) {
    return Outcome::refuse(text, t::kVersionTitle, msg::Icon::Information);
}

// Outside the grid this gives an empty text, so callers may ask for a row or column that does not
// exist. The reference points into the grid and must not be kept across an insert or erase.
const QString& cell(const Grid& grid, int row, int column) {
    static const QString empty;
    if (row < 0 || row >= static_cast<int>(grid.size()) || column < 0 || column > 3) return empty;
    return grid[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
}

bool is_account_row(const Grid& grid, int row) {
    return row >= 0 && row < static_cast<int>(grid.size()) &&
           grid[static_cast<size_t>(row)].cells[0] == t::kAccountMark;
}

}  // namespace

Currency BalancesAsOn::opening_sum() const {
    Currency sum;
    for (const AccountBalance& a : accounts) sum += a.opbal;
    return sum;
}

std::vector<std::pair<qint64, Currency>> BalancesAsOn::balances() const {
    std::vector<std::pair<qint64, Currency>> out;
    out.reserve(accounts.size());
    for (const AccountBalance& a : accounts) out.emplace_back(a.code, a.balance);
    return out;
}

BalancesAsOn read_balances(db::Database& db, const QDate& as_on) {
    BalancesAsOn b;
    b.as_on = as_on;
    // The day after is passed so that rows dated on the chosen day still count: for 31 March the
    // limit is 1 April. An invalid date is passed on as it is and sets no limit.
    const std::map<qint64, Currency> effects =
        store::journal_effects(db, as_on.isValid() ? as_on.addDays(1) : QDate());
    for (const store::AccountRow& a : store::account_rows(db)) {
        const auto e = effects.find(a.code);
        // An account without journal rows in the period has no entry in effects and keeps its
        // opening balance.
        b.accounts.push_back({a.code, a.name, a.city, a.group, a.opbal,
                              a.opbal + (e == effects.end() ? Currency{} : e->second)});
    }
    b.groups = store::group_rows(db);
    return b;
}

std::map<qint64, Currency> balances_by_code(db::Database& db, const QDate& as_on) {
    std::map<qint64, Currency> out = store::opening_balances(db);
    for (const auto& [code, effect] :
         store::journal_effects(db, as_on.isValid() ? as_on.addDays(1) : QDate())) {
        const auto it = out.find(code);
        // Effects for a code that has no opening balance entry are dropped, so the result holds
        // the codes of opening_balances and no others.
        if (it != out.end()) it->second += effect;
    }
    return out;
}

Statement build_statement(StatementKind kind, const BalancesAsOn& b, bool with_accounts) {
    Statement s;
    s.kind = kind;
    s.upper = fresh_grid();
    s.lower = fresh_grid();
    if (kind == StatementKind::BalanceSheet)
        balance_sheet(s, b, with_accounts);
    else
        profit_and_loss(s, b, with_accounts);
    return s;
}

StatementOutcome build_balance_sheet(const QString& date_text, const QDate& fy_end,
                                     StatementKind kind, const QString& data_file,
                                     StatementRun* out) {
    const QDate day = parse_dmy(date_text);
    // The upper limit applies only when the year's end is a valid date; the last day itself is
    // accepted.
    if (!day.isValid() || (fy_end.isValid() && day > fy_end))
        return StatementOutcome::refuse(t::kInvalidDateNoStop, msg::title(t::kInvalidData),
                                        msg::Icon::Information, StatementField::Date);
    StatementRun run;
    // One event: every balance read under the lock, written back to tclosebal
    // in the same transaction, so the figures shown, written and printed are
    // one state of the journal.
    const StatementOutcome written = db::write_event(data_file, [&](db::Database& db) {
        run.balances = read_balances(db, day);
        store::write_balances(db, store::BalanceColumn::Statement, run.balances.balances());
        return StatementOutcome::done();
    });
    // On failure *out is left untouched, so a caller can keep its earlier run. The statement is
    // built afterwards from the balances in memory and needs no database.
    if (!written.ok) return written;
    run.statement = build_statement(kind, run.balances);
    *out = std::move(run);
    return StatementOutcome::done();
}

// In the first column it looks the cell up as a group name and inserts that group's accounts below
// it. In other columns it only checks that the row's account exists and leaves the grid alone.
// Each refusal comes before the first insert, so a refused call changes nothing.
Outcome explore(const QString& data_file, const StatementRun& run, int which, int row, int column,
                Grid& grid) {
    const bool upper = which == 1;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        if (column != 0) {
            // An account row's name, amount or code, or the amount of a Totals row.
            const qint64 code = cell(grid, row, 3).toLongLong();
            if (store::account_exists(*db, code)) return Outcome::done();
            return selection_box(t::kSelectionInvalid);
        }
        const std::optional<qint64> group = store::group_by_name(*db, cell(grid, row, 0));
        if (!group) return selection_box(upper ? t::kSelectionIvvalid : t::kSelectionInvalidStop);
        // r moves down with each inserted row, so accounts land below one another in name order
        // and the group's Totals row is pushed down after them.
        int r = row;
        for (const AccountBalance* a : accounts_of(run.balances, *group, upper)) {
            if (is_account_row(grid, r + 1)) break;  // already unfolded
            grid.insert(grid.begin() + r + 1, account_row(*a));
            ++r;
        }
    } catch (const db::DbError& e) {
        return Outcome::read_failed(e.message());
    }
    return Outcome::done();
}

// Uses the text of the given cell as the group name, so it must be called on the cell that holds
// the name. Erasing stops at the first row without the account mark, normally the group's Totals
// row.
Outcome hide(const QString& data_file, int row, int column, Grid& grid) {
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        if (!store::group_by_name(*db, cell(grid, row, column)))
            return selection_box(t::kSelectionInvalid);
    } catch (const db::DbError& e) {
        return Outcome::read_failed(e.message());
    }
    while (is_account_row(grid, row + 1)) grid.erase(grid.begin() + row + 1);
    return Outcome::done();
}

Outcome prepare_statement_print(const StatementRun& run, const QString& data_file,
                                const QString& program_dir, report::ReportControl& crpt) {
    const StatementKind kind = run.statement.kind;
    // Rebuilt with all accounts, so the print does not depend on which groups are unfolded on
    // screen.
    const Statement full = build_statement(kind, run.balances, true);
    std::vector<store::StatementLine> lines;
    // Runs on through both grids and the summary, so line numbers are unique and keep the print
    // order across the three sections.
    int line = 0;
    const auto grid_lines = [&](const Grid& g, int which) {
        // Below the headings and the empty first row.
        for (size_t i = 2; i < g.size(); ++i)
            lines.push_back({which, ++line, g[i].cells[0], g[i].cells[1], g[i].cells[2]});
    };
    grid_lines(full.upper, 1);
    grid_lines(full.lower, 2);
    // The summary rows, one printed line per amount with what it is: the
    // totals, the difference in opening balances or the profit or loss
    // (captioned on the other side of its row) and the grand totals.
    if (kind == StatementKind::BalanceSheet)
        for (size_t r = 1; r <= 4; ++r)
            for (size_t side = 0; side < 2; ++side) {
                // One of the two cells in rows 2 and 3 is a caption and is skipped. For a net
                // profit of 50.00 in column 1, the line printed is the caption from column 0,
                // Liabilities and 50.00.
                const QString& amount = full.summary[r][side];
                const QString& other = full.summary[r][1 - side];
                if (amount.trimmed().isEmpty() || amount == t::kDiffOpbal ||
                    amount == t::kNetProfit || amount == t::kNetLoss)
                    continue;
                const QString caption = r == 1   ? QStringLiteral("Total")
                                        : r == 4 ? QStringLiteral("Grand Total")
                                                 : other;
                lines.push_back(
                    {3, ++line, caption,
                     side == 0 ? QStringLiteral("Assets") : QStringLiteral("Liabilities"), amount});
            }
    QString scratch;
    try {
        // The lines are stored before the report control is touched, so a failed write leaves the
        // control as it was.
        scratch = scratch_db_path(program_dir, ScratchDb::Report);
        auto db = db::open_with_retry(scratch, db::OpenMode::Shared);
        store::write_statement_lines(*db, run.balances.as_on, lines);
    } catch (const db::DbError& e) {
        return Outcome::write_failed(e.message());
    }
    // The window reuses one control for its prints, so settings from an earlier run are cleared
    // before new ones are set.
    crpt.data_files.clear();
    crpt.data_files[0] = scratch;
    crpt.data_files[1] = data_file;
    crpt.selection_formula.clear();
    crpt.clear_formulas(0, 0);
    if (kind == StatementKind::BalanceSheet) {
        crpt.report_file_name = QDir(program_dir).filePath(QStringLiteral("balnce sheet.qrb"));
        // Passed with its sign, positive when opening debits exceed credits, whereas the summary
        // shows the amount without it.
        crpt.formulas[0] = QStringLiteral("diffopbal=") +
                           report::number_literal(run.balances.opening_sum().to_double());
    } else {
        crpt.report_file_name = QDir(program_dir).filePath(QStringLiteral("profit.qrb"));
    }
    return Outcome::done();
}

}  // namespace qb::ledgers
