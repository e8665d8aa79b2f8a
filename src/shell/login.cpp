#include "shell/login.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <optional>

#include "core/password.h"
#include "core/schema/upgrade.h"
#include "core/text_rules.h"
#include "shell/company.h"
#include "shell/messages.h"
#include "shell/rights.h"

namespace qb::shell {

namespace {

LoginOutcome fail(LoginOutcome::Status s, const QString& message, const QString& title,
                  LoginOutcome::Focus focus = LoginOutcome::Focus::None, bool end = false) {
    LoginOutcome o;
    o.status = s;
    o.message = message;
    o.title = title;
    o.focus = focus;
    o.end_program = end;
    return o;
}

std::optional<db::Row> user_row(db::Database& db, const QString& name) {
    return db.query_one(QStringLiteral("SELECT * FROM users WHERE upper(\"user\") = upper(?)"),
                        {name});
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
    std::unique_ptr<db::Database> db;
    try {
        db = db::open_with_retry(data_file, db::OpenMode::Exclusive, policy);
    } catch (const db::DbError&) {
        db.reset();
    }
    if (!db) {
        out.open_failed = true;
        return out;
    }
    try {
        for (const db::Row& r :
             db->query(QStringLiteral("SELECT \"user\", userid FROM users ORDER BY \"user\""))) {
            out.users.push_back(
                {r.text(QStringLiteral("user")).toUpper(), r.integer(QStringLiteral("userid"))});
        }
    } catch (const db::DbError&) {
        out.users.clear();
    }
    if (out.users.empty()) {
        out.no_users = true;
        return out;
    }
    try {
        out.pass_char = db->scalar(QStringLiteral("SELECT pass_char FROM super")).toString();
    } catch (const db::DbError&) {
    }
    return out;
}

LoginOutcome check_user(const QString& data_file, const QString& selected_name,
                        const QString& typed_password, CheckedUser& user,
                        const db::RetryPolicy& policy) {
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::Exclusive, policy);
        schema::upgrade_company_file(*db);
        const auto row = user_row(*db, selected_name);
        if (!row)
            return fail(LoginOutcome::Status::InvalidUser, text::kInvalidUserName,
                        text::kInvalidData, LoginOutcome::Focus::UserList);
        const QString stored = row->text(QStringLiteral("password"));
        const bool hashed = is_password_hash(stored);
        if (!password_matches(stored, typed_password))
            return fail(LoginOutcome::Status::InvalidPassword, text::kInvalidPassword,
                        text::kInvalidData, LoginOutcome::Focus::Password);
        user.id = row->integer(QStringLiteral("userid"));
        user.name = row->text(QStringLiteral("user"));
        user.logged = row->yes(QStringLiteral("logged"));
        if (!hashed) {
            // An older file's clear-text password becomes a hash at its first login.
            db->exec(QStringLiteral("UPDATE users SET password = ? WHERE userid = ?"),
                     {hash_password(typed_password), user.id});
        }
        db->close();
    } catch (const db::DbError& e) {
        return fail(LoginOutcome::Status::Failed, e.message(),
                    msg::title(QStringLiteral("REGRET")));
    }
    LoginOutcome ok;
    ok.status = LoginOutcome::Status::Ok;
    return ok;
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

void clear_logged_mark(const QString& data_file, const QString& user_name,
                       const db::RetryPolicy& policy) {
    auto db = db::open_with_retry(data_file, db::OpenMode::Exclusive, policy);
    db->exec(QStringLiteral("UPDATE users SET logged = 0 WHERE upper(\"user\") = upper(?)"),
             {user_name});
    db->close();
}

LoginOutcome finish_login(const QString& data_file, const QString& program_dir,
                          const CheckedUser& checked,
                          const std::function<bool()>& confirm_second_login, Module1& m,
                          const db::RetryPolicy& policy) {
    try {
        // Every write of the login (the logged-in mark, the VAT regime, the
        // mark cleared again for a user without rights) is one transaction.
        auto db = db::open_with_retry(data_file, db::OpenMode::Exclusive, policy);
        std::optional<db::Transaction> txn(std::in_place, *db);
        auto row = user_row(*db, checked.name);
        if (!row)
            return fail(LoginOutcome::Status::InvalidUser, text::kInvalidUserName,
                        text::kInvalidData, LoginOutcome::Focus::UserList);
        const qint64 id = row->integer(QStringLiteral("userid"));
        if (id != 1) {
            if (!row->yes(QStringLiteral("logged"))) {
                db->exec(QStringLiteral("UPDATE users SET logged = -1 WHERE userid = ?"), {id});
            } else {
                txn.reset();
                db->close();
                db.reset();
                const bool go_on = confirm_second_login && confirm_second_login();
                if (!go_on) {
                    LoginOutcome o;
                    o.status = LoginOutcome::Status::SecondLoginRefused;
                    o.focus = LoginOutcome::Focus::UserList;
                    return o;
                }
                db = db::open_with_retry(data_file, db::OpenMode::Exclusive, policy);
                txn.emplace(*db);
                row = user_row(*db, checked.name);
                if (!row)
                    return fail(LoginOutcome::Status::InvalidUser, text::kInvalidUserName,
                                text::kInvalidData, LoginOutcome::Focus::UserList);
            }
        }
        m.user_id = static_cast<std::int32_t>(id);
        m.user_name = row->text(QStringLiteral("user"));

        const auto super = db->query_one(QStringLiteral("SELECT * FROM super"));
        if (super) {
            m.fy_start = super->date(QStringLiteral("dt1"));
            m.fy_end = super->date(QStringLiteral("dt2"));
            QString tax = super->text(QStringLiteral("pasword_tax"));
            if (val(tax) == 0) {
                tax = QStringLiteral("4");
                db->exec(QStringLiteral("UPDATE super SET pasword_tax = ?"), {tax});
            }
            m.vat_regime = vat_regime_of(tax);
            m.company_id = company_number_of(super->text(QStringLiteral("password")));
        }

        if (id != 1) {
            // Rights fail closed: no file, no row or an unreadable row turns the user away.
            // The row read here is the one the main window applies.
            m.rights_row = read_rights_row(program_dir, id, m.company_id, policy);
            if (!m.rights_row) {
                db->exec(QStringLiteral("UPDATE users SET logged = 0 WHERE userid = ?"), {id});
                txn->commit();
                db->close();
                return fail(LoginOutcome::Status::NoRights, text::kNoRights, text::kSecurityCheck,
                            LoginOutcome::Focus::None, /*end=*/true);
            }
        } else {
            m.rights_row.reset();
        }

        if (super) apply_settings(*super, m);
        txn->commit();
        txn.reset();
        db->close();
    } catch (const db::DbError& e) {
        return fail(LoginOutcome::Status::Failed, e.message(),
                    msg::title(QStringLiteral("REGRET")));
    }

    // The bar-code index, under a shared open; it exists after the first login.
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::Shared, policy);
        db->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS bar_code ON inventory (bar_code)"));
    } catch (const db::DbError&) {
    }
    m.tips_text = text::kTips;
    LoginOutcome ok;
    ok.status = LoginOutcome::Status::Ok;
    return ok;
}

QString main_window_caption(const QString& company, const QString& user_name, const QDate& today) {
    return text::kMaker + QStringLiteral(" running for ") + company + QStringLiteral(". USER :") +
           user_name.toUpper() + QStringLiteral(".  ") +
           QLocale(QLocale::English).toString(today, QStringLiteral("dd dddd, MMMM, yyyy"));
}

}  // namespace qb::shell
