/*
 * Fills and reads the criteria lists, and lets Tab reach a list only through its option. The
 * option carries a pointer to its list in the dynamic property qb_list, which follow_tab_stop
 * looks up on focus events.
 */
#include "reports/stock/ui/stock_window_kit.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include "reports/stock/stock_text.h"

namespace qb::stock_reports {

ListChoice list_choice(const QComboBox* list) {
    if (!list || list->currentIndex() < 0) return {};
    const int i = list->currentIndex();
    return {i, list->itemText(i), list->itemData(i).toLongLong()};
}

void fill_with_all(QComboBox* list, const Choices& choices, bool coded) {
    list->clear();
    list->addItem(text::kAll);
    for (const Choice& c : choices) {
        if (coded)
            list->addItem(c.text, c.code);
        else
            list->addItem(c.text);
    }
    // A combo box selects the first item added to it while empty, so the choice is cleared last;
    // otherwise list_choice would report "ALL" before the user picked anything.
    list->setCurrentIndex(-1);
}

void tab_stop_while_focused(QWidget* option, QComboBox* list) {
    list->setFocusPolicy(Qt::ClickFocus);
    option->setProperty("qb_list", QVariant::fromValue(static_cast<QObject*>(list)));
}

bool follow_tab_stop(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    if (auto* list = qobject_cast<QWidget*>(watched->property("qb_list").value<QObject*>()))
        list->setFocusPolicy(event->type() == QEvent::FocusIn ? Qt::StrongFocus : Qt::ClickFocus);
    return true;
}

}  // namespace qb::stock_reports
