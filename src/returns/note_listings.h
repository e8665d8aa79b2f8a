#pragma once
// The listings of the returns: what each listing window runs for the choices
// on screen (the layout, the record selection, the title and where it goes)
// and what its lists hold. The choices are plain functions of the request;
// the lists are read in one shared read-only open. Nothing here writes.
//
// Every name, typed number and date goes into a selection or title as a
// literal of the formula language (quote_text, number_literal, date_literal),
// so no text can change what a selection selects.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/messages.h"
#include "core/outcome.h"
#include "core/report/report_control.h"

namespace qb::returns::listings {

enum class NoteKind { Credit, Debit };
enum class Format { NumberWise, Daywise, Partywise, Productwise };
enum class DisplayMode { Screen, Preview, Printer };

// Where a refused Show puts the focus.
enum class Field { None, FromNo, ToNo, FromDate, ToDate, Party, Product, Accounts };
using ListingOutcome = BasicOutcome<Field>;

// An entry chosen in a list: the first entry ("ALL") or another one, with the
// text it shows and the code it carries (the supplier's account, the product).
struct ListChoice {
    bool all = true;
    qint64 code = 0;
    QString text;
};

// What a Show of a listing window runs.
struct ListingPlan {
    QString layout;     // file name, found in the program directory
    QString selection;  // record selection; empty selects every row the layout keeps
    QString hd;         // the title formula, "hd=..."
    int hd_slot = 0;    // the named formula it goes into
    int destination = report::kToPreview;
    // Whether the window sets the destination at all (the transfer-note list
    // leaves the control's own, a window).
    bool sets_destination = true;
};

// ---- the credit and debit note listings (crnote_list, dbnote_list)

struct ListingRequest {
    NoteKind kind = NoteKind::Credit;
    Format format = Format::Daywise;
    bool summary = false;
    DisplayMode mode = DisplayMode::Preview;
    QString from_no;  // the note number boxes as typed
    QString to_no;
    QString from_date;  // the date boxes as typed, dd/mm/yy
    QString to_date;
    std::optional<ListChoice> party;  // nullopt: nothing chosen
    std::optional<ListChoice> product;
};

// The layout file of a listing: by kind, format, detail or summary and mode.
QString listing_layout(NoteKind kind, Format format, bool summary, DisplayMode mode);
// Checks the request for its format and answers the run, or the refusal.
std::optional<ListingPlan> plan_listing(const ListingRequest& r, ListingOutcome* refusal);

// Which frames a format choice leaves enabled.
struct Frames {
    bool numbers = false;
    bool dates = false;
    bool party = false;
    bool product = false;
};
Frames frames_for(Format format);

// ---- the VAT return lists (vat_crnote_list, vat_dbnote_list)

std::optional<ListingPlan> plan_vat_list(NoteKind kind, const QString& from_date,
                                         const QString& to_date, DisplayMode mode,
                                         ListingOutcome* refusal);

// ---- the transfer-note list (trn_note_list)

std::optional<ListingPlan> plan_transfer_list(const QString& from_date, const QString& to_date,
                                              ListingOutcome* refusal);

// ---- the supplier debit-note listings (dblist, deb_lis)

// dblist: the debit notes of a period, of every cash and supplier account or
// of one (`account` nullopt: nothing chosen).
std::optional<ListingPlan> plan_dblist(const QString& from_date, const QString& to_date,
                                       const std::optional<ListChoice>& account, DisplayMode mode,
                                       ListingOutcome* refusal);
// deb_lis: the same in detail or in summary, of every account or of one.
std::optional<ListingPlan> plan_deb_lis(const QString& from_date, const QString& to_date,
                                        const std::optional<ListChoice>& account, bool summary,
                                        DisplayMode mode, ListingOutcome* refusal);

// Empties the selection and the named formulas first..last, sets data file 0,
// the plan and the layout, and runs. False when the run failed (the control
// has said why).
bool run_listing(const ListingPlan& plan, report::ReportControl& crpt, const QString& data_file,
                 const QString& layout_path, int first_formula, int last_formula);

// ---- the lists of the windows

// What Load of a note listing fills. A list left nullopt was not filled
// (Load stopped before it); `messages` are shown in order.
struct ListingLists {
    std::optional<Choices> products;  // "ALL" first, then "name >> packing" with mcode
    std::optional<Choices> parties;   // "ALL" first; credit: the names, debit: suppliers by code
    std::optional<QString> highest;   // credit: the highest note number, for "To"
    bool dates = false;               // the date boxes are filled (fy_start and today)
    std::vector<msg::Message> messages;
};
ListingLists load_listing_lists(NoteKind kind, const QString& data_file);

// The account list of dblist (cash and supplier accounts by name, " ALL "
// first) and of deb_lis (every account in the table's order, "   ALL  "
// first): the name, blanks and the city in capitals, with the account code.
// An empty list (no account): nothing, not even the first entry.
Choices dblist_accounts(db::Database& db);
Choices deb_lis_accounts(db::Database& db);
Loaded<Choices> dblist_accounts(const QString& data_file);
Loaded<Choices> deb_lis_accounts(const QString& data_file);

}  // namespace qb::returns::listings
