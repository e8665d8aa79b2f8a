// The PDF a report is written to: every object where the cross-reference
// table says, every page's lines in its stream, texts that cannot break the
// stream's syntax, and every character read back as the preview shows it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <limits>

#include "core/report/document.h"
#include "report_fixture.h"

using namespace qb::report;

namespace {

Line text_line(const QString& text, Line::Kind kind = Line::Kind::Detail) {
    Line l;
    l.kind = kind;
    l.cells.push_back({text, 0, 40, false});
    return l;
}

// A page's content stream, inflated.
QByteArray inflate(const QByteArray& zlib) {
    QByteArray sized(4, '\0');
    const quint32 big = 1u << 24;  // qUncompress reads an expected size first
    sized[0] = static_cast<char>(big >> 24);
    return qUncompress(sized + zlib);
}

// The output of a poppler tool run on the file.
QString poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each page's text lines, trailing blanks and empty lines left out, and the
// blanks before every line of the page taken off.
std::vector<QStringList> pages_of(const QStringList& pages) {
    std::vector<QStringList> out;
    for (const QString& page : pages) {
        QStringList lines;
        qsizetype indent = std::numeric_limits<qsizetype>::max();
        for (QString l : page.split(u'\n')) {
            while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
            if (l.isEmpty()) continue;
            lines << l;
            indent = std::min(indent, l.size() - l.trimmed().size());
        }
        for (QString& l : lines) l.remove(0, indent);
        out.push_back(lines);
    }
    while (!out.empty() && out.back().isEmpty()) out.pop_back();
    return out;
}

// What the preview shows of each page: its lines of text (a rule is drawn, not written).
std::vector<QStringList> shown(const Document& doc) {
    QStringList pages;
    for (const Page& p : doc.pages) {
        QString text;
        for (const Line& l : p.lines)
            if (l.kind != Line::Kind::Rule) text += line_text(l, doc.width) + u'\n';
        pages << text;
    }
    return pages_of(pages);
}

// The text read back from the PDF, a column for each cell of the report's
// grid (A4 less margins of 12 mm).
std::vector<QStringList> extracted(const QString& pdf, const Document& doc) {
    const double cell = (595.28 - 2 * 12 * 72 / 25.4) / doc.width;
    return pages_of(
        poppler(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-fixed"), QString::number(cell, 'f', 4),
                 QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
            .split(u'\f'));
}

}  // namespace

TEST(ReportPdf, ObjectsSitWhereTheTableSaysAndPagesCarryTheirLines) {
    Document doc;
    doc.layout = QStringLiteral("bill (1).qrb");
    doc.width = 40;
    doc.lines = 10;
    Page one;
    one.lines = {text_line(QStringLiteral("Bill (a) \\ b"), Line::Kind::Title),
                 text_line(QStringLiteral("-"), Line::Kind::Rule),
                 text_line(QStringLiteral("Caf\u00e9 \u0416"))};
    Page two;
    two.number = 2;
    two.lines = {text_line(QStringLiteral("Page two"))};
    doc.pages = {one, two};

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QString error;
    ASSERT_TRUE(write_pdf(doc, path, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    ASSERT_TRUE(pdf.startsWith("%PDF-1.4"));

    // Each offset of the table starts its object.
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    ASSERT_GT(xref, 0);
    const QByteArray start = pdf.mid(pdf.lastIndexOf("startxref\n") + 10).split('\n').front();
    EXPECT_EQ(start.toLongLong(), xref);
    const QList<QByteArray> rows = pdf.mid(xref).split('\n');
    const int count = rows[1].split(' ')[1].toInt();
    for (int id = 1; id < count; ++id) {
        const qint64 at = rows[2 + id].left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(at).startsWith(QByteArray::number(id) + " 0 obj")) << "object " << id;
    }
    EXPECT_TRUE(pdf.contains("/Count 2")) << "two pages";
    EXPECT_TRUE(pdf.contains("/Title (bill \\(1\\).qrb)"));

    // The streams: the rule is a line; the text reads back in its columns.
    QByteArray content;
    const QRegularExpression stream(
        QStringLiteral("/Length (\\d+) /Filter /FlateDecode >>\nstream\n"));
    for (auto m = stream.globalMatch(QString::fromLatin1(pdf)); m.hasNext();) {
        const auto one_match = m.next();
        content += inflate(pdf.mid(one_match.capturedEnd(), one_match.captured(1).toInt()));
    }
    EXPECT_TRUE(content.contains(" l S")) << "the rule is a line";
    EXPECT_EQ(extracted(path, doc), shown(doc));

    // Each face shown is embedded as a subset with its text map, the bold one apart.
    const QStringList fonts =
        poppler(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_GE(fonts.size(), 2) << fonts.join(u'\n').toStdString();
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(
            QRegularExpression(QStringLiteral("CID TrueType +Identity-H +yes +yes +yes"))))
            << font.toStdString();
}

TEST(ReportPdf, AFileThatCannotBeWrittenIsAnErrorWithTheReason) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(
        write_pdf(Document{}, dir.filePath(QStringLiteral("no/such/dir/out.pdf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be written"))) << error.toStdString();
}

// Names in the rupee sign and in Indian scripts, with combining marks, in a
// bold title, cut at their column's width: the PDF's text is the preview's.
TEST(ReportPdf, EveryCharacterReadsBackAsThePreviewShowsIt) {
    qb::testing::ReportShop shop;
    {
        auto db = qb::db::Database::open(shop.company(), qb::db::OpenMode::Shared);
        const QString med = QStringLiteral(
            "INSERT INTO medicines (mname, packing, manufacturer, discontinue) VALUES (?,?,?,?)");
        for (const char* name :
             {"\u092a\u0948\u0930\u093e\u0938\u093f\u091f\u093e\u092e\u094b\u0932 \u20b9 12.50",
              "\u0915\u094d\u0937\u092e\u093e \u0936\u094d\u0930\u0940 (Ram) \\ \u20b95",
              "Cafe\u0301 cre\u0300me \u0416",
              "\u0bae\u0bc1\u0bb0\u0bc1\u0b95\u0ba9\u0bcd \u0c30\u0c3e\u0c2e\u0c41\u0c21\u0c41",
              "\u0926\u0935\u093e\u0908 \u0915\u0940 \u092c\u0939\u0941\u0924 "
              "\u0932\u0902\u092c\u0940 "
              "\u0938\u0942\u091a\u0940 \u091c\u094b \u0915\u091f\u0924\u0940 \u0939\u0948"})
            db->exec(med, {QString::fromUtf8(name), QStringLiteral("10 TAB"), 1, false});
    }
    shop.write_layout(QStringLiteral("names.qrb"),
                      QString::fromUtf8("report width=60 lines=12\n"
                                        "title : '\u0926\u0935\u093e\u0908 \u20b9 list'\n"
                                        "table medicines file=0\n"
                                        "sort : {medicines.mcode}\n"
                                        "column width=30 head=\"Name\" : {medicines.mname}\n"
                                        "column width=8 head=\"Packing\" : {medicines.packing}\n"));
    auto c = shop.control(QStringLiteral("names.qrb"));
    const auto run = qb::testing::run_captured(c);
    ASSERT_TRUE(run.ok && run.doc) << c.last_error().toStdString();
    ASSERT_TRUE(run.text().contains(QChar(0x20b9))) << run.text().toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.pdf"));
    QString error;
    ASSERT_TRUE(write_pdf(*run.doc, path, &error)) << error.toStdString();
    const auto pages = extracted(path, *run.doc);
    const auto expected = shown(*run.doc);
    ASSERT_EQ(pages.size(), expected.size());
    for (size_t p = 0; p < pages.size(); ++p)
        EXPECT_EQ(pages[p].join(u'\n').toStdString(), expected[p].join(u'\n').toStdString());
}

// A layout may give its sheet (the bills are A5 across); the PDF's pages take
// it, and a sheet that is no size is refused where the layout is read.
TEST(ReportPdf, PagesTakeThePaperTheLayoutGives) {
    qb::testing::ReportShop shop;
    const struct {
        const char* paper;
        const char* size;  // as pdfinfo gives it, in points
    } cases[] = {{"", "595.28 x 841.89"}, {" paper=210x148", "595.28 x 419.53"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        shop.write_layout(QStringLiteral("sheet.qrb"),
                          QStringLiteral("report width=40 lines=10%1\n"
                                         "table medicines file=0\n"
                                         "column width=30 head=\"Name\" : {medicines.mname}\n")
                              .arg(QLatin1String(c.paper)));
        auto control = shop.control(QStringLiteral("sheet.qrb"));
        const auto run = qb::testing::run_captured(control);
        ASSERT_TRUE(run.ok && run.doc) << control.last_error().toStdString();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        ASSERT_TRUE(write_pdf(*run.doc, path));
        const QString info = poppler(QStringLiteral("pdfinfo"), {path});
        EXPECT_TRUE(
            info.contains(QStringLiteral("Page size:       %1 pts").arg(QLatin1String(c.size))))
            << info.toStdString();
    }
    for (const char* bad : {"paper=A5", "paper=210x", "paper=10x10", "paper=210x148x2"}) {
        LayoutError e;
        EXPECT_FALSE(read_layout_text(
            QStringLiteral("report width=40 lines=10 %1\n").arg(QLatin1String(bad)),
            QStringLiteral("x.qrb"), QString(), &e))
            << bad;
        EXPECT_TRUE(e.message.contains(QStringLiteral("bad paper"))) << bad;
    }
}
