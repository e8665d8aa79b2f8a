/*
 * Adds, loads, changes and deletes ledger accounts, and decides which boxes the account windows
 * show. The group of an account gives a FieldKind, the kind and the window give the set of shown
 * boxes, and that same set later decides which columns are written from the entry. Adding and
 * changing check the entry and fill a column list inside one write event, so the checks and the
 * write see the same data. Deleting is asked in two steps, a check and then the deletion, which
 * repeats the check. Refusals come back as a LedgerOutcome that names the box to focus.
 */
#include "masters/ledger_accounts.h"

#include "core/db/event.h"
#include "core/db/numbering.h"
#include "core/text_rules.h"
#include "masters/ledger_accounts_store.h"
#include "masters/ledger_codes.h"
#include "masters/ledger_groups_store.h"
#include "masters/ledger_text.h"

namespace qb::masters {

namespace t = ledger_text;
using db::OpenMode;
using F = AccountField;

namespace {
// Written by modify_account into text columns whose box the account's group does not show.
const QString kDash = QStringLiteral("-");
}

// The order of the tests matters: a bank parent wins over the sundry debtors type, and that type
// wins over the parents listed under None. What matches no test is Other.
FieldKind field_kind(const LedgerGroup& g) {
    if (is_one_of(bank_group_codes, g.parent)) return FieldKind::Bank;
    if (g.d_type.compare(kSundryDebtors, Qt::CaseInsensitive) == 0 || g.parent == grp_suppliers ||
        g.parent == grp_credit_customers)
        return FieldKind::Party;
    if (g.parent == grp_cash || g.parent == grp_vat_purchases || g.parent == grp_register_accounts)
        return FieldKind::None;
    return FieldKind::Other;
}

// The sets are static, so the returned reference stays valid after the call. They are also the
// rule for saving, so adding a field here makes add_account or modify_account treat its box as
// filled in by the user.
const std::set<AccountField>& shown_fields(FieldKind kind, AccountWindow window) {
    static const std::set<AccountField> none;
    static const std::set<AccountField> register_box{F::Register};
    static const std::set<AccountField> bank_add{F::Tin,   F::Address, F::Taluka, F::City,
                                                 F::State, F::Pin,     F::Phone,  F::Email};
    // The same as bank_add without the e-mail. modify_account leaves that column alone for banks
    // because of this difference.
    static const std::set<AccountField> bank_mod{F::Tin,   F::Address, F::Taluka, F::City,
                                                 F::State, F::Pin,     F::Phone};
    static const std::set<AccountField> party_add{
        F::Tin,      F::Cst,        F::Address,      F::Taluka,   F::City,
        F::State,    F::Pin,        F::Phone,        F::Fax,      F::Email,
        F::Area,     F::Discount,   F::Contact,      F::Licence1, F::Licence2,
        F::CustType, F::CreditDays, F::CreditAmount, F::SalesRep};
    // Copied from party_add, so a box added there appears in both windows. party_add has to be
    // initialized first and must stay above.
    static const std::set<AccountField> party_mod = [] {
        std::set<AccountField> s = party_add;
        s.insert(F::StopBilling);
        return s;
    }();
    const bool add = window == AccountWindow::Add;
    switch (kind) {
        case FieldKind::Bank:
            return add ? bank_add : bank_mod;
        case FieldKind::Party:
            return add ? party_add : party_mod;
        case FieldKind::None:
            return none;
        case FieldKind::Other:
            // The register box belongs to adding; an account of this kind shows no extra boxes
            // when it is changed.
            return add ? register_box : none;
    }
    // Reached only by a value outside the enumeration; it also gives the function a return on its
    // last path.
    return none;
}

bool field_shown(FieldKind kind, AccountWindow window, AccountField field) {
    return shown_fields(kind, window).count(field) > 0;
}

QString account_group_description(const LedgerGroup& g, AccountWindow window) {
    const bool add = window == AccountWindow::Add;
    // The blanks before the note differ by window: two when adding, one when changing.
    const QString note = (add ? QStringLiteral("  ") : QStringLiteral(" ")) +
                         (g.eff_pl ? t::kAffectsYes : t::kAffectsNo);
    // Assets and liabilities end here without a note on profit and loss. Income and expense get a
    // stop and the note, so adding under type X that affects the result reads kUnderPrimaryType,
    // "X.", two blanks, kAffectsYes.
    if (is_asset_or_liabilities(g.d_type)) return t::kUnderPrimaryType + g.d_type;
    if (is_income_or_expense(g.d_type)) return t::kUnderPrimaryType + g.d_type + u'.' + note;
    QString line = t::kUnderGroupType + g.d_type + (add ? QStringLiteral(".") : QString());
    // For a group below another group the primary type decides on the note, since d_type then
    // names neither of the four basic types.
    if (is_income_or_expense(g.p_type)) line += note;
    return line;
}

// Debit is kept positive and credit negative: 250.00 with credit set becomes -250.00. Text that is
// not money and an amount that overflows both give nullopt, so callers need a single test.
std::optional<Currency> signed_opening(const QString& box_text, bool credit) {
    const auto amount = money_box_value(box_text);
    if (!amount) return std::nullopt;
    try {
        return credit ? -*amount : *amount;
    } catch (const CurrencyOverflow&) {
        return std::nullopt;
    }
}

// The way back from signed_opening: -250 shows as 250.00 with CR, and 250 as 250.00 with DR. Zero
// is not above zero and so shows CR.
OpeningShown opening_shown(Currency opbal) {
    const Currency size = opbal < Currency{} ? -opbal : opbal;
    return {format_mask(size, QStringLiteral("##########0.00")),
            opbal > Currency{} ? QStringLiteral("DR") : QStringLiteral("CR")};
}

bool AccountRecord::locked() const { return is_locked_group(group.code); }

namespace {

// Maps a box to its column in the account table. The strings are static because a reference is
// returned. A field without a case yields an empty column name, so an entry added to kTextFields
// needs a case both here and in text_of.
const QString& kColumnOf(AccountField f) {
    static const QString addr2 = QStringLiteral("addr2"), city = QStringLiteral("city"),
                         state = QStringLiteral("State"), pin = QStringLiteral("pin"),
                         ph = QStringLiteral("ph"), fax = QStringLiteral("fax"),
                         lic1 = QStringLiteral("licence1"), lic2 = QStringLiteral("licence2"),
                         lzone = QStringLiteral("lzone"), contact = QStringLiteral("contact"),
                         email = QStringLiteral("e_mail"), none;
    switch (f) {
        case F::Taluka:
            return addr2;
        case F::City:
            return city;
        case F::State:
            return state;
        case F::Pin:
            return pin;
        case F::Phone:
            return ph;
        case F::Fax:
            return fax;
        case F::Licence1:
            return lic1;
        case F::Licence2:
            return lic2;
        case F::Area:
            return lzone;
        case F::Contact:
            return contact;
        case F::Email:
            return email;
        default:
            return none;
    }
}

// The reference points into the entry, which must outlive its use. Tin, Cst and Address have no
// case since their columns depend on the kind of group and are set separately.
const QString& text_of(const AccountEntry& e, AccountField f) {
    static const QString none;
    switch (f) {
        case F::Taluka:
            return e.taluka;
        case F::City:
            return e.city;
        case F::State:
            return e.state;
        case F::Pin:
            return e.pin;
        case F::Phone:
            return e.phone;
        case F::Fax:
            return e.fax;
        case F::Licence1:
            return e.licence1;
        case F::Licence2:
            return e.licence2;
        case F::Area:
            return e.area;
        case F::Contact:
            return e.contact;
        case F::Email:
            return e.email;
        default:
            return none;
    }
}

// The plain text fields written from their boxes, in the order of the table.
constexpr AccountField kTextFields[] = {F::Taluka, F::City,    F::State,    F::Pin,
                                        F::Phone,  F::Fax,     F::Licence1, F::Licence2,
                                        F::Area,   F::Contact, F::Email};

LedgerOutcome invalid_data(LedgerFocus focus) {
    return LedgerOutcome::refuse(t::kInvalidData, t::kTitleInvalidData, msg::Icon::Information,
                                 focus);
}

LedgerOutcome area_missing() { return invalid_data(LedgerFocus::Area); }

// The credit amount box as money when the group shows it (0 when hidden);
// nullopt when the box holds something that is not an amount of money.
std::optional<Currency> credit_amount_of(const AccountEntry& e, bool shown) {
    // A hidden box counts as zero, so leftover text in it cannot cause a refusal, and nullopt
    // stands for unreadable text in a shown box.
    return shown ? money_box_value(e.credit_amount) : Currency{};
}

}  // namespace

LedgerOutcome add_account(const QString& path, const AccountEntry& e,
                          const db::RetryPolicy& retry) {
    const QString name = e.name.trimmed();
    if (name.isEmpty())
        return LedgerOutcome::refuse(t::kInvalidData, t::kTitleInvalidData, msg::Icon::Information,
                                     LedgerFocus::Name);
    // Name and opening depend on the entry alone and are checked before the file is opened for
    // writing.
    const auto opening = signed_opening(e.opening, e.credit);
    if (!opening) return invalid_data(LedgerFocus::Opening);
    return db::write_event(
        path,
        [&](db::Database& db) {
            // Without a chosen or existing group the kind falls back to None, which shows no
            // boxes. The box checks then pass, and the entry is refused further down, after the
            // test for a duplicate name.
            const auto group =
                e.group_code > 0 ? store::group_by_code(db, e.group_code) : std::nullopt;
            const FieldKind kind = group ? field_kind(*group) : FieldKind::None;
            auto shown = [&](AccountField f) { return field_shown(kind, AccountWindow::Add, f); };
            if (group && shown(F::Area) && e.area.trimmed().isEmpty()) return area_missing();
            const auto credit_amount = credit_amount_of(e, shown(F::CreditAmount));
            if (!credit_amount) return invalid_data(LedgerFocus::CreditAmount);
            // The last argument is the account's own code. A new account has none yet, so 0 is
            // passed; modify_account passes the real one.
            if (store::account_name_taken(db, name, 0))
                return LedgerOutcome::refuse(t::kAccountExists, t::kTitleDuplicateData,
                                             msg::Icon::Information, LedgerFocus::Name);
            // From here on group is known to hold a value, which the dereferences below rely on.
            if (!group || is_reserved_group(group->code))
                return LedgerOutcome::refuse(t::kInvalidDataStop, {}, msg::Icon::None,
                                             LedgerFocus::AccountType);

            // Drawn after the last refusal, so a rejected entry does not take a number.
            const qint64 code = db::next_number(db, db::Numbered::LedgerAccountCode);
            store::AccountColumns a;
            a.set(QStringLiteral("code"), code);
            a.set(QStringLiteral("Name"), name);
            a.set(QStringLiteral("Type"), group->code);
            // The same signed figure goes into the three balance columns, as a new account starts
            // with nothing but its opening.
            a.set(QStringLiteral("opbal"), QVariant::fromValue(*opening));
            a.set(QStringLiteral("cur_opbal"), QVariant::fromValue(*opening));
            a.set(QStringLiteral("closbal"), QVariant::fromValue(*opening));
            a.set(QStringLiteral("op_dt"), store::books_start(db));

            // Register marks, or the party's and bank's own numbers and address.
            if (shown(F::Register)) {
                // With the tick the account is marked through kst, and its name is copied to
                // addr1.
                if (e.register_tick) {
                    a.set(QStringLiteral("kst"), register_class_sales);
                    a.set(QStringLiteral("addr1"), name);
                } else {
                    // QLatin1String("") makes an empty string that is not null. A default QString
                    // is null, which Qt can bind as SQL NULL.
                    a.set(QStringLiteral("kst"), QString(QLatin1String("")));
                    a.set(QStringLiteral("cst"), QString(QLatin1String("")));
                    a.set(QStringLiteral("addr1"), QString(QLatin1String("")));
                }
            } else if (group->parent == grp_register_accounts) {
                // A register parent normally means kind None and no address box. The address is
                // shown here when the sundry debtors type has already made the group a Party.
                a.set(QStringLiteral("kst"), register_class_sales);
                a.set(QStringLiteral("cst"), QStringLiteral("*"));
                if (shown(F::Address)) a.set(QStringLiteral("addr1"), e.address.trimmed());
            } else {
                if (shown(F::Tin)) a.set(QStringLiteral("kst"), e.tin.trimmed());
                if (shown(F::Cst)) a.set(QStringLiteral("cst"), e.cst.trimmed());
                if (shown(F::Address)) a.set(QStringLiteral("addr1"), e.address.trimmed());
            }
            // Hidden and blank boxes are skipped, so their columns are left out of the insert and
            // not set to an empty text. modify_account differs: there a hidden box writes "-".
            for (AccountField f : kTextFields) {
                if (!shown(f)) continue;
                const QString& box = text_of(e, f);
                if (box.trimmed().isEmpty()) continue;
                a.set(kColumnOf(f), f == F::State ? box : box.trimmed());
            }
            // A discount of zero or less leaves the column out of the insert.
            if (shown(F::Discount) && val(e.discount) > 0)
                a.set(QStringLiteral("disc"), val(e.discount));
            // The cast cuts the fraction, so 30.9 days are stored as 30.
            if (shown(F::CreditDays) && val(e.credit_days) > 0)
                a.set(QStringLiteral("credit_lmt_days"), static_cast<qint64>(val(e.credit_days)));
            // No test for a shown box is needed, because credit_amount_of returned zero for a
            // hidden one.
            if (*credit_amount > Currency{})
                a.set(QStringLiteral("credit_lmt_amt"), QVariant::fromValue(*credit_amount));
            a.set(QStringLiteral("stop_billing"), false);
            if (shown(F::CustType))
                a.set(QStringLiteral("cus_type"),
                      e.retailer ? QStringLiteral("RT") : QStringLiteral("DL"));

            store::insert_account(db, a);
            return LedgerOutcome::done(code);
        },
        retry, LedgerFocus::Name);
}

// Fills the account only when its row, its group and, where it has one, its representative were
// found. On any other path the account stays empty and the outcome tells why, so the window does
// not get a half-filled record.
AccountLoad load_account(const QString& path, qint64 code, const db::RetryPolicy& retry) {
    AccountLoad out;
    // Prepared once because a missing account, a missing group and a missing representative share
    // this refusal.
    const LedgerOutcome missing =
        LedgerOutcome::refuse(t::kUnableToRetrieve, t::kTitleDataNotTraced, msg::Icon::Critical,
                              LedgerFocus::AccountList);
    try {
        auto db = db::open_with_retry(path, OpenMode::SharedReadOnly, retry);
        auto a = store::account(*db, code);
        // The group is looked up only if the account exists; either gap ends in the same empty
        // group.
        const auto group = a ? store::group_by_code(*db, a->group.code) : std::nullopt;
        if (!group) {
            out.outcome = missing;
            return out;
        }
        // Replaces the group that came with the account, of which the code was used for the
        // lookup, by the full group record.
        a->group = *group;
        // Zero or less means that no representative is assigned, so there is no name to look for.
        if (a->ex_num1 > 0) {
            const auto rep = store::rep_name(*db, a->ex_num1);
            if (!rep) {
                out.outcome = missing;
                return out;
            }
            a->rep_name = *rep;
        }
        out.account = a;
        return out;
    } catch (const db::DbError& ex) {
        // A failed read has its own text with the database message, so it can be told from a
        // record that is missing.
        out.outcome = LedgerOutcome::refuse(t::kReadFailed + ex.message(), t::kTitleDataNotTraced,
                                            msg::Icon::Critical, LedgerFocus::AccountList);
        return out;
    }
}

// Changes an account, or just its opening balance when its stored group is locked. The stored row,
// not the entry, decides which of the two applies. The refusals are tested in a fixed order, and
// the first that fits is the one the user sees.
LedgerOutcome modify_account(const QString& path, qint64 code, const AccountEntry& e,
                             const db::RetryPolicy& retry) {
    if (code <= 0)
        return LedgerOutcome::refuse(t::kNoAccountSelected, t::kTitleInvalidSelection,
                                     msg::Icon::Information, LedgerFocus::AccountList);
    const auto opening = signed_opening(e.opening, e.credit);
    if (!opening) return invalid_data(LedgerFocus::Opening);
    return db::write_event(
        path,
        [&](db::Database& db) {
            // Read inside the event, so the account's existence and its lock are judged on the
            // data that is about to be changed.
            const auto row = store::account_name_type(db, code);
            if (!row)
                return LedgerOutcome::refuse(t::kUnableToTrace, t::kTitleDataNotFound,
                                             msg::Icon::Critical, LedgerFocus::AccountList);
            const bool locked = is_locked_group(row->type);
            // A locked account keeps its stored group and, further down, its stored name, whatever
            // the entry holds.
            const qint64 group_code = locked ? row->type : e.group_code;
            const auto group = group_code > 0 ? store::group_by_code(db, group_code) : std::nullopt;
            const FieldKind kind = group ? field_kind(*group) : FieldKind::None;
            auto shown = [&](AccountField f) {
                return field_shown(kind, AccountWindow::Modify, f);
            };
            if (group && shown(F::Area) && e.area.trimmed().isEmpty()) return area_missing();

            const QString name = locked ? row->name : e.name.trimmed();
            // Passing the account's own code keeps an unchanged name from counting as a duplicate
            // of itself.
            if (store::account_name_taken(db, name, code))
                return LedgerOutcome::refuse(t::kLedgerAccountExists, t::kTitleDuplicateData,
                                             msg::Icon::None, LedgerFocus::Name);
            if (name.isEmpty())
                return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None,
                                             LedgerFocus::Name);
            // A locked account takes its group from the stored row, so the choice in the entry is
            // not required for it.
            if (!locked && e.group_code <= 0)
                return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None,
                                             LedgerFocus::AccountType);

            // Returns before the column list is built, so the other boxes of the entry have no
            // effect on a locked account.
            if (locked) {
                store::set_opening(db, code, *opening);
                return LedgerOutcome::done(code);
            }
            // Catches a group code that has no row, and a move into a reserved group.
            if (!group || is_reserved_group(group->code))
                return LedgerOutcome::refuse(t::kErrorSelectingGroup, t::kTitleDataNotTracedStop,
                                             msg::Icon::Critical, LedgerFocus::AccountType);
            // Tested after the locked branch, so an unreadable credit amount cannot block a change
            // of the opening there.
            const auto credit_amount = credit_amount_of(e, shown(F::CreditAmount));
            if (!credit_amount) return invalid_data(LedgerFocus::CreditAmount);

            store::AccountColumns a;
            a.set(QStringLiteral("Name"), name);
            a.set(QStringLiteral("Type"), group->code);
            a.set(QStringLiteral("opbal"), QVariant::fromValue(*opening));
            // The register marks and the party's numbers travel in the hidden boxes.
            if (group->parent == grp_register_accounts) {
                a.set(QStringLiteral("kst"), register_class_sales);
                a.set(QStringLiteral("cst"), QStringLiteral("*"));
            } else {
                a.set(QStringLiteral("kst"), e.tin.trimmed());
                a.set(QStringLiteral("cst"), e.cst.trimmed());
            }
            a.set(QStringLiteral("addr1"), e.address.trimmed());
            for (AccountField f : kTextFields) {
                // A bank's e-mail has no box here; it is kept as stored.
                if (f == F::Email && kind == FieldKind::Bank) continue;
                // The column is written even for a hidden box, so moving an account to a group
                // without, say, a fax box replaces the old number by "-". A shown but empty box
                // stores an empty text.
                a.set(kColumnOf(f), shown(f) ? text_of(e, f).trimmed() : kDash);
            }
            // Hidden numbers are reset to zero and not kept, so limits of a former group do not
            // stay behind after a move.
            a.set(QStringLiteral("credit_lmt_days"),
                  shown(F::CreditDays) ? static_cast<qint64>(val(e.credit_days)) : qint64{0});
            a.set(QStringLiteral("credit_lmt_amt"), QVariant::fromValue(*credit_amount));
            a.set(QStringLiteral("disc"),
                  shown(F::Discount) && val(e.discount) > 0 ? val(e.discount) : 0.0);
            // The box exists for a Party in the modify window; for other kinds the flag is
            // cleared.
            a.set(QStringLiteral("stop_billing"), shown(F::StopBilling) && e.stop_billing);
            a.set(QStringLiteral("cus_type"),
                  shown(F::CustType) ? (e.retailer ? QStringLiteral("RT") : QStringLiteral("DL"))
                                     : kDash);
            store::update_account(db, code, a);
            return LedgerOutcome::done(code);
        },
        retry, LedgerFocus::AccountList);
}

namespace {

// Turns the use found for an account into a refusal, or into an ok outcome when there is none.
// Both deletion steps call it, so the question and the deletion follow the same rule.
LedgerOutcome account_refusal(db::Database& db, qint64 code) {
    auto refuse = [](const QString& text, const QString& title) {
        return LedgerOutcome::refuse(text, title, msg::Icon::Critical, LedgerFocus::AccountList);
    };
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when AccountUse gains a value.
    switch (store::account_use(db, code)) {
        case store::AccountUse::JournalReceiving:
            return refuse(t::kUsedInAccounts, t::kTitleRegretStop);
        case store::AccountUse::JournalPaying:
        case store::AccountUse::Bills:
            return refuse(t::kUsedInRecords, t::kTitleRegretStop);
        case store::AccountUse::Inventory:
            return refuse(t::kUsedInInventory, t::kTitleRegretSpace);
        case store::AccountUse::None:
            break;
    }
    return LedgerOutcome::done(code);
}

// Needs no data file. Codes from 1 to last_default_account are the default accounts and are
// refused; last_default_account + 1 is the first code that passes.
LedgerOutcome precheck(qint64 code) {
    if (code <= 0)
        return LedgerOutcome::refuse(t::kNoAccountSelected, t::kTitleInvalidSelection,
                                     msg::Icon::Information, LedgerFocus::AccountList);
    if (code <= last_default_account)
        return LedgerOutcome::refuse(t::kDefaultAccount, t::kTitleRegretOperation,
                                     msg::Icon::Critical, LedgerFocus::AccountList);
    return LedgerOutcome::done(code);
}

}  // namespace

// Tells whether the account could be deleted, without deleting it. The handle closes on return, so
// the answer may be out of date by the time the user confirms.
LedgerOutcome check_account_delete(const QString& path, qint64 code, const db::RetryPolicy& retry) {
    if (LedgerOutcome p = precheck(code); !p.ok) return p;
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive, retry);
        return account_refusal(*db, code);
    } catch (const db::DbError& ex) {
        return LedgerOutcome::read_failed(ex.message(), LedgerFocus::AccountList);
    }
}

LedgerOutcome delete_account(const QString& path, qint64 code, const db::RetryPolicy& retry) {
    if (LedgerOutcome p = precheck(code); !p.ok) return p;
    return db::write_event(
        path,
        [&](db::Database& db) {
            // The account may have gone while the question was on screen.
            if (!store::account_name_type(db, code))
                return LedgerOutcome::refuse(t::kUnableToTrace, t::kTitleDataNotFound,
                                             msg::Icon::Critical, LedgerFocus::AccountList);
            // Asked again within the event, because a bill or journal entry may have been added
            // since check_account_delete. The row is removed only if this answer is still ok.
            LedgerOutcome r = account_refusal(db, code);
            if (r.ok) store::delete_account(db, code);
            return r;
        },
        retry, LedgerFocus::AccountList);
}

// Lists the accounts with a name like the text, for display as lines. A blank text returns at once
// with an empty list and does not open the file.
SimilarAccounts similar_accounts(const QString& path, const QString& text,
                                 const db::RetryPolicy& retry) {
    SimilarAccounts out;
    if (text.trimmed().isEmpty()) return out;
    try {
        auto db = db::open_with_retry(path, OpenMode::SharedReadOnly, retry);
        for (const store::AccountNameCity& r : store::accounts_named_like(*db, text)) {
            const auto group = store::group_by_code(*db, r.type);
            if (!group) {
                // An account whose group cannot be found ends the search. The lines found before
                // it stay in the result next to the refusal.
                out.outcome =
                    LedgerOutcome::refuse(t::kRequiredDataNotTraced, t::kTitleDataNotTraced,
                                          msg::Icon::Information, LedgerFocus::Name);
                return out;
            }
            // The capitals cover name and city but not the group: Metro in Pune under Suppliers
            // gives METRO >> PUNE>> Under Suppliers.
            out.lines << (r.name + QStringLiteral(" >> ") + r.city).toUpper() +
                             QStringLiteral(">> Under ") + group->name;
        }
    } catch (const db::DbError& ex) {
        // After a database error the list is emptied, so an incomplete search is not shown as a
        // full one.
        out.lines.clear();
        out.outcome = LedgerOutcome::refuse(t::kReadFailed + ex.message(), t::kTitleDataNotTraced,
                                            msg::Icon::Critical, LedgerFocus::Name);
    }
    return out;
}

// Has no outcome to report through, so a database error passes to the caller, who has to catch it.
AccountLists read_account_lists(const QString& path, const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly, retry);
    return store::account_lists(*db);
}

}  // namespace qb::masters
