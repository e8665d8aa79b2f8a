#pragma once
// A supplier's bill file: a small database with the lines of one sales bill
// of the sender (table `bill`) and the sender's journal rows for it (table
// `accs`), in the Access (Jet) format or as an SQLite file. The purchase
// window's import panel reads it with "Get Data" and copies its lines one by
// one into the entry line with "Copy"; nothing is written to the file and
// nothing of it is stored except through ADD.
//
// Every supplier file is read through one path: a private SQLite copy of
// plain tables, made in the program's scratch folder by the helper program
// quorbel-mdb-copy, for an Access file and an SQLite file alike. A malformed
// or hostile file (an endless or recursive view, a huge table) can only bring
// the helper down or make it give up within its bounds of time, memory, rows
// and size. The format is told by the file's first bytes, never by its name.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "purchases/stock_input.h"

namespace qb::purchases {

// Columns of the import grid g5: one per field of the `bill` table.
inline constexpr int kImportColumns = 44;
// The rows of the accounts grid g6 below its top row (rows 1 to 10).
inline constexpr int kImportAccountRows = 10;

enum class SupplierFormat { Unknown, Access, Sqlite };
// The format of the file, from its first bytes.
SupplierFormat supplier_file_format(const QString& path);

// The helper program: beside the running program, else where the build put it.
QString mdb_copy_program();

struct ImportSource {
    QString helper = mdb_copy_program();
    QString scratch_dir;  // the program's private scratch folder
    int timeout_ms = 5000;
    QStringList tables;                   // the tables to copy; empty: bill and accs
    int max_rows = 10000;                 // per table
    qint64 max_bytes = qint64{32} << 20;  // the copy's size
};

// Makes the private SQLite copy `copy` (replaced when it exists) of the
// supplier's file. False when the format is unknown, the helper fails, crashes
// or takes longer than `timeout_ms`, the file is beyond the bounds, or the
// copy cannot be written.
bool copy_supplier_file(const QString& file, const QString& copy, const ImportSource& src);

// What "Get Data" puts on the window. A heading value the file lacks is
// nullopt: its box keeps what it had.
struct SupplierBill {
    std::vector<QStringList> lines;  // g5 from row 1, kImportColumns cells each
    std::optional<QString> bill_no;  // Text5, cut to its 15 characters
    std::optional<QDate> bill_date;  // tex1
    std::optional<bool> on_mrp;      // chk1
    std::optional<QDate> due_date;   // tex3
    // g6 rows 1 to 10: the label and the amount ("" where nothing was found).
    std::array<std::pair<QString, QString>, kImportAccountRows> accounts;
};
struct GetDataResult {
    Outcome outcome;
    SupplierBill bill;
};
// "Get Data" of the chosen file (empty when none is chosen). A file that
// cannot be read, or has no `bill` rows, or holds an amount or number beyond
// what money can hold, is refused as a whole: the window stays as it was.
GetDataResult get_data(const QString& file, const ImportSource& src);

// The text a field of the file shows in the import grid ("" for Null).
QString import_cell_text(const QVariant& v);
// A date cell of the import grid, or an invalid date.
QDate import_cell_date(const QString& cell);

// The product name as "Copy" types it into the product list: the text before
// the first blank, else before the first "-", else the whole name; and the
// second try when that chooses no product: the text before the first "-" when
// it stands at the third character or later.
struct NameCut {
    QString first;
    std::optional<QString> second;
};
NameCut cut_import_name(const QString& name);

// An import grid row as "Copy" puts it into the entry line. Texts are cut to
// their boxes' lengths; ADD checks them as it checks typed ones.
struct CopiedLine {
    NameCut name;
    QString batch;       // Text1, at most 10 characters
    QString expiry;      // MaskEdBox1, "MM/yyyy" ("" when the cell is no date)
    QString paid;        // MaskEdBox2
    QString free;        // MaskEdBox3
    QString rate;        // Text2
    QString discount;    // Text13
    QString mrp;         // Text11
    QString vat;         // Text10 and the VAT % on sale
    QString input_date;  // tex2, today "dd/MM/yy"
};
CopiedLine copy_import_row(const QStringList& row, const QDate& today);

}  // namespace qb::purchases
