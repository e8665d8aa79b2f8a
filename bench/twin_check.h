#pragma once
// The program and its hand-written twin must return the same rows, or the
// ratio between them means nothing. Each side hands in what it returned, as
// a row count and a checksum of one printed column, under a key both sides
// name alike; the second side to arrive compares, and its benchmark fails
// with both figures when they differ.
//
//   qb::bench::Rows rows;
//   for (...) rows.add_number(units);        // or rows.add_text(line)
//   qb::bench::same_rows(state, "stock_now/0/1", rows);   // after the loop
//
// A document's rows are its detail lines (its product lines when it prints
// a summary): column_rows(doc, "Stock") adds the number each prints under
// that heading.

#include <benchmark/benchmark.h>

#include <QHash>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <string>

#include "core/report/document.h"

namespace qb::bench {

struct Rows {
    long long count = 0;
    double numbers = 0;      // the printed numbers, added
    std::uint64_t text = 0;  // the printed texts' hashes, added (any order)

    void add_number(double v) {
        ++count;
        numbers += v;
    }
    void add_text(const QString& t) {
        ++count;
        text += qHash(t, 0);
    }
    bool same_as(const Rows& o) const {
        return count == o.count && text == o.text &&
               std::fabs(numbers - o.numbers) <= 1e-6 * std::max(1.0, std::fabs(numbers));
    }
};

// Mismatches found in this process (a main may return non-zero on any).
inline int& twin_mismatches() {
    static int n = 0;
    return n;
}

// The rows each key's first side returned. When QUORBEL_BENCH_ROWS names a
// file, they are kept there too, so that the two sides may run in separate
// processes (scripts/bench.sh runs each benchmark alone when it measures
// peak memory): a line per key, its count, sum and hash.
inline std::map<std::string, Rows>& rows_seen() {
    static std::map<std::string, Rows> seen = [] {
        std::map<std::string, Rows> m;
        const QByteArray path = qgetenv("QUORBEL_BENCH_ROWS");
        if (path.isEmpty()) return m;
        std::ifstream in(path.constData());
        std::string key;
        Rows r;
        while (in >> std::quoted(key) >> r.count >> r.numbers >> r.text) m.emplace(key, r);
        return m;
    }();
    return seen;
}

inline void keep_rows(const std::string& key, const Rows& r) {
    const QByteArray path = qgetenv("QUORBEL_BENCH_ROWS");
    if (path.isEmpty()) return;
    std::ofstream out(path.constData(), std::ios::app);
    out << std::quoted(key) << ' ' << r.count << ' ' << std::setprecision(17) << r.numbers << ' '
        << r.text << '\n';
}

// Call after the benchmark's loop with the rows of its last iteration.
inline void same_rows(benchmark::State& state, const std::string& key, const Rows& mine) {
    state.counters["rows"] = static_cast<double>(mine.count);
    const auto [it, first] = rows_seen().emplace(key, mine);
    if (first) keep_rows(key, mine);
    if (first || it->second.same_as(mine)) return;
    ++twin_mismatches();
    const Rows& other = it->second;
    std::fprintf(stderr,
                 "%s: %lld rows (sum %.4f, hash %llx) against the other side's %lld rows "
                 "(sum %.4f, hash %llx)\n",
                 key.c_str(), mine.count, mine.numbers, static_cast<unsigned long long>(mine.text),
                 other.count, other.numbers, static_cast<unsigned long long>(other.text));
    state.SkipWithError("the program and its twin return different rows");
}

// A printed number back to a number: blanks and thousands' commas dropped.
inline double printed_number(const QString& text) {
    QString t = text.trimmed();
    t.remove(u',');
    return t.toDouble();
}

// The document's detail lines, or in a summary its group footers other than
// the "Total ..." of an outer group, each with the number it prints under
// `heading` added (0 when it prints none there).
inline Rows column_rows(const report::Document& doc, const QString& heading) {
    int column = -1;
    bool details = false;
    for (const report::Page& p : doc.pages)
        for (const report::Line& l : p.lines) {
            if (l.kind == report::Line::Kind::Detail) details = true;
            if (column < 0 && l.kind == report::Line::Kind::Heading)
                for (const report::Cell& c : l.cells)
                    if (c.text.trimmed() == heading) column = c.column;
        }
    Rows r;
    for (const report::Page& p : doc.pages)
        for (const report::Line& l : p.lines) {
            const bool footer = l.kind == report::Line::Kind::GroupFooter && !l.cells.empty() &&
                                !l.cells.front().text.startsWith(QStringLiteral("Total "));
            if (details ? l.kind != report::Line::Kind::Detail : !footer) continue;
            double v = 0;
            for (const report::Cell& c : l.cells)
                if (c.column == column) v = printed_number(c.text);
            r.add_number(v);
        }
    return r;
}

// The same inside a benchmark's loop, with the clock stopped: reading the
// pages back is the check's work, not the report's.
inline Rows untimed_column_rows(benchmark::State& state, const report::Document& doc,
                                const QString& heading) {
    state.PauseTiming();
    Rows r = column_rows(doc, heading);
    state.ResumeTiming();
    return r;
}

}  // namespace qb::bench
