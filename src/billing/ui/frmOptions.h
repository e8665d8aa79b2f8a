#pragma once
// Find Bill: the search window the bill windows (and the debit note) open
// modally after naming their number column in bill_no_column. It searches any
// company file, shows a found bill's lines, and hands the chosen number back
// to its opener by writing the opener's Text13 and pressing its "&Modify"
// (Command12) or "Cop&y" (Command13).

#include <QDialog>
#include <QPointer>
#include <optional>

#include "billing/find_bill.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace qb::ui {
class DateBox;
}

namespace qb::billing {

class frmOptions : public QDialog {
    Q_OBJECT
  public:
    // `opener` is the window to hand the number back to (none: nothing is
    // handed over).
    explicit frmOptions(QWidget* opener, QWidget* parent = nullptr);

    // Opens the search for `opener`, whose bills live in `column`, and waits.
    static void find_for(QWidget* opener, db::Numbered column);

    // The buttons.
    void find(FindBy by);  // cmdfind, cmdfind2, Command3, Command1
    void load_list();      // Load
    void show_bill();      // Command2
    void modify_bill();    // cmdOK
    void copy_bill();      // cmdApply

  private:
    QString chosen_file() const;
    void hand_over(bool copy);
    void back_to_results();

    QPointer<QWidget> opener_;
    std::optional<db::Numbered> column_;
    QString searched_file_;  // the file the last search read
    QString products_file_;  // the file the product list came from
    QComboBox* combo3_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    ui::DateBox* dt1_ = nullptr;
    ui::DateBox* dt2_ = nullptr;
    ui::DateBox* dt3_ = nullptr;
    ui::DateBox* dt4_ = nullptr;
    QComboBox* combo4_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QTableWidget* g1_ = nullptr;
    QTableWidget* g2_ = nullptr;
    QLabel* spot_ = nullptr;
    QPushButton* cmd_ok_ = nullptr;
    QPushButton* cmd_apply_ = nullptr;
};

}  // namespace qb::billing
