#pragma once
// The ledger account listings and the mailing labels: the lists their windows
// offer and the layout, selection and formulas of each run. Names taken from
// the data file reach a formula only as quoted formula texts.

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

#include "core/db/database.h"

namespace qb::report {
class ReportControl;
}

namespace qb::masters {

enum class ListingFormat { All, Areawise, Citywise, Discountwise, Groupwise };

// What one run of a report window sets on its report control. Every formula
// slot from 0 to kListingFormulaSlots - 1 is emptied before these are set.
struct ReportRun {
    QString layout;
    QString selection;
    std::map<int, QString> formulas;
};
inline constexpr int kListingFormulaSlots = 10;

// `chosen`: the entry chosen in the format's list, nullopt for its first entry
// ("All"); a list with no selection passes an empty text. The discount format
// takes the value as the list shows it.
ReportRun listing_run(ListingFormat format, const std::optional<QString>& chosen,
                      bool with_discount);
// `city`: nullopt for every account, else the city (in capitals) of the labels.
ReportRun labels_run(const std::optional<QString>& city);

// Sets a window's report control for the run: the layout in the program
// directory, the company data file first, every formula slot emptied, then the
// run's selection and formulas, and the destination.
void prepare_control(report::ReportControl& control, const ReportRun& run, int destination);

// The values in use, without the lists' first entries.
struct ListingLists {
    QStringList cities;  // as stored
    QStringList areas;
    QStringList discounts;  // values above 0, as the list shows them
    QStringList groups;
};
ListingLists read_listing_lists(const QString& path, const db::RetryPolicy& retry = {});
// The cities of the labels, each once, in capitals.
QStringList read_label_cities(const QString& path, const db::RetryPolicy& retry = {});

// A discount value as the discount list shows it ("5", "12.5").
QString discount_text(double value);

}  // namespace qb::masters
