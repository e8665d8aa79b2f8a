/*
 * Declares a window that hands two typed texts to the category code on SAVE and keeps no other
 * state.
 */
#pragma once
// "Category - Addnew".

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qb::masters {

class cat : public QWidget {
    Q_OBJECT
public:
    explicit cat(QWidget* parent = nullptr);
    void save_category();  // Command1

private:
    QLineEdit* Text1_;
    QLineEdit* Text2_;
    QPushButton* Command1_;
    QLabel* Label2_;
};

}  // namespace qb::masters
