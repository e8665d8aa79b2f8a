#pragma once
// The debit note window `debit`: the bill window in its one-bill debit
// configuration, with the supplier in place of the customer, the expiry
// limit and "Auto Fill", and the note's own SAVE, Modify, unsaved notes and
// the taking back of its lines.

#include "billing/ui/bill_window.h"
#include "returns/debit_note.h"

namespace qb::ui {
class DateBox;
}

namespace qb::returns {

class debit : public billing::BillWindow {
    Q_OBJECT
  public:
    explicit debit(QWidget* parent = nullptr);

    void refresh() override;
    void add_line() override;
    void save() override;
    void modify() override;
    void clear_all() override;
    void remove_line(int row) override;
    void get_unsaved_bills() override;
    void take_over() override;
    void auto_fill();  // "Auto Fill"

  protected:
    void command7_pressed() override { auto_fill(); }
    void escape() override;
    bool event(QEvent* e) override;

  private:
    NoteHeader header() const;
    void show_heading(const QColor& colour);

    ui::DateBox* tex1_ = nullptr;  // "Exp Less than"
};

}  // namespace qb::returns
