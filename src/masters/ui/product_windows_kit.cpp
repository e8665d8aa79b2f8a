#include "masters/ui/product_windows_kit.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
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
        return !allowed_.contains(t.at(0));
    }

  private:
    QString allowed_;
};

// Entries as a list model: the text shown, the code as the item's data.
class ChoiceModel : public QAbstractListModel {
  public:
    ChoiceModel(Choices entries, QObject* parent)
        : QAbstractListModel(parent), entries_(std::move(entries)) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(entries_.size())) return {};
        const Choice& c = entries_[static_cast<size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::EditRole) return c.text;
        if (role == Qt::UserRole) return c.code;
        return {};
    }
    bool removeRows(int row, int count, const QModelIndex& parent) override {
        if (parent.isValid() || row < 0 || count < 1 ||
            row + count > static_cast<int>(entries_.size()))
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        entries_.erase(entries_.begin() + row, entries_.begin() + row + count);
        endRemoveRows();
        return true;
    }

  private:
    Choices entries_;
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
    choose_none(list);
}

void fill_shared(std::initializer_list<QComboBox*> lists, const Choices& entries) {
    if (lists.size() == 0) return;
    QComboBox* first = *lists.begin();
    qsizetype longest = 0;
    for (const Choice& c : entries) longest = std::max(longest, c.text.size());
    // The first list owns the model: it drops the one before when it takes this one.
    auto* model = new ChoiceModel(entries, first);
    for (QComboBox* list : lists) {
        list->setModel(model);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(static_cast<int>(std::min<qsizetype>(longest, 40)));
        if (auto* view = qobject_cast<QListView*>(list->view())) view->setUniformItemSizes(true);
        choose_none(list);
    }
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

}  // namespace qb::masters::product_ui
