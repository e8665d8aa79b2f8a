#pragma once
// The frame the doctor and employee windows are built in: a named, titled
// window whose rows stack from the top and end in a hint line.

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace qb::masters::people {

class PersonForm : public QWidget {
    Q_OBJECT
  protected:
    // hint_line_name: the given name of the hint line finish() adds.
    PersonForm(const QString& name, const QString& title, const QString& hint_line_name);
    // Adds the hint line and the entry conventions; the hint line shows the
    // hint of whatever takes the focus, and Enter presses every button. Call
    // after every control exists.
    void finish();

    QVBoxLayout* lay_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QLabel* hint_line_ = nullptr;

  private:
    QString hint_line_name_;
};

}  // namespace qb::masters::people
