#include "masters/ui/people_ui.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "core/db/database.h"
#include "masters/customers_text.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"

namespace qb::masters::people {

namespace {

class KeyHook : public QObject {
  public:
    KeyHook(QObject* target, std::function<bool(int, const QString&)> h)
        : QObject(target), handler_(std::move(h)) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        return handler_(k->key(), k->text());
    }

  private:
    std::function<bool(int, const QString&)> handler_;
};

class SelectAll : public QObject {
  public:
    explicit SelectAll(QLineEdit* box) : QObject(box), box_(box) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, box_, [b = box_] { b->selectAll(); });
        return false;
    }

  private:
    QLineEdit* box_;
};

class HintHook : public QObject {
  public:
    HintHook(QObject* parent, QLabel* line, bool clear)
        : QObject(parent), line_(line), clear_(clear) {}

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) line_->setText(o->property("hint").toString());
        if (e->type() == QEvent::FocusOut && clear_) line_->clear();
        return false;
    }

  private:
    QLabel* line_;
    bool clear_;
};

}  // namespace

void track_hints(QWidget* window, QLabel* hint_line, bool clear_on_leave) {
    auto* hook = new HintHook(window, hint_line, clear_on_leave);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QComboBox*>(w))
            w->installEventFilter(hook);
    }
}

void enter_presses(QPushButton* button) {
    on_key(button, [button](int key, const QString&) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        button->click();
        return true;
    });
}

void show_in_main(QWidget* window, QWidget* main) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr;
    if (!area) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, sub, [sub] { sub->close(); });
    sub->show();
    area->setActiveSubWindow(sub);
}

bool show_outcome(const Outcome& o) {
    if (!o.text.isEmpty()) msg::show(o.text, o.title, msg::Buttons::Ok, o.icon);
    return o.done;
}

bool read_or_say(const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const db::DbError& e) {
        msg::show(ctext::kReadFailed + e.message(), ctext::kTitleRegret, msg::Buttons::Ok,
                  msg::Icon::Critical);
        return false;
    }
}

QLineEdit* make_box(QWidget* parent, const QString& name, int max_length, const QString& hint) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (max_length > 0) b->setMaxLength(max_length);
    ui::set_hint(b, hint);
    select_all_on_focus(b);
    return b;
}

QComboBox* make_list(QWidget* parent, const QString& name, bool editable, const QString& hint) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    c->setCurrentIndex(-1);
    ui::set_hint(c, hint);
    return c;
}

QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption,
                         const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (!hint.isEmpty()) ui::set_hint(b, hint);
    return b;
}

ui::DateBox* make_date_box(QWidget* parent, const QString& name) {
    auto* d = new ui::DateBox(parent);
    d->setObjectName(name);
    return d;
}

QLabel* make_hint_line(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumHeight(20);
    return l;
}

std::optional<qint64> chosen_code(const QComboBox* list) {
    if (!list || list->currentIndex() < 0) return std::nullopt;
    const QVariant v = list->currentData();
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

std::optional<qint64> typed_or_chosen_code(const QComboBox* list) {
    if (!list) return std::nullopt;
    const QString text = list->currentText().trimmed();
    if (text.isEmpty()) return std::nullopt;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return list->itemData(i).toLongLong();
    return std::nullopt;
}

void select_all_on_focus(QLineEdit* box) { box->installEventFilter(new SelectAll(box)); }

void on_key(QObject* target, std::function<bool(int key, const QString& text)> handler) {
    target->installEventFilter(new KeyHook(target, std::move(handler)));
}

}  // namespace qb::masters::people
