// A long document's pages read back as they were laid out, whatever their
// characters, once they no longer fit in memory; copies keep their own pages,
// and a page changed in place stays changed.
#include <gtest/gtest.h>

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
