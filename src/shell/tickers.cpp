#include "shell/tickers.h"

#include <chrono>
#include <future>

#include "core/rate_of_sale.h"
#include "core/text_rules.h"

namespace qb::shell {

namespace {

const QChar kSeparator(0x81);

struct ProductStock {
    QString name;
    ProductOutflow stock;
};

// One entry per product with stock batches, in product code order: the
// batches summed by SQL in one grouped pass per product and packing (the
// units per pack are the packing's leading number, read here as everywhere).
// One scan of the table sorted once is many times quicker than walking the
// product index and fetching every batch from it.
std::vector<ProductStock> product_stock(db::Database& db) {
    std::vector<ProductStock> out;
    qint64 current = 0;
    bool any = false;
    db::Statement st(
        db, QStringLiteral(
                "SELECT g.mcode AS mcode, medicines.mname AS mname, g.packing AS packing, "
                "g.packs AS packs, g.asqty AS asqty, g.vdate AS vdate FROM "
                "(SELECT mcode, packing, sum(coalesce(pur_sqty, 0) + coalesce(pur_fqty, 0)) "
                "AS packs, sum(a_sqty) AS asqty, min(vdate) AS vdate FROM inventory NOT INDEXED "
                "GROUP BY mcode, packing) AS g JOIN medicines ON medicines.mcode = g.mcode "
                "ORDER BY g.mcode"));
    while (st.step()) {
        const db::Row r = st.row();
        const qint64 code = r.integer(QStringLiteral("mcode"));
        if (!any || code != current) {
            out.push_back({r.text(QStringLiteral("mname")), {}});
            current = code;
            any = true;
        }
        ProductOutflow& p = out.back().stock;
        p.taken += r.real(QStringLiteral("packs")) * val(r.text(QStringLiteral("packing")));
        p.available += r.real(QStringLiteral("asqty"));
        const QDate d = db::parse_stored_date(r.text(QStringLiteral("vdate")));
        if (d.isValid() && (!p.first_input.isValid() || d < p.first_input)) p.first_input = d;
    }
    return out;
}

TickerList stock_list(TickerKind kind, const QString& data_file, const QDate& today,
                      const db::RetryPolicy& policy) {
    TickerList out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        const auto products = product_stock(*db);
        db->close();
        if (products.empty()) {
            out.lines << kNoInventoryRecords;
            out.empty_notice = true;
            return out;
        }
        for (const ProductStock& ps : products) {
            const ProductOutflow& p = ps.stock;
            const auto units = kind == TickerKind::Short ? units_short_of(p, today, kShortDays)
                                                         : units_beyond(p, today, kExcessDays);
            if (units)
                out.lines << ps.name + QStringLiteral("/ ") +
                                 QString::number(static_cast<qint64>(*units));
        }
    } catch (const db::DbError&) {
        out = TickerList{};
        out.failed = true;
    }
    return out;
}

}  // namespace

QColor ticker_colour(TickerKind kind) {
    switch (kind) {
        case TickerKind::Expiry:
            return QColor(128, 0, 0);
        case TickerKind::Short:
            return QColor(0, 64, 0);
        case TickerKind::Excess:
            return QColor(128, 64, 64);
    }
    return QColor(128, 0, 0);
}

TickerList expiry_list(const QString& data_file, const QDate& today,
                       const db::RetryPolicy& policy) {
    TickerList out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        // Every batch in stock expiring on or before the day a month ahead:
        // stored dates may carry a time, so "before the day after".
        // The batches are read from the expiry index and joined to their
        // products (held in that order: walking the products' index instead
        // fetches every batch from the table); the lines are made as the rows come.
        db::Statement st(
            *db,
            QStringLiteral("SELECT upper(medicines.mname) AS ename, inventory.batch AS ebatch, "
                           "inventory.exp_dt AS exp_dt FROM inventory "
                           "CROSS JOIN medicines ON medicines.mcode = inventory.mcode "
                           "WHERE inventory.exp_dt < ? AND inventory.a_sqty > 0 "
                           "ORDER BY medicines.mname COLLATE NOCASE, inventory.counter"));
        st.bind(1, today.addMonths(1).addDays(1).toString(Qt::ISODate));
        const QString sep = QStringLiteral(" ") + kSeparator + QStringLiteral(" ");
        const QString expiry = QStringLiteral("MM/yyyy");
        while (st.step())
            out.lines << st.text(0) + sep + st.text(1) + sep + st.date(2).toString(expiry);
        db->close();
        if (out.lines.isEmpty()) {
            out.lines << kNoExpiryItems;
            out.empty_notice = true;
        }
    } catch (const db::DbError&) {
        out = TickerList{};
        out.failed = true;
    }
    return out;
}

TickerList short_list(const QString& data_file, const QDate& today, const db::RetryPolicy& policy) {
    return stock_list(TickerKind::Short, data_file, today, policy);
}

TickerList excess_list(const QString& data_file, const QDate& today,
                       const db::RetryPolicy& policy) {
    return stock_list(TickerKind::Excess, data_file, today, policy);
}

TickerList ticker_list(TickerKind kind, const QString& data_file, const QDate& today,
                       const db::RetryPolicy& policy) {
    return kind == TickerKind::Expiry ? expiry_list(data_file, today, policy)
                                      : stock_list(kind, data_file, today, policy);
}

TickerList ticker_list_while(TickerKind kind, const QString& data_file, const QDate& today,
                             const std::function<void()>& wait_step) {
    auto list = std::async(std::launch::async,
                           [=] { return ticker_list(kind, data_file, today, db::RetryPolicy{}); });
    while (list.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        if (wait_step) wait_step();
    return list.get();
}

}  // namespace qb::shell
