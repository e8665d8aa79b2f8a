/*
 * Supplies the people windows with hint tracking, text boxes, a hint line and a lookup of codes by
 * name. Hints travel as the "hint" property of a widget, which an event filter copies to the label
 * when that widget takes the focus.
 */
#include "masters/ui/people_ui.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/entry_conventions.h"

namespace qb::masters::people {

namespace {

class HintHook : public QObject {
  public:
    HintHook(QObject* parent, QLabel* line, bool clear)
        : QObject(parent), line_(line), clear_(clear) {}

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) line_->setText(o->property("hint").toString());
        if (e->type() == QEvent::FocusOut && clear_) line_->clear();
        // False lets the event go on to the widget; the filter only observes.
        return false;
    }

  private:
    QLabel* line_;
    bool clear_;
};

}  // namespace

void track_hints(QWidget* window, QLabel* hint_line, bool clear_on_leave) {
    // The window owns the hook. Only widgets that exist at this moment are watched, so call this
    // after building them.
    auto* hook = new HintHook(window, hint_line, clear_on_leave);
    ui::fit_hint_line(hint_line, window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Skips the editor inside an editable list; the list itself is watched instead.
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QComboBox*>(w))
            w->installEventFilter(hook);
    }
}

QLineEdit* make_box(QWidget* parent, const QString& name, int max_length, const QString& hint) {
    QLineEdit* b = ui::make_box(parent, name, max_length, hint);
    ui::select_all_on_focus(b);
    return b;
}

QLabel* make_hint_line(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumHeight(20);
    return l;
}

std::optional<qint64> typed_or_chosen_code(const QComboBox* list) {
    if (!list) return std::nullopt;
    const QString text = list->currentText().trimmed();
    if (text.isEmpty()) return std::nullopt;
    // The first match wins when names repeat. Typing " ravi " finds "Ravi", while unknown text
    // gives no code.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return list->itemData(i).toLongLong();
    return std::nullopt;
}

}  // namespace qb::masters::people
