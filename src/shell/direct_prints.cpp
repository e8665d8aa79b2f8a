/*
 * Runs the lists and bill reprints that print straight from a menu item. direct_print_of turns the
 * item's text into a DirectPrint value, and run_direct_print asks what that print needs, fills the
 * shared report control and runs it. Lists go through run_list and bills through reprint; both
 * reset the control's selection and formulas first, because it keeps them between runs. A false
 * result covers a cancelled question as well as a run that reports false.
 */
#include "shell/direct_prints.h"

#include "core/messages.h"
#include "shell/menu_tree.h"
#include "station/reprints.h"

namespace qb::shell {

namespace {

// Differs from kPrintToPrinter only in the blank before the question mark; the ledger group list
// uses the other one.
const QString kPrintToPrinterSpaced = QStringLiteral("PRINT TO PRINTER ? OPT NO TO VIEW.");
const QString kPrintToPrinter = QStringLiteral("PRINT TO PRINTER? OPT NO TO VIEW.");
const QString kSelectOptions = msg::title(QStringLiteral("SELECT OPTIONS"));

// Yes: printer, No: preview, Cancel: nothing.
std::optional<int> ask_destination(const QString& text, const QString& title) {
    // Closing the box or any answer besides Yes and No falls to the default, so callers stop
    // without printing.
    switch (msg::show(text, title, msg::Buttons::YesNoCancel, msg::Icon::Question)) {
        case msg::Answer::Yes:
            return report::kToPrinter;
        case msg::Answer::No:
            return report::kToPreview;
        default:
            return std::nullopt;
    }
}

// A list of the company file: what an earlier run of the control left in its
// selection and formulas would not belong to this layout, so both are cleared.
bool run_list(report::ReportControl& c, const Module1& m, const QString& layout, int destination) {
    c.clear_formulas(0, 10);
    c.selection_formula.clear();
    c.data_files[0] = m.data_file_path;
    c.report_file_name = layout;
    c.destination = destination;
    return c.run();
}

// Asks for a bill number and prints that one bill straight to the printer. The caller picks the
// bills column to match, which keeps cash and credit numbering apart.
bool reprint(report::ReportControl& c, const Module1& m, const QString& layout,
             const QString& number_column) {
    const auto typed = msg::input(
        {QStringLiteral("Enter Bill No To Print"), msg::kProduct, QStringLiteral("0"), false});
    if (!typed) return false;
    // Typed text that does not give a bill number ends the reprint quietly, in the same way as
    // Cancel.
    const auto number = station::reprint_number(*typed);
    if (!number) return false;
    c.data_files[0] = m.data_file_path;
    c.report_file_name = m.program_file(layout);
    // For the cash column and number 125 this gives {bills.inv_no_cash}=125. It replaces whatever
    // selection the last run left.
    c.selection_formula = QStringLiteral("{bills.%1}=%2").arg(number_column).arg(*number);
    // Must come before formulas[0] is set, or it would wipe the VAT formula just placed there.
    c.clear_formulas(0, 10);
    c.formulas[0] = station::reprint_vat_formula();
    c.destination = report::kToPrinter;
    return c.run();
}

}  // namespace

// Matches the whole item text exactly; nullopt means the item is not one of these prints and the
// caller must handle it otherwise.
std::optional<DirectPrint> direct_print_of(const QString& item) {
    if (item == menu::kManufacturerList) return DirectPrint::Manufacturers;
    if (item == menu::kDoctorList) return DirectPrint::Doctors;
    if (item == menu::kEmployeeList) return DirectPrint::Employees;
    if (item == menu::kLedgerGroupList) return DirectPrint::LedgerGroups;
    if (item == menu::kPhoneList) return DirectPrint::PhoneList;
    if (item == menu::kDiscontinuedList) return DirectPrint::Discontinued;
    if (item == menu::kIncorrectMrpList) return DirectPrint::IncorrectMrp;
    if (item == menu::kCashBillReprint) return DirectPrint::CashBillReprint;
    if (item == menu::kCreditBillReprint) return DirectPrint::CreditBillReprint;
    return std::nullopt;
}

bool run_direct_print(DirectPrint which, report::ReportControl& c, const Module1& m) {
    switch (which) {
        case DirectPrint::Manufacturers: {
            // Anything but Yes means the plain list, so the user cannot back out here; the
            // destination question that follows offers Cancel.
            const bool with_suppliers =
                msg::show(QStringLiteral("LIST MANUFACTURERS WITH SUPPLIERS? "),
                          msg::title(QStringLiteral("QUESTION")), msg::Buttons::YesNo,
                          msg::Icon::Question) == msg::Answer::Yes;
            const auto dest = ask_destination(QStringLiteral("PRINT TO PRINTER?"),
                                              msg::title(QStringLiteral("PRINT OPTIONS")));
            if (!dest) return false;
            return run_list(c, m,
                            with_suppliers ? QStringLiteral("man_list_sup.qrb")
                                           : QStringLiteral("man_list.qrb"),
                            *dest);
        }
        // These three share the same question and differ only in the layout file, so the choice of
        // layout waits until a destination is known.
        case DirectPrint::Doctors:
        case DirectPrint::Employees:
        case DirectPrint::PhoneList: {
            const auto dest = ask_destination(kPrintToPrinterSpaced, kSelectOptions);
            if (!dest) return false;
            const QString layout = which == DirectPrint::Doctors ? QStringLiteral("doc_list.qrb")
                                   : which == DirectPrint::Employees
                                       ? QStringLiteral("emp_list.qrb")
                                       : QStringLiteral("phno_lab.qrb");
            return run_list(c, m, layout, *dest);
        }
        case DirectPrint::LedgerGroups: {
            const auto dest = ask_destination(kPrintToPrinter, kSelectOptions);
            if (!dest) return false;
            return run_list(c, m, QStringLiteral("led_grp_list.qrb"), *dest);
        }
        case DirectPrint::Discontinued: {
            const auto dest = ask_destination(kPrintToPrinterSpaced, kSelectOptions);
            if (!dest) return false;
            // This list has one layout for paper and another for the screen, so the answer sets
            // the layout as well as the destination.
            return run_list(c, m,
                            *dest == report::kToPrinter ? QStringLiteral("stk_dis.rpt")
                                                        : QStringLiteral("stk_dis_v.rpt"),
                            *dest);
        }
        // The notice has only an OK button and its answer is not used: the list then opens in the
        // preview without asking for a destination.
        case DirectPrint::IncorrectMrp:
            msg::show(QStringLiteral(
                          "THIS REPORT WILL DISPLAY PRODUCTS WHICH MAY HAVE INCORRECT MRP. ALL "
                          "PRODUCTS DISPLAYED HAVE TO BE VERIFIED BY YOU. THIS REPORT LISTS "
                          "PRODUCTS FROM BILLS ONLY."),
                      QString(), msg::Buttons::Ok);
            return run_list(c, m, m.program_file(QStringLiteral("inmrp.qrb")), report::kToPreview);
        case DirectPrint::CashBillReprint:
            return reprint(c, m, QStringLiteral("s1e.qrb"), QStringLiteral("inv_no_cash"));
        case DirectPrint::CreditBillReprint:
            return reprint(c, m, QStringLiteral("s1e_credit.qrb"), QStringLiteral("inv_no_credit"));
    }
    // Each case above returns, so this is reached only by a value outside the enumerators. Leaving
    // out a default lets the compiler warn when a new enumerator has no case.
    return false;
}

}  // namespace qb::shell
