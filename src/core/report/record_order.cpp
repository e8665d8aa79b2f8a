// The records a run sorts itself are ordered on whole numbers standing for
// their keys, kept side by side: a comparison then reads two numbers, not a
// record's key list, its value and its text in three places of memory.
#include "core/report/record_order.h"

#include <QStringView>
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace qb::report::detail {

namespace {

constexpr quint64 kSign = quint64{1} << 63;

// A signed whole number as an unsigned one in the same order.
quint64 ordered(qint64 v) { return static_cast<quint64>(v) ^ kSign; }

// A number as a whole number in the same order; 0 and -0 alike.
quint64 ordered(double d) {
    if (d == 0) d = 0;
    const auto bits = std::bit_cast<quint64>(d);
    return bits & kSign ? ~bits : bits | kSign;
}

// Key k of every record as a whole number in compare()'s order, written at
// codes[i * stride + k]; false where the key's values are not all of kinds
// compare() orders as one (texts and numbers together, numbers and money
// together, a number that is none), which are then compared as they are.
// An empty value stands where compare() puts it: the empty text among
// texts, 0 among numbers and money, before every date among dates.
bool code_key(const std::vector<Record>& recs, size_t k, size_t stride,
              std::vector<quint64>& codes) {
    using K = Value::Kind;
    bool text = false, number = false, money = false, date = false;
    for (const Record& r : recs) {
        const Value& v = r.keys[k];
        switch (v.kind()) {
            case K::Null:
                break;
            case K::Text:
                text = true;
                break;
            case K::Number:
            case K::Bool:
                if (std::isnan(v.as_number())) return false;
                number = true;
                break;
            case K::Money:
                money = true;
                break;
            case K::Date:
                date = true;
                break;
        }
    }
    if (int(text) + int(number) + int(money) + int(date) > 1) return false;
    const size_t n = recs.size();
    if (text) {
        // Each text by its rank among the key's texts: the texts are sorted
        // once, alone, and equal ones share a rank.
        std::vector<std::pair<QStringView, quint32>> texts(n);
        for (size_t i = 0; i < n; ++i)
            texts[i] = {QStringView(recs[i].keys[k].text_ref()), static_cast<quint32>(i)};
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseSensitive) < 0;
        });
        quint64 rank = 0;
        for (size_t i = 0; i < n; ++i) {
            if (i > 0 && texts[i].first.compare(texts[i - 1].first, Qt::CaseSensitive) != 0) ++rank;
            codes[texts[i].second * stride + k] = rank;
        }
        return true;
    }
    for (size_t i = 0; i < n; ++i) {
        const Value& v = recs[i].keys[k];
        quint64& c = codes[i * stride + k];
        if (number)
            c = ordered(v.as_number());
        else if (money)
            c = ordered(v.is_null() ? qint64{0} : v.as_money().raw());
        else if (date)
            // Days run far inside the range: one more leaves 0 to the empty date.
            c = v.is_null() ? 0 : ordered(static_cast<qint64>(v.as_date().toJulianDay())) + 1;
        else
            c = 0;
    }
    return true;
}

}  // namespace

std::vector<quint32> key_order(const std::vector<Record>& recs,
                               const std::vector<bool>& descending) {
    const size_t n = recs.size();
    std::vector<quint32> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<quint32>(i);
    if (n < 2) return order;
    const size_t nk = recs.front().keys.size();
    std::vector<quint64> codes(n * nk);
    std::vector<char> coded(nk);
    for (size_t k = 0; k < nk; ++k) coded[k] = code_key(recs, k, nk, codes);
    std::stable_sort(order.begin(), order.end(), [&](quint32 x, quint32 y) {
        const quint64* a = codes.data() + x * nk;
        const quint64* b = codes.data() + y * nk;
        for (size_t k = 0; k < nk; ++k) {
            int c;
            if (coded[k])
                c = a[k] < b[k] ? -1 : (b[k] < a[k] ? 1 : 0);
            else
                c = compare(recs[x].keys[k], recs[y].keys[k]);
            if (c != 0) return k < descending.size() && descending[k] ? c > 0 : c < 0;
        }
        return false;
    });
    return order;
}

}  // namespace qb::report::detail
