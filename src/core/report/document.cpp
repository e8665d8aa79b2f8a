#include "core/report/document.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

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

bool write_pdf(const Document& doc, const QString& path, QString* error) {
    QPdfWriter pdf(path);
    if (!QFile(path).exists()) {
        // QPdfWriter opens lazily; probe the path first so a failure is reported.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("%1 cannot be written: %2").arg(path, probe.errorString());
            return false;
        }
        probe.close();
    }
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    pdf.setTitle(doc.layout);
    pdf.setCreator(QStringLiteral("Quorbel"));
    QPainter p;
    if (!p.begin(&pdf)) {
        if (error) *error = QStringLiteral("%1 cannot be written").arg(path);
        return false;
    }
    const QRectF area(0, 0, pdf.width(), pdf.height());
    const size_t n = std::max<size_t>(doc.pages.size(), 1);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) pdf.newPage();
        paint_page(p, doc, static_cast<int>(i), area);
    }
    if (!p.end()) {
        if (error) *error = QStringLiteral("%1 cannot be written").arg(path);
        return false;
    }
    return true;
}

}  // namespace qb::report
