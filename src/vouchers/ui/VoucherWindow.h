#pragma once
// The one voucher window: every entry and modification window of every
// voucher kind is this class with its row of the kind table. It reads the
// entry fields, calls the voucher logic and shows what it answers.

#include <QWidget>
#include <memory>

#include "core/report/report_control.h"
#include "vouchers/voucher_entry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace qb::ui {
class DateBox;
class EntryConventions;
}  // namespace qb::ui

namespace qb::vouchers {

class VoucherWindow : public QWidget {
    Q_OBJECT
  public:
    explicit VoucherWindow(const VoucherKind& kind, QWidget* parent = nullptr);
    ~VoucherWindow() override;

    const VoucherKind& kind() const { return kind_; }
    const VoucherState& state() const { return state_; }

    // The load of a saved voucher into a modification window: its lines, its
    // number and its date. A voucher without rows leaves the window empty and
    // answers not ok (the caller shows its own message).
    Outcome load(qint64 vno);

    // Closes the window (its frame in the main window), asking the partial-job
    // question when it holds lines; false when it stays open.
    bool close_frame();

    // How many times the windows beeped (tests).
    static int beeps();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void build();
    void refresh();
    void add();
    void take_back();
    void save();
    void save_and_print();
    void delete_voucher();
    void closing_balance(bool credit);
    void escape();
    void list_bills();
    void party_changed();
    void bill_chosen(int index);
    void cheque_no_changed();
    void focus_grid();

    VoucherInputs read_inputs() const;
    void write_inputs(const VoucherInputs& in);
    void show_state();
    void finish(const Step& st);
    void focus(Field f);
    static void beep();

    const VoucherKind& kind_;
    VoucherState state_;
    report::ReportControl crystal_report1_;
    ui::EntryConventions* conventions_ = nullptr;
    bool closing_asked_ = false;
    int credit_pick_ = -1;  // the picked item of Combo2 (typing chooses none)
    int debit_pick_ = -1;

    QTableView* g1_ = nullptr;
    QTableWidget* g2_ = nullptr;
    QLabel* label9_ = nullptr;
    QLabel* label10_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label11_ = nullptr;
    QLabel* label12_ = nullptr;
    QLabel* label13_ = nullptr;
    QLabel* label14_ = nullptr;
    QLabel* hint_ = nullptr;  // the hint line (Label15, Label16 or Label17 by kind)
    QLabel* label6_ = nullptr;
    QLabel* label8_ = nullptr;
    QPushButton* command9_ = nullptr;
    ui::DateBox* meb1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QPushButton* command1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    ui::DateBox* meb2_ = nullptr;
    QCheckBox* check1_ = nullptr;
    ui::DateBox* meb3_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command8_ = nullptr;
    QPushButton* command7_ = nullptr;
    QPushButton* command6_ = nullptr;
};

// Shows the voucher window of that given name, one instance each: a window
// already open is brought to the front as it is. Returns it (nullptr for a
// name that is no voucher window).
VoucherWindow* open_voucher_window(const QString& name, QWidget* main);

}  // namespace qb::vouchers
