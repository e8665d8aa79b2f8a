// The PDF a report is written to: every object where the cross-reference
// table says, every page's lines in its stream, texts that cannot break the
// stream's syntax.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/report/document.h"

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

    // The streams: the lines, escaped; bold for the title; a character the
    // face lacks printed as a question mark.
    QByteArray text;
    const QRegularExpression stream(
        QStringLiteral("/Length (\\d+) /Filter /FlateDecode >>\nstream\n"));
    for (auto m = stream.globalMatch(QString::fromLatin1(pdf)); m.hasNext();) {
        const auto one_match = m.next();
        text += inflate(pdf.mid(one_match.capturedEnd(), one_match.captured(1).toInt()));
    }
    EXPECT_TRUE(text.contains("/F2 ")) << text.toStdString();
    EXPECT_TRUE(text.contains("(Bill \\(a\\) \\\\ b) Tj")) << text.toStdString();
    EXPECT_TRUE(text.contains("(Caf\xe9 ?) Tj")) << text.toStdString();
    EXPECT_TRUE(text.contains(" l S")) << "the rule is a line";
    EXPECT_TRUE(text.contains("(Page two) Tj"));
}

TEST(ReportPdf, AFileThatCannotBeWrittenIsAnErrorWithTheReason) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(
        write_pdf(Document{}, dir.filePath(QStringLiteral("no/such/dir/out.pdf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be written"))) << error.toStdString();
}
