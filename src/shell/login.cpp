#include "shell/login.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "core/db/event.h"
#include "core/password.h"
#include "core/schema/upgrade.h"
#include "core/text_rules.h"
#include "shell/company.h"
#include "shell/login_store.h"
#include "shell/messages.h"
#include "shell/users_store.h"
#include "station/rights.h"

namespace qb::shell {

namespace {

using Focus = LoginFocus;

LoginOutcome refused(const QString& message, const QString& title, Focus focus = Focus::None) {
    return LoginOutcome::refuse(message, title, msg::Icon::Critical, focus);
}

LoginOutcome failed(const db::DbError& e) {
    return refused(e.message(), msg::title(QStringLiteral("REGRET")));
}

LoginOutcome no_such_user() {
    return refused(text::kInvalidUserName, text::kInvalidData, Focus::UserList);
}

LoginOutcome no_user_list() {
    return refused(text::kNoUserList, text::kFailureToStart, Focus::EndProgram);
}

LoginOutcome cannot_be_opened() { return LoginOutcome::cancelled(Focus::Repair); }

enum class FileCheck { Company, CannotBeOpened, NoUserList };

// What the file is, found by reading it only: every open of the login that
// can write comes after it. A file that is no database, or that opens but
// cannot be read as one, cannot be opened; a database without the users and
// the settings of a company has no user list. Held by another station through
// every try of the policy, it cannot be opened either.
FileCheck check_company_file(const QString& data_file, const db::RetryPolicy& policy) {
    if (!db::has_database_header(data_file)) return FileCheck::CannotBeOpened;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        if (!db) return FileCheck::CannotBeOpened;
        if (!db->has_table(QStringLiteral("users")) || !db->has_table(QStringLiteral("super")))
            return FileCheck::NoUserList;
        store::users_by_name(*db);
    } catch (const db::DbError& e) {
        return e.is_unreadable() ? FileCheck::CannotBeOpened : FileCheck::NoUserList;
    }
    return FileCheck::Company;
}

}  // namespace

void clear_file_attributes(const QString& program_dir, const QString& data_file) {
    const QDir dir(program_dir);
    for (const QString& f : {data_file, dir.filePath(QStringLiteral("temp.mdb")),
                             dir.filePath(QStringLiteral("report.mdb"))}) {
        if (!QFileInfo::exists(f)) continue;
        QFile::setPermissions(f, QFile::permissions(f) | QFile::ReadOwner | QFile::WriteOwner);
    }
}

LoginLoad load_login(const QString& data_file, db::RetryPolicy policy) {
    LoginLoad out;
    if (policy.max_tries <= 0) policy.max_tries = kLoginOpenTries;
    switch (check_company_file(data_file, policy)) {
        case FileCheck::CannotBeOpened:
            out.outcome = cannot_be_opened();
            return out;
        case FileCheck::NoUserList:
            out.outcome = no_user_list();
            return out;
        case FileCheck::Company:
            break;
    }
    std::unique_ptr<db::Database> db;
    try {
        db = db::open_with_retry(data_file, db::OpenMode::Exclusive, policy);
    } catch (const db::DbError&) {
        db.reset();
    }
    if (!db) {
        out.outcome = cannot_be_opened();
        return out;
    }
    try {
        for (const store::UserRow& u : store::users_by_name(*db))
            out.users.push_back({u.name.toUpper(), u.id});
    } catch (const db::DbError&) {
        out.users.clear();
    }
    if (out.users.empty()) {
        out.outcome = no_user_list();
        return out;
    }
    try {
        out.pass_char = store::password_mask(*db);
    } catch (const db::DbError&) {
    }
    return out;
}

LoginOutcome check_user(const QString& data_file, const QString& selected_name,
                        const QString& typed_password, CheckedUser& user,
                        const db::RetryPolicy& policy) {
    // The file may have been changed since the load listed its users.
    switch (check_company_file(data_file, policy)) {
        case FileCheck::CannotBeOpened:
            return cannot_be_opened();
        case FileCheck::NoUserList:
            return no_user_list();
        case FileCheck::Company:
            break;
    }
    // The upgrade stays whether or not the user passes.
    return db::write_event(
        data_file,
        [&](db::Database& db) {
            schema::upgrade_company_file(db);
            const auto row = store::login_user(db, selected_name);
            if (!row) return no_such_user();
            if (!password_matches(row->password, typed_password))
                return refused(text::kInvalidPassword, text::kInvalidData, Focus::Password);
            user.id = row->id;
            user.name = row->name;
            user.logged = row->logged;
            // An older file's clear-text password becomes a hash at its first login.
            if (!is_password_hash(row->password))
                store::set_user_password(db, user.id, hash_password(typed_password));
            return LoginOutcome::done();
        },
        policy, failed, db::OnRefusal::Keep);
}

std::int16_t vat_regime_of(const QString& pasword_tax) {
    const QString t = pasword_tax.trimmed();
    if (t == QStringLiteral("4")) return 2;
    if (t == QStringLiteral("5")) return 22;
    if (t == QStringLiteral("6")) return 222;
    return 0;
}

void apply_settings(const db::Row& s, Module1& m) {
    auto has = [&](const char* f) { return s.has(QString::fromLatin1(f)); };
    auto num = [&](const char* f) { return val(s.text(QString::fromLatin1(f))); };
    auto yes = [&](const char* f) { return s.yes(QString::fromLatin1(f)); };
    m.tax_mode = static_cast<std::int16_t>(num("sales_tax"));
    m.unit_calc_on = flag(yes("unit_calc"));
    if (has("un_acc") && !s.is_null(QStringLiteral("un_acc")))
        m.unaccounted_on = flag(yes("un_acc"));
    m.show_substitutes = kFalse;
    const double items = num("max_cash_bno");
    m.max_bill_items = static_cast<std::int16_t>(items == 0 ? 20 : items);
    m.batch_list_on = flag(has("batch_list") && num("batch_list") != 0);
    m.restrict_vat = flag(has("cont_vat") && num("cont_vat") != 0);
    // These three read as set when the record lacks the field.
    m.mrp_basis = flag(!has("use_mrp") || yes("use_mrp"));
    m.wholesale_layout = flag(!has("wh") || num("wh") == 1);
    m.no_tax_on = flag(!has("no_tax") || yes("no_tax"));
    m.use_transfer = flag(has("use_trans") && num("use_trans") != 0);
}

LoginOutcome clear_logged_mark(const QString& data_file, const QString& user_name,
                               const db::RetryPolicy& policy) {
    return db::write_event(
        data_file,
        [&](db::Database& db) {
            store::clear_logged_by_name(db, user_name);
            return LoginOutcome::done();
        },
        policy, failed);
}

LoginOutcome finish_login(const QString& data_file, const QString& program_dir,
                          const CheckedUser& checked,
                          const std::function<bool()>& confirm_second_login, Module1& m,
                          const db::RetryPolicy& policy) {
    // Every write of the login (the logged-in mark, the VAT regime, the mark
    // cleared again for a user without rights) is one event. A user marked as
    // logged in already is asked about with the file closed, and the event
    // runs again once he answers.
    bool asked = false;
    for (;;) {
        bool must_ask = false;
        const LoginOutcome o = db::write_event(
            data_file,
            [&](db::Database& db) {
                const auto row = store::login_user(db, checked.name);
                if (!row) return no_such_user();
                const qint64 id = row->id;
                if (id != 1) {
                    if (!row->logged) {
                        store::mark_logged(db, id, true);
                    } else if (!asked) {
                        must_ask = true;
                        return LoginOutcome::cancelled(Focus::UserList);
                    }
                }
                m.user_id = static_cast<std::int32_t>(id);
                m.user_name = row->name;

                const auto super = store::settings_row(db);
                if (super) {
                    m.fy_start = super->date(QStringLiteral("dt1"));
                    m.fy_end = super->date(QStringLiteral("dt2"));
                    QString tax = super->text(QStringLiteral("pasword_tax"));
                    if (val(tax) == 0) {
                        tax = QStringLiteral("4");
                        store::set_vat_code(db, tax);
                    }
                    m.vat_regime = vat_regime_of(tax);
                    m.company_id = company_number_of(super->text(QStringLiteral("password")));
                }

                if (id != 1) {
                    // Rights fail closed: no file, no row or an unreadable row turns the
                    // user away. The row read here is the one the main window applies.
                    m.rights_row = station::read_rights_row(program_dir, id, m.company_id, policy);
                    if (!m.rights_row) {
                        store::mark_logged(db, id, false);
                        return refused(text::kNoRights, text::kSecurityCheck, Focus::EndProgram);
                    }
                } else {
                    m.rights_row.reset();
                }

                if (super) apply_settings(*super, m);
                return LoginOutcome::done();
            },
            policy, failed, db::OnRefusal::Keep);
        if (!must_ask) {
            if (!o.ok) return o;
            break;
        }
        asked = true;
        if (!confirm_second_login || !confirm_second_login())
            return LoginOutcome::cancelled(Focus::UserList);
    }

    // The bar-code index, under a shared open; it exists after the first login.
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::Shared, policy);
        store::ensure_bar_code_index(*db);
    } catch (const db::DbError&) {
    }
    m.tips_text = text::kTips;
    return LoginOutcome::done();
}

QString main_window_caption(const QString& company, const QString& user_name, const QDate& today) {
    return text::kMaker + QStringLiteral(" running for ") + company + QStringLiteral(". USER :") +
           user_name.toUpper() + QStringLiteral(".  ") +
           QLocale(QLocale::English).toString(today, QStringLiteral("dd dddd, MMMM, yyyy"));
}

}  // namespace qb::shell
