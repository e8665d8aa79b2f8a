/*
 * Builds the voucher list that is split over twelve month tabs, sorts one month of it, and decides
 * whether a chosen row may be opened for modification. list_sorted_vouchers reads the rows of one
 * type and files them by calendar month, and the tab functions translate between that month and
 * the April-to-March tab order. A row is plain text in sort_col order, so sort_month and
 * row_voucher read their values back from the cells. row_voucher yields the number that check_open
 * then tests.
 */
#include "vouchers/voucher_sort.h"

#include <algorithm>

#include "core/dates.h"
#include "core/text_rules.h"
#include "vouchers/voucher_list_store.h"

namespace qb::vouchers {

namespace st = sort_text;

// The position in this table is the type index that list_sorted_vouchers takes, so index 2 lists
// JV. Reordering the rows changes what an index means.
const std::vector<ListedType>& listed_types() {
    static const std::vector<ListedType> types{
        {QStringLiteral("Receipt Vouchers"), QStringLiteral("RV")},
        {QStringLiteral("Payment Voucher"), QStringLiteral("PV")},
        {QStringLiteral("Journel Vouchers"), QStringLiteral("JV")},
        {QStringLiteral("Contra Vouchers"), QStringLiteral("CE")},
        {QStringLiteral("Purchase Vouchers"), QStringLiteral("PR")},
        {QStringLiteral("Sales Vouchers"), QStringLiteral("SR")},
        {QStringLiteral("Credit Notes"), QStringLiteral("CN")},
        {QStringLiteral("Debit Notes"), QStringLiteral("DN")},
    };
    return types;
}

// The order matches the cells list_sorted_vouchers writes into a row. The two columns with no
// heading and width 0 carry the serial number and the journal row.
const std::array<SortColumn, sort_col::kCount>& sort_columns() {
    static const std::array<SortColumn, sort_col::kCount> columns{{
        {QStringLiteral("Bill No"), 1000},
        {QStringLiteral("Date"), 800},
        {QStringLiteral("Amount"), 1000},
        {QStringLiteral("Debit"), 2450},
        {QStringLiteral("Credit"), 2450},
        {QStringLiteral("Chequ No"), 1200},
        {QStringLiteral("Narration"), 2200},
        {QString(), 0},
        {QStringLiteral("Voc No"), 1000},
        {QString(), 0},
    }};
    return columns;
}

// Tabs run from April to March: April (4) is tab 0, December (12) is tab 8, January (1) is tab 9
// and March (3) is tab 11. month_of_tab is the exact inverse, so the two must change together.
int tab_of_month(int month) { return month >= 4 ? month - 4 : month + 8; }
int month_of_tab(int tab) { return tab <= 8 ? tab + 4 : tab - 8; }

const QStringList& month_tab_captions() {
    static const QStringList captions{
        QStringLiteral("Apr ( &4 )"), QStringLiteral("May ( &5 )"), QStringLiteral("Jun ( &6 )"),
        QStringLiteral("Jul ( &7 )"), QStringLiteral("Aug ( &8 )"), QStringLiteral("Sep ( &9 )"),
        QStringLiteral("Oct ( &0 )"), QStringLiteral("Nov ( &x )"), QStringLiteral("Dec ( &y )"),
        QStringLiteral("Jan (&1)"),   QStringLiteral("Feb ( &2 )"), QStringLiteral("Mar ( &3 )")};
    return captions;
}

const QStringList& month_names() {
    static const QStringList names{
        QStringLiteral("APR"), QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"),
        QStringLiteral("AUG"), QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"),
        QStringLiteral("DEC"), QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR")};
    return names;
}

int SortedListing::first_tab() const {
    // Goes by tab order, not calendar order, so with rows in both January and May the May tab
    // wins. The result is -1 when no month has rows.
    for (int tab = 0; tab < 12; ++tab)
        if (!months.at(static_cast<size_t>(month_of_tab(tab))).empty()) return tab;
    return -1;
}

namespace {

// The listing reads its columns by position: it runs over many rows.
QString account_text(const db::Row& r, int name, int city) {
    return r.at(name).toString() + QStringLiteral(" > ") + r.at(city).toString().toUpper();
}

// A value that is neither a date nor a date with time is parsed from its stored text.
QDate date_at(const db::Row& r, int i) {
    const QVariant& v = r.at(i);
    if (v.metaType() == QMetaType::fromType<QDate>()) return v.toDate();
    if (v.metaType() == QMetaType::fromType<QDateTime>()) return v.toDateTime().date();
    return db::parse_stored_date(v.toString());
}

// A value not already typed as Currency is taken as its raw integer units, not as a whole amount.
Currency money_at(const db::Row& r, int i) {
    const QVariant& v = r.at(i);
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
    return Currency::from_raw(v.toLongLong());
}

SortOutcome invalid_selection(SortField focus) {
    return SortOutcome::refuse(st::kInvalidSelection, st::kTitleInvalidData, msg::Icon::Information,
                               focus);
}

}  // namespace

SortedListing list_sorted_vouchers(std::optional<int> type_index, bool all,
                                   std::optional<qint64> account, const VoucherContext& c) {
    SortedListing out;
    // The account is checked before the type, so when both are missing the focus goes to the
    // account.
    if (!all && !account) {
        out.outcome = invalid_selection(SortField::Account);
        return out;
    }
    const auto& types = listed_types();
    if (!type_index || *type_index < 0 || *type_index >= static_cast<int>(types.size())) {
        out.outcome = invalid_selection(SortField::Type);
        return out;
    }
    const QString type = types.at(static_cast<size_t>(*type_index)).type;
    namespace tc = list_store::typed_col;
    bool missing_account = false;
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        int serial = 0;
        // Passing no account drops the filter, even if the caller supplied one along with all.
        list_store::typed_rows(*db, type, all ? std::nullopt : account, [&](const db::Row& r) {
            // One row whose debit or credit account does not exist ends the read, and the whole
            // list is then refused below.
            if (r.at(tc::kDebitFound).toLongLong() == 0 ||
                r.at(tc::kCreditFound).toLongLong() == 0) {
                missing_account = true;
                return false;
            }
            const QDate date = date_at(r, tc::kDate);
            SortedRow row;
            row.reserve(sort_col::kCount);
            // The serial number counts rows as they are read, newest first, across all months;
            // sort_month relies on this to order by date. A row without a date uses up a number
            // too.
            row << r.at(tc::kBillNo).toString() << format_dmy(date)
                << format_mask(money_at(r, tc::kAmount), QStringLiteral("######0.00"))
                << account_text(r, tc::kDebitName, tc::kDebitCity)
                << account_text(r, tc::kCreditName, tc::kCreditCity)
                << r.at(tc::kChequeNo).toString() << r.at(tc::kNarration).toString()
                << QString::number(++serial) << r.at(tc::kVno).toString()
                << r.at(tc::kRecCounter).toString();
            // A row without a date belongs to no month.
            if (date.isValid())
                out.months.at(static_cast<size_t>(date.month())).push_back(std::move(row));
            return true;
        });
    } catch (const db::DbError& e) {
        // Rows gathered before the failure are dropped, so a partial list is not returned.
        out.months = {};
        out.outcome = SortOutcome::read_failed(e.message(), SortField::Type);
        return out;
    }
    if (missing_account) {
        out.months = {};
        out.outcome = SortOutcome::refuse(st::kUnableToRetreive, st::kTitleNotTraced,
                                          msg::Icon::Critical, SortField::Type);
        return out;
    }
    out.outcome = SortOutcome::done();
    return out;
}

SortAccounts sort_accounts(const VoucherContext& c) {
    SortAccounts out;
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        const db::Rows rows = list_store::accounts_by_name(*db);
        // The entry for all accounts is offered only when at least one account exists.
        if (!rows.empty()) out.entries.push_back({st::kAll, 0});
        for (const db::Row& r : rows)
            out.entries.push_back({r.text(QStringLiteral("Name")) + QStringLiteral(" >> ") +
                                       r.text(QStringLiteral("city")),
                                   r.integer(QStringLiteral("code"))});
    } catch (const db::DbError& e) {
        out.outcome = SortOutcome::read_failed(e.message(), SortField::Account);
        return out;
    }
    out.outcome = SortOutcome::done();
    return out;
}

void sort_month(std::vector<SortedRow>& rows, int column, bool ascending) {
    if (column < 0 || column >= sort_col::kCount) return;
    // Date cells are display text and would sort by day first, so the serial number stands in.
    // Since it grows as dates get older, the direction flips: if 05/04 has serial 1 and 02/04 has
    // serial 2, ascending by date means descending by serial, giving 02/04 and then 05/04.
    if (column == sort_col::kDate) {
        column = sort_col::kSerial;
        ascending = !ascending;
    }
    // Two numeric cells compare by value, so 9 comes before 10; a cell such as "12A" counts as
    // text and follows the numbers.
    const auto less = [column](const SortedRow& a, const SortedRow& b) {
        bool a_num = false;
        bool b_num = false;
        const double x = a.value(column).trimmed().toDouble(&a_num);
        const double y = b.value(column).trimmed().toDouble(&b_num);
        if (a_num && b_num) return x < y;
        if (a_num != b_num) return a_num;  // numbers before text
        return a.value(column) < b.value(column);
    };
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // present order both ways. Text then comes before numbers.
    if (ascending)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(),
                         [&less](const SortedRow& a, const SortedRow& b) { return less(b, a); });
}

RowVoucher row_voucher(const SortedRow& row) {
    RowVoucher out;
    const QString cell = row.value(sort_col::kVno);
    // A blank number cell is refused here, since val would otherwise have nothing to read a
    // voucher number from.
    if (cell.trimmed().isEmpty()) {
        out.outcome = SortOutcome::refuse(st::kNoVoucherNo, st::kTitleNotTraced,
                                          msg::Icon::Information, SortField::None);
        return out;
    }
    out.vno = static_cast<qint64>(val(cell));
    out.outcome = SortOutcome::done(out.vno);
    return out;
}

// The right is tested before the file is opened, and a type without a modification window answers
// NoRight as well. Only SR and PR need the database, because those vouchers may be the posting of
// a bill, which gets its own answer in place of Open.
OpenCheck check_open(qint64 vno, const QString& type, const VoucherContext& c) {
    const VoucherKind* kind = modification_kind(type);
    // modify_right is a pointer to a member, so each kind names the flag in module1 that governs
    // it.
    if (!kind) return OpenCheck::NoRight;
    // A right is granted by -1 alone.
    if (module1().*(kind->modify_right) != -1) return OpenCheck::NoRight;
    if (type != QStringLiteral("SR") && type != QStringLiteral("PR")) return OpenCheck::Open;
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        if (type == QStringLiteral("SR") && list_store::is_credit_bill_posting(*db, vno))
            return OpenCheck::SaleInvoice;
        if (type == QStringLiteral("PR") && list_store::is_purchase_bill_posting(*db, vno))
            return OpenCheck::PurchaseInvoice;
    } catch (const db::DbError&) {
        // A failed read has its own answer, so a voucher whose origin could not be checked is not
        // reported as Open.
        return OpenCheck::ReadFailed;
    }
    return OpenCheck::Open;
}

}  // namespace qb::vouchers
