#include "billing/bill_conversion.h"

#include <algorithm>
#include <cmath>

#include "billing/bill_print.h"
#include "billing/billing_text.h"
#include "billing/conversion_store.h"
#include "core/text_rules.h"

namespace qb::billing {

namespace t = text;

namespace {

msg::Message plain(const QString& text) {
    return {text, t::kTitlePlain, msg::Buttons::Ok, msg::Icon::None, std::nullopt};
}

}  // namespace

CounterDay counter_bills_of(const QDate& day, const BillContext& c) {
    CounterDay out;
    if (!day.isValid()) {
        out.outcome = ConvertOutcome::refuse(plain(t::kInvalidData), ConvertField::Date);
        return out;
    }
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        Currency running;
        for (const db::Row& r : store::counter_bills_of_day(*db, day)) {
            const Currency amount = r.currency(QStringLiteral("amount"));
            running += amount;
            out.bills.push_back({r.integer(QStringLiteral("cbn")), amount, running});
        }
    } catch (const db::DbError& e) {
        out.outcome = ConvertOutcome::read_failed(e.message(), ConvertField::Date);
        return out;
    } catch (const CurrencyOverflow&) {
        out.bills.clear();
        out.outcome =
            ConvertOutcome::read_failed(QStringLiteral("amount out of range"), ConvertField::Date);
        return out;
    }
    if (out.bills.empty()) {
        out.outcome = ConvertOutcome::refuse(t::kNoCounterBillsOnDate, t::kTitleDataNotTraced,
                                             msg::Icon::Information, ConvertField::Date);
        return out;
    }
    out.outcome = ConvertOutcome::done();
    out.outcome.focus = ConvertField::Grid;
    return out;
}

ConvertResult convert_counter_bills(const ConvertInput& in, const BillContext& c, const Ask& ask) {
    ConvertResult out;
    const double from = val(in.from);
    const double to = val(in.to);
    if (from >= 0) {
        out.outcome = ConvertOutcome::refuse(plain(t::kInvalidCashBillNo), ConvertField::From);
        return out;
    }
    if (to >= 0) {
        out.outcome = ConvertOutcome::refuse(plain(t::kInvalidCashBillNo), ConvertField::To);
        return out;
    }
    if (to > from) {
        out.outcome = ConvertOutcome::refuse(plain(t::kFromAboveTo), ConvertField::From);
        return out;
    }
    if (!ask({t::convert_question(in.from, in.to), t::kTitleConfirmation, msg::Buttons::YesNo,
              msg::Icon::None, msg::Answer::No})) {
        out.outcome = ConvertOutcome::refuse(plain(t::kNothingConverted));
        return out;
    }
    const double first_no = std::abs(from);
    const double last_no = std::abs(to);
    // The numbers the run walks are first_no, first_no + 1, ... up to
    // last_no; of those, only the ones the grid lists, in ascending order.
    std::vector<double> numbers;
    for (const double n : in.listed) {
        const double steps = n - first_no;
        if (n >= first_no && n <= last_no && steps == std::floor(steps)) numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    std::unique_ptr<db::Database> db;
    try {
        db = db::open_with_retry(c.data_file, db::OpenMode::Exclusive, c.retry);
        if (!store::counter_bills_between(*db, first_no, last_no)) {
            out.outcome = ConvertOutcome::refuse(t::kNoCounterBillsInRange, t::kTitleDataNotTraced,
                                                 msg::Icon::Information);
            return out;
        }
        const store::LastCashBill last = store::last_cash_bill(*db);
        // With no cash bill yet there is no later cash bill to protect.
        if (last.number > 0 &&
            (!in.date.isValid() || (last.date.isValid() && last.date > in.date))) {
            out.outcome =
                ConvertOutcome::refuse(t::kCannotConvertDate, t::kTitleRegret, msg::Icon::Critical);
            return out;
        }
        out.first = last.number + 1;
    } catch (const db::DbError& e) {
        out.outcome = ConvertOutcome::read_failed(e.message());
        return out;
    }
    qint64 next = out.first;
    out.numbered = true;
    // Not one event of write_event: each bill is converted and made durable on
    // its own while the file stays locked throughout, so that a failure on one
    // bill keeps the bills before it converted, numbered without a gap.
    for (const double n : numbers) {
        try {
            db::Transaction bill(*db);
            if (store::counter_bill_to_cash(*db, n, next) == 0) continue;  // no such bill
            bill.commit();
            db->commit_keeping_lock();  // the bill stays converted whatever follows
            ++next;
        } catch (const db::DbError&) {
            // That bill is rolled back whole; the ones before it stay converted.
            out.last = next - 1;
            try {
                db->close();
            } catch (const db::DbError&) {
            }
            out.outcome = ConvertOutcome::refuse(t::bill_not_converted(static_cast<qint64>(n)),
                                                 t::kTitleRegret, msg::Icon::Critical);
            return out;
        }
    }
    out.last = next - 1;
    try {
        db->close();
    } catch (const db::DbError& e) {
        out.outcome = ConvertOutcome::write_failed(e.message());
        return out;
    }
    out.outcome = ConvertOutcome::done_saying(plain(t::kConvertedSuccessfully));
    return out;
}

ConvertOutcome check_cash_print(const QString& from, const QString& to, const Ask& ask) {
    const double f = val(from);
    const double l = val(to);
    if (f <= 0)
        return ConvertOutcome::refuse(t::kPrintInvalidBillNo, t::kTitlePlain,
                                      msg::Icon::Information, ConvertField::PrintFrom);
    if (l <= 0)
        return ConvertOutcome::refuse(t::kPrintInvalidBillNo, t::kTitlePlain,
                                      msg::Icon::Information, ConvertField::PrintTo);
    if (l < f)
        return ConvertOutcome::refuse(t::kPrintFromAboveTo, t::kTitlePlain, msg::Icon::Information,
                                      ConvertField::PrintFrom);
    if (l - f > 20 && !ask({t::kManyBillsToPrint, t::kTitleConfiramtionRequired,
                            msg::Buttons::YesNo, msg::Icon::None, msg::Answer::No}))
        return ConvertOutcome::cancelled();
    return ConvertOutcome::done();
}

int print_cash_bills(const QString& from, const QString& to, const BillContext& c,
                     report::ReportControl& crpt1) {
    // The first cash layout, whatever the signature setting says.
    const BillPrint s1e{QStringLiteral("s1e.qrb"), QStringLiteral("inv_no_cash"),
                        db::Numbered::CashBillNo};
    // Whole bill numbers, as the boxes are read into them.
    const auto whole = [](const QString& text) {
        return static_cast<qint64>(std::nearbyint(val(text)));
    };
    int printed = 0;
    for (qint64 n = whole(from), last = whole(to); n <= last; ++n) {
        // Each bill opens the file on its own and a missing number prints nothing.
        if (print_bill(s1e, n, c, crpt1).ok) ++printed;
    }
    return printed;
}

}  // namespace qb::billing
