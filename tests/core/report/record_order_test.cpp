// The order the engine gives the records it sorts itself must be the order
// compare() gives them, key by key, equal keys keeping their places.
#include "core/report/record_order.h"

#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string_view>

namespace qb::report::detail {
namespace {

using namespace std::string_view_literals;

std::vector<quint32> by_compare(const std::vector<Record>& recs,
                                const std::vector<bool>& descending) {
    std::vector<quint32> order(recs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<quint32>(i);
    std::stable_sort(order.begin(), order.end(), [&](quint32 x, quint32 y) {
        for (size_t k = 0; k < recs[x].keys.size(); ++k) {
            const int c = compare(recs[x].keys[k], recs[y].keys[k]);
            if (c != 0) return descending[k] ? c > 0 : c < 0;
        }
        return false;
    });
    return order;
}

Value text(std::u16string_view s) {
    return Value::text(QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())));
}

// Kinds of key column, each a pool of values drawn at random, empty values
// among them; a pool mixing kinds that compare() orders differently.
struct Pool {
    const char* name;
    std::vector<Value> values;
};

std::vector<Pool> pools() {
    const double inf = std::numeric_limits<double>::infinity();
    return {
        {"texts",
         {Value(), text(u""), text(u"a"), text(u"B"), text(u"ab"), text(u"abc"), text(u"ab\0"sv),
          text(u"\u00e9t\u00e9"), text(u"\u0930\u093e\u092e"), text(u"\u20b9 10"),
          text(u"\U0001F600"), text(u"\uFFFD"), text(u"ACME PHARMA 12"), text(u"ACME PHARMA 2")}},
        {"numbers",
         {Value(), Value::number(0.0), Value::number(-0.0), Value::number(-1.5), Value::number(2),
          Value::number(1e300), Value::number(-inf), Value::number(inf), Value::boolean(true),
          Value::boolean(false), Value::number(1)}},
        {"money",
         {Value(), Value::money(Currency::from_raw(0)), Value::money(Currency::from_raw(-1)),
          Value::money(Currency::from_raw(1)), Value::money(Currency::from_raw(1234500)),
          Value::money(Currency::from_raw(-99999999999))}},
        {"dates",
         {Value(), Value::date(QDate(1900, 1, 1)), Value::date(QDate(2025, 4, 1)),
          Value::date(QDate(2025, 3, 31)), Value::date(QDate(9999, 12, 31))}},
        {"numbers and money",
         {Value(), Value::number(0.5), Value::money(Currency::from_raw(5000)),
          Value::money(Currency::from_raw(5001)), Value::number(-2)}},
    };
}

TEST(RecordOrder, IsTheOrderOfCompareKeyByKey) {
    const auto all = pools();
    std::mt19937 random(7);
    // Every pair of kinds as a first and second key, each way up, with few
    // records (many equal keys) and more.
    for (const Pool& first : all)
        for (const Pool& second : all)
            for (const bool down : {false, true})
                for (const size_t n : {size_t{2}, size_t{9}, size_t{300}}) {
                    std::vector<Record> recs(n);
                    for (Record& r : recs) {
                        r.keys.push_back(first.values[random() % first.values.size()]);
                        r.keys.push_back(second.values[random() % second.values.size()]);
                    }
                    const std::vector<bool> descending{false, down};
                    EXPECT_EQ(key_order(recs, descending), by_compare(recs, descending))
                        << first.name << ", then " << second.name << (down ? " down" : "") << ", "
                        << n << " records";
                }
}

TEST(RecordOrder, KeysThatCannotBeComparedFailOnlyWhereCompareMeetsThem) {
    // A text and a number in one key: compare() fails on them, and the
    // order fails only where the keys before them are equal.
    std::vector<Record> apart(2), together(2);
    apart[0].keys = {Value::number(1), text(u"x")};
    apart[1].keys = {Value::number(2), Value::number(3)};
    EXPECT_EQ(key_order(apart, {false, false}), (std::vector<quint32>{0, 1}));
    together[0].keys = {Value::number(1), text(u"x")};
    together[1].keys = {Value::number(1), Value::number(3)};
    EXPECT_THROW(key_order(together, {false, false}), EvalError);
}

}  // namespace
}  // namespace qb::report::detail
