#include "core/report/document.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "core/report/pdf_text.h"

namespace qb::report {

QString line_text(const Line& line, int width) {
    QString buf(width, u' ');
    for (const Cell& c : line.cells) {
        if (c.column >= width) continue;
        const int w = std::min(c.width, width - c.column);
        QString t = c.text.left(w);
        if (c.right) t = t.rightJustified(w, u' ');
        for (int i = 0; i < t.size(); ++i) buf[c.column + i] = t[i];
    }
    while (!buf.isEmpty() && buf.back() == u' ') buf.chop(1);
    return buf;
}

QString to_text(const Document& doc) {
    QString out;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        if (p > 0) out += QStringLiteral("\f\n");
        for (const Line& l : doc.pages[p].lines) out += line_text(l, doc.width) + u'\n';
    }
    return out;
}

void paint_page(QPainter& painter, const Document& doc, int page_index, const QRectF& target) {
    if (page_index < 0 || page_index >= static_cast<int>(doc.pages.size())) return;
    const Page& page = doc.pages[static_cast<size_t>(page_index)];
    const double cw = target.width() / doc.width;
    const double lh = target.height() / doc.lines;
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Size the font so that a character fits its cell on any device.
    font.setPixelSize(std::max(1, static_cast<int>(lh * 0.8)));
    {
        QFontMetricsF fm(font, painter.device());
        const double adv = fm.horizontalAdvance(QLatin1Char('M'));
        if (adv > cw && adv > 0)
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * cw / adv)));
    }
    QFont bold = font;
    bold.setBold(true);
    painter.save();
    painter.setPen(Qt::black);
    for (size_t i = 0; i < page.lines.size(); ++i) {
        const Line& l = page.lines[i];
        const double y = target.top() + lh * static_cast<double>(i);
        if (l.kind == Line::Kind::Rule) {
            painter.drawLine(QPointF(target.left(), y + lh / 2),
                             QPointF(target.right(), y + lh / 2));
            continue;
        }
        painter.setFont(l.bold() ? bold : font);
        for (const Cell& c : l.cells) {
            if (c.text.isEmpty()) continue;
            const QRectF r(target.left() + cw * c.column, y, cw * c.width, lh);
            painter.drawText(r, (c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                             c.text.left(c.width));
        }
    }
    painter.restore();
}

namespace {

// A PDF literal string of a text in Latin-1 (the document's title), with
// parentheses and backslashes escaped; any other character becomes "?".
void append_pdf_string(QByteArray& out, const QString& text) {
    out += '(';
    for (QChar c : text) {
        const char b =
            c.unicode() >= 0x20 && c.unicode() <= 0xff ? static_cast<char>(c.unicode()) : '?';
        if (b == '(' || b == ')' || b == '\\') out += '\\';
        out += b;
    }
    out += ')';
}

QByteArray num(double v) { return QByteArray::number(v, 'f', 2); }

}  // namespace

// The PDF is written directly: every page is lines on the report's grid, one
// text object a line, in a subset of installed fonts embedded in the file. A
// document of a thousand pages is written in a fraction of a second, and its
// text can be searched and copied.
bool write_pdf(const Document& doc, const QString& path, QString* error) {
    // The paper with margins of 12 mm, in points.
    const double mm = 72 / 25.4;
    const double page_w = doc.paper.width() * mm, page_h = doc.paper.height() * mm,
                 margin = 12 * mm;
    const double area_w = page_w - 2 * margin, area_h = page_h - 2 * margin;
    const double cw = area_w / std::max(1, doc.width);
    const double lh = area_h / std::max(1, doc.lines);
    const auto text = pdf::PageText::create(cw, lh, error);
    if (!text) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }

    QByteArray out;
    std::vector<qint64> offsets;  // of objects 1..n
    auto begin_object = [&](int id) {
        if (static_cast<int>(offsets.size()) < id) offsets.resize(static_cast<size_t>(id));
        offsets[static_cast<size_t>(id - 1)] = file.pos() + out.size();
        out += QByteArray::number(id) + " 0 obj\n";
    };
    auto flush = [&]() {
        if (file.write(out) != out.size()) return false;
        out.clear();
        return true;
    };

    out += "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    begin_object(1);
    out += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    begin_object(4);
    out += "<< /Title ";
    append_pdf_string(out, doc.layout);
    out += " /Creator (Quorbel) >>\nendobj\n";

    const size_t n = std::max<size_t>(doc.pages.size(), 1);
    QByteArray kids;
    for (size_t i = 0; i < n; ++i) {
        const int page_id = 5 + 2 * static_cast<int>(i);
        QByteArray content;
        if (i < doc.pages.size()) {
            const Page& page = doc.pages[i];
            for (size_t k = 0; k < page.lines.size(); ++k) {
                const Line& l = page.lines[k];
                const double top = page_h - margin - lh * static_cast<double>(k);
                if (l.kind == Line::Kind::Rule) {
                    const QByteArray y = num(top - lh / 2);
                    content += "0.5 w " + num(margin) + ' ' + y + " m " + num(margin + area_w) +
                               ' ' + y + " l S\n";
                    continue;
                }
                const QString line = line_text(l, doc.width);
                if (line.isEmpty()) continue;
                text->show_line(content, line, l.bold(), margin, top - text->baseline());
            }
        }
        // qCompress gives a zlib stream after four bytes of length. The fastest
        // level: a page's lines repeat so much that it packs them within a few
        // per cent of the default level's size.
        const QByteArray packed = qCompress(content, 1).mid(4);
        begin_object(page_id);
        out += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + num(page_w) + ' ' + num(page_h) +
               "] /Resources 3 0 R /Contents " + QByteArray::number(page_id + 1) +
               " 0 R >>\nendobj\n";
        begin_object(page_id + 1);
        out += "<< /Length " + QByteArray::number(packed.size()) +
               " /Filter /FlateDecode >>\nstream\n" + packed + "\nendstream\nendobj\n";
        kids += QByteArray::number(page_id) + " 0 R ";
        if (out.size() > (1 << 20) && !flush()) break;
    }
    // The fonts, now that every glyph shown is known.
    const int first_font = 5 + 2 * static_cast<int>(n);
    begin_object(3);
    out += text->resources(first_font) + "\nendobj\n";
    int id = first_font;
    for (const QByteArray& body : text->fonts(first_font)) {
        begin_object(id++);
        out += body + "\nendobj\n";
    }
    begin_object(2);
    out += "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(n) + " >>\nendobj\n";
    const qint64 xref = file.pos() + out.size();
    out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qint64 o : offsets) out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
           " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    if (!flush() || !file.flush()) {
        if (error)
            *error = QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    file.close();
    return true;
}

}  // namespace qb::report
