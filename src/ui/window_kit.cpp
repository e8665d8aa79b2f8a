#include "ui/window_kit.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include "ui/date_box.h"
#include "ui/entry_conventions.h"

namespace qb::ui {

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

}  // namespace

void show_in_main(QWidget* window, QWidget* main, bool maximised) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr;
    if (!area) {
        maximised ? window->showMaximized() : window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, sub, &QWidget::close);
    maximised ? sub->showMaximized() : sub->show();
    area->setActiveSubWindow(sub);
}

QLabel* make_buddy_label(QWidget* parent, const QString& text, QWidget* field) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(field);
    return l;
}

namespace {
// Widens the sections to their headings; the width that shows every section up
// to the last one with a heading (columns without one may scroll).
int fit_sections(QHeaderView* h) {
    int shown = 0;
    for (int c = 0; c < h->count(); ++c) {
        if (h->sectionSize(c) == 0) h->hideSection(c);
        if (h->isSectionHidden(c)) continue;
        const bool headed =
            !h->model() || !h->model()->headerData(c, Qt::Horizontal).toString().isEmpty();
        if (!h->isHidden()) h->resizeSection(c, std::max(h->sectionSize(c), h->sectionSizeHint(c)));
        if (headed || h->isHidden()) shown = h->sectionPosition(c) + h->sectionSize(c);
    }
    return shown;
}
int frame_and_bar(const QAbstractScrollArea* view) {
    return 2 * view->frameWidth() +
           view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
}
}  // namespace

void fit_columns(QTableView* grid) {
    int width = fit_sections(grid->horizontalHeader()) + frame_and_bar(grid);
    if (!grid->verticalHeader()->isHidden()) width += grid->verticalHeader()->sizeHint().width();
    grid->setMinimumWidth(width);
}

void fit_columns(QTreeView* list) {
    list->setMinimumWidth(fit_sections(list->header()) + frame_and_bar(list));
}

void close_window_frame(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

QLineEdit* make_box(QWidget* parent, const QString& name, int max_length, const QString& hint) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (max_length > 0) b->setMaxLength(max_length);
    if (!hint.isEmpty()) set_hint(b, hint);
    return b;
}

QComboBox* make_list(QWidget* parent, const QString& name, bool editable, const QString& hint) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    if (!hint.isEmpty()) set_hint(c, hint);
    return c;
}

QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption,
                         const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (!hint.isEmpty()) set_hint(b, hint);
    return b;
}

DateBox* make_date_box(QWidget* parent, const QString& name) {
    auto* d = new DateBox(parent);
    d->setObjectName(name);
    return d;
}

void on_key(QObject* target, std::function<bool(int key, const QString& text)> handler) {
    target->installEventFilter(new KeyHook(target, std::move(handler)));
}

void enter_loads(QObject* list, std::function<void()> load) {
    on_key(list, [load = std::move(load)](int key, const QString&) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        load();
        return true;
    });
}

void enter_presses(QPushButton* button) {
    on_key(button, [button](int key, const QString&) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        button->click();
        return true;
    });
}

void select_all_on_focus(QLineEdit* box) { box->installEventFilter(new SelectAll(box)); }

QGroupBox* option_frame(QWidget* parent, const QString& caption, QBoxLayout* into) {
    auto* g = new QGroupBox(caption, parent);
    new QHBoxLayout(g);
    into->addWidget(g);
    return g;
}

QRadioButton* add_option(QWidget* frame, const QString& name, const QString& caption) {
    auto* o = new QRadioButton(caption, frame);
    o->setObjectName(name);
    frame->layout()->addWidget(o);
    return o;
}

void bring_to_front(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->show();
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace qb::ui
