#pragma once
// A rendered report: pages of lines of cells on a character grid. The same
// document is drawn on screen, on a printer and into a PDF, and written as
// plain text for tests.

#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace qb::report {

struct Cell {
    QString text;
    int column = 0;  // character position
    int width = 0;
    bool right = false;
};

struct Line {
    enum class Kind {
        Title,
        Heading,
        Rule,
        Detail,
        GroupHeader,
        GroupFooter,
        Total,
        Text,
        PageFooter
    };
    Kind kind = Kind::Detail;
    std::vector<Cell> cells;
    bool bold() const {
        return kind == Kind::Title || kind == Kind::Heading || kind == Kind::GroupHeader ||
               kind == Kind::GroupFooter || kind == Kind::Total;
    }
};

struct Page {
    int number = 1;
    std::vector<Line> lines;
};

struct Document {
    QString layout;                // layout file name
    QString title;                 // the report's title (hd or rpthead), else the layout name
    int width = 80;                // characters per line
    int lines = 60;                // lines per page
    int records = 0;               // records printed
    std::vector<QString> queries;  // the statements the records were read with
    std::vector<Page> pages;
};

// One line as text (cells placed on the grid, trailing blanks removed).
QString line_text(const Line& line, int width);
// The whole document; pages are separated by a form-feed line.
QString to_text(const Document& doc);
// Draws one page scaled into the target rectangle of the painter's device.
void paint_page(QPainter& painter, const Document& doc, int page_index, const QRectF& target);
// Writes the document as a PDF (A4). False with a reason when the file cannot be written.
bool write_pdf(const Document& doc, const QString& path, QString* error = nullptr);

}  // namespace qb::report
