/*
 * Chooses the layout file of a customer listing and fills a report control with it, the data file
 * and the destination. What an earlier run left in the control is cleared on the way, so the same
 * control can serve one listing after another.
 */
#include "masters/customer_list.h"

#include <QDir>

#include "core/report/report_control.h"

namespace qb::masters::people {

QString customer_list_layout(CustomerListFormat format, DisplayMode mode) {
    QString family;
    switch (format) {
        case CustomerListFormat::Name:
            family = QStringLiteral("cust_name");
            break;
        case CustomerListFormat::Citywise:
            family = QStringLiteral("cust_city");
            break;
        case CustomerListFormat::Medicinewise:
            family = QStringLiteral("cust_med");
            break;
        case CustomerListFormat::Duration:
            family = QStringLiteral("cust_dur");
            break;
        case CustomerListFormat::Type:
            family = QStringLiteral("cust_type");
            break;
    }
    // Preview and printer share the plain name: Citywise gives cust_city_v.qrb on screen and
    // cust_city.qrb for the other two.
    return family +
           (mode == DisplayMode::Screen ? QStringLiteral("_v.qrb") : QStringLiteral(".qrb"));
}

void prepare_customer_list(report::ReportControl& control, CustomerListFormat format,
                           DisplayMode mode, const QString& program_dir,
                           const QString& data_file_path) {
    control.report_file_name = QDir(program_dir).filePath(customer_list_layout(format, mode));
    // Emptied before entry 0 is set, so no further data file of an earlier run stays behind.
    control.data_files.clear();
    control.data_files[0] = data_file_path;
    control.selection_formula.clear();
    control.group_selection_formula.clear();
    control.formulas.clear();
    // Screen and PrintPreview both go to the preview; they differ only in the layout chosen above.
    control.destination = mode == DisplayMode::Printer ? report::kToPrinter : report::kToPreview;
}

}  // namespace qb::masters::people
