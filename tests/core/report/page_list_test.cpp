// A long document's pages read back as they were laid out, whatever their
// characters, once they no longer fit in memory; copies keep their own pages,
// and a page changed in place stays changed.
#include <gtest/gtest.h>

#include <utility>

#include "core/report/document.h"

using namespace qb::report;

namespace {

// Page `n`: lines of a cell of Latin-1, one of other scripts, an empty one.
Page page(int n) {
    Page p;
    p.number = n;
    for (int i = 0; i < 60; ++i) {
        Line l;
        l.kind = i == 0 ? Line::Kind::Heading : Line::Kind::Detail;
        l.cells.push_back({QStringLiteral("Caf\u00e9 %1/%2").arg(n).arg(i), 0, 20, false});
        l.cells.push_back(
            {QStringLiteral("\u20b9 %1 \u0926\u0935\u093e").arg(n * i), 21, 30, true});
        l.cells.push_back({QString(), 52, 8, false});
        p.lines.push_back(l);
    }
    return p;
}

QString text_of(const std::vector<Page>& pages) {
    const Document d;
    QString out;
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) out += QStringLiteral("\f\n");
        for (const Line& l : pages[p].lines) out += line_text(l, d.width) + u'\n';
    }
    return out;
}

}  // namespace

TEST(ReportPages, ALongDocumentReadsBackAsLaidOut) {
    // Some 5 MB of lines: most of them are kept in a file.
    std::vector<Page> laid;
    Document doc;
    Document early;
    for (int n = 1; n <= 600; ++n) {
        laid.push_back(page(n));
        doc.pages.push_back(laid.back());
        if (n == 3) early = doc;
    }
    ASSERT_EQ(doc.pages.size(), 600u);
    EXPECT_EQ(to_text(doc), text_of(laid));
    EXPECT_EQ(doc.pages[0].number, 1);
    EXPECT_EQ(doc.pages[599].number, 600);
    EXPECT_EQ(to_text(early), text_of({laid.begin(), laid.begin() + 3}));

    for (auto& p : doc.pages)
        if (p.number % 2) p.lines.erase(p.lines.begin() + 1, p.lines.end());
    for (Page& p : laid)
        if (p.number % 2) p.lines.erase(p.lines.begin() + 1, p.lines.end());
    EXPECT_EQ(to_text(doc), text_of(laid));
    EXPECT_EQ(to_text(early), text_of({page(1), page(2), page(3)}));
}

// Every part of every cell comes back as it was laid out, in memory and from
// the file: columns and widths of one and of two bytes' worth, either
// alignment, every kind of line, and texts empty, short, long, Latin-1 to
// its last letter, with one letter beyond Latin-1 at the very end, and with
// letters of two UTF-16 units.
TEST(ReportPages, EveryCellReadsBackExactly) {
    const std::vector<QString> texts = {
        QString(),
        QStringLiteral("a"),
        QString(63, u'x'),
        QString(64, u'\u00e9'),
        QString(200, u'y') + u'\u00ff',
        QString(40, u'z') + u'\u20b9',
        QStringLiteral("\u0926\u0935\u093e \U0001F4C5 date"),
    };
    const std::vector<int> places = {0, 1, 127, 128, 181, 300, 20000};
    const auto page_of = [&](int n) {
        Page p;
        p.number = n;
        for (int i = 0; i < 50; ++i) {
            Line l;
            l.kind = static_cast<Line::Kind>((n + i) % 9);
            for (size_t k = 0; k < texts.size(); ++k)
                l.cells.push_back({texts[(k + static_cast<size_t>(i)) % texts.size()],
                                   places[(k + static_cast<size_t>(n)) % places.size()],
                                   places[(k + static_cast<size_t>(i)) % places.size()],
                                   (i + static_cast<int>(k)) % 2 == 0});
            p.lines.push_back(l);
        }
        return p;
    };
    // Some 4 MB: the later pages are kept in a file.
    Document doc;
    for (int n = 1; n <= 150; ++n) doc.pages.push_back(page_of(n));
    for (int n = 1; n <= 150; ++n) {
        const Page want = page_of(n);
        const Page got = doc.pages[static_cast<size_t>(n - 1)];
        ASSERT_EQ(got.number, want.number);
        ASSERT_EQ(got.lines.size(), want.lines.size()) << n;
        for (size_t i = 0; i < want.lines.size(); ++i) {
            const Line& g = got.lines[i];
            const Line& w = want.lines[i];
            ASSERT_EQ(g.kind, w.kind) << n << ' ' << i;
            ASSERT_EQ(g.cells.size(), w.cells.size()) << n << ' ' << i;
            for (size_t k = 0; k < w.cells.size(); ++k) {
                EXPECT_EQ(g.cells[k].text, w.cells[k].text) << n << ' ' << i << ' ' << k;
                EXPECT_EQ(g.cells[k].column, w.cells[k].column) << n << ' ' << i << ' ' << k;
                EXPECT_EQ(g.cells[k].width, w.cells[k].width) << n << ' ' << i << ' ' << k;
                EXPECT_EQ(g.cells[k].right, w.cells[k].right) << n << ' ' << i << ' ' << k;
            }
        }
    }
}

// The page being laid out takes its lines one at a time, whole or as cells
// whose texts are held elsewhere: read as a page between them it shows the
// lines so far, a copy keeps the lines it had, a line changed in place stays
// changed with lines added after it, and a list moved from is empty.
TEST(ReportPages, TheLastPageTakesItsLinesOneAtATime) {
    const Page whole = page(7);
    const auto line_of = [&](size_t i) { return whole.lines[i]; };
    const auto texts = [](const Page& p) { return text_of({p}); };
    const auto first = [&](size_t n) {
        Page p = whole;
        p.lines.resize(n);
        return texts(p);
    };
    // Every other line comes as cells whose texts are held elsewhere.
    const auto add = [](PageList& to, const Line& l, size_t i) {
        if (i % 2 == 0) return to.add_line(l);
        std::vector<CellView> cells;
        for (const Cell& c : l.cells) cells.push_back({&c.text, c.column, c.width, c.right});
        to.add_line(l.kind, cells);
    };
    PageList list{page(1)};
    list.push_back(Page{7, {}});
    add(list, line_of(0), 0);
    add(list, line_of(1), 1);
    EXPECT_EQ(list.back_number(), 7);
    EXPECT_EQ(texts(std::as_const(list).back()), first(2));
    const PageList copy = list;
    for (size_t i = 2; i < 40; ++i) add(list, line_of(i), i);
    EXPECT_EQ(texts(list[1]), first(40));
    EXPECT_EQ(texts(copy[1]), first(2));

    list.back().lines[0].cells[0].text = QStringLiteral("changed");
    for (size_t i = 40; i < whole.lines.size(); ++i) add(list, line_of(i), i);
    Page changed = whole;
    changed.lines[0].cells[0].text = QStringLiteral("changed");
    const QString want = texts(changed);
    EXPECT_EQ(texts(std::as_const(list).back()), want);
    list.push_back(page(8));
    EXPECT_EQ(texts(list[1]), want);
    EXPECT_EQ(list[2].number, 8);

    PageList moved = std::move(list);
    EXPECT_EQ(moved.size(), 3u);
    EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(list.size(), 0u);
}
