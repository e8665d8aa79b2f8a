/*
 * Creates, sizes and shows window parts through free functions, and leaves lasting behaviour to
 * small event filters and model connections. Each filter is a child of the object it watches, so
 * it goes when that object goes. Work that has to follow Qt's own handling of a focus or model
 * change is queued with a zero timer bound to the widget, which drops it if the widget is deleted
 * first. The sizing functions measure at the moment of the call, so titles, fonts, models and
 * column widths must be set before them.
 */
#include "ui/window_kit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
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
#include <algorithm>
#include <cmath>
#include <memory>

#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/window_title.h"

namespace qb::ui {

namespace {

// The handler's answer goes straight back to Qt: true ends the key press here, false lets it
// travel on to the target. The handler is called without a check, so it must not be empty.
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
        // The selection waits for the event in progress to finish: a mouse click that brings the
        // focus also places the cursor, which would undo a selection made at once.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, box_, [b = box_] { b->selectAll(); });
        return false;
    }

  private:
    QLineEdit* box_;
};

// Whether a focus-in comes from another control: not when the list's own
// popup hands the focus back, nor when the window is active again after a
// message or another window, both of which took the focus away for a while
// (the focus-out before them says so). The first focus a window gives when it
// opens comes from elsewhere.
class DropOpen : public QObject {
  public:
    DropOpen(QComboBox* list, std::function<bool()> entered)
        : QObject(list), list_(list), entered_(std::move(entered)) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            // Remembers how the focus was lost until the next focus-in. A message box takes it
            // with ActiveWindowFocusReason, so away_ becomes true; Tab to another field makes it
            // false.
            away_ = r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason ||
                    r == Qt::MenuBarFocusReason;
            return false;
        }
        if (e->type() != QEvent::FocusIn) return false;
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        // A popup reason is a return by itself, while the other two count only after a matching
        // loss. A window that has just opened also gives ActiveWindowFocusReason, but with away_
        // still false, so its first list does drop open.
        const bool back =
            r == Qt::PopupFocusReason ||
            (away_ && (r == Qt::ActiveWindowFocusReason || r == Qt::MenuBarFocusReason));
        // Cleared before entered_ runs, because a message shown in there sends a new focus-out
        // that must be able to set it again.
        away_ = false;
        if (back) return false;
        if (entered_ && !entered_()) return false;
        // The popup opens after the focus event is over, and the state is tested anew then:
        // entered_ or another handler may have moved the focus, or hidden, disabled or emptied the
        // list in the meantime.
        QTimer::singleShot(0, list_, [l = list_] {
            if (l->hasFocus() && l->isVisible() && l->isEnabled() && l->count() > 0 &&
                !l->view()->isVisible())
                l->showPopup();
        });
        return false;
    }

  private:
    QComboBox* list_;
    std::function<bool()> entered_;
    bool away_ = false;
};

}  // namespace

void drop_open_on_focus(QComboBox* list, std::function<bool()> entered) {
    list->installEventFilter(new DropOpen(list, std::move(entered)));
}

bool in_open_list(const QObject* watched) {
    const auto* w = qobject_cast<const QWidget*>(watched);
    if (!w) return false;
    if (const auto* list = qobject_cast<const QComboBox*>(w); list && list->view()->isVisible())
        return true;
    // The dropped list lives in a top-level window of its own, of type Qt::Popup, so its view is
    // recognised by that window. Widgets inside other popups, such as a menu, answer true as well.
    return w->window()->windowType() == Qt::Popup;
}

void fit_to_text(QWidget* w, const QString& sample) {
    // Room for the frame, the margins and the arrow of a list.
    int room = 16;
    if (qobject_cast<QComboBox*>(w)) room += w->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The minimum is raised but not lowered. A sample 200 pixels wide in a combo box with a
    // 17-pixel extent needs 200 + 16 + 17 = 233; a box whose minimum is already 250 keeps 250.
    w->setMinimumWidth(
        std::max(w->minimumWidth(), w->fontMetrics().horizontalAdvance(sample) + room));
}

void fit_to_name(QWidget* w) {
    fit_to_text(w, QStringLiteral("AMOXYCILLIN + CLAVULANIC ACID 625 MG TAB"));
}

int title_width(const QString& title) {
    // The frame draws the title in bold; room for its icon and three buttons
    // on a title bar as high as the text.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // The icon and the three buttons count as four squares, each 8 pixels larger than the text
    // height. A title of 120 pixels in a font 16 high gives 120 + 4 * 24 + 16 = 232.
    return fm.horizontalAdvance(title) + 4 * (fm.height() + 8) + 16;
}

void fit_title(QWidget* window) {
    window->setMinimumWidth(std::max(window->minimumWidth(), title_width(window->windowTitle())));
}

void show_as_value(QLabel* value) {
    value->setFrameShape(QFrame::StyledPanel);
    value->setFrameShadow(QFrame::Sunken);
    // A label normally lets its parent's background show through; without this the Window colour
    // set below would not be painted.
    value->setAutoFillBackground(true);
    QPalette p = value->palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
    p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Text));
    value->setPalette(p);
}

namespace {
// Gives 0 for black and 1 for white. The channels are made linear before they are weighted, since
// stored colour values are not proportional to light.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
}  // namespace

QColor text_colour_on(const QColor& back) {
    const double l = luminance(back);
    // Both figures are contrast ratios, the lighter luminance over the darker with 0.05 added to
    // each. Pure red has a luminance of 0.2126, so black text gets 0.2626 / 0.05 = 5.25 and white
    // 1.05 / 0.2626 = 4.0, and black is chosen. A tie also goes to black.
    const double on_black = (l + 0.05) / 0.05;
    const double on_white = 1.05 / (l + 0.05);
    return on_black >= on_white ? QColor(Qt::black) : QColor(Qt::white);
}

void paint_back(QWidget* w, const QColor& back) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text_colour_on(back));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void show_in_main(QWidget* window, QWidget* main, bool maximised) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Uses the title as it stands now, so the caller sets it beforehand.
    fit_title(window);
    QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr;
    if (!area) {
        maximised ? window->showMaximized() : window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Covers a window that is deleted without its frame being closed; otherwise an empty frame
    // would stay in the area.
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
        // With no model there are no headings to read, so the column counts as headed and is kept
        // in view.
        const bool headed =
            !h->model() || !h->model()->headerData(c, Qt::Horizontal).toString().isEmpty();
        if (!h->isHidden()) h->resizeSection(c, std::max(h->sectionSize(c), h->sectionSizeHint(c)));
        // Position plus size takes in columns without a heading that stand before a headed one.
        // Widths of 80, 40 (no heading) and 60 give 180, and a fourth column without a heading
        // adds nothing. When the header itself is hidden, headings do not matter and each shown
        // column counts.
        if (headed || h->isHidden()) shown = h->sectionPosition(c) + h->sectionSize(c);
    }
    return shown;
}
// The scroll bar's width is reserved even while no bar shows, so that one appearing later does not
// cover the last column.
int frame_and_bar(const QAbstractScrollArea* view) {
    return 2 * view->frameWidth() +
           view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
}
}  // namespace

namespace {
// Widens each shown column to the widest of the texts it holds now.
template <class View>
void widen_to_contents(View* view, QHeaderView* h) {
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c)) continue;
        // Called through the base class because QTableView and QTreeView make sizeHintForColumn
        // protected. Columns only grow here: a width the user or the caller made larger stays.
        const int needed = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c);
        if (needed > h->sectionSize(c)) h->resizeSection(c, needed);
    }
}

// As the grid's rows come and change, its columns grow to their texts (once
// for each turn of the event loop, however many cells changed).
template <class View>
void follow_contents(View* view, QHeaderView* h) {
    QAbstractItemModel* model = view->model();
    // The model must be in place by now, as its signals are what is followed. The property keeps a
    // second fit_columns on the same view from connecting everything twice.
    if (!model || view->property("follows_contents").toBool()) return;
    view->setProperty("follows_contents", true);
    // The lambda is copied into each of the four connections, so the flag is shared by pointer.
    // Filling 50 rows of 6 cells may raise hundreds of signals, yet only the first queues a
    // widening.
    auto pending = std::make_shared<bool>(false);
    const auto later = [view, h, pending] {
        if (*pending) return;
        *pending = true;
        // The flag is reset before the widening, so that a change arriving during it can queue
        // another.
        QTimer::singleShot(0, view, [view, h, pending] {
            *pending = false;
            widen_to_contents(view, h);
        });
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, later);
    QObject::connect(model, &QAbstractItemModel::dataChanged, view, later);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, later);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, later);
    widen_to_contents(view, h);
}
}  // namespace

// From then on each column grows to the widest text it holds as rows come
// and change.
void fit_columns(QTableView* grid) {
    int width = fit_sections(grid->horizontalHeader()) + frame_and_bar(grid);
    if (!grid->verticalHeader()->isHidden()) width += grid->verticalHeader()->sizeHint().width();
    grid->setMinimumWidth(width);
    // Comes after the minimum width is set, so that width rests on headings and given widths only.
    // Long texts then make the grid scroll instead of forcing the window wider.
    follow_contents(grid, grid->horizontalHeader());
}

void fit_columns(QTreeView* list) {
    list->setMinimumWidth(fit_sections(list->header()) + frame_and_bar(list));
    follow_contents(list, list->header());
}

void close_window_frame(QWidget* window) {
    // A window shown in the document area has its frame as parent, which tells the two cases
    // apart.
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
    // By default Enter in an editable combo box adds the typed text as a new entry.
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    if (!hint.isEmpty()) set_hint(c, hint);
    return c;
}

QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption,
                         const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter in a text box
    // could press one.
    b->setAutoDefault(false);
    if (!hint.isEmpty()) set_hint(b, hint);
    return b;
}

DateBox* make_date_box(QWidget* parent, const QString& name) {
    auto* d = new DateBox(parent);
    d->setObjectName(name);
    return d;
}

DateBox* make_date_picker(QWidget* parent, const QString& name) {
    DateBox* d = make_date_box(parent, name);
    d->set_moves_on(false);
    d->set_caret_step(false);
    return d;
}

// Hooks on one target add up: the newest is asked first, and an older one sees only the keys the
// newer declined.
void on_key(QObject* target, std::function<bool(int key, const QString& text)> handler) {
    target->installEventFilter(new KeyHook(target, std::move(handler)));
}

void enter_loads(QObject* list, std::function<void()> load) {
    on_key(list, [load = std::move(load)](int key, const QString&) {
        // Key_Return is the main key and Key_Enter the one on the keypad, so both are tested.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        load();
        return true;
    });
}

// Needed for buttons from make_button: with auto-default off, a QPushButton does not react to
// Enter by itself. The click goes through the button's normal signal, so a disabled button does
// nothing.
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
    // Created with the group box as parent, the layout installs itself there. add_option depends
    // on it, since it uses the frame's layout without a null check.
    new QHBoxLayout(g);
    into->addWidget(g);
    return g;
}

// Radio buttons with the same parent exclude one another, so the options of one frame form one
// choice. The frame must already have a layout, as those from option_frame do.
QRadioButton* add_option(QWidget* frame, const QString& name, const QString& caption) {
    auto* o = new QRadioButton(caption, frame);
    o->setObjectName(name);
    frame->layout()->addWidget(o);
    return o;
}

void bring_to_front(QWidget* w) {
    // In the document area the frame is what gets stacked and activated; raising the inner window
    // would not bring its frame forward.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->show();
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

bool is_active_window(const QWidget* window) {
    // This holds for every widget under the active top-level window, so it only rules out windows
    // whose top level is in the background. With two documents open in an active main window both
    // pass, and the loop below picks the one whose frame is active.
    if (!window || !window->isActiveWindow()) return false;
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(w))
            return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return true;
}

}  // namespace qb::ui
