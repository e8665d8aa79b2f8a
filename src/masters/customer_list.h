#pragma once
// The customer listing: five layout families, each with a screen version and
// one for preview and printer. The company data file is data file 0.

#include <QString>

namespace qb::report {
class ReportControl;
}

namespace qb::masters::people {

enum class CustomerListFormat { Name, Citywise, Medicinewise, Duration, Type };
enum class DisplayMode { Screen, PrintPreview, Printer };

// The layout file of a format and mode ("cust_name_v.qrb", "cust_city.qrb", ...).
QString customer_list_layout(CustomerListFormat format, DisplayMode mode);

// Sets the control up for a run: the layout in the program directory, the
// company data file as data file 0, no selection or formula of the window's
// own, and the destination of the mode.
void prepare_customer_list(report::ReportControl& control, CustomerListFormat format,
                           DisplayMode mode, const QString& program_dir,
                           const QString& data_file_path);

}  // namespace qb::masters::people
