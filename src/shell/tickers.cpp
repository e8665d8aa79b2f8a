#include "shell/tickers.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <unordered_map>

#include "core/rate_of_sale.h"
#include "core/text_rules.h"

namespace qb::shell {

namespace {

const QChar kSeparator(0x81);

struct ProductStock {
    QString name;
    ProductOutflow stock;
};

// A column's value as the statement hands it over, without a QString or a
// QVariant per row: its number, or the bytes of its text.
class RawValue final : public db::ColumnSink {
  public:
    double number = 0;
    std::string bytes;

    void null() override { set(0); }
    void integer(qint64 v) override { set(static_cast<double>(v)); }
    void real(double v) override { set(v); }
    void money(Currency v) override { set(v.to_double()); }
    void yes(bool v) override { set(v ? -1 : 0); }
    void date(QDate v) override { text_of(v.toString(Qt::ISODate)); }
    void date_time(const QDateTime& v) override {
        text_of(v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    void text(const char* utf8, int n) override {
        bytes.assign(utf8, static_cast<size_t>(n));
        number = QByteArray::fromRawData(utf8, n).toDouble();
    }
    void blob(const char*, int) override { set(0); }

  private:
    void set(double v) {
        number = v;
        bytes.clear();
    }
    void text_of(const QString& t) {
        const QByteArray b = t.toUtf8();
        text(b.constData(), static_cast<int>(b.size()));
    }
};

// One entry per product with stock batches, in product code order. The lots
// are read once in table order and summed here per product and packing (the
// units per pack are the packing's leading number, read as everywhere), then
// the packings of a product in packing order; the names come from the
// products in code order. A grouped statement sorts every lot first, and
// walking the product index fetches every lot from the table: both cost
// several times the one plain pass.
std::vector<ProductStock> product_stock(db::Database& db) {
    struct PackingSums {
        std::string packing;
        double packs = 0;
        double units = 0;
        std::string first_input;  // the least stored input date, empty when none
    };
    // A product's first packing is held in its own entry (one place to reach
    // per lot); a second packing is rare.
    struct ProductLots {
        PackingSums first;
        std::vector<PackingSums> others;
        PackingSums& of(const std::string& packing) {
            if (first.packing == packing) return first;
            for (PackingSums& s : others)
                if (s.packing == packing) return s;
            return others.emplace_back(PackingSums{packing, 0, 0, {}});
        }
    };
    std::unordered_map<qint64, ProductLots> lots;
    {
        db::Statement st(db, QStringLiteral("SELECT mcode, packing, coalesce(pur_sqty, 0) + "
                                            "coalesce(pur_fqty, 0), a_sqty, +vdate FROM inventory "
                                            "NOT INDEXED WHERE mcode IS NOT NULL"));
        RawValue packing, packs, units, input;
        while (st.step()) {
            st.read(1, packing);
            st.read(2, packs);
            st.read(3, units);
            st.read(4, input);
            const auto [at, added] = lots.try_emplace(st.integer(0));
            if (added) at->second.first.packing = packing.bytes;
            PackingSums& sums = at->second.of(packing.bytes);
            sums.packs += packs.number;
            sums.units += units.number;
            if (!input.bytes.empty() &&
                (sums.first_input.empty() || input.bytes < sums.first_input))
                sums.first_input = input.bytes;
        }
    }
    std::vector<ProductStock> out;
    db::Statement names(db, QStringLiteral("SELECT mcode, mname FROM medicines ORDER BY mcode"));
    while (names.step()) {
        const auto found = lots.find(names.integer(0));
        if (found == lots.end()) continue;
        std::vector<PackingSums> packings = std::move(found->second.others);
        packings.push_back(std::move(found->second.first));
        std::sort(packings.begin(), packings.end(),
                  [](const PackingSums& a, const PackingSums& b) { return a.packing < b.packing; });
        ProductStock ps{names.text(1), {}};
        ProductOutflow& p = ps.stock;
        for (const PackingSums& s : packings) {
            p.taken += s.packs * val(QString::fromStdString(s.packing));
            p.available += s.units;
            const QDate d = db::parse_stored_date(QString::fromStdString(s.first_input));
            if (d.isValid() && (!p.first_input.isValid() || d < p.first_input)) p.first_input = d;
        }
        out.push_back(std::move(ps));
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
