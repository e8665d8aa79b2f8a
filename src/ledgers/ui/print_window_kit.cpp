/*
 * Holds the event filters and small helpers that print windows call. Each filter object is a child
 * of the widget it is made for, so it is deleted with that widget and needs no other owner.
 * refuse() translates the field named in an outcome into one of the caller's controls, and
 * show_window() finishes what open_once() begins.
 */
#include "ledgers/ui/print_window_kit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"

namespace qb::ledgers::print_ui {

namespace {

// The normal palette is copied at construction, so set the list's own colours before calling
// focus_colours; a later change is overwritten when the focus leaves.
class Colours : public QObject {
  public:
    explicit Colours(QWidget* list) : QObject(list), normal_(list->palette()) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* w = static_cast<QWidget*>(watched);
        if (e->type() == QEvent::FocusIn) {
            QPalette p = normal_;
            for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
                p.setColor(role, ui::kFocusBack);
            for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
                p.setColor(role, Qt::white);
            w->setPalette(p);
        } else if (e->type() == QEvent::FocusOut) {
            w->setPalette(normal_);
        }
        return false;
    }

  private:
    QPalette normal_;
};

// One object serves all the controls of a window, and `watched` tells which of them got the key.
class Keys : public QObject {
  public:
    Keys(QWidget* window, std::function<bool(QObject*)> keep_esc)
        : QObject(window), window_(window), keep_esc_(std::move(keep_esc)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            // An empty keep_esc lets Esc close the window. When it answers true the window stays
            // open, but the key is still swallowed.
            if (!keep_esc_ || !keep_esc_(watched)) ui::close_window_frame(window_);
            return true;
        }
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        // from a button too: Space presses it
        if (auto* w = qobject_cast<QWidget*>(watched)) ui::focus_next(w);
        return true;
    }

  private:
    QWidget* window_;
    std::function<bool(QObject*)> keep_esc_;
};

}  // namespace

QListWidget* make_address_line(QWidget* parent, const QString& name) {
    auto* line = new QListWidget(parent);
    line->setObjectName(name);
    // Keeps the line out of the Tab order and of mouse focus.
    line->setFocusPolicy(Qt::NoFocus);
    line->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    line->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fit_address_line(line);
    return line;
}

void fit_address_line(QListWidget* line) {
    // An empty list has no row to measure, so the font height stands in. A row of 17 with a frame
    // of 1 gives 17 + 2 * 1 = 19.
    const int row = line->count() > 0 ? line->sizeHintForRow(0) : line->fontMetrics().height();
    line->setFixedHeight(row + 2 * line->frameWidth());
}

void focus_colours(QWidget* list) { list->installEventFilter(new Colours(list)); }

void install_keys(QWidget* window, std::function<bool(QObject*)> keep_esc) {
    auto* keys = new Keys(window, std::move(keep_esc));
    // Reaches only the children present now, nested ones included; controls added later need their
    // own call.
    for (QWidget* w : window->findChildren<QWidget*>()) w->installEventFilter(keys);
}

void refuse(const PrintOutcome& o, const PrintFields& fields) {
    ui::show_outcome(o);
    QWidget* w = nullptr;
    switch (o.focus) {
        case PrintField::Account:
            w = fields.account;
            break;
        case PrintField::From:
            w = fields.from;
            break;
        case PrintField::To:
            w = fields.to;
            break;
        case PrintField::StartPage:
            w = fields.start;
            break;
        case PrintField::None:
            break;
    }
    // A null control or PrintField::None leaves the focus alone after the message.
    if (w) w->setFocus();
}

void show_window(QWidget* w, QWidget* main, bool made) {
    if (made) {
        ui::show_in_main(w, main);
        return;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace qb::ledgers::print_ui
