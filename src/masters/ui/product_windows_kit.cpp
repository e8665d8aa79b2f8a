/*
 * Supplies the controls and typing rules the product windows have in common. Typed input is
 * checked at two points: allow_only() drops unwanted keys before the box sees them, while
 * apply_text_rules() rewrites the text after each edit. The list helpers store a code with each
 * entry and treat index -1 as no choice.
 */
#include "masters/ui/product_windows_kit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace qb::masters::product_ui {

namespace {
class CharacterFilter : public QObject {
  public:
    CharacterFilter(QObject* parent, QString allowed)
        : QObject(parent), allowed_(std::move(allowed)) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint()) return false;  // editing and moving keys
        // True swallows the key: with only digits allowed, "7" passes and "a" is dropped. Ctrl+V
        // carries no printable character, so pasted text is not checked here.
        return !allowed_.contains(t.at(0));
    }

  private:
    QString allowed_;
};

}  // namespace

QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption,
                         const QString& hint) {
    QPushButton* b = ui::make_button(parent, name, caption, hint);
    ui::enter_presses(b);
    return b;
}

QLabel* make_hint_line(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("Label2"));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QLineEdit* make_level_box(QWidget* parent, const QString& name, const QString& hint) {
    QLineEdit* b = ui::make_box(parent, name, 4, hint);
    b->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), b));
    return b;
}

void fill(QComboBox* list, const Choices& entries) {
    list->clear();
    for (const Choice& c : entries) list->addItem(c.text, c.code);
    // Qt selects the first item added to an empty list, so that choice is undone.
    choose_none(list);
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
    // textEdited fires for the user's edits but not for setText(), so the correction below does
    // not call this handler again.
    QObject::connect(box, &QLineEdit::textEdited, box, [=](const QString& typed) {
        QString t = apply_typed_rule(rule, typed, ampersand);
        if (capitalise) t = capitalise_words(t, QStringLiteral(" "), QStringLiteral("."), t);
        if (t == typed) return;
        // Moves the caret by the change in length: typing "&" after "A" leaves it at 2, and
        // growing from 2 to 5 characters moves it to 5.
        const int caret = box->cursorPosition() + static_cast<int>(t.size() - typed.size());
        box->setText(t);
        box->setCursorPosition(caret);
    });
}

void allow_only(QLineEdit* box, const QString& characters) {
    box->installEventFilter(new CharacterFilter(box, characters));
}

}  // namespace qb::masters::product_ui
