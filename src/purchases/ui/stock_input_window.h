#pragma once
// The stock-input window in its configurations: the purchase bill
// `purchase`, the delivery note `del`, the conversion of delivery notes
// `del_pur` and opening stock `op_stk`; the credit note `cr_note` (src/returns)
// builds on it with its own header and references. The controls carry their
// given names. The window keys, colours and shows; the logic does the work.

#include <QWidget>
#include <array>

#include "core/report/report_control.h"
#include "purchases/purchase_register.h"
#include "purchases/stock_entry.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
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
}

namespace qb::purchases {

class StockInputWindow : public QWidget {
    Q_OBJECT
  public:
    explicit StockInputWindow(Window w, QWidget* parent = nullptr);

    Window window_kind() const { return window_; }
    StockGrid& grid() { return *grid_; }
    qint64 entry_srno() const { return doc_.entry_srno; }

    // The buttons and keys, callable from tests as the user presses them.
    ~StockInputWindow() override = default;

    void refresh_lists();        // Command3
    void press_add();            // Command1(0)
    void show_history();         // Command4 (F12)
    void compute_unit_price();   // F12 in Text15
    void take_row_back();        // Enter in G1
    void delete_row();           // Del in G1
    virtual void escape();       // Esc: the panels first, then the window
    void press_summary();        // Summar&y: the VAT statement, its pane toggled
    void copy_to_accounts();     // "Copy to Accounts Section"
    void press_accounts();       // A&ccounts: the accounts section toggled
    virtual void press_save();   // &SAVE
    virtual void press_print();  // &PRINT of the bill registered last
    void press_modify();         // &MODIFY: the line taken back rewritten
    // Command8: previous documents, or opening stock's Modify ( &5 )
    virtual void press_previous();
    virtual void load_document();  // Enter in Combo3
    void toggle_np_list();         // Command10, "Show N P B"
    void list_unsaved();           // Command12, the user's unsaved entries
    void take_over_entry();        // Enter in Combo4
    void press_get_data();         // Command16, "Get Data" of the import panel
    void press_copy();             // Command17, "Copy" of the import panel
    const Document& document() const { return doc_; }
    // The journal rows a loaded bill's posting boxes were posted as (the load
    // of a registered bill sets them; SAVE rewrites or deletes those rows).
    void remember_rows(const std::array<qint64, kPostingBoxes>& rows) { remembered_rows_ = rows; }
    const PrintJob& last_registered() const { return last_registered_; }

  protected:
    // For a window that builds on this one: nothing is built until it calls
    // build() itself, so that its hooks below take part.
    struct Deferred {};
    StockInputWindow(Window w, QWidget* parent, Deferred);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Hooks of a window that builds on this one.
    virtual void build_header(QVBoxLayout* outer);  // the supplier frame here
    virtual EntryLine entry_line() const;
    virtual bool preview_key(int key);               // keys the window sees first
    virtual void unit_price_key(bool keypad_minus);  // F12 (and keypad minus) in Text15

    void build();
    void build_entry_line(QGridLayout* lay);
    void link_entry_boxes();
    void build_buttons(QVBoxLayout* outer);
    void build_grid();
    void build_foot(QVBoxLayout* outer);
    void build_panels();
    void set_starting_values();
    qint64 chosen_product() const;
    void show_outcome(const Outcome& o);
    void focus(Field f);
    QWidget* field_widget(Field f) const;
    qint64 wait_for_np_choice(const std::vector<NpBatch>& batches);
    void np_choose(bool adjust);
    void blink();
    void after_line_added(const AddResult& r);
    void update_total();
    void product_enter();
    void g2_clicked(int row);
    void go_to_grid();
    void show_unit_price_with_vat(int grid_row = -1);
    bool grid_key(int key);
    bool product_key(int key);
    void set_box_tab_stop(QWidget* box, bool on);
    void build_accounts_section();
    void build_summary_pane();
    AccountsSection accounts_section() const;
    PurchaseBill bill_on_screen() const;
    void amount_box_left(int box);
    bool vat_box_left(QLineEdit* box);
    void amount_box_refused(QLineEdit* box);
    void on_mrp_clicked();
    void empty_after_save();
    void show_save_refusal(const Outcome& o);  // a bill's SAVE refused
    void save_note();                          // SAVE of the delivery note and of opening stock
    void save_conversion();                    // SAVE of the conversion
    void load_note_chosen();                   // Enter in Combo3 of the note windows
    void set_banner(const QColor& back, const QString& caption);
    void append_rows(const std::vector<QStringList>& rows);
    void list_drives();
    void list_drive_files(int drive);
    void mark_import_row(int row, bool bold);

    Window window_;
    const WindowConfig& cfg_;
    Document doc_;
    qint64 chosen_product_code_ = 0;
    qint64 chosen_supplier_code_ = 0;
    qint64 taken_back_counter_ = 0;  // the batch Enter took back into the entry line
    qint64 np_adjust_counter_ = 0;
    int np_choice_made_ = 0;
    int np_blink_count_ = 0;
    int import_copy_mode_ = 0;
    bool waiting_np_ = false;
    bool list_took_escape_ = false;  // the dropped list's Esc, on its way to the box

    StockGrid* grid_ = nullptr;
    QTableView* G1_ = nullptr;
    QLabel* Label16_ = nullptr;
    QLabel* Label7_ = nullptr;
    QLabel* Label13_ = nullptr;
    QLabel* Label14_ = nullptr;
    QLabel* Label18_ = nullptr;
    QLabel* L1_ = nullptr;  // the date hint of the accounts section
    QLabel* Label9_ = nullptr;
    QLabel* rate_label_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QComboBox* Combo2_ = nullptr;
    QComboBox* Combo3_ = nullptr;
    QComboBox* Combo4_ = nullptr;
    QComboBox* Combo14_ = nullptr;
    QComboBox* Combo15_ = nullptr;
    QComboBox* Combo16_ = nullptr;
    QLineEdit* rack_ = nullptr;  // Text16, Text5 on opening stock
    QLineEdit* Text1_ = nullptr;
    ui::DateBox* MaskEdBox1_ = nullptr;
    QLineEdit* MaskEdBox2_ = nullptr;
    QLineEdit* MaskEdBox3_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLineEdit* Text10_ = nullptr;
    QLineEdit* Text11_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QLineEdit* Text13_ = nullptr;
    QLineEdit* Text15_ = nullptr;
    QLineEdit* sale_vat_ = nullptr;  // Text17, Text12 on the delivery note and opening stock
    QLineEdit* bill_no_ = nullptr;   // Text5 of the supplier frame
    ui::DateBox* tex1_ = nullptr;
    ui::DateBox* tex2_ = nullptr;
    ui::DateBox* tex3_ = nullptr;
    ui::DateBox* tex4_ = nullptr;
    QLineEdit* total_ = nullptr;  // Text14(6)
    QLineEdit* Text4_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QPushButton* add_ = nullptr;  // Command1(0)
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QPushButton* Command4_ = nullptr;
    QPushButton* Command5_ = nullptr;
    QPushButton* Command8_ = nullptr;
    QPushButton* Command10_ = nullptr;
    QPushButton* Command12_ = nullptr;
    QTableWidget* G3_ = nullptr;
    QPushButton* Command15_ = nullptr;
    QPushButton* Command17_ = nullptr;
    // the pop-up panel
    QFrame* Picture1_ = nullptr;
    QFrame* Picture2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QTableWidget* g2_ = nullptr;
    QLineEdit* Text7_ = nullptr;
    QLineEdit* Text8_ = nullptr;
    QLineEdit* Text9_ = nullptr;
    QPushButton* Command7_ = nullptr;
    QPushButton* Command9_ = nullptr;
    QTimer* Timer1_ = nullptr;
    // the other panels
    QFrame* p3_ = nullptr;
    QFrame* P4_ = nullptr;
    QFrame* p5_ = nullptr;
    QTableWidget* g5_ = nullptr;
    QTableWidget* g6_ = nullptr;
    QComboBox* Drive1_ = nullptr;
    QListWidget* File1_ = nullptr;
    // the accounts section, posting boxes in posting order
    std::array<QLineEdit*, kPostingBoxes> amount_boxes_{};
    std::array<QComboBox*, kPostingBoxes> account_lists_{};
    std::array<qint64, kPostingBoxes> remembered_rows_{};
    QLineEdit* Text28_ = nullptr;
    QLineEdit* Text31_ = nullptr;
    QLineEdit* Text25_ = nullptr;
    QLineEdit* Text26_ = nullptr;
    QLineEdit* Text1000_ = nullptr;
    QPushButton* Command14_ = nullptr;
    // the summary pane
    QPushButton* summary_ = nullptr;
    QTableWidget* g4_ = nullptr;
    QLabel* other_rates_ = nullptr;
    QCheckBox* chk1_ = nullptr;
    QPushButton* Command11_ = nullptr;  // &PRINT
    PrintJob last_registered_;
    report::ReportControl Crpt1_;
    QWidget* entry_frame_ = nullptr;

  private:
    // The event filter hands each key and focus event to the area it belongs to.
    bool dropped_product_list_event(QEvent* event);
    bool key_pressed(QObject* watched, QKeyEvent* k, bool product);
    bool product_box_key(QKeyEvent* k);
    bool unit_price_box_key(QKeyEvent* k);
    bool entry_box_key(QObject* watched, QKeyEvent* k);  // typing rules of the entry boxes
    bool key_released(QObject* watched, QKeyEvent* k, bool product);
    void focus_entered(QObject* watched);
    void focus_left(QObject* watched, bool product);
};

}  // namespace qb::purchases
