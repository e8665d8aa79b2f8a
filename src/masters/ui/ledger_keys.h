#pragma once
// Key and focus rules shared by the ledger windows, on top of the entry
// conventions: the typed-character rule of the window, the name boxes that
// capitalise as they change, the number boxes, and the hint line and focus
// colour of buttons and check boxes. Enter on a button presses it.

#include <QColor>
#include <QObject>
#include <QSet>

#include "core/text_rules.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace qb::masters::ledger_ui {

class LedgerKeys : public QObject {
    Q_OBJECT
  public:
    // Watches every field, button and check box of the window. `check_back` is
    // the back colour a check box returns to when it loses the focus.
    LedgerKeys(QWidget* window, QLabel* hint_line, TypedRule rule, QColor check_back);
    // The box lower-cases and capitalises its words on every change, keeping the
    // caret; with `ampersand`, a typed "&" becomes "And ".
    void name_box(QLineEdit* box, bool ampersand);
    // The box takes only digits, one decimal point and backspace.
    void number_box(QLineEdit* box);
    // Keys typed here reach the control untouched (the window stops seeing them first).
    void pass_through(QWidget* w);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch(QWidget* w);
    QWidget* window_;
    QLabel* hint_line_;
    TypedRule rule_;
    QColor check_back_;
    QSet<QObject*> ampersand_boxes_;
    QSet<QObject*> number_boxes_;
    QSet<QObject*> passed_;
};

// Lower-cases the text and capitalises its words, keeping the caret.
void capitalise_box(QLineEdit* box);

}  // namespace qb::masters::ledger_ui
