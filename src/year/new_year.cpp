/*
 * Creates the company file of a new financial year from the old one, or carries closing balances
 * into a year file that already exists. make_new_year checks the request first, then hands it to
 * carry_balances for the third option and to Maker for the other two. Maker changes only a scratch
 * copy, compacts it into a .part file and renames that into place near the end, so a company
 * appears under its final name only once it is complete. Both paths lock the old file exclusively,
 * take the new openings from openings_of and write the old file's closing list last.
 */
#include "year/new_year.h"

#include <fcntl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "core/dates.h"
#include "core/program_dir.h"
#include "ledgers/balances_store.h"
#include "ledgers/statement.h"
#include "station/company_files.h"
#include "station/messages.h"
#include "vat/reprice.h"
#include "year/year_store.h"
#include "year/year_text.h"

namespace qb::year {

namespace t = text;
using Field = NewYearField;

namespace {

msg::Message box(const QString& text, const QString& title, msg::Icon icon = msg::Icon::None) {
    return {text, title, msg::Buttons::Ok, icon, std::nullopt};
}

// Adds the critical icon and the field that needs correcting; refusals found later, in the data
// itself, mostly call box directly and name no field.
NewYearOutcome refuse(const QString& text, const QString& title, Field focus) {
    return NewYearOutcome::refuse(box(text, title, msg::Icon::Critical), focus);
}

// Ignores case and outer blanks, so "Acme 24 " and "ACME 24" count as one company.
bool same_name(const QString& a, const QString& b) {
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}

// The match is exact and case-sensitive: an account with any other type, even an empty one, is
// closed into account 44.
bool carried(const store::Account& a) {
    return a.p_type == QStringLiteral("Asset") || a.p_type == QStringLiteral("Liabilities");
}

// The rollback journal has to go with its database: SQLite could otherwise apply a leftover
// journal to a new file of the same name. Removing a file that is not there does nothing, so
// callers need not look first.
void remove_with_journal(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// Moves `from` to `to` unless `to` exists; "" when done, else why not.
QString rename_no_replace(const QString& from, const QString& to) {
    const QByteArray f = QFile::encodeName(from);
    const QByteArray d = QFile::encodeName(to);
    // The kernel checks and moves in one step, so a file that appears at the target meanwhile is
    // not overwritten but reported as EEXIST.
    if (renameat2(AT_FDCWD, f.constData(), AT_FDCWD, d.constData(), RENAME_NOREPLACE) == 0)
        return {};
    // Only these two codes mean that the flag or the call is unsupported; any other failure, an
    // existing target included, is final.
    if (errno != EINVAL && errno != ENOSYS) return QString::fromLocal8Bit(std::strerror(errno));
    // A file system without the no-replace move: look, then move.
    if (QFileInfo::exists(to)) return QString::fromLocal8Bit(std::strerror(EEXIST));
    // Plain rename replaces an existing file, which is why the look above has to come first.
    if (std::rename(f.constData(), d.constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

// The opening balances the balance-sheet accounts take from the old closing
// balances: each its own, and account 44 its own plus those of every account
// not carried, so nothing of the old balances is lost. nullopt when the old
// file has no balance-sheet account; `missing_net` is set when account 44 is
// not among them.
struct Openings {
    std::vector<std::pair<qint64, Currency>> rows;  // code order
    // Holds only accounts found in the old file. A row without a name here is therefore the
    // account 44 that openings_of appended itself, and both callers rely on that.
    std::map<qint64, QString> names;
};
std::optional<Openings> openings_of(const std::vector<store::Account>& accounts,
                                    const std::map<qint64, Currency>& balances) {
    // An account without an entry in the balances counts as zero.
    const auto balance = [&](qint64 code) {
        const auto it = balances.find(code);
        return it == balances.end() ? Currency{} : it->second;
    };
    Currency net;
    // Account 44 is left out because its own balance is added later. With carried balances of 500
    // and -400, others of -300 and 200, and nothing on account 44, net is -100; the openings 500,
    // -400 and -100 then sum to zero, as the old balances did.
    for (const store::Account& a : accounts)
        if (!carried(a) && a.code != kProfitAndLossAccount) net += balance(a.code);
    Openings o;
    bool net_placed = false;
    for (const store::Account& a : accounts) {
        // Account 44 stays in whatever its type says, since it has to receive the net.
        if (!carried(a) && a.code != kProfitAndLossAccount) continue;
        Currency b = balance(a.code);
        if (a.code == kProfitAndLossAccount) {
            b += net;
            net_placed = true;
        }
        o.rows.emplace_back(a.code, b);
        o.names[a.code] = a.name;
    }
    // Account 44 alone is enough to get past this; nullopt needs a file with neither it nor a
    // carried account.
    if (o.rows.empty()) return std::nullopt;
    // Appended even when the net is zero, so a missing account 44 shows up regardless of the
    // amount.
    if (!net_placed) o.rows.emplace_back(kProfitAndLossAccount, net);
    return o;
}

std::vector<std::pair<qint64, Currency>> as_rows(const std::map<qint64, Currency>& m) {
    return {m.begin(), m.end()};
}

// The state's 2011 rates: 13.5 % becomes 14 %, and every batch's selling
// rate is worked back from its MRP by its rate; the accounts and the regime
// follow.
void vat_2011(db::Database& db) {
    // The rate is a double, so it is matched within 0.005 instead of exactly. A rate of 13.5 is
    // repriced at 14, while one of 5 keeps its value but still has its selling rates worked back
    // from the MRP.
    for (const double rate : store::sale_rates(db))
        vat::reprice_from_mrp(db, rate, std::abs(rate - kVat2011From) < 0.005 ? kVat2011To : rate);
    store::apply_vat_2011_names(db);
}

// ---- options 1 and 2

msg::Message unsaved_bills_message(const std::vector<store::UnsavedBill>& bills) {
    static const std::map<int, QString> kinds{{1, QStringLiteral("CASH BILL")},
                                              {2, QStringLiteral("COUNTER BILL")},
                                              {3, QStringLiteral("CREDIT BILL")},
                                              {4, QStringLiteral("DEBIT NOTE")},
                                              {5, QStringLiteral("READY KIT")}};
    QString text = t::kUnsavedBills;
    // Adds one line per bill: op 3, number 12, user DESK1 and 4 lines give "CREDIT BILL ID NO 12
    // (DESK1): 4 line(s)". An op outside the table is called BILL, and an empty user drops the
    // brackets.
    for (const store::UnsavedBill& b : bills) {
        const auto kind = kinds.find(b.op);
        text +=
            QStringLiteral("\n") + (kind != kinds.end() ? kind->second : QStringLiteral("BILL")) +
            QStringLiteral(" ID NO %1").arg(b.srno) +
            (b.user.isEmpty() ? QString() : QStringLiteral(" (") + b.user + QStringLiteral(")")) +
            QStringLiteral(": %1 line(s)").arg(b.lines);
    }
    return msg::Message{text, t::kUnsavedBillsTitle, msg::Buttons::Ok, msg::Icon::Information, {}};
}

// Makes the file for the first two options. It keeps references to the request, the policy and the
// callbacks, so these must outlive it.
class Maker {
  public:
    Maker(const NewYearRequest& r, const db::RetryPolicy& policy, const NewYearProgress& progress)
        : r_(r), policy_(policy), progress_(progress) {
        const QDir dir(r.program_dir);
        old_path_ = station::company_file(r.program_dir, r.old_company.trimmed());
        target_ = dir.filePath(r.new_name.trimmed() + station::kCompanyExtension);
        // Placed beside the target because a rename cannot cross file systems; the scratch copy
        // may lie elsewhere, as it is never renamed.
        part_ = target_ + QStringLiteral(".part");
        temp_ = QDir(scratch_dir(r.program_dir)).filePath(QStringLiteral("temp.qdt"));
        // check_request has already shown that both dates parse, so they are not tested again.
        first_ = parse_dmy(r.first_day);
        last_ = parse_dmy(r.last_day);
    }

    // Turns exceptions into a failed outcome and clears the working files. Cleaning waits until
    // make has returned or thrown, when its database objects are gone and no longer hold the
    // files.
    NewYearResult run() {
        NewYearResult res;
        try {
            res = make();
        } catch (const db::DbError& e) {
            res.outcome = NewYearOutcome::write_failed(e.message());
        } catch (const CurrencyOverflow& e) {
            res.outcome = NewYearOutcome::write_failed(QString::fromUtf8(e.what()));
        }
        // Covers refusals as well as failures. After a success the scratch copy is already deleted
        // and the part file renamed.
        if (!res.made) {
            remove_with_journal(temp_);
            remove_with_journal(part_);
        }
        return res;
    }

  private:
    void status(const QString& s) const {
        if (progress_.status) progress_.status(s);
    }
    // Reports, in order, copied, written, compacted and renamed; an empty callback is skipped.
    void stage(const char* s) const {
        if (progress_.after_stage) progress_.after_stage(QString::fromLatin1(s));
    }
    static NewYearResult failed(const QString& why) {
        NewYearResult res;
        res.outcome = NewYearOutcome::write_failed(why);
        return res;
    }

    NewYearResult make() {
        const bool balances = r_.option == NewYearOption::WithBalances;
        status(t::kCreating);
        if (!QFileInfo::exists(old_path_))
            return failed(QStringLiteral("the old data file is missing"));
        // Leftovers of an interrupted run must go first, because SQLite refuses to vacuum into a
        // file that already has content.
        remove_with_journal(part_);
        QDir().mkpath(QFileInfo(temp_).absolutePath());
        remove_with_journal(temp_);

        // The old file stays locked until its closing balances are written.
        auto old = db::open_with_retry(old_path_, db::OpenMode::Exclusive, policy_);
        if (!old) return failed(QStringLiteral("the old data file is in use"));
        // Units held by a bill still on the counter would be neither sold nor
        // carried: the new year waits until every bill is saved or cleared.
        if (const auto unsaved = store::unsaved_bills(*old); !unsaved.empty()) {
            NewYearResult res;
            res.outcome =
                NewYearOutcome::refuse(unsaved_bills_message(unsaved), NewYearField::OldFile);
            return res;
        }
        // An empty text means success. From here on the old file is left unchanged until the new
        // one is in place.
        const QString copy_error = old->copy_pages_to(temp_);
        if (!copy_error.isEmpty()) return failed(copy_error);
        stage("copied");

        std::map<qint64, Currency> closing;
        {
            auto copy = db::Database::open(temp_, db::OpenMode::Exclusive);
            status(t::kUpdating);
            db::Transaction tx(*copy);
            const std::vector<store::Account> accounts = store::accounts(*copy);
            // Has to be read before the documents are emptied below. The map is declared outside
            // this block because the same figures are later written to the old file; without the
            // balances option it stays empty.
            if (balances) closing = ledgers::balances_by_code(*copy, QDate());
            store::empty_documents(*copy);
            store::carry_stock(*copy, kCarriedInputDate);
            store::reset_year(*copy, first_, last_);
            if (balances) {
                status(t::kUpdatingBalances);
                const std::optional<Openings> o = openings_of(accounts, closing);
                // Returning here skips the commit, and run then deletes the scratch copy.
                if (!o) {
                    NewYearResult res;
                    res.outcome = NewYearOutcome::refuse(box(t::kNoOldBalances, msg::kProduct));
                    return res;
                }
                // The copy holds the old file's accounts: only account 44 can be
                // missing, and without it the net result has nowhere to go.
                for (const auto& [code, opening] : o->rows) {
                    if (code == kProfitAndLossAccount && !o->names.count(code)) {
                        NewYearResult res;
                        res.outcome = NewYearOutcome::refuse(
                            box(t::account_missing(QStringLiteral("PROFIT AND LOSS A/C")),
                                msg::kProduct));
                        return res;
                    }
                    // Opening and closing are the same amount, as the new year has no postings
                    // yet.
                    store::set_opening(*copy, code, opening, opening, first_);
                }
            }
            status(balances ? t::kCreatedWithBalances : t::kCreated);
            // Runs inside the same transaction, so the new rates and the openings are committed
            // together or not at all.
            if (r_.vat_2011) vat_2011(*copy);
            tx.commit();
            stage("written");
            // Must follow the commit, since SQLite cannot vacuum inside a transaction. The result
            // leaves out the free pages of the emptied documents.
            copy->vacuum_into(part_);
            copy->close();
        }
        remove_with_journal(temp_);
        stage("compacted");

        // Looks again because a file may have appeared since check_request. It also finds a name
        // that differs only in case, which the rename below would not notice on a case-sensitive
        // file system.
        if (station::file_exists_any_case(r_.program_dir, QFileInfo(target_).fileName()))
            return failed(QFileInfo(target_).fileName() + QStringLiteral(" exists"));
        const QString moved = rename_no_replace(part_, target_);
        if (!moved.isEmpty()) return failed(moved);
        stage("renamed");

        // Comes last on purpose of order: written earlier, the closing list would already be
        // changed if the rename then failed.
        if (balances) {
            try {
                db::Transaction tx(*old);
                ledgers::store::write_balances(*old, ledgers::store::BalanceColumn::ClosingList,
                                               as_rows(closing));
                tx.commit();
                old->close();
            } catch (const db::DbError& e) {
                // The old file keeps its balances; the new one is not made.
                remove_with_journal(target_);
                return failed(e.message());
            }
        }
        // This is the first close when no balances were carried; otherwise the file was already
        // closed above.
        old->close();
        NewYearResult res;
        res.made = true;
        res.outcome = NewYearOutcome::done_saying(box(t::kOver, QString()));
        return res;
    }

    const NewYearRequest& r_;
    const db::RetryPolicy& policy_;
    const NewYearProgress& progress_;
    QString old_path_, target_, part_, temp_;
    QDate first_, last_;
};

// ---- option 3

NewYearResult carry_balances(const NewYearRequest& r, const db::RetryPolicy& policy,
                             const NewYearProgress& progress) {
    // Works directly on both files, with one transaction each, the new file first. If the second
    // write fails, the new file keeps its openings, and a repeated run arrives at the same
    // figures.
    NewYearResult res;
    if (progress.status) progress.status(t::kUpdatingBalances);
    const QString old_path = station::company_file(r.program_dir, r.old_company.trimmed());
    const QString new_path = station::company_file(r.program_dir, r.new_company.trimmed());
    // check_request compares only the names, so whether the files exist is settled here.
    if (!QFileInfo::exists(old_path) || !QFileInfo::exists(new_path)) {
        res.outcome = refuse(t::kSelectDataFiles, t::kInvalidSelectionTitle, Field::NewFile);
        return res;
    }
    // Used only before the first write, so a refusal leaves both files unchanged.
    const auto nothing = [&](const QString& text) {
        res.outcome = NewYearOutcome::refuse(box(text, t::kNoDataFoundTitle));
        return res;
    };
    try {
        auto old = db::open_with_retry(old_path, db::OpenMode::Exclusive, policy);
        auto neu = db::open_with_retry(new_path, db::OpenMode::Exclusive, policy);
        if (!old || !neu) {
            res.outcome = NewYearOutcome::write_failed(QStringLiteral("a data file is in use"));
            return res;
        }
        const std::map<qint64, Currency> closing = ledgers::balances_by_code(*old, QDate());
        const std::optional<Openings> o = openings_of(store::accounts(*old), closing);
        if (!o) return nothing(t::kNothingInOld);
        const std::vector<store::Account> now = store::accounts(*neu);
        if (now.empty()) return nothing(t::kNothingInNew);
        // The pointers lead into the vector above, which must not be changed while the map is in
        // use.
        std::map<qint64, const store::Account*> by_code;
        for (const store::Account& a : now) by_code[a.code] = &a;
        {
            db::Transaction tx(*neu);
            for (const auto& [code, opening] : o->rows) {
                const auto it = by_code.find(code);
                // Unlike Maker, which refuses when account 44 is missing, this skips the account
                // with a notice and goes on. Accounts found only in the new file are not touched.
                if (it == by_code.end()) {
                    const auto name = o->names.find(code);
                    res.notices.push_back(
                        box(t::account_missing_in_new(name != o->names.end()
                                                          ? name->second
                                                          : QStringLiteral("PROFIT AND LOSS A/C")),
                            t::kDataNotFoundPlainTitle));
                    continue;
                }
                // What an earlier run added is taken out before the balance
                // is added again.
                const Currency closing_now = it->second->closbal - it->second->opbal + opening;
                store::set_opening(*neu, code, opening, closing_now, QDate());
            }
            tx.commit();
        }
        neu->close();
        {
            db::Transaction tx(*old);
            ledgers::store::write_balances(*old, ledgers::store::BalanceColumn::ClosingList,
                                           as_rows(closing));
            tx.commit();
        }
        old->close();
    } catch (const db::DbError& e) {
        // A failed run reports only its error, not the accounts skipped on the way.
        res.notices.clear();
        res.outcome = NewYearOutcome::write_failed(e.message());
        return res;
    } catch (const CurrencyOverflow& e) {
        res.notices.clear();
        res.outcome = NewYearOutcome::write_failed(QString::fromUtf8(e.what()));
        return res;
    }
    if (progress.status) progress.status(t::kBalancesUpdated);
    // Skipped accounts do not make the run fail; the caller learns of them from the notices.
    res.outcome = NewYearOutcome::done();
    return res;
}

}  // namespace

NewYearDefaults defaults_for(const QString& old_company, const QDate& fy_start,
                             const QDate& fy_end) {
    NewYearDefaults d;
    d.first = fy_start.addYears(1);
    d.last = fy_end.addYears(1);
    QString base = old_company;
    // Strips every digit, not just a trailing year: ACME2024 with a year from April 2024 to March
    // 2025 becomes "ACME25 - 26".
    base.remove(QRegularExpression(QStringLiteral("[0-9]")));
    d.name = base + d.first.toString(QStringLiteral("yy")) + QStringLiteral(" - ") +
             d.last.toString(QStringLiteral("yy"));
    return d;
}

// Stops at the first problem and names its field. Carrying balances needs only the two company
// names, so that option returns before the new name and the dates are looked at.
NewYearOutcome check_request(const NewYearRequest& r) {
    if (r.old_company.trimmed().isEmpty())
        return refuse(t::kSelectDataFiles, t::kInvalidSelectionTitle, Field::OldFile);
    if (r.option == NewYearOption::CarryBalances) {
        if (r.new_company.trimmed().isEmpty())
            return refuse(t::kSelectDataFiles, t::kInvalidSelectionTitle, Field::NewFile);
        // Carried into itself, every balance would count twice.
        if (same_name(r.new_company, r.old_company))
            return refuse(t::kDuplicateName, t::kDuplicateNameTitle, Field::NewFile);
        return NewYearOutcome::done();
    }
    const QString name = r.new_name.trimmed();
    if (name.isEmpty()) return refuse(t::kGiveValidName, t::kInvalidNameTitle, Field::NewName);
    for (const QString& listed : r.listed)
        if (same_name(listed, name))
            return refuse(t::kDuplicateName, t::kDuplicateNameTitle, Field::NewName);
    // The name becomes a file of the program directory: it may not leave it.
    if (!station::is_safe_company_name(name))
        return refuse(station::text::kInvalidCompanyName, t::kInvalidNameTitle, Field::NewName);
    // The limit counts UTF-8 bytes, not characters, so accented or Indian letters use it up
    // faster.
    if (name.toUtf8().size() > station::kMaxCompanyNameBytes)
        return refuse(station::text::kCompanyNameTooLong, t::kInvalidNameTitle, Field::NewName);
    const QString file_name = name + station::kCompanyExtension;
    // Names that begin with qorb in any case are refused too, with the same message as a
    // duplicate.
    if (station::file_exists_any_case(r.program_dir, file_name) ||
        file_name.startsWith(QStringLiteral("qorb"), Qt::CaseInsensitive))
        return refuse(t::kDuplicateName, t::kDuplicateNameTitle, Field::NewName);
    const QDate first = parse_dmy(r.first_day);
    if (!first.isValid()) return refuse(t::kInvalidDate, t::kInvalidDataTitle, Field::FirstDay);
    const QDate last = parse_dmy(r.last_day);
    // The last day must lie after the first; the same day is refused.
    if (!last.isValid() || last <= first)
        return refuse(t::kInvalidDate, t::kInvalidDataTitle, Field::LastDay);
    return NewYearOutcome::done();
}

// Checks the request itself, so no file is opened or written for one that fails, whether or not
// the caller checked before.
NewYearResult make_new_year(const NewYearRequest& r, const db::RetryPolicy& policy,
                            const NewYearProgress& progress) {
    NewYearResult res;
    res.outcome = check_request(r);
    if (!res.outcome.ok) return res;
    if (r.option == NewYearOption::CarryBalances) return carry_balances(r, policy, progress);
    return Maker(r, policy, progress).run();
}

}  // namespace qb::year
