#pragma once
// "Customer Care": a customer's details and care list (the products he takes
// regularly, how many, and the day of the month).

#include <QPointer>
#include <QWidget>

#include "masters/people_outcome.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qb::masters::people {

class cus_care : public QWidget {
    Q_OBJECT
  public:
    // `main` is the main window the customer windows open in (may be null).
    explicit cus_care(QWidget* main = nullptr, QWidget* parent = nullptr);
    void get_details();  // Command1
    void add();          // Command2
    void remove_row();   // Del in the grid
    void reset();        // Esc with a customer loaded

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void focus_field(Field f);
    void append_row(const QString& product, const QString& qty, const QString& day, qint64 count);
    QPointer<QWidget> main_;
    QComboBox* Combo1_;
    QPushButton* Command1_;
    QLineEdit* Text2_;
    QLineEdit* Text3_;
    QLineEdit* Text4_;
    QLineEdit* Text5_;
    QLineEdit* Text6_;
    QLineEdit* Text7_;
    QComboBox* Combo2_;
    QLineEdit* Text1_;
    QLineEdit* Text8_;
    QPushButton* Command2_;
    QTableWidget* g1_;
    QPushButton* Command5_;
    QPushButton* Command6_;
    QPushButton* Command7_;
};

}  // namespace qb::masters::people
