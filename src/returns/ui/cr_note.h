#pragma once
// The credit note window `cr_note`: the stock-input window configured for
// returns, with the customer's frame in place of the supplier's, the sold
// bill a return refers to (g4), the customer's earlier notes and the print.

#include "purchases/ui/stock_input_window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qb::returns {

class cr_note : public purchases::StockInputWindow {
    Q_OBJECT
  public:
    explicit cr_note(QWidget* parent = nullptr);

    void list_customers();                 // Command11, "&List"
    void refer_to_bill(bool credit_bill);  // "Ref Cash Bill", "Ref Credit Bill"
    void copy_reference_line(int row);     // a click on g4
    void press_save() override;            // "&S A V E"
    void press_print() override;           // "Print ( F11 )"
    void press_previous() override;        // "Get Prev ( &5 )"
    void load_document() override;         // Enter in Combo3
    void escape() override;
    qint64 registered_last() const { return registered_last_; }

  protected:
    void build_header(QVBoxLayout* outer) override;
    purchases::EntryLine entry_line() const override;
    bool preview_key(int key) override;
    void unit_price_key(bool keypad_minus) override;
    bool event(QEvent* e) override;

  private:
    QPushButton* Command11_list_ = nullptr;  // "&List"
    QPushButton* Command6_ = nullptr;        // "Print ( F11 )"
    QPushButton* Command14_ref_ = nullptr;   // "Ref Cash Bill"
    QPushButton* Command15_ref_ = nullptr;   // "Ref Credit Bill"
    QLineEdit* Text6_ = nullptr;             // the register number of the note saved last
    QLineEdit* Text16_ = nullptr;            // the referenced bill's number
    QLineEdit* Text12_ = nullptr;            // its date
    QLineEdit* Text17_ = nullptr;            // its kind: "0" cash, "1" credit
    QTableWidget* g4_ref_ = nullptr;         // its lines
    qint64 registered_last_ = 0;
};

}  // namespace qb::returns
