#pragma once
// The window new_yr: the next financial year's company file made from an old
// one, or the old file's closing balances carried into a file made earlier.
// Closing it, by any means, ends the program.

#include <QWidget>

#include "year/new_year.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qb::year {

class new_yr : public QWidget {
    Q_OBJECT
  public:
    explicit new_yr(QWidget* parent = nullptr);

    void make();  // Command1
    NewYearOption option() const;
    static void open(QWidget* main);

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void show_option();
    void old_file_chosen();
    void set_status(const QString& s);

    QComboBox* Combo1_ = nullptr;
    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QRadioButton* Option3_ = nullptr;
    QLabel* name_label_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QLabel* from_label_ = nullptr;
    QLineEdit* tex1_ = nullptr;
    QLabel* to_label_ = nullptr;
    QLineEdit* tex2_ = nullptr;
    QComboBox* Combo2_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QLabel* l2_ = nullptr;
    QStringList listed_;
};

}  // namespace qb::year
