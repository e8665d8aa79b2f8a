/*
 * Turns a delivery-note request into a report plan and then runs that plan on a report control.
 * Planning checks the period and account, then builds the record filter, three formulas, the
 * layout's base name and the destination without touching the control. Running copies these onto
 * the control, except that the caller passes the layout's full path separately.
 */
#include "reports/sales/delivery_notes.h"

#include "core/report/formula.h"

namespace qb::sales_reports {

std::optional<NotePlan> plan_delivery_notes(const NoteRequest& req, RegisterOutcome* refusal) {
    const auto period = check_period(req.from_text, req.to_text, refusal);
    // The account is checked only once the period has passed, so the refusal describes the first
    // failure. Reading *req.account further down relies on this check having turned away an empty
    // choice.
    if (!period || !check_account(req.account, refusal)) return std::nullopt;
    NotePlan plan;
    plan.selection = QStringLiteral("({inventory.vdate} in %1 to %2)")
                         .arg(report::date_literal(period->from), report::date_literal(period->to));
    // Each case appends to the date condition, so its text must start with a space and "and". Both
    // leaves op unfiltered and lets the report label each row: op 0 prints 'Con.', anything else
    // 'Not Con.'.
    switch (req.criteria) {
        case NoteCriteria::Both:
            plan.selection += QStringLiteral("  and {inventory.del_note_no}<>'-'");
            plan.both = QStringLiteral("both='Status'");
            plan.both_no =
                QStringLiteral("both_no=if {inventory.op}=0 then 'Con.' Else 'Not Con.'");
            break;
        case NoteCriteria::Converted:
            plan.selection +=
                QStringLiteral(" and {inventory.del_note_no}<>'-' and {inventory.op}=0");
            // All rows now share one op value, so the status heading and label are set to empty
            // texts.
            plan.both = QStringLiteral("both=''");
            plan.both_no = QStringLiteral("both_no=''");
            break;
        case NoteCriteria::NotConverted:
            plan.selection +=
                QStringLiteral(" and {inventory.del_note_no}<>'-' and {inventory.op}=4");
            plan.both = QStringLiteral("both=''");
            plan.both_no = QStringLiteral("both_no=''");
            break;
    }
    const AccountChoice& account = *req.account;
    // The "all" entry adds no account condition. Going through double keeps whole codes exact up
    // to 2^53.
    if (!account.all)
        plan.selection += QStringLiteral(" and {inventory.sup_code}=") +
                          report::number_literal(static_cast<double>(account.code));
    const bool detail = req.format == NoteFormat::Detail;
    const QString of = account.all ? QString() : QStringLiteral(" Of ") + account.entry;
    // The dates appear as typed, not as parsed, and the account's name is quoted together with the
    // rest of the heading.
    plan.hd = QStringLiteral("hd=") +
              report::quote_text((detail ? QStringLiteral("Detail List Of Delivery Notes")
                                         : QStringLiteral("Summary Of Delivery Notes")) +
                                 of + QStringLiteral(" From ") + req.from_text +
                                 QStringLiteral(" To ") + req.to_text + u'.');
    const QString base = detail ? QStringLiteral("del_both") : QStringLiteral("del_both_sum");
    // Only Screen takes the "_v" layout: a summary on screen uses del_both_sum_v.qrb, a printed
    // detail list del_both.qrb.
    plan.layout = base + (req.mode == DisplayMode::Screen ? QStringLiteral("_v.qrb")
                                                          : QStringLiteral(".qrb"));
    // Screen and preview share this destination and differ only in layout.
    plan.destination = req.mode == DisplayMode::Printer ? report::kToPrinter : report::kToPreview;
    return plan;
}

bool run_delivery_notes(const NotePlan& plan, report::ReportControl& crpt, const QString& data_file,
                        const QString& layout_path) {
    crpt.selection_formula.clear();
    // Must come before the assignments below, or it would wipe the new formulas; it keeps an
    // earlier run's formulas out of this one.
    crpt.clear_formulas(0, 16);
    crpt.data_files[0] = data_file;
    crpt.selection_formula = plan.selection;
    crpt.formulas[0] = plan.both;
    crpt.formulas[1] = plan.both_no;
    crpt.formulas[2] = plan.hd;
    crpt.report_file_name = layout_path;
    crpt.destination = plan.destination;
    return crpt.run();
}

}  // namespace qb::sales_reports
