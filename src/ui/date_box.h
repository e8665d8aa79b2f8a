#pragma once
// The masked date box: typed dd/mm/yy in overwrite mode, moving on to the next
// field when the last digit of the year is typed, and keeping one character
// selected when an arrow key moves the caret. An expiry box (MM/yyyy) never
// moves on by itself.

#include <QDate>
#include <QLineEdit>

namespace qb::ui {

// Applies the caret rule to a masked box: the caret moves as the rule says and
// exactly one character stays selected.
void mask_caret_step(QLineEdit* box, int caret, int key_code);

class DateBox : public QLineEdit {
    Q_OBJECT
  public:
    enum class Kind { Date, Expiry };  // dd/mm/yy or MM/yyyy
    explicit DateBox(QWidget* parent = nullptr, Kind kind = Kind::Date);

    // The typed date, invalid when the box does not hold one.
    QDate date() const;
    void set_date(const QDate& d);
    Kind kind() const { return kind_; }
    // A box whose window types its date without the move on after the last
    // digit (the voucher windows, the boxes with no key handling of their own,
    // the stand-ins for a date picker) turns it off; the arrow-key selection
    // is a switch of its own.
    void set_moves_on(bool on) { moves_on_ = on; }
    void set_caret_step(bool on) { caret_step_ = on; }
    // Leaving the box writes each part typed as one digit with two ("5_/3_/7_"
    // becomes 05/03/07, an empty part 00).
    void set_pads_on_leaving(bool on) { pads_on_leaving_ = on; }
    // Never narrower than its whole mask ("__/__/__", "__/____").
    QSize minimumSizeHint() const override;

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

  private:
    Kind kind_;
    bool auto_move_ = false;
    bool moves_on_ = true;
    bool caret_step_ = true;
    bool pads_on_leaving_ = false;
    int pressed_key_ = 0;  // the key last pressed in this box, 0 after a focus change
};

// The old key codes of the arrow keys for a Qt key (0 for any other key).
int legacy_key_code(int qt_key);

}  // namespace qb::ui
