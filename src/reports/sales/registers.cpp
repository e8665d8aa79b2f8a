/*
 * Turns the choices made in a register window into a plan, then carries that plan out on the
 * report control. Planning checks the dates and the account and builds strings; it touches neither
 * the database nor the control. Running sets up the control, fills the tax columns from the data
 * file, starts the engine and clears what the plan tells it to clear. Whatever differs between
 * registers travels inside the plan, so the run never asks which register it serves. A plan must
 * therefore come from a successful plan_register before it is run.
 */
#include "reports/sales/registers.h"

#include "core/dates.h"
#include "core/db/database.h"
#include "core/messages.h"
#include "core/report/formula.h"
#include "reports/sales/register_columns.h"
#include "reports/sales/sales_text.h"

namespace qb::sales_reports {

namespace t = text;

namespace {

// The class and the column count at the end of a row reach the run through the plan: the class
// picks the accounts to read, the count limits the columns they may fill. Rows are looked up by
// id, but the first one also serves as the fallback.
const std::vector<RegisterKind> kKinds = {
    {Register::SalList, "sal_list", "Sales List", true, false, false, DisplayMode::Screen, 'L', 8},
    {Register::PurReg, "pur_reg", "Purchase Register", false, false, false, DisplayMode::Screen,
     'P', 8},
    {Register::SalTaxList, "sal_tax_list", "Tax Assessment Report - Sales List", true, false, false,
     DisplayMode::Screen, 'L', 8},
    {Register::PurTaxReg, "pur_tax_reg", "Tax Assessment Report - Purchase Register", false, true,
     false, DisplayMode::Preview, 'P', 10},
    {Register::SalRtnList, "sal_rtn_list", "Tax Assessment Report - Sales Return", false, false,
     true, DisplayMode::Screen, 'C', 8},
};

// The cash-sales and credit-sales accounts, whose credits the sales
// registers list.
constexpr qint64 kCashSales = 2;
constexpr qint64 kCreditSales = 3;

RegisterOutcome invalid(const QString& text, Field focus) {
    return RegisterOutcome::refuse(text, msg::title(t::kInvalidData), msg::Icon::Critical, focus);
}

// Typed dates and the account's entry are part of the title, so the whole text is quoted as one
// literal instead of being pasted into the formula.
QString rpthead(const QString& title) {
    return QStringLiteral("rpthead=") + report::quote_text(title);
}

// The code passes through a double, which holds whole numbers exactly up to 2^53.
QString code_text(qint64 code) { return report::number_literal(static_cast<double>(code)); }

// "_v" for the screen version.
QString layout_name(const QString& base, DisplayMode mode) {
    // Preview and Printer share the plain name: sales_lst_ca_m gives sales_lst_ca_m_v.qrb on the
    // screen and sales_lst_ca_m.qrb for the other two.
    return base + (mode == DisplayMode::Screen ? QStringLiteral("_v.qrb") : QStringLiteral(".qrb"));
}

}  // namespace

const std::vector<RegisterKind>& register_kinds() { return kKinds; }

const RegisterKind& register_kind(Register r) {
    for (const RegisterKind& k : kKinds)
        if (k.id == r) return k;
    // An id without a row gets the sales list's row, so the returned reference is valid in every
    // case.
    return kKinds.front();
}

// From is tested first, so when both texts are bad the focus goes to From. The refusal is written
// only on failure. Each text is tested on its own; the two dates are not compared with each other.
std::optional<Period> check_period(const QString& from_text, const QString& to_text,
                                   RegisterOutcome* refusal) {
    const QDate from = parse_dmy(from_text);
    if (!from.isValid()) {
        *refusal = invalid(t::kInvalidDate, Field::From);
        return std::nullopt;
    }
    const QDate to = parse_dmy(to_text);
    if (!to.isValid()) {
        *refusal = invalid(t::kInvalidDate, Field::To);
        return std::nullopt;
    }
    return Period{from, to};
}

bool check_account(const std::optional<AccountChoice>& account, RegisterOutcome* refusal) {
    if (account) return true;
    *refusal = invalid(t::kInvalidData, Field::Accounts);
    return false;
}

// The parsed dates go into the selection, while the title repeats the dates as the user typed
// them.
std::optional<RegisterPlan> plan_register(Register r, const RegisterRequest& req,
                                          RegisterOutcome* refusal) {
    const auto period = check_period(req.from_text, req.to_text, refusal);
    // The account is checked only once the period has passed, so a date refusal is not
    // overwritten. This test also guards the dereference of req.account further down.
    if (!period || !check_account(req.account, refusal)) return std::nullopt;
    const RegisterKind& kind = register_kind(r);
    const QString d1 = report::date_literal(period->from);
    const QString d2 = report::date_literal(period->to);
    const QString& from = req.from_text;
    const QString& to = req.to_text;
    const bool monthly = req.format == ReportFormat::Monthly;
    const bool screen = req.mode == DisplayMode::Screen;
    const AccountChoice& account = *req.account;

    RegisterPlan plan;
    // Screen and Preview both go to the preview; what separates them is the layout file.
    plan.destination = req.mode == DisplayMode::Printer ? report::kToPrinter : report::kToPreview;
    plan.register_class = kind.register_class;
    plan.columns = kind.columns;
    // Column k fills formulas 2k-1 and 2k, so eight columns end at 16 and ten at 20. A new column
    // count in the kind table needs its own end here.
    plan.clear_after = kind.columns == 10 ? 20 : 16;

    // Each case sets the layout and the title. The two sales registers also build their selection
    // here; the other three get theirs after the switch.
    switch (r) {
        case Register::SalList:
        case Register::SalTaxList: {
            const bool cash = req.invoice == InvoiceType::Cash;
            // A party-wise tax list of credit sales, for example, gets sal_reg_cr_p, and then the
            // ending for the display mode.
            const QString base = QStringLiteral("%1_%2_%3")
                                     .arg(r == Register::SalList ? QStringLiteral("sales_lst")
                                                                 : QStringLiteral("sal_reg"),
                                          cash ? QStringLiteral("ca") : QStringLiteral("cr"),
                                          monthly ? QStringLiteral("m") : QStringLiteral("p"));
            plan.layout = layout_name(base, req.mode);
            // The party of a sales row is the account it debits.
            plan.selection = QStringLiteral("(({daybok.date} in %1 to %2) and {daybok.payact}=%3)")
                                 .arg(d1, d2, code_text(cash ? kCashSales : kCreditSales));
            // For all accounts the selection stops at the period and the sales account; a chosen
            // party adds one more condition on the debited side.
            if (!account.all)
                plan.selection += QStringLiteral(" and {daybok.recact}=") + code_text(account.code);
            plan.title = rpthead(QStringLiteral("Sales Register For The Period ") + from +
                                 QStringLiteral(" To ") + to);
            if (r == Register::SalList) {
                // The day-book sales register keeps its control's formulas
                // between runs: the columns are emptied before they are set.
                plan.clear_columns_first = true;
                // A negative value makes run_register skip its clearing, so the selection and the
                // formulas stay on the control after the run.
                plan.clear_after = -1;
            }
            break;
        }
        case Register::PurReg: {
            plan.layout = layout_name(
                monthly ? QStringLiteral("purchase_reg_m") : QStringLiteral("purchase_reg_p"),
                req.mode);
            const QString grouped = monthly ? QStringLiteral(" ( Grouped by month ).")
                                            : QStringLiteral(" ( Grouped by party ).");
            const QString period_text = from + QStringLiteral(" To ") + to + grouped;
            // The account's name appears in the title only for a single account, and then only in
            // the monthly format or on the screen. Party-wise output off the screen keeps the
            // general title even when one account was chosen.
            if (!monthly && !screen)
                plan.title =
                    rpthead(QStringLiteral("Purchase Register for the period ") + period_text);
            else if (account.all)
                plan.title =
                    rpthead(QStringLiteral("Purchase Register For The Period ") + period_text);
            else
                plan.title = rpthead(QStringLiteral("Purchase Register Of ") + account.entry +
                                     QStringLiteral(" For The Period ") + period_text);
            break;
        }
        case Register::PurTaxReg: {
            // Party-wise with the 80-column box ticked gives 80pur_reg_p.qrb; on the screen the
            // box is ignored and the name is pur_reg_p_v.qrb.
            const QString base =
                monthly ? QStringLiteral("pur_reg_m") : QStringLiteral("pur_reg_p");
            // The 80-column layouts serve printing only.
            plan.layout = screen ? layout_name(base, req.mode)
                                 : (req.print80 ? QStringLiteral("80") : QString()) +
                                       layout_name(base, req.mode);
            // A chosen account narrows the selection of this register but does not show in its
            // title.
            plan.title = monthly
                             ? rpthead(QStringLiteral("Tax Assesment Report for Purchase from ") +
                                       from + QStringLiteral(" To ") + to +
                                       QStringLiteral(" ( Grouped by month )."))
                             : rpthead(QStringLiteral("Tax Assesment Reports for Purchase from") +
                                       from + QStringLiteral(" To ") + to +
                                       QStringLiteral(" ( Grouped by party )."));
            plan.retry_without_col10 = true;
            break;
        }
        case Register::SalRtnList: {
            plan.layout = layout_name(
                monthly ? QStringLiteral("cn_reg_m") : QStringLiteral("cn_reg_p"), req.mode);
            if (!monthly)
                plan.title =
                    rpthead(QStringLiteral("Tax Assesment Reports for Sales Return from") + from +
                            QStringLiteral(" To ") + to + QStringLiteral(" ( Grouped by party )."));
            else if (screen)
                plan.title =
                    rpthead(QStringLiteral("Tax Assesment Report For Sales Return From ") + from +
                            QStringLiteral(" To ") + to + QStringLiteral(" ( Grouped by month )."));
            else
                plan.title =
                    rpthead(QStringLiteral("Tax Assesment Report for Sales Return from ") + from +
                            QStringLiteral(" To ") + to + QStringLiteral(" ( Grouped by month )."));
            break;
        }
    }
    // A journal row can carry the account on its debit or its credit side, so both fields are
    // compared. The placeholder %1 occurs twice in that condition and one arg call fills both
    // places.
    if (r == Register::PurReg || r == Register::PurTaxReg || r == Register::SalRtnList) {
        // Every journal row of the period, or those on either side of the account.
        plan.selection =
            QStringLiteral("({daybok.date} in %1 %2 %3)")
                .arg(d1, r == Register::SalRtnList ? QStringLiteral("To") : QStringLiteral("to"),
                     d2);
        if (!account.all)
            plan.selection += QStringLiteral(" and ({daybok.recact}=%1 or {daybok.payact}=%1)")
                                  .arg(code_text(account.code));
    }
    return plan;
}

// Data file, layout, selection and title are set before the accounts are read, and the engine runs
// only after that read has succeeded. The result tells whether the engine ran successfully; the
// refusal is written only when the read fails.
bool run_register(const RegisterPlan& plan, report::ReportControl& crpt, const QString& data_file,
                  const QString& layout_path, RegisterOutcome* refusal) {
    crpt.data_files[0] = data_file;
    crpt.report_file_name = layout_path;
    crpt.destination = plan.destination;
    crpt.selection_formula = plan.selection;
    crpt.formulas[0] = plan.title;
    // This starts at 1 to spare the title just set. It has to come before the columns are filled,
    // because a pair no account fills keeps its old content and would print a column of the
    // previous run.
    if (plan.clear_columns_first) crpt.clear_formulas(1, 16);
    // Shared by both ways out. It must not be called before the engine is done, since it wipes the
    // selection and the formulas the run depends on.
    const auto clear_after = [&] {
        if (plan.clear_after < 0) return;
        crpt.selection_formula.clear();
        crpt.clear_formulas(0, plan.clear_after);
    };
    try {
        // The database handle lives only inside the try block, so it is gone before the engine
        // starts on the same file.
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, crpt.retry);
        set_register_columns(*db, crpt, QChar::fromLatin1(plan.register_class), plan.columns);
    } catch (const db::DbError& e) {
        // Columns left out would print a register that looks whole: say so
        // and run nothing.
        *refusal = RegisterOutcome::read_failed(e.message());
        clear_after();
        return false;
    }
    bool ran = false;
    if (plan.retry_without_col10) {
        // A first run that fails is run once more without the tenth column;
        // only the second failure is shown.
        crpt.show_faults = false;
        ran = crpt.run();
        // Switched back on before the second attempt, so that a failure there is shown and the
        // control is not left silent for later runs.
        crpt.show_faults = true;
        if (!ran) {
            // The formulas named col10 and col10hd belong to column number 9, hence 2*9-1 = 17 and
            // 18. The other columns and the title stay for the second run.
            crpt.clear_formulas(17, 18);
            ran = crpt.run();
        }
    } else {
        ran = crpt.run();
    }
    // Runs after success and failure alike; the engine's result is already kept in ran.
    clear_after();
    return ran;
}

}  // namespace qb::sales_reports
