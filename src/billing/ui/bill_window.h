#pragma once
// The one bill window of the four configurations (cash, counter, credit and
// ready kits). It lays out the controls under their given names, handles
// keys, focus and colours, and calls the billing logic for every list and
// every line; the lines themselves are the logic's model.

#include <QWidget>
#include <array>
#include <memory>

#include "billing/bill_document.h"
#include "billing/bill_entry.h"
#include "billing/bill_print.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace qb::ui {
class DateBox;
class EntryConventions;
}  // namespace qb::ui

namespace qb::billing {

class BillWindow : public QWidget {
    Q_OBJECT
  public:
    explicit BillWindow(BillKind kind, QWidget* parent = nullptr);
    ~BillWindow() override;

    BillState& state() { return *state_; }
    const BillWindowConfig& config() const { return config_; }

    // The handlers the buttons and keys press.
    virtual void refresh();   // "&Refresh List"
    void list_batches();      // ">.."
    virtual void add_line();  // "&ADD"
    void pick_by_code();      // Enter in the code box
    void refresh_slot();      // the Bill ID box's key-up
    void choose_slot(int slot);
    virtual void save();                // "&SAVE", F10
    virtual void modify();              // "&Modify"
    virtual void clear_all();           // "CLEAR ALL", Ctrl+Del
    virtual void remove_line(int row);  // double click or Del in the grid
    void check_fetched();               // "Chec&k If Data Is Fetched"
    virtual void get_unsaved_bills();   // "&Get UnSaved Bills"
    virtual void take_over();           // Enter in the unsaved-bills list
    void copy();                        // "Cop&y"
    void pick();                        // "Pic&k "
    void change_product();              // "Change"
    void bill_check_mode();             // "Bill Check Mode"
    void print();                       // "&PRINT", F11
    void reprint(int row);              // double click on the previous-bills grid
    void print_wholesale();             // credit: F12
    void edit_batch();                  // a click on the underlined hint line
    // Times the window has beeped (the grid's refusals).
    int beeps() const { return beeps_; }
    void kit_to_cash();  // kits: "CASH BILL"
    void transfer();     // counter, credit: "Transfer"

  protected:
    // For a window that builds on this one: nothing is built until start().
    struct Deferred {};
    BillWindow(BillKind kind, QWidget* parent, Deferred);
    void start();  // builds the controls and loads the window
    // The button beside the party's boxes ("Pic&k ", the debit note's "Auto Fill").
    virtual void command7_pressed() { pick(); }
    virtual void escape();
    // What ADD reads from the entry line, and the grid and entry line after a line is in.
    LineEntry read_entry() const;
    // Adds a box under its caption to the party's frame (the debit note's
    // expiry limit).
    void add_party_box(const QString& caption, QWidget* box);
    void line_shown(int row);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    void build();
    void build_product_entry(QVBoxLayout* root);
    void place_product_entry(QGridLayout* pe);
    void build_party_frame(QVBoxLayout* root);
    void build_utility(QVBoxLayout* root);
    void build_grids(QVBoxLayout* root);
    void build_foot(QVBoxLayout* root);
    void connect_controls();
    void load();
    void lay_out_grids();
    void paint(const QColor& colour);
    void paint_own_colour();
    void product_chosen();
    void empty_np_list();
    void product_list_focused();
    void grid_clicked(int row);
    void batch_chosen(int index);
    void np_chosen(int index);
    void empty_product_fields(bool keep_rack_and_code);
    void swap_entry();
    void code_box_focused();
    void search_products();
    void rate_from_mrp();
    void quantity_changed();
    void slot_typed(const QString& text);
    void show_totals();
    void set_line_count();
    void reset_after_save();
    void save_as(bool kit_cash);
    int record_saved_bill(qint64 number, const QString& name, const QString& total);
    void lines_changed();
    void show_next_checked_row();
    void picked(int index);
    void tips();
    void fill_header(const BillHeader& h);
    void reset_entry();
    void focus_field(Field f);
    void run_print(const PrintChoice& choice, qint64 number);
    void focus_entry();
    void toggle_grid_size();
    void blink(bool on);
    bool window_key(QKeyEvent* k);
    bool grid_key(QKeyEvent* k);
    void set_hint_clickable(bool on);
    bool entry_box_key(QKeyEvent* k, QWidget* box);
    // The event filter hands each event to the box or area it belongs to.
    bool mouse_pressed(QObject* o);
    void focus_entered(QObject* o);
    bool key_released(QObject* o, QKeyEvent* k);
    bool key_pressed(QObject* o, QKeyEvent* k);
    bool product_box_key(QKeyEvent* k);
    bool code_box_key(QKeyEvent* k);
    bool quantity_box_key(QKeyEvent* k);
    bool rate_box_key(QKeyEvent* k);
    bool arrow_key(QObject* o, int key);  // Up and Down between the boxes
    std::optional<qint64> chosen_product() const;
    QLineEdit* box(const char* name, int max_length = 0, const QString& hint = {});
    QLabel* label(const QString& name, const QString& caption = {});
    QPushButton* button(const QString& name, const QString& caption, bool enabled = true);

    const BillWindowConfig& config_;
    std::unique_ptr<BillState> state_;
    ui::EntryConventions* conventions_ = nullptr;

    QGroupBox* frame1_ = nullptr;
    QGridLayout* party_grid_ = nullptr;
    QComboBox* combo3_ = nullptr;    // products
    QLineEdit* code_box_ = nullptr;  // Text16 (credit Text15)
    QComboBox* combo4_ = nullptr;    // stock batches
    QComboBox* combo1_ = nullptr;    // N.P. batches
    QLabel* label17_ = nullptr;      // "N.P.B"
    QLineEdit* text7_ = nullptr;     // expiry
    QLineEdit* text5_ = nullptr;     // rate
    QLineEdit* text4_ = nullptr;     // quantity
    QLineEdit* text14_ = nullptr;    // discount
    QLineEdit* text8_ = nullptr;     // batch stock
    QLineEdit* salesman_ = nullptr;  // "S.B" (Text15, not credit)
    QLineEdit* text17_ = nullptr;    // Bill ID
    QLabel* label12_ = nullptr;      // MRP
    QLabel* label21_ = nullptr;      // VAT %
    QLabel* label22_ = nullptr;
    QLabel* label40_ = nullptr;  // cost
    QLabel* label42_ = nullptr;  // "? P. Rate"
    QLabel* label24_ = nullptr;
    QLabel* label30_ = nullptr;
    QLabel* label28_ = nullptr;
    QLabel* label43_ = nullptr;  // unaccounted marker
    QPushButton* command3_ = nullptr;
    QPushButton* command1_ = nullptr;
    QLineEdit* text6_ = nullptr;  // name
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QComboBox* combo2_ = nullptr;       // doctors
    QComboBox* combo6_ = nullptr;       // credit customers
    QComboBox* combo7_ = nullptr;       // stations
    QPushButton* command8_ = nullptr;   // "Transfer" or "CASH BILL"
    QLineEdit* transfer_no_ = nullptr;  // the bill to transfer (counter Text18, credit Text16)
    QCheckBox* chk1_ = nullptr;         // MRP Basis
    QCheckBox* check1_ = nullptr;       // credit: Rate=P.Rate+Vat
    QComboBox* combo5_ = nullptr;
    QLineEdit* text10_ = nullptr;
    QLineEdit* text11_ = nullptr;
    QLineEdit* text9_ = nullptr;
    QLineEdit* text12_ = nullptr;
    QLineEdit* text13_ = nullptr;
    QLabel* label20_ = nullptr;
    QLabel* label19_ = nullptr;
    QPushButton* command9_ = nullptr;
    QTableView* g1_ = nullptr;
    QTableWidget* g2_ = nullptr;
    QTableWidget* g3_ = nullptr;
    QListWidget* list1_ = nullptr;
    ui::DateBox* tex_ = nullptr;
    QLabel* label35_ = nullptr;  // hint line
    QLabel* label14_ = nullptr;  // status line
    QLabel* label2_ = nullptr;
    report::ReportControl crpt1_;
    qint64 kit_print_ = 0;       // kits: the kit Modify loaded (0: none, or saved as a kit)
    QLabel* label26_ = nullptr;  // ID NO
    QLabel* label39_ = nullptr;  // line count
    QLabel* total_ = nullptr;    // TOTAL
    QLabel* label33_ = nullptr;  // net total
    QLabel* label16_ = nullptr;
    QLabel* picture1_ = nullptr;  // help box
    std::array<QLabel*, kSlots + 1> label38_{};
    std::array<QLabel*, kSlots + 1> label41_{};
    QTimer* timer1_ = nullptr;
    QTimer* check_timer_ = nullptr;  // Bill Check Mode: one row a second
    int checked_row_ = 0;
    std::vector<PickRow> pick_rows_;
    QPushButton* command2_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command7_ = nullptr;
    QPushButton* command10_ = nullptr;
    QPushButton* command12_ = nullptr;
    QPushButton* command13_ = nullptr;
    QPushButton* command19_ = nullptr;
    QPushButton* command20_ = nullptr;
    QLabel* label45_ = nullptr;  // tips
    bool grid_enlarged_ = false;
    int beeps_ = 0;
    bool hint_clickable_ = false;  // the expiry or rate box had the focus last
};

}  // namespace qb::billing
