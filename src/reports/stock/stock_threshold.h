#pragma once
// The stock windows with a threshold: today's stock of the products or lots
// whose quantity, value or rate compares with a typed number. Three windows,
// one request: the plans turn the choices into a run (layout, title,
// selection and, for product-and-packing totals, a group selection) or a
// refusal.

#include <QString>
#include <optional>
#include <vector>

#include "reports/stock/stock_now.h"

namespace qb::stock_reports {

// stk_cri (makers chosen into a list, totals per product and packing),
// stk_cri_val (a lot's unit rate), stk_cri_sup_val (a lot's quantity, value at
// MRP or unit rate, by manufacturer or supplier).
enum class ThresholdWindow { Totals, UnitRate, Lots };

enum class Measure { None, Quantity, Value, MrpValue, UnitRate };
enum class Comparison { Any, Less, Equal, Greater };

struct ThresholdRequest {
    Measure measure = Measure::None;
    Comparison comparison = Comparison::Any;
    QString comparison_text;  // the comparison as its list shows it
    QString number;           // the number box as typed
    Group group = Group::Alphabetical;
    bool by_maker = false;  // within each supplier (the supplier grouping only)
    Detail detail = Detail::Batch;
    Display display = Display::Screen;
    ListChoice makers;
    ListChoice suppliers;
    std::vector<ListChoice> chosen;  // the chosen makers of stk_cri, in order
    bool all_chosen = false;         // stk_cri's chosen list holds "ALL"
};

std::optional<StockRun> plan_threshold(ThresholdWindow w, const ThresholdRequest& r,
                                       Outcome* refusal);

// Refresh Lists: the manufacturers, and the suppliers where the window has
// them (without "ALL"); a list the file has nothing for keeps what it has.
struct ThresholdLists {
    std::optional<Choices> makers;
    std::optional<Choices> suppliers;
    Outcome message;
};
ThresholdLists refresh_threshold_lists(ThresholdWindow w, const QString& data_file);

// The measures and comparisons each window lists, in order.
std::vector<std::pair<Measure, QString>> threshold_measures(ThresholdWindow w);
std::vector<std::pair<Comparison, QString>> threshold_comparisons(ThresholdWindow w);

}  // namespace qb::stock_reports
