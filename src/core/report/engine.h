#pragma once
// The report engine proper: reads a layout's tables from its data files
// (selections, joins and sorts in SQL where they translate), selects, sorts,
// groups and totals the records and lays them out as a Document. Windows do not call this directly;
// they use ReportControl.

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/report/document.h"
#include "core/report/formula.h"
#include "core/report/layout.h"

namespace qb::report {

// A table a run makes for itself: the rows of a statement of the program's
// own on one of its data files, with its values bound (the products not sold
// since a day). The layout reads it under `name` like a table of that file;
// it lives only while the run reads, and nothing is written to the file.
struct RunTable {
    QString name;
    int file = 0;
    QString sql;
    db::Params params;
};

struct EngineInput {
    std::map<int, QString> data_files;    // index -> path
    QString selection;                    // record selection ("" selects all)
    QString group_selection;              // selection on group totals
    std::vector<QString> named_formulas;  // "name=expression"; empty texts are skipped
    std::vector<RunTable> run_tables;     // tables made for this run
    db::RetryPolicy retry;                // how a busy data file is waited for
    // Selections and sorts go into the statement where they translate; off,
    // they are evaluated here only (the same records either way).
    bool push_down = true;
    // Told each time a page is laid out whole, with the document so far (its
    // last page the new one), so that a viewer can show it while the rest is
    // made. Answering false stops the run.
    std::function<bool(const Document&)> on_page;
};

struct EngineError {
    QString message;       // the fault, without the layout's name
    bool stopped = false;  // on_page stopped the run: no fault
};

// The text a column prints for a value: its mask applied, a date without
// one as dd/MM/yy.
QString format_value(const Value& v, const ColumnSpec& c);
// A column's mask, worked out once for the column's every line: whether it
// is a number's, and its shape.
struct ColumnMask {
    bool numeric = false;
    MaskShape shape;
};
ColumnMask column_mask(const ColumnSpec& c);
QString format_value(const Value& v, const ColumnSpec& c, const ColumnMask& m);
// The same text written over `out` (a number's in the storage it has).
void format_value_into(QString& out, const Value& v, const ColumnSpec& c, const ColumnMask& m);

// Builds the document; every fault (a formula rejected, a table or field the
// data file lacks, a data file that cannot be opened) comes back as an error.
std::optional<Document> build_document(const Layout& layout, const EngineInput& in,
                                       EngineError* error);

}  // namespace qb::report
