#include "billing/stock_transfer.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <cmath>

#include "billing/batch_list.h"
#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "billing/conversion_store.h"
#include "core/db/event.h"
#include "core/text_rules.h"

namespace qb::billing {

namespace t = text;

std::optional<Currency> transfer_unit_cost(const db::Row& source_batch) {
    BatchCostInput in = batch_cost_input(source_batch);
    if (val(in.packing) == 0) return std::nullopt;
    in.op = 0;  // one rule for every kind of batch, opening stock included
    // batch_unit_cost gives a batch without packs (N.P.) the cost 0.
    const Currency cost = batch_unit_cost(in);
    return Currency::parse(format_mask(cost, QStringLiteral("##########0.00")));
}

namespace {

TransferResult stop(TransferResult r, const QString& text, const QString& title,
                    Field focus = Field::None) {
    r.outcome = Outcome::refuse(text, title, msg::Icon::Critical, focus);
    return r;
}

// Why a transfer stopped after the files were opened.
struct Stop {
    QString text;
    QString title;
};

// The copy of every line, inside the transaction over both files; the
// first line that cannot be copied stops it (the caller rolls back).
std::optional<Stop> copy_lines(db::Database& db, const db::Rows& lines, qint64 bill_no,
                               qint64 user_id) {
    for (const db::Row& line : lines) {
        const auto source = store::batch(db, line.integer(QStringLiteral("invt_ref")));
        if (!source) return Stop{t::kCannotTransfer, t::kTitleDataAccessFailure};
        const auto cost = transfer_unit_cost(*source);
        if (!cost) return Stop{t::kTransferFailure, t::kTitleFalilureToTransfer};
        store::TransferredBatch b;
        b.source = source->integer(QStringLiteral("counter"));
        b.batch = line.text(QStringLiteral("batch"));
        b.units = line.real(QStringLiteral("sqty"));
        b.unit_cost = *cost;
        b.vdate = line.date(QStringLiteral("inv_date"));
        b.usercode = user_id;
        b.tr_no = bill_no;
        store::add_station_batch(db, b);
        store::mark_line_transferred(db, line.integer(QStringLiteral("count")));

        const qint64 mcode = source->integer(QStringLiteral("mcode"));
        const auto product = store::product(db, mcode);
        if (!product) return Stop{t::kMedicineNotTransferred, t::kTitleFailureToTransfer};
        const bool product_was_there = store::station_has_product(db, mcode);
        if (product_was_there)
            store::refresh_station_product(db, mcode);
        else
            store::add_station_product(db, mcode);

        const qint64 maker = product->integer(QStringLiteral("manufacturer"));
        const bool maker_was_there = store::station_has_manufacturer(db, maker);
        if (!product_was_there && maker_was_there) continue;  // a new product keeps theirs
        if (!store::own_has_manufacturer(db, maker))
            return Stop{t::kManufacturerNotTransferred, t::kTitleFailureToTransfer};
        if (maker_was_there)
            store::refresh_station_manufacturer(db, maker);
        else
            store::add_station_manufacturer(db, maker);
    }
    return std::nullopt;
}

bool same_file(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace

TransferResult transfer_bill_stock(BillKind kind, const TransferInput& in, const BillContext& c,
                                   const Ask& ask, const std::function<void()>& on_start) {
    const bool credit = kind == BillKind::Credit;
    TransferResult out;
    // 1, 2: the station (counter) and the bill number
    if (!credit && in.station.isEmpty())
        return stop(out, t::kInvalidComputerName, t::kTitleInvalidSelection, Field::Station);
    const double typed = val(in.number);
    if (typed == 0)
        return stop(out, t::kInvalidBillNumber, t::kTitleInvalidData, Field::TransferNo);
    // 3: the question, before any file is opened
    if (!ask({t::transfer_question(in.station), t::kTitleConfirmationRequired, msg::Buttons::YesNo,
              msg::Icon::None, msg::Answer::No})) {
        out.outcome = Outcome::cancelled(credit ? Field::Account : Field::None);
        return out;
    }
    out.started = true;
    if (on_start) on_start();

    // A typed number that is not a whole number names no bill.
    const bool whole = typed == std::floor(typed) && std::abs(typed) < 1e15;
    const qint64 bill_no = whole ? static_cast<qint64>(typed) : 0;
    const db::Numbered column = config_of(kind).number;
    const auto refuse = [](const QString& text, const QString& title) {
        return Outcome::refuse(text, title, msg::Icon::Critical, Field::None);
    };
    int copied = 0;
    bool copying = false;
    // 4 to 11: one event on the own file, the station's file attached to it
    // before anything is written, so that both files are written or neither.
    const Outcome written = db::write_event(
        c.data_file,
        [&](db::Event& ev) {
            db::Database& db = ev.db();
            // 4, 5: the station's path and the bill
            const QString path = store::station_path(db, in.station).value_or(QString());
            const db::Rows lines = whole ? store::lines_of_bill(db, column, bill_no) : db::Rows{};
            if (lines.empty()) return refuse(t::kBillNotFound, t::kTitleDataNotFound);
            // 6: once per bill, read on its first line
            if (lines.front().yes(QStringLiteral("transfer")))
                return refuse(t::kAlreadyTransferred, t::kTitleDataNotFound);
            // 7: the station's file, an existing company file other than this one
            if (path.trimmed().isEmpty())
                return refuse(t::kNetworkPathNotAvailable, t::kTitleNetworkPathNotFound);
            if (same_file(path, c.data_file))
                return refuse(t::kOwnCompanyFile, t::kTitleNetworkPathNotFound);
            db::RetryPolicy station_retry = c.retry;
            station_retry.max_tries = kStationTries;
            try {
                if (!ev.attach_exclusive(path, store::kStation, station_retry))
                    return refuse(t::kNetworkPathNotAvailable, t::kTitleNetworkPathNotFound);
            } catch (const db::DbError& e) {
                if (e.code() == SQLITE_NOTADB || e.code() == SQLITE_CORRUPT)
                    return refuse(t::kNotACompanyFile, t::kTitleNetworkPathNotFound);
                return refuse(t::kNetworkPathNotAvailable, t::kTitleNetworkPathNotFound);
            }
            if (!store::station_is_company_file(db))
                return refuse(t::kNotACompanyFile, t::kTitleNetworkPathNotFound);
            // 8: once per station's file
            if (store::station_has_transfer(db, bill_no))
                return refuse(t::kAlreadyTransferredHere, t::kTitleRegretRequestedOperaton);
            // 9 to 11: the copy; a failure from here on, the commit's included,
            // is the transfer's failure
            copying = true;
            try {
                if (const auto stopped = copy_lines(db, lines, bill_no, c.user_id))
                    return refuse(stopped->text, stopped->title);
            } catch (const CurrencyOverflow&) {
                return refuse(t::kTransferFailure, t::kTitleFalilureToTransfer);
            }
            copied = static_cast<int>(lines.size());
            return Outcome::done();
        },
        c.retry,
        [&](const db::DbError& e) {
            return copying ? refuse(t::kTransferFailure, t::kTitleFalilureToTransfer)
                           : Outcome::write_failed(e.message());
        });
    if (!written.ok) {
        out.outcome = written;
        return out;
    }
    out.lines = copied;
    out.outcome = Outcome::done_saying({t::kStockTransferred, t::kTitleOperatonCompleted,
                                        msg::Buttons::Ok, msg::Icon::Information, std::nullopt});
    return out;
}

}  // namespace qb::billing
