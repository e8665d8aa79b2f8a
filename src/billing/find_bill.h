#pragma once
// Find Bill: saved bills of one kind looked up in any company file of the
// program directory, by the customer's name, by name within dates, by
// address or by product; a found bill's lines; and what the window hands
// back to its opener. Reads only, each through one shared read-only open of
// the searched file, with a bounded wait.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "billing/bill_kinds.h"
#include "core/db/database.h"
#include "core/db/numbering.h"

namespace qb::billing {

// The number column an opener names (bill_no_column), from the fixed list of
// the five bill kinds' columns; nullopt for any other text.
std::optional<db::Numbered> bill_column_of(const QString& name);

// The companies of the program directory: every *.qdt file but the template,
// without the extension, by name.
QStringList find_bill_companies(const QString& program_dir);
// The data file of a listed company.
QString find_bill_file(const QString& program_dir, const QString& company);

enum class FindBy {
    Name,     // the name anywhere in the customer's name, newest first
    Address,  // the text anywhere in the first address line, newest first
    Date,     // the name within dates, by customer name
    Product,  // one row per line of the product, within dates, newest first
};

struct FindRequest {
    FindBy by = FindBy::Name;
    QString text;  // the name (Text1) or the address (Text2), taken literally
    QDate from;    // Date and Product
    QDate to;
    std::optional<qint64> product;  // Product: the product's code in the searched file
};

// One row of the results grid G1 (columns 1 to 6; column 0 is its serial).
struct FoundBill {
    QString name;
    qint64 bill_no = 0;
    QString date;
    QString amount;
    QString doctor;
    QString phone;
};

struct FindResult {
    Outcome outcome;
    std::vector<FoundBill> rows;
};

// How long an open of a company file waits while another station holds it.
db::RetryPolicy find_bill_retry(db::RetryPolicy base = {});

FindResult find_bills(const QString& file, db::Numbered column, const FindRequest& request,
                      const db::RetryPolicy& retry = find_bill_retry());

// Show Bill: the lines of bill `number` (the text of the chosen row's bill
// number cell) in the file the search read.
struct ShownLine {
    QString product;
    QString quantity;
    QString rate;
    QString amount;
    QString batch;
};
struct ShownBill {
    Outcome outcome;
    QString heading;  // row 0 of g2
    std::vector<ShownLine> lines;
};
ShownBill show_bill(const QString& file, db::Numbered column, const QString& number,
                    const db::RetryPolicy& retry = find_bill_retry());

// Load List: the products of the file to search, "name >> packing" with their codes.
struct ProductList {
    Outcome outcome;
    Choices products;
};
ProductList find_bill_products(const QString& file,
                               const db::RetryPolicy& retry = find_bill_retry());

// True when a bill found in `searched` can be reopened or copied by the
// window, which works on `data_file`: the two are one file.
bool same_file(const QString& searched, const QString& data_file);

// What Modify Bill and Copy Bill hand to the opener: the number written into
// its Text13, and the button pressed then (none: only the number is written).
struct HandOver {
    QString press;  // "Command12" (&Modify), "Command13" (Cop&y) or empty
};
HandOver hand_over_of(db::Numbered column, bool copy);

// The bill number a chosen cell hands over: nullopt unless it reads as a
// number other than 0.
std::optional<qint64> chosen_bill(const QString& current_cell, const QString& bill_no_cell);

}  // namespace qb::billing
