/*
 * Turns one account's journal into a ledger, and all accounts' sums into a trial balance, for the
 * screen and for printed reports. A ledger is read in one go as an opening balance, voucher lines
 * and a parallel list of running totals; the grid model and the print rows both work from that
 * finished value and do no further reading. Both prints follow the same path: read the company
 * file, write the rows to a scratch database, then point the report control at the two files. The
 * control is touched last, so a failed or refused request leaves it as it was.
 */
#include "ledgers/ledger.h"

#include <QDir>

#include "core/dates.h"
#include "core/db/event.h"
#include "core/program_dir.h"
#include "core/report/formula.h"
#include "ledgers/ledger_store.h"
#include "ledgers/ledgers_text.h"
#include "vouchers/journal_store.h"

namespace qb::ledgers {

namespace t = text;

namespace {

const QString kOpMask = QStringLiteral("##########0.00");
const QString kLineMask = QStringLiteral("########0.00");
const QString kRunMask = QStringLiteral("#########0.00");

Currency absolute(Currency x) { return x < Currency{} ? Currency{} - x : x; }

}  // namespace

// The limit shuts out rows dated on From itself; those belong to the period's lines. A posting on
// the first day therefore shows as a line and is not counted twice.
std::optional<Currency> period_opening_balance(db::Database& db, qint64 code, const QDate& from) {
    return vouchers::journal::account_balance(db, code,
                                              vouchers::journal::BalanceLimit::before(from));
}

// Exactly one side is filled, so callers can test either one. 250 gives debit 250 and no credit,
// -250 gives credit 250 and no debit, and 0 gives credit 0 and no debit.
Split split_debit_credit(Currency x) {
    if (x > Currency{}) return {x, std::nullopt};
    return {std::nullopt, absolute(x)};
}

// Zero takes the debit label here, while split_debit_credit puts zero on the credit side. The sign
// lives in the label alone, so the amount is made absolute before it is formatted.
QString closing_balance_text(Currency x) {
    return (x < Currency{} ? QStringLiteral("CB: CR ") : QStringLiteral("CB: DR ")) +
           format_mask(absolute(x), kRunMask);
}

// Keeps running the same length as lines, with running[i] the balance after lines[i]; the grid and
// the print index both with one number. With an opening of 100 and lines of 50 and -200, running
// becomes 150 and -50, and closing() gives -50. Without lines it stays empty and closing() falls
// back to the opening.
Ledger read_ledger(db::Database& db, qint64 code, const QDate& from, const QDate& to) {
    Ledger l;
    l.code = code;
    l.from = from;
    l.to = to;
    // An account that does not exist gives no balance and is treated as opening at zero, so the
    // caller sees an ordinary ledger and no error.
    l.opening = period_opening_balance(db, code, from).value_or(Currency{});
    l.lines = store::lines_by_voucher(db, code, from, to);
    l.running.reserve(l.lines.size());
    Currency run = l.opening;
    for (const VoucherLine& line : l.lines) {
        run = run + line.eff_amt;
        l.running.push_back(run);
    }
    return l;
}

// Turns database exceptions into an Outcome, so callers need no try block. On failure the result
// is reset to an empty ledger, which keeps an earlier account's figures from being shown beside
// the error.
Outcome read_ledger(const QString& data_file, qint64 code, const QDate& from, const QDate& to,
                    Ledger* out) {
    try {
        // The opening balance and the lines are read through this one open, which is released when
        // the function returns, before any scratch file is written.
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        *out = read_ledger(*db, code, from, to);
        return Outcome::done();
    } catch (const db::DbError& e) {
        *out = Ledger{};
        return Outcome::read_failed(e.message());
    }
}

// ---------------------------------------------------------------- the grid

LedgerModel::LedgerModel(QObject* parent) : QAbstractTableModel(parent) {}

int LedgerModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent must answer 0. An unfilled model also answers
    // 0, while a filled one without vouchers still has its opening row; filled_ is what tells the
    // two apart.
    if (parent.isValid() || !filled_) return 0;
    return static_cast<int>(ledger_.lines.size()) + 1;
}
int LedgerModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant LedgerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        // Columns 2 to 5 are aligned right: debit, credit, running total and the first bill
        // number. The rest are aligned left.
        const bool right = c >= 2 && c <= 5;
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant LedgerModel::headerData(int section, Qt::Orientation o, int role) const {
    static const char* const heads[kColumns] = {"Date",        "V Type",        "Debit",
                                                "Credit",      "Running Total", "First Bill No",
                                                "First CH No", "V No"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
        return QString::fromLatin1(heads[section]);
    return QAbstractTableModel::headerData(section, o, role);
}

// Row 0 is the opening balance and row r shows lines[r - 1]. The range check comes first because
// everything below indexes the vectors unchecked; on an unfilled model rowCount() is 0, so every
// request ends there with an empty string.
QString LedgerModel::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns) return {};
    if (row == 0) {
        const Split op = split_debit_credit(ledger_.opening);
        switch (column) {
            case 0:
                return t::kOpBal;
            case 2:
                return op.debit ? format_mask(*op.debit, kOpMask) : QString();
            case 3:
                return op.credit ? format_mask(*op.credit, kOpMask) : QString();
            // The opening row leaves the running total blank, since its own amount already stands
            // in the debit or credit column.
            default:
                return {};
        }
    }
    const size_t i = static_cast<size_t>(row - 1);
    const VoucherLine& line = ledger_.lines[i];
    switch (column) {
        case 0:
            return line.fdate.toString(QStringLiteral("dd/MM/yy"));
        case 1:
            return line.fvtype;
        case 2:
        case 3: {
            const Split s = split_debit_credit(line.eff_amt);
            const std::optional<Currency>& side = column == 2 ? s.debit : s.credit;
            return side ? format_mask(*side, kLineMask) : QString();
        }
        case 4:
            // The running total keeps its sign, unlike the debit and credit columns, which hold
            // absolute amounts.
            return format_mask(ledger_.running[i], kRunMask);
        case 5:
            return line.fbillno;
        case 6:
            return line.fchqno;
        default:
            return QString::number(line.fvno);
    }
}

// The change stands between the begin and end reset calls because the row count and all cells
// change together; views drop their old indexes and ask again. clear() follows the same order.
void LedgerModel::set_ledger(Ledger l) {
    beginResetModel();
    ledger_ = std::move(l);
    filled_ = true;
    endResetModel();
}

void LedgerModel::clear() {
    beginResetModel();
    ledger_ = Ledger{};
    filled_ = false;
    endResetModel();
}

QString LedgerModel::as_text() const {
    QStringList out;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < kColumns; ++c) cells << cell(r, c);
        out << cells.join(QStringLiteral(" | "));
    }
    return out.join(u'\n');
}

// Answers a grid row, not an index into lines, so the opening row adds one: a match at lines[0]
// gives row 1. The year is not compared, so in a period longer than twelve months the earliest
// line in that month wins. Lines without a valid date are passed over.
int LedgerModel::first_row_in_month(int month) const {
    for (size_t i = 0; i < ledger_.lines.size(); ++i)
        if (ledger_.lines[i].fdate.isValid() && ledger_.lines[i].fdate.month() == month)
            return static_cast<int>(i) + 1;
    return -1;
}

// ---------------------------------------------------------------- the print

std::vector<LedSumRow> led_sum_rows(const Ledger& l) {
    std::vector<LedSumRow> out;
    out.reserve(l.lines.size() + 1);
    // Fills what the opening row and the voucher rows share. Unlike the grid, the print gets a
    // zero on the side that split_debit_credit left open, and recact holds the ledger's own
    // account on every row.
    const auto row = [&](int line, const Split& s, Currency run) {
        LedSumRow r;
        r.line = line;
        r.debit = s.debit.value_or(Currency{});
        r.credit = s.credit.value_or(Currency{});
        r.run_bal = run;
        r.recact = l.code;
        return r;
    };
    LedSumRow op = row(0, split_debit_credit(l.opening), l.opening);
    op.vtype = t::kOpBal;
    op.billno = op.chqno = QStringLiteral("");
    op.vno = 0;
    out.push_back(op);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const VoucherLine& line = l.lines[i];
        LedSumRow r = row(static_cast<int>(i) + 1, split_debit_credit(line.eff_amt), l.running[i]);
        r.date = line.fdate;
        r.vtype = line.fvtype;
        r.billno = line.fbillno;
        r.chqno = line.fchqno;
        r.vno = line.fvno;
        out.push_back(r);
    }
    return out;
}

// Runs in three steps that must keep their order: read the ledger, write led_sum, set up the
// control. The first two return early on failure, so the control never points at rows that were
// not written.
Outcome prepare_ledger_print(const QString& data_file, const QString& program_dir, qint64 code,
                             const QDate& from, const QDate& to, int destination,
                             report::ReportControl& crpt) {
    Ledger l;
    const Outcome read = read_ledger(data_file, code, from, to, &l);
    if (!read.ok) return read;
    QString scratch;
    try {
        // Finding the path stands inside the try block, so a database error raised there is
        // reported as a failed write too.
        scratch = scratch_db_path(program_dir, ScratchDb::LedgerView);
        auto db = db::open_with_retry(scratch, db::OpenMode::Shared);
        store::write_led_sum(*db, led_sum_rows(l));
    } catch (const db::DbError& e) {
        return Outcome::write_failed(e.message());
    }
    crpt.data_files.clear();
    crpt.data_files[0] = scratch;
    crpt.data_files[1] = data_file;
    crpt.selection_formula =
        QStringLiteral("{ledger_acts.code}=") + report::number_literal(static_cast<double>(code));
    crpt.group_selection_formula.clear();
    crpt.clear_formulas(0, 1);
    crpt.formulas[0] = QStringLiteral("par1_dt=") + report::date_literal(from);
    crpt.formulas[1] = QStringLiteral("par2_dt=") + report::date_literal(to);
    crpt.report_file_name = QDir(program_dir).filePath(QStringLiteral("ledger_out.qrb"));
    crpt.destination = destination;
    return Outcome::done();
}

// ---------------------------------------------------------------- trial balance

QString criterion_caption(TrialCriterion c) {
    switch (c) {
        case TrialCriterion::NonZeroClosing:
            return QStringLiteral("Closing Balance not equal to zero");
        case TrialCriterion::WithTransactions:
            return QStringLiteral("All With Transactions");
        case TrialCriterion::All:
            return QStringLiteral("All");
        case TrialCriterion::DebitClosing:
            return QStringLiteral("Debit Closing Balance");
        case TrialCriterion::CreditClosing:
            return QStringLiteral("Credit Closing Balance");
    }
    return {};
}

// The closing balance is worked out in the formula as opening plus debits minus credits: 100 + 50
// - 200 is -50, which CreditClosing selects. An account with opening 100 and credits 100 closes at
// 0, so NonZeroClosing drops it while WithTransactions keeps it. WithTransactions also keeps an
// account that has an opening balance and no movement.
QString criterion_selection(TrialCriterion c) {
    switch (c) {
        case TrialCriterion::NonZeroClosing:
            return QStringLiteral("({trial_bal.op_bal}+{trial_bal.debit}-{trial_bal.credit}<>0)");
        case TrialCriterion::WithTransactions:
            return QStringLiteral(
                "({trial_bal.op_bal}<>0 or {trial_bal.debit}<>0 or {trial_bal.credit}<>0)");
        case TrialCriterion::All:
            return QString();
        case TrialCriterion::DebitClosing:
            return QStringLiteral("({trial_bal.op_bal}+{trial_bal.debit}-{trial_bal.credit}>0)");
        case TrialCriterion::CreditClosing:
            return QStringLiteral("({trial_bal.op_bal}+{trial_bal.debit}-{trial_bal.credit}<0)");
    }
    return {};
}

// A group of 0 or below adds no condition, so All with no group gives an empty formula, which
// selects every row. The brackets around each criterion matter here: WithTransactions is a chain
// of "or", and the group must apply to the whole chain.
QString trial_selection(TrialCriterion c, qint64 group) {
    QString s = criterion_selection(c);
    if (group <= 0) return s;
    const QString g =
        QStringLiteral("{trial_bal.type}=") + report::number_literal(static_cast<double>(group));
    return s.isEmpty() ? g : s + QStringLiteral(" and ") + g;
}

std::optional<std::vector<TrialRow>> trial_rows(db::Database& db, const QDate& from,
                                                const QDate& to) {
    const std::vector<store::Account> accounts = store::accounts(db);
    // Without any account there is no result at all, which fill_trial_bal turns into a refusal
    // before it opens the scratch file.
    if (accounts.empty()) return std::nullopt;
    const store::PeriodSums sums = store::period_sums(db, from, to);
    // An account without postings on a side has no entry in that map and counts as zero sums
    // there.
    const auto side = [](const std::map<qint64, store::SideSums>& m, qint64 code) {
        const auto it = m.find(code);
        return it == m.end() ? store::SideSums{} : it->second;
    };
    std::vector<TrialRow> rows;
    rows.reserve(accounts.size());
    for (const store::Account& a : accounts) {
        const store::SideSums d = side(sums.debits, a.code);
        const store::SideSums c = side(sums.credits, a.code);
        // The opening of the period is the account's stored opening balance moved by everything
        // before From. A stored 100 with earlier debits of 30 and credits of 50 gives 80. The sums
        // within the period stay apart as debit and credit.
        rows.push_back({a.code, a.type, a.opbal + d.before - c.before, d.within, c.within});
    }
    return rows;
}

// Every account is written to trial_bal whatever the criterion or group; the selection formula
// narrows the rows when the report runs. The checks go group, From, To, and the first that fails
// names the field to return to.
TrialOutcome fill_trial_bal(const TrialRequest& r, const QString& data_file,
                            const QString& program_dir, report::ReportControl& crpt) {
    const auto invalid = [](TrialField f) {
        return TrialOutcome::refuse(t::kInvalidData, msg::title(t::kInvalidData),
                                    msg::Icon::Information, f);
    };
    // This refuses a request where nothing was chosen. The entry for all groups is a choice with
    // code 0 and passes, and trial_selection then leaves the group out.
    if (!r.group) return invalid(TrialField::Group);
    const QDate from = parse_dmy(r.from_text);
    if (!from.isValid()) return invalid(TrialField::From);
    const QDate to = parse_dmy(r.to_text);
    if (!to.isValid()) return invalid(TrialField::To);

    // One shared read-only open is one read transaction: every sum comes from
    // the same state of the journal, and no posting waits on the fill.
    std::optional<std::vector<TrialRow>> rows;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        rows = trial_rows(*db, from, to);
    } catch (const db::DbError& e) {
        return TrialOutcome::read_failed(e.message());
    }
    if (!rows)
        return TrialOutcome::refuse(t::kNoAccounts, msg::title(t::kInvalidData),
                                    msg::Icon::Information);
    QString scratch;
    try {
        scratch = scratch_db_path(program_dir, ScratchDb::Report);
        auto db = db::open_with_retry(scratch, db::OpenMode::Shared);
        store::write_trial_bal(*db, *rows);
    } catch (const db::DbError& e) {
        return TrialOutcome::write_failed(e.message());
    }

    // Reached only after trial_bal is written. The old formulas are cleared before the new ones
    // are set, so nothing from an earlier run of this control stays in slots 0 and 1.
    crpt.data_files.clear();
    crpt.data_files[0] = scratch;
    crpt.data_files[1] = data_file;
    crpt.report_file_name =
        QDir(program_dir)
            .filePath(r.display == TrialDisplay::Preview ? QStringLiteral("trialbal.qrb")
                                                         : QStringLiteral("trialbal_v.qrb"));
    crpt.selection_formula.clear();
    crpt.group_selection_formula.clear();
    crpt.clear_formulas(0, 1);
    crpt.formulas[0] = QStringLiteral("rpthead=") +
                       report::quote_text(t::kTrialHead + r.from_text + QStringLiteral("  -  ") +
                                          r.to_text + QStringLiteral(" ."));
    crpt.formulas[1] =
        QStringLiteral("hd=") + report::quote_text(t::kAccountOf + criterion_caption(r.criterion));
    // Screen and Preview both go to the preview and differ in the layout chosen above; Screen
    // shares its layout with Printer.
    crpt.destination = r.display == TrialDisplay::Printer ? report::kToPrinter : report::kToPreview;
    crpt.selection_formula = trial_selection(r.criterion, r.group->code);
    return TrialOutcome::done();
}

// Opens the file for this one read and hands back the list or the failure, so a window can fill
// its lists without handling exceptions.
Loaded<Choices> group_list(const QString& data_file) {
    return db::read_shared(data_file, [](db::Database& db) { return store::groups(db); });
}

Loaded<Choices> account_list(const QString& data_file) {
    return db::read_shared(data_file, [](db::Database& db) { return store::account_choices(db); });
}

}  // namespace qb::ledgers
