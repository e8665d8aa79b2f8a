#pragma once
// The debit note: goods sent back to a supplier out of stock batches. Its
// window is the one-bill configuration of the bill window, so the note on
// screen is a bill state of the debit kind (the entry serial, the modify mode,
// the batch lists, the grid of lines with their amounts and total). This is
// its logic: the lists, ADD, SAVE, Modify, unsaved notes and their take-over,
// taking lines back and Auto Fill. Checks and questions come first; every
// write is one event (one exclusive open, one transaction), wholly done or
// wholly absent, and the grid changes only after the commit. The quantity
// keys of the grid are the bill windows' own.

#include <QDate>
#include <QString>
#include <optional>

#include "billing/bill_document.h"
#include "billing/bill_entry.h"
#include "billing/bill_kinds.h"

namespace qb::returns {

using billing::BillState;

// The environment of every debit-note event (Modify under the credit bill's right).
billing::DocumentContext debit_context();

// ---- "&Refresh List"

struct DebitLists {
    billing::Outcome outcome;     // the first message to show
    bool products_read = false;   // false keeps the product list
    Choices products;             // "mname >> packing", mcode; every product
    bool suppliers_read = false;  // false keeps the supplier list
    Choices suppliers;            // account names, codes
};
DebitLists refresh_debit_lists(const QString& data_file, const db::RetryPolicy& retry = {});

// ---- the note's header as the window holds it

struct NoteHeader {
    QDate date;                      // tex
    std::optional<qint64> supplier;  // Combo6's item data
    QString supplier_name;           // Combo6's text
    QString ad1;                     // Text1
};

// ---- the document: the bill windows' logic under the debit kind

billing::AddResult add_note_line(BillState& s, const billing::LineEntry& e,
                                 const billing::AddContext& c, const billing::Ask& ask);

billing::SaveResult save_note(BillState& s, const NoteHeader& h, const billing::DocumentContext& c,
                              const billing::Ask& ask);

// Modify: a saved note loaded for change (its rows become the user's).
billing::ReopenResult reopen_note(BillState& s, const QString& number,
                                  const billing::DocumentContext& c, const billing::Ask& ask);

// "&Get UnSaved Notes": the user's unsaved debit notes, "<srno>Debit Note".
billing::UnsavedList list_unsaved_notes(const BillState& s, const billing::DocumentContext& c);
// Enter in the list: the note of the entry taken over by the user.
billing::TakeOverResult take_over_note(BillState& s, const QString& entry,
                                       const billing::DocumentContext& c);

// Taking lines back: the stored units go back to their batches.
billing::RemoveResult remove_note_line(BillState& s, int row, const billing::DocumentContext& c);
billing::ClearResult clear_note(BillState& s, const billing::DocumentContext& c,
                                const billing::Ask& ask);

// ---- Auto Fill: every batch of the supplier with units, expiring before a day

struct AutoFillResult {
    billing::Outcome outcome;
    int lines = 0;  // lines added
};
AutoFillResult auto_fill(BillState& s, const NoteHeader& h, const QString& expiry_limit,
                         const billing::DocumentContext& c);

}  // namespace qb::returns
