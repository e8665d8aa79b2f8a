#include "masters/ui/product_windows_kit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "core/messages.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"

namespace qb::masters::product_ui {

namespace {
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, std::function<bool(int)> h) : QObject(parent), h_(std::move(h)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) return h_(static_cast<QKeyEvent*>(e)->key());
        return false;
    }

private:
    std::function<bool(int)> h_;
};

class CharacterFilter : public QObject {
public:
    CharacterFilter(QObject* parent, QString allowed) : QObject(parent), allowed_(std::move(allowed)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint()) return false;  // editing and moving keys
        return !allowed_.contains(t.at(0));
    }

private:
    QString allowed_;
};
}  // namespace

void show_in_main(QWidget* window, QWidget* main) {
    if (auto* area = main ? main->findChild<QMdiArea*>() : nullptr) {
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &QObject::destroyed, sub, &QWidget::close);
        sub->show();
    } else {
        window->show();
    }
    window->activateWindow();
}

bool show_outcome(const Outcome& o) {
    if (!o.message.isEmpty()) msg::show(o.message, o.title, msg::Buttons::Ok, o.icon);
    return o.ok;
}

QLineEdit* make_box(QWidget* parent, const QString& name, int max_length, const QString& hint) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (max_length > 0) b->setMaxLength(max_length);
    if (!hint.isEmpty()) ui::set_hint(b, hint);
    return b;
}

QComboBox* make_list(QWidget* parent, const QString& name, bool editable, const QString& hint) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    if (!hint.isEmpty()) ui::set_hint(c, hint);
    return c;
}

QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption,
                         const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (!hint.isEmpty()) ui::set_hint(b, hint);
    // Enter on a button presses it.
    on_key(b, [b](int key) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        b->click();
        return true;
    });
    return b;
}

ui::DateBox* make_date_box(QWidget* parent, const QString& name) {
    auto* d = new ui::DateBox(parent);
    d->setObjectName(name);
    return d;
}

QLabel* make_hint_line(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("Label2"));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QLineEdit* make_level_box(QWidget* parent, const QString& name, const QString& hint) {
    QLineEdit* b = make_box(parent, name, 4, hint);
    b->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}")), b));
    return b;
}

void fill(QComboBox* list, const Choices& entries) {
    list->clear();
    for (const Choice& c : entries) list->addItem(c.text, c.code);
    choose_none(list);
}

std::optional<qint64> chosen_code(const QComboBox* list) {
    const int i = list->currentIndex();
    if (i < 0) return std::nullopt;
    if (list->isEditable() && list->currentText() != list->itemText(i)) return std::nullopt;
    const QVariant v = list->itemData(i);
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

void choose_code(QComboBox* list, qint64 code) {
    const int i = list->findData(code);
    if (i < 0) {
        choose_none(list);
        return;
    }
    list->setCurrentIndex(i);
}

void choose_none(QComboBox* list) {
    list->setCurrentIndex(-1);
    if (list->isEditable()) list->setEditText(QString());
}

void apply_text_rules(QLineEdit* box, TypedRule rule, bool ampersand, bool capitalise) {
    QObject::connect(box, &QLineEdit::textEdited, box, [=](const QString& typed) {
        QString t = apply_typed_rule(rule, typed, ampersand);
        if (capitalise) t = capitalise_words(t, QStringLiteral(" "), QStringLiteral("."), t);
        if (t == typed) return;
        const int caret = box->cursorPosition() + static_cast<int>(t.size() - typed.size());
        box->setText(t);
        box->setCursorPosition(caret);
    });
}

void allow_only(QLineEdit* box, const QString& characters) {
    box->installEventFilter(new CharacterFilter(box, characters));
}

void on_key(QObject* target, std::function<bool(int key)> handler) {
    target->installEventFilter(new KeyFilter(target, std::move(handler)));
}

}  // namespace qb::masters::product_ui
