#include "ledgers/ledger_store.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "masters/ledger_codes.h"
#include "vouchers/journal_store.h"

namespace qb::ledgers::store {

namespace {

// The first day after the period: rows dated before it belong to the period.
QDate end_of(const QDate& to) { return to.addDays(1); }

// The condition on the sales entries, with its two values to bind.
const char* const kSalesCondition = " AND (? = 0 OR (vouctype = 'SR') = (? = 1))";
int sales_value(SalesEntries s) { return static_cast<int>(s); }

}  // namespace

namespace {

// The lines by voucher grouped and ordered by SQL: the rule as one statement.
// With the one MIN() of the statement, the bare columns come from the row
// holding the lowest rec_counter: the voucher's first row in entry order.
std::vector<VoucherLine> lines_grouped_by_sql(db::Database& db, qint64 code, const QDate& from,
                                              const QDate& to, SalesEntries sales) {
    db::Statement st(
        db, QStringLiteral("SELECT Date AS fdate, vouctype AS fvtype, vno AS fvno, "
                           "SUM(CASE WHEN recact = ?1 THEN amount ELSE 0 END) - "
                           "SUM(CASE WHEN payact = ?1 THEN amount ELSE 0 END) "
                           "AS \"eff_amt [CURRENCY]\", MIN(rec_counter) AS first_row, "
                           "billno AS fbillno, chqno AS fchqno, party_act AS pact FROM daybok "
                           "WHERE (recact = ?1 OR payact = ?1) AND Date >= ?2 AND Date < ?3%1 "
                           "GROUP BY Date, vouctype, vno ORDER BY Date, vouctype, vno")
                .arg(QLatin1String(kSalesCondition)));
    // The sales condition's two places follow as ?4 and ?5.
    st.bind_all({code, from, end_of(to), sales_value(sales), sales_value(sales)});
    std::vector<VoucherLine> out;
    while (st.step())
        out.push_back({st.date(0), st.text(1), st.integer(2), st.currency(3), st.text(5),
                       st.text(6), st.integer(7)});
    return out;
}

// One journal row of the account in the period.
struct JournalRow {
    QString date;  // the stored text: rows group by it
    QString vtype;
    qint64 vno = 0;
    qint64 amount = 0;      // ten-thousandths
    bool credited = false;  // the account is also (or only) the credit side
    bool debited = false;
    qint64 counter = 0;
    QString billno;
    QString chqno;
    qint64 pact = 0;
};

// The rows debiting the account, or those crediting it without debiting it,
// read in date order straight from the side's (account, Date) index. `plain`
// turns false at a row the grouping below cannot take exactly as SQL groups
// and orders it: a date or type that is not text, or whose order as text may
// differ from the stored bytes', a number or amount that is not a whole number.
class Side {
  public:
    Side(db::Database& db, bool debit, qint64 code, const QDate& from, const QDate& to,
         SalesEntries sales)
        : debit_(debit),
          st_(db,
              QStringLiteral("SELECT CAST(Date AS TEXT), vouctype, vno, amount, %1, rec_counter, "
                             "billno, chqno, "
                             "party_act, typeof(Date) = 'text' AND typeof(vouctype) = 'text' "
                             "AND typeof(vno) = 'integer' AND typeof(amount) = 'integer' "
                             "AND typeof(rec_counter) = 'integer' FROM daybok WHERE %2 "
                             "AND Date >= ?2 AND Date < ?3%3 ORDER BY Date")
                  .arg(debit ? QStringLiteral("coalesce(payact = ?1, 0)") : QStringLiteral("1"),
                       debit ? QStringLiteral("recact = ?1")
                             : QStringLiteral("payact = ?1 AND recact IS NOT ?1"),
                       QString::fromLatin1(kSalesCondition))) {
        // The sales condition's two places follow as ?4 and ?5.
        st_.bind_all({code, from, end_of(to), sales_value(sales), sales_value(sales)});
        next();
    }
    bool has = false;
    bool plain = true;
    JournalRow row;
    QDate date;  // row.date as a date

    void next() {
        has = st_.step();
        if (!has) return;
        if (st_.integer(9) == 0) {
            plain = false;
            return;
        }
        row.date = st_.text(0);
        row.vtype = st_.text(1);
        if (!in_stored_order(row.date) || !in_stored_order(row.vtype)) {
            plain = false;
            return;
        }
        if (row.date != last_) {
            date = st_.date(0);
            last_ = row.date;
        }
        row.vno = st_.integer(2);
        row.amount = st_.currency(3).raw();  // ten-thousandths, summed exactly
        row.debited = debit_;
        row.credited = st_.integer(4) != 0;
        row.counter = st_.integer(5);
        row.billno = st_.text(6);
        row.chqno = st_.text(7);
        row.pact = st_.integer(8);
    }

  private:
    // Texts compare here as SQL compares their stored bytes when they hold
    // no surrogate (nor a replacement for bytes that were not text).
    static bool in_stored_order(const QString& t) {
        for (QChar c : t)
            if (c.isSurrogate() || c == QChar::ReplacementCharacter) return false;
        return true;
    }
    bool debit_;
    db::Statement st_;
    QString last_;  // the last date text read
};

// The same lines from the two sides' indexes: the rows of one stored date
// (both sides merged in date order) are grouped by type and number here,
// sparing SQL the sort of every row of the period. nullopt when a row is
// not plain or a sum leaves the range of whole numbers: the statement then
// gives the answer, and the same fault if there is one.
std::optional<std::vector<VoucherLine>> lines_merged(db::Database& db, qint64 code,
                                                     const QDate& from, const QDate& to,
                                                     SalesEntries sales) {
    Side debits(db, true, code, from, to, sales);
    Side credits(db, false, code, from, to, sales);
    std::vector<VoucherLine> out;
    std::vector<JournalRow> day;
    while (debits.has || credits.has) {
        if (!debits.plain || !credits.plain) return std::nullopt;
        Side& first =
            !credits.has || (debits.has && debits.row.date <= credits.row.date) ? debits : credits;
        const QString date = first.row.date;
        const QDate shown = first.date;
        day.clear();
        for (Side* s : {&debits, &credits})
            while (s->has && s->plain && s->row.date == date) {
                day.push_back(std::move(s->row));
                s->next();
            }
        if (!debits.plain || !credits.plain) return std::nullopt;
        std::sort(day.begin(), day.end(), [](const JournalRow& a, const JournalRow& b) {
            if (a.vtype != b.vtype) return a.vtype < b.vtype;
            if (a.vno != b.vno) return a.vno < b.vno;
            return a.counter < b.counter;
        });
        for (size_t i = 0; i < day.size();) {
            const JournalRow& head = day[i];  // the lowest rec_counter of its voucher
            qint64 debit = 0, credit = 0;
            size_t j = i;
            for (; j < day.size() && day[j].vtype == head.vtype && day[j].vno == head.vno; ++j) {
                if (day[j].debited && __builtin_add_overflow(debit, day[j].amount, &debit))
                    return std::nullopt;
                if (day[j].credited && __builtin_add_overflow(credit, day[j].amount, &credit))
                    return std::nullopt;
            }
            qint64 eff = 0;
            if (__builtin_sub_overflow(debit, credit, &eff)) return std::nullopt;
            out.push_back({shown, head.vtype, head.vno, Currency::from_raw(eff), head.billno,
                           head.chqno, head.pact});
            i = j;
        }
    }
    return out;
}

}  // namespace

std::vector<VoucherLine> lines_by_voucher(db::Database& db, qint64 code, const QDate& from,
                                          const QDate& to, SalesEntries sales) {
    if (auto merged = lines_merged(db, code, from, to, sales)) return std::move(*merged);
    return lines_grouped_by_sql(db, code, from, to, sales);
}

void each_line_by_row(db::Database& db, qint64 code, const QDate& from, const QDate& to,
                      SalesEntries sales, const std::function<void(RowLine&)>& each) {
    db::Statement st(
        db, QStringLiteral("SELECT recact, payact, narration, vno, Date, vouctype, billno, chqno, "
                           "amount, party_act FROM daybok WHERE (recact = ? OR payact = ?) "
                           "AND Date >= ? AND Date < ?%1 ORDER BY Date, vouctype, vno, rec_counter")
                .arg(QLatin1String(kSalesCondition)));
    st.bind_all({code, code, from, end_of(to), sales_value(sales), sales_value(sales)});
    RowLine l;
    while (st.step()) {
        l.recact = st.integer(0);
        l.payact = st.integer(1);
        l.narration = st.text(2);
        l.fvno = st.integer(3);
        l.fdate = st.date(4);
        l.fvtype = st.text(5);
        l.fbillno = st.text(6);
        l.fchqno = st.text(7);
        const Currency amount = st.currency(8);
        l.amount2 = l.recact == code ? amount : Currency{};
        l.amount1 = l.payact == code ? amount : Currency{};
        l.pact = st.integer(9);
        each(l);
    }
}

std::vector<RowLine> lines_by_row(db::Database& db, qint64 code, const QDate& from, const QDate& to,
                                  SalesEntries sales) {
    std::vector<RowLine> out;
    each_line_by_row(db, code, from, to, sales, [&](RowLine& l) { out.push_back(std::move(l)); });
    return out;
}

PeriodSums period_sums(db::Database& db, const QDate& from, const QDate& to) {
    // Per account and side, two range sums on its (account, Date, amount)
    // index: the rows before From and the rows From to To. The cost follows
    // the accounts and their rows up to To, never the rows after the period;
    // the bound dates meet the Date column once per seek, not once per row.
    // (From after To: the second range is empty, no movements.)
    const db::Rows rows = db.query(
        QStringLiteral(
            "SELECT a.code AS code, "
            "(SELECT SUM(amount) FROM daybok WHERE recact = a.code AND Date < ?1) "
            "AS \"db [CURRENCY]\", "
            "(SELECT SUM(amount) FROM daybok WHERE recact = a.code AND Date >= ?1 AND Date < ?2) "
            "AS \"dw [CURRENCY]\", "
            "(SELECT SUM(amount) FROM daybok WHERE payact = a.code AND Date < ?1) "
            "AS \"cb [CURRENCY]\", "
            "(SELECT SUM(amount) FROM daybok WHERE payact = a.code AND Date >= ?1 AND Date < ?2) "
            "AS \"cw [CURRENCY]\" FROM ledger_acts a"),
        {from, end_of(to)});
    PeriodSums out;
    for (const db::Row& r : rows) {
        const qint64 code = r.integer(QStringLiteral("code"));
        out.debits[code] = {r.currency(QStringLiteral("db")), r.currency(QStringLiteral("dw"))};
        out.credits[code] = {r.currency(QStringLiteral("cb")), r.currency(QStringLiteral("cw"))};
    }
    return out;
}

std::vector<Account> accounts(db::Database& db) {
    std::vector<Account> out;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT code, Type, opbal FROM ledger_acts ORDER BY rowid")))
        out.push_back({r.integer(QStringLiteral("code")), r.integer(QStringLiteral("Type")),
                       r.currency(QStringLiteral("opbal"))});
    return out;
}

std::optional<Account> account(db::Database& db, qint64 code) {
    const auto r = db.query_one(
        QStringLiteral("SELECT code, Type, opbal FROM ledger_acts WHERE code = ?"), {code});
    if (!r) return std::nullopt;
    return Account{r->integer(QStringLiteral("code")), r->integer(QStringLiteral("Type")),
                   r->currency(QStringLiteral("opbal"))};
}

namespace {

// The accounts whose group descends from a cash or bank root (or, with
// `inside` false, from any other), by name.
std::vector<PrintAccount> accounts_by_root(db::Database& db, bool inside) {
    const auto& roots = masters::cash_bank_group_codes;
    std::vector<PrintAccount> out;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT ledger_acts.code AS code, ledger_acts.Name AS Name, "
                                 "ledger_acts.city AS city, ledger_acts.addr1 AS addr1, "
                                 "ledger_acts.addr2 AS addr2, ledger_acts.ph AS ph "
                                 "FROM ledger_acts, ledger_grps WHERE ledger_acts.Type = "
                                 "ledger_grps.code AND ledger_grps.Parent %1 IN (?, ?, ?, ?) "
                                 "ORDER BY ledger_acts.Name")
                      .arg(inside ? QString() : QStringLiteral("NOT")),
                  {roots[0], roots[1], roots[2], roots[3]}))
        out.push_back({r.integer(QStringLiteral("code")), r.text(QStringLiteral("Name")),
                       r.text(QStringLiteral("city")),
                       r.text(QStringLiteral("addr1")) + u' ' + r.text(QStringLiteral("addr2")) +
                           QStringLiteral(" PH:") + r.text(QStringLiteral("ph"))});
    return out;
}

}  // namespace

std::vector<PrintAccount> print_accounts(db::Database& db) { return accounts_by_root(db, false); }

std::vector<qint64> group_accounts(db::Database& db, qint64 group) {
    std::vector<qint64> out;
    for (const db::Row& r : db.query(
             QStringLiteral("SELECT code FROM ledger_acts WHERE Type = ? ORDER BY Name"), {group}))
        out.push_back(r.integer(QStringLiteral("code")));
    return out;
}

Choices print_groups(db::Database& db) {
    const auto& roots = masters::cash_bank_group_codes;
    Choices out;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT upper(Name) AS n, code AS c FROM ledger_grps "
                                 "WHERE code NOT IN (?, ?, ?, ?) ORDER BY Name"),
                  {roots[0], roots[1], roots[2], roots[3]}))
        out.push_back({r.text(QStringLiteral("n")), r.integer(QStringLiteral("c"))});
    return out;
}

QDate year_start(db::Database& db) {
    const auto r = db.query_one(QStringLiteral("SELECT dt1 FROM super LIMIT 1"));
    return r ? r->date(QStringLiteral("dt1")) : QDate();
}

Choices cash_bank_accounts(db::Database& db) {
    Choices out;
    for (const PrintAccount& a : accounts_by_root(db, true)) out.push_back({a.name, a.code});
    return out;
}

Choices account_choices(db::Database& db) { return vouchers::journal::accounts(db, false); }

Choices groups(db::Database& db) {
    Choices out;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT Name, code FROM ledger_grps ORDER BY Name")))
        out.push_back({r.text(QStringLiteral("Name")), r.integer(QStringLiteral("code"))});
    return out;
}

namespace {

template <typename T>
QVariant opt(const std::optional<T>& v) {
    if (!v) return QVariant();
    if constexpr (std::is_same_v<T, Currency>)
        return QVariant::fromValue(*v);
    else if constexpr (std::is_same_v<T, bool>)
        return *v ? -1 : 0;
    else
        return QVariant(*v);
}

db::Database& emptied_led_sum(db::Database& scratch) {
    scratch.exec(QStringLiteral("DELETE FROM led_sum"));
    return scratch;
}

}  // namespace

LedSumWriter::LedSumWriter(db::Database& scratch)
    : ins_(emptied_led_sum(scratch),
           QStringLiteral("INSERT INTO led_sum (line, Dat, vtype, debit, credit, run_bal, billno, "
                          "chqno, vno, recact, payact, nar, party_act, grp, pgcnt, pgnum, Show) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) {}

void LedSumWriter::add(const LedSumRow& r) {
    // Bound one by one: no list of seventeen values made for every line.
    int at = 0;
    const auto put = [&](const QVariant& v) { ins_.bind(++at, v); };
    put(r.line);
    put(opt(r.date));
    put(r.vtype);
    put(opt(r.debit));
    put(opt(r.credit));
    put(opt(r.run_bal));
    put(r.billno.isNull() ? QVariant() : QVariant(r.billno));
    put(r.chqno.isNull() ? QVariant() : QVariant(r.chqno));
    put(opt(r.vno));
    put(opt(r.recact));
    put(opt(r.payact));
    put(opt(r.nar));
    put(opt(r.party_act));
    put(opt(r.grp));
    put(opt(r.pgcnt));
    put(opt(r.pgnum));
    put(opt(r.show));
    ins_.exec();
}

void write_led_sum(db::Database& scratch, const std::vector<LedSumRow>& rows) {
    db::Transaction tx(scratch);
    LedSumWriter out(scratch);
    for (const LedSumRow& r : rows) out.add(r);
    tx.commit();
}

void write_trial_bal(db::Database& scratch, const std::vector<TrialRow>& rows) {
    db::Transaction tx(scratch);
    scratch.exec(QStringLiteral("DELETE FROM trial_bal"));
    db::Statement ins(scratch, QStringLiteral("INSERT INTO trial_bal (code, Type, op_bal, debit, "
                                              "credit) VALUES (?, ?, ?, ?, ?)"));
    for (const TrialRow& r : rows) {
        ins.bind_all({r.code, r.type, QVariant::fromValue(r.op_bal), QVariant::fromValue(r.debit),
                      QVariant::fromValue(r.credit)});
        ins.exec();
        ins.reset();
    }
    tx.commit();
}

}  // namespace qb::ledgers::store
