#pragma once
// The quick batch edit window: four boxes of one stock batch, Modify and
// Cancel. Modeless; the opener fills the boxes and names itself, and the
// edit lists the opener's batches again when it closes.

#include <QPointer>
#include <QWidget>

#include "billing/batch_edit.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qb::billing {

class express_inv : public QWidget {
    Q_OBJECT
  public:
    // `caller` is the opener's key; `opener` the window to list again (none
    // for an edit opened on its own).
    express_inv(const BatchEditFields& fields, const QString& caller, QWidget* opener = nullptr,
                QWidget* parent = nullptr);

    // Modify (Command1) and Cancel (Command2).
    void modify();
    void cancel();

    // Opens the edit from a bill window: as a window of its own above it,
    // at its place, not modal.
    static express_inv* open_over(QWidget* opener, const BatchEditFields& fields,
                                  const QString& caller);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    BatchEditFields fields() const;

    qint64 counter_ = 0;  // Text1's Tag
    QString caller_;
    QPointer<QWidget> opener_;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QLabel* label4_ = nullptr;
};

}  // namespace qb::billing
