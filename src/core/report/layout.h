#pragma once
// The layout files: what a report reads and how it lays the rows out.
// The format is described for layout writers in layouts/README.md.

#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qb::report {

struct JoinKey {
    QString other_table;  // lower case
    QString other_field;  // lower case
    QString field;        // field of the joined table, lower case
};

struct TableSpec {
    QString name;               // lower case: the name formulas use
    QString source;             // lower case: the table in the data file (the name unless "from=")
    int file = 0;               // data file index
    bool left = false;          // keep records without a match (fields read as empty)
    std::vector<JoinKey> keys;  // empty: every row of the table joins every record
};

struct SortSpec {
    QString expr;
    bool descending = false;
};

struct GroupSpec {
    QString expr;
    QString header;  // formula; empty: the group's value
    QString footer;  // formula; empty: "Total"
    bool new_page = false;
    bool totals = true;
    bool show_header = true;
};

struct ColumnSpec {
    QString heading;  // "@name": the value of the formula name
    QString expr;
    QString mask;  // number mask ("##########0.00") or date format ("dd/MM/yy")
    int width = 10;
    int gap = 1;         // blanks before the column (none before the first)
    bool right = false;  // numbers are right-aligned unless "left" is given
    bool left = false;
    bool total = false;
};

struct Layout {
    QString name;  // the file name it was read from
    std::vector<TableSpec> tables;
    QMap<QString, QString> formulas;  // lower-case name -> expression
    QString select;
    QString group_select;  // the layout's own selection on group totals
    QString distinct;      // a record whose value of this was met before is left out
    std::vector<SortSpec> sorts;
    std::vector<GroupSpec> groups;
    std::vector<ColumnSpec> columns;
    QStringList titles;     // page header lines
    QStringList end_lines;  // lines after the grand total
    QString first_page;     // formula for the first page's number
    QString total_label = QStringLiteral("Grand Total");
    int width = 80;
    int lines = 60;
    QSizeF paper{210, 297};   // millimetres, A4 unless the layout gives its own
    bool summary = false;     // group footers only, no detail rows
    bool grand_total = true;  // a total line at the end when a column totals
    bool headings = true;
    bool page_numbers = true;
    // Label sheets: several labels across a page, each a block of lines.
    int labels_across = 0;
    int label_width = 0;
    int label_lines = 0;
    QStringList label_exprs;
};

// Each column's character position on the line.
std::vector<int> column_positions(const Layout& layout);

struct LayoutError {
    QString message;
};

// Finds a file in a folder by name without regard to case (a path with
// folders: only the last part is matched without case). Backslashes count as
// separators. Empty when no file matches.
QString find_file_nocase(const QString& path_or_name, const QString& folder);

// Reads a layout file, following "extends" lines.
std::optional<Layout> read_layout(const QString& path, LayoutError* error);
// Reads layout text; `folder` is where "extends" files are looked for.
std::optional<Layout> read_layout_text(const QString& text, const QString& name,
                                       const QString& folder, LayoutError* error);

}  // namespace qb::report
