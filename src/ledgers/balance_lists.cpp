/*
 * Turns a list request into a filled report control; starting the print is left to the caller.
 * run_balance_list checks the request first, then, for a closing list, stores the balances in the
 * company file and copies the same figures to the scratch file. Last it picks the layout,
 * selection and title through the list_ functions, which read nothing but their arguments. The
 * control is touched only after the checks and writes have succeeded, so a refused request leaves
 * it as it was.
 */
#include "ledgers/balance_lists.h"

#include <QDir>

#include "core/dates.h"
#include "core/db/event.h"
#include "core/program_dir.h"
#include "core/report/formula.h"
#include "ledgers/balances_store.h"
#include "ledgers/balances_text.h"
#include "ledgers/statement.h"

namespace qb::ledgers {

namespace t = text;

namespace {

QString kind_word(bool closing) {
    return closing ? QStringLiteral("Closing") : QStringLiteral("Opening");
}

// The title's text for all accounts (complete) or the start of one group's.
QString title_text(bool closing, ListCriterion c, bool one_group) {
    // The one-group texts end in a blank and have no full stop, because list_title appends the
    // group's name, the date and the stop. The all-accounts texts are complete sentences.
    const QString k = kind_word(closing);
    switch (c) {
        case ListCriterion::Debit:
            return one_group
                       ? QStringLiteral("List Of Debit %1 Balances Of Accounts Under Group ").arg(k)
                       : QStringLiteral("List Of Debit %1 Balances Of All Accounts.").arg(k);
        case ListCriterion::NonZero:
            return one_group
                       ? QStringLiteral("List Of All Accounts With %1 Balance Under Group ").arg(k)
                       : QStringLiteral("List Of All Accounts With %1 Balance.").arg(k);
        case ListCriterion::Credit:
            return one_group ? QStringLiteral("List Of Credit %1 Balances Of Accounts Under Group ")
                                   .arg(k)
                             : QStringLiteral("List Of Credit %1 Balances Of All Accounts.").arg(k);
        case ListCriterion::Zero: {
            // The opening wording is not the closing one with the word swapped, so this case
            // builds its own phrase instead of using k.
            const QString none = closing ? QStringLiteral("With Closing Balance = 0")
                                         : QStringLiteral("With NO Opening Balance");
            return one_group ? QStringLiteral("List Of All Accounts %1 Under Group ").arg(none)
                             : QStringLiteral("List Of All Accounts %1.").arg(none);
        }
        case ListCriterion::All:
            return one_group
                       ? QStringLiteral("List Of %1 Balance Of All Accounts Under Group ").arg(k)
                       : QStringLiteral("List Of %1 Balance Of All Accounts.").arg(k);
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new criterion is left out.
    return {};
}

ListOutcome box(const QString& text, const QString& title, ListField focus) {
    return ListOutcome::refuse(text, title, msg::Icon::Information, focus);
}

}  // namespace

QString list_criterion_caption(bool closing, ListCriterion c) {
    const QString k = kind_word(closing);
    switch (c) {
        case ListCriterion::Debit:
            return QStringLiteral("Debit %1 Balance").arg(k);
        case ListCriterion::NonZero:
            return QStringLiteral("%1 Balance not equal to Zero").arg(k);
        case ListCriterion::Credit:
            return QStringLiteral("Credit %1 Balance").arg(k);
        case ListCriterion::Zero:
            return QStringLiteral("%1 Balance equal to Zero").arg(k);
        case ListCriterion::All:
            return QStringLiteral("All");
    }
    return {};
}

// Debit, Credit and Zero take the "_a" layouts; NonZero and All share the plain ones. Closing,
// Debit and one group give "cb_lst_grp_a", to which run_balance_list adds "_v.qrb" for the screen
// or ".qrb" otherwise.
QString list_layout(bool closing, ListCriterion c, bool one_group) {
    const bool by_sign =
        c == ListCriterion::Debit || c == ListCriterion::Credit || c == ListCriterion::Zero;
    if (closing) {
        if (one_group)
            return by_sign ? QStringLiteral("cb_lst_grp_a") : QStringLiteral("cb_lst_grp");
        return by_sign ? QStringLiteral("clbal_list_a") : QStringLiteral("clbal_list");
    }
    if (one_group) return by_sign ? QStringLiteral("ob_grp_a") : QStringLiteral("ob_grp_lst");
    return by_sign ? QStringLiteral("opbal_list_a") : QStringLiteral("opbal_list");
}

// A balance above zero is a debit and one below zero a credit, the sign journal_effects also uses.
// A closing Debit list of group 7 joins "{ledger_acts.closbal}>0" and the test on group code 7
// with " and ".
QString list_selection(bool closing, ListCriterion c, qint64 group) {
    const QString field =
        closing ? QStringLiteral("{ledger_acts.closbal}") : QStringLiteral("{ledger_acts.opbal}");
    // Stays empty for All, which sets no condition on the balance. The last line tests for that,
    // so a group's condition never starts with a stray " and "; All with group 0 gives an empty
    // selection.
    QString s;
    switch (c) {
        case ListCriterion::Debit:
            s = field + QStringLiteral(">0");
            break;
        case ListCriterion::NonZero:
            s = field + QStringLiteral("<>0");
            break;
        case ListCriterion::Credit:
            s = field + QStringLiteral("<0");
            break;
        case ListCriterion::Zero:
            s = field + QStringLiteral("=0");
            break;
        case ListCriterion::All:
            break;
    }
    if (group <= 0) return s;
    const QString g =
        QStringLiteral("{ledger_grps.code}=") + report::number_literal(static_cast<double>(group));
    return s.isEmpty() ? g : s + QStringLiteral(" and ") + g;
}

QString list_title(bool closing, ListCriterion c, const QString& group_name,
                   const QString& date_text) {
    // An empty name means all accounts, so the caller must pass a name for one group and nothing
    // for the " ALL " choice.
    const bool one_group = !group_name.isEmpty();
    QString text = title_text(closing, c, one_group);
    // A closing Debit list of the group Banks on 5 March 2024 reads "List Of Debit Closing
    // Balances Of Accounts Under Group Banks As On 05/03/24." The all-accounts title gets no date,
    // even in the closing list.
    if (one_group) {
        text += group_name;
        if (closing) text += QStringLiteral(" As On ") + date_text;
        text += QLatin1Char('.');
    }
    return QStringLiteral("hd=") + report::quote_text(text);
}

ListOutcome run_balance_list(const ListRequest& r, const QString& data_file,
                             const QString& program_dir, report::ReportControl& crpt) {
    QDate day;
    // The date counts for the closing list alone and is checked before the group, so with both
    // wrong the date box gets the message and the focus.
    if (r.closing) {
        day = parse_dmy(r.date_text);
        if (!day.isValid()) return box(t::kInvalidDataTwo, msg::kProduct, ListField::Date);
    }
    // No choice at all is refused, while a choice with code 0 passes and means every group.
    if (!r.group) return box(t::kInvalidSelectionTwo, msg::kProduct, ListField::Group);
    const bool one_group = r.group->code > 0;

    QString first_file = data_file;
    if (r.closing) {
        // One event: every balance as on the day read under the lock and
        // written to closbal in the same transaction; the print reads this
        // run's copy in report.mdb, whatever another station writes meanwhile.
        BalancesAsOn b;
        // b is declared outside the event so that the figures written to closbal are also the ones
        // copied to the scratch file, without a second read. With no accounts the event refuses
        // before it writes anything.
        const ListOutcome written = db::write_event(data_file, [&](db::Database& db) {
            b = read_balances(db, day);
            if (b.accounts.empty())
                return box(t::kNoAccountsCreated, msg::title(t::kNotTracedNoStop),
                           ListField::Group);
            store::write_balances(db, store::BalanceColumn::ClosingList, b.balances());
            return ListOutcome::done();
        });
        if (!written.ok) return written;
        std::vector<store::ListedAccount> rows;
        rows.reserve(b.accounts.size());
        for (const AccountBalance& a : b.accounts)
            rows.push_back({a.code, a.name, a.city, a.group, a.opbal, a.balance});
        // The scratch file is written after the company file's event, so its errors need a catch
        // of their own to become an outcome.
        try {
            first_file = scratch_db_path(program_dir, ScratchDb::Report);
            auto scratch = db::open_with_retry(first_file, db::OpenMode::Shared);
            store::write_listed_accounts(*scratch, rows);
        } catch (const db::DbError& e) {
            return ListOutcome::write_failed(e.message());
        }
    }

    const bool screen = r.display == ListDisplay::Screen;
    // The control may hold an earlier run's files. A closing list needs both entries, the scratch
    // copy at 0 and the company file at 1; an opening list has just the company file at 0.
    crpt.data_files.clear();
    crpt.data_files[0] = first_file;
    if (r.closing) crpt.data_files[1] = data_file;
    crpt.selection_formula.clear();
    crpt.report_file_name =
        QDir(program_dir)
            .filePath(list_layout(r.closing, r.criterion, one_group) +
                      (screen ? QStringLiteral("_v.qrb") : QStringLiteral(".qrb")));
    crpt.clear_formulas(0, 0);
    crpt.formulas[0] = list_title(r.closing, r.criterion, one_group ? r.group->text : QString(),
                                  r.closing ? day.toString(QStringLiteral("dd/MM/yy")) : QString());
    crpt.selection_formula = list_selection(r.closing, r.criterion, r.group->code);
    // Screen and Preview share this destination and differ only in the layout file chosen above.
    crpt.destination = r.display == ListDisplay::Printer ? report::kToPrinter : report::kToPreview;
    return ListOutcome::done();
}

}  // namespace qb::ledgers
