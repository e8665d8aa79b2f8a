#pragma once
// The ledger of one account for a period as every ledger window shows it: the
// opening balance, one line per voucher with the running total, the closing
// balance; the grid's model; the lines written for the ledger print; and the
// trial balance of all accounts. All of it rests on the one balance rule
// (vouchers::journal::account_balance) and the statements of ledger_store.

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/outcome.h"
#include "core/report/report_control.h"
#include "ledgers/ledgers_records.h"

namespace qb::ledgers {

// The opening balance of a period: the balance over the rows dated before
// From. nullopt when the account does not exist.
std::optional<Currency> period_opening_balance(db::Database& db, qint64 code, const QDate& from);

// A signed amount in a debit and a credit column: above 0 in the debit
// column, else its absolute value in the credit column (0 shows as a credit).
struct Split {
    std::optional<Currency> debit;
    std::optional<Currency> credit;
};
Split split_debit_credit(Currency x);
// "CB: CR " and the absolute amount below 0, else "CB: DR " and the amount.
QString closing_balance_text(Currency x);

struct Ledger {
    qint64 code = 0;
    QDate from;
    QDate to;
    Currency opening;
    std::vector<VoucherLine> lines;
    std::vector<Currency> running;  // the running total after each line
    Currency closing() const { return running.empty() ? opening : running.back(); }
};
// Reads the ledger on an open file.
Ledger read_ledger(db::Database& db, qint64 code, const QDate& from, const QDate& to);
// Opens the company file shared and read-only (retrying while another
// station holds it) and reads the ledger. A failed read says so.
Outcome read_ledger(const QString& data_file, qint64 code, const QDate& from, const QDate& to,
                    Ledger* out);

// The ledger grid: eight columns, the opening line first, then the lines.
class LedgerModel : public QAbstractTableModel {
  public:
    static constexpr int kColumns = 8;
    explicit LedgerModel(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // Takes the ledger; cells are written when asked for, so a year of a
    // busy account costs the grid only the lines on screen.
    void set_ledger(Ledger l);
    void clear();
    QString cell(int row, int column) const;
    // The grid as text, one line per row, cells separated by " | ".
    QString as_text() const;
    // The first voucher line dated in `month` (1-12), or -1.
    int first_row_in_month(int month) const;

  private:
    bool filled_ = false;  // the opening line shows
    Ledger ledger_;
};

// The ledger's lines as the print reads them from led_sum: the opening line
// (type "Op Bal") and one row per line, each with its running total.
std::vector<LedSumRow> led_sum_rows(const Ledger& l);

// The ledger print: reads the ledger, writes its lines into led_sum of this
// program's ledger_view.mdb (never into report.mdb, whose led_sum the ledger
// printing windows print again with "Use Last Update") and sets up the run of
// ledger_out (data file 0 the scratch file, 1 the company file). A failed read
// or write says so.
Outcome prepare_ledger_print(const QString& data_file, const QString& program_dir, qint64 code,
                             const QDate& from, const QDate& to, int destination,
                             report::ReportControl& crpt);

// ---------------------------------------------------------------- trial balance

enum class TrialCriterion { NonZeroClosing, WithTransactions, All, DebitClosing, CreditClosing };
enum class TrialDisplay { Screen, Preview, Printer };

struct TrialRequest {
    std::optional<Choice> group;  // none: nothing chosen; code 0: "   All "
    QString from_text;            // as typed, dd/mm/yy
    QString to_text;
    TrialCriterion criterion = TrialCriterion::NonZeroClosing;
    TrialDisplay display = TrialDisplay::Preview;
};
enum class TrialField { None, Group, From, To };
using TrialOutcome = BasicOutcome<TrialField>;

// The criterion's caption and selection formula.
QString criterion_caption(TrialCriterion c);
QString criterion_selection(TrialCriterion c);
// The run's selection: the criterion's, with the group appended.
QString trial_selection(TrialCriterion c, qint64 group);

// Every account's opening, debits and credits of the period, read in one
// read transaction of the company file.
std::optional<std::vector<TrialRow>> trial_rows(db::Database& db, const QDate& from,
                                                const QDate& to);
// Checks the request, fills trial_bal of this program's report.mdb and sets
// up the run (trialbal for Preview, trialbal_v for Screen and Printer).
TrialOutcome fill_trial_bal(const TrialRequest& r, const QString& data_file,
                            const QString& program_dir, report::ReportControl& crpt);

// The lists of the ledger windows, read from the company file: every ledger
// group by name, and every account as the lists show them.
Loaded<Choices> group_list(const QString& data_file);
Loaded<Choices> account_list(const QString& data_file);

}  // namespace qb::ledgers
