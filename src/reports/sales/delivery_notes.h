#pragma once
// The delivery-note listing (del_lis): the lots that came in on delivery
// notes in a period by their input date, converted, not converted or both
// with their status, in detail or one line per note, for all suppliers or
// one. It shares the checks and the account list of the registers.

#include <QString>
#include <optional>

#include "core/report/report_control.h"
#include "reports/sales/registers.h"

namespace qb::sales_reports {

enum class NoteFormat { Detail, Summary };
enum class NoteCriteria { NotConverted, Both, Converted };

struct NoteRequest {
    QString from_text;  // as typed, dd/mm/yy
    QString to_text;
    NoteFormat format = NoteFormat::Detail;
    NoteCriteria criteria = NoteCriteria::Both;
    DisplayMode mode = DisplayMode::Screen;
    std::optional<AccountChoice> account;  // the supplier; nullopt: nothing chosen
};

struct NotePlan {
    QString layout;
    QString selection;
    QString both;     // Formulas(0): the status column's caption
    QString both_no;  // Formulas(1): the status of a lot
    QString hd;       // Formulas(2): the title
    int destination = report::kToPreview;
};

std::optional<NotePlan> plan_delivery_notes(const NoteRequest& req, RegisterOutcome* refusal);

// Empties the selection and Formulas 0..16, sets the plan and runs.
bool run_delivery_notes(const NotePlan& plan, report::ReportControl& crpt, const QString& data_file,
                        const QString& layout_path);

}  // namespace qb::sales_reports
