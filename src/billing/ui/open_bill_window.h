#pragma once
// Opens a bill window once: a window already open is brought to the front.

#include <QString>
#include <functional>

class QWidget;

namespace qb::billing {

class BillWindow;
void open_bill_window(const QString& name, QWidget* main, const std::function<BillWindow*()>& make);

}  // namespace qb::billing
