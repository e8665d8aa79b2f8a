// Every window the menus open, at the default font: no caption, button, hint
// line or grid heading is cut, no label shows a literal "&", no two controls
// lie over each other and no title is cut; filled with what a pharmacy keys
// (long product names, expiries, amounts up to 9,99,999.99, twenty lines),
// every grid cell shows its text whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/messages.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "purchases/stock_grid.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"
#include "ui/window_registry.h"
#include "ui/window_title.h"

using namespace qb;

namespace {

// Menu commands that run at once and open no window of their own.
const QStringList kCommands = {QStringLiteral("mmsetdata"), QStringLiteral("mmremove"),
                               QStringLiteral("mmtrouble"), QStringLiteral("mmall"),
                               QStringLiteral("mmbackup"), QStringLiteral("mmchacc")};

// A single "&" marks a mnemonic; "&&" is an ampersand.
bool has_mnemonic(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                ++i;
                continue;
            }
            return true;
        }
    return false;
}

QString describe(const QWidget* w, const QString& text) {
    return QStringLiteral("%1 \"%2\"")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName(),
             text);
}

// What is cut or shown wrongly among the window's visible texts.
QStringList faults_of(QWidget* window) {
    QStringList faults;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(window) || l->text().isEmpty()) continue;
        if (has_mnemonic(l->text()) && !l->buddy())
            faults << describe(l, l->text()) + QStringLiteral(" shows its &");
        const bool fits = l->wordWrap() ? l->height() >= l->heightForWidth(l->width())
                                        : l->width() >= l->sizeHint().width();
        if (!fits)
            faults << describe(l, l->text()) + QStringLiteral(" is cut (%1 of %2 wide)")
                                                   .arg(l->width())
                                                   .arg(l->sizeHint().width());
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty()) continue;
        if (b->width() < b->sizeHint().width())
            faults << describe(b, b->text()) + QStringLiteral(" is cut (%1 of %2 wide)")
                                                   .arg(b->width())
                                                   .arg(b->sizeHint().width());
    }
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(window) || e->inputMask().isEmpty()) continue;
        // The line edit keeps 2 pixels each side of its text.
        if (e->contentsRect().width() - 4 < e->fontMetrics().horizontalAdvance(e->displayText()))
            faults << describe(e, e->displayText()) + QStringLiteral(" shows part of its mask");
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (!g->isVisibleTo(window) || g->title().isEmpty()) continue;
        if (g->width() < g->minimumSizeHint().width())
            faults << describe(g, g->title()) + QStringLiteral(" is cut");
    }
    // Grids and lists: every heading whole, and every column with a heading in view.
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        QHeaderView* h = nullptr;
        if (auto* t = qobject_cast<QTableView*>(v)) h = t->horizontalHeader();
        if (auto* t = qobject_cast<QTreeView*>(v)) h = t->header();
        if (!h || h->isHidden() || !v->isVisibleTo(window) || !v->model()) continue;
        for (int c = 0; c < h->count(); ++c) {
            const QString head = v->model()->headerData(c, Qt::Horizontal).toString();
            if (h->isSectionHidden(c) || head.isEmpty()) continue;
            if (h->sectionSize(c) < h->sectionSizeHint(c))
                faults << describe(v, head) + QStringLiteral(" heading is cut (%1 of %2 wide)")
                                                  .arg(h->sectionSize(c))
                                                  .arg(h->sectionSizeHint(c));
            if (h->sectionViewportPosition(c) + h->sectionSize(c) > v->viewport()->width())
                faults << describe(v, head) + QStringLiteral(" column is out of view");
        }
    }
    return faults;
}

// What a pharmacy keys into a column, by its heading; empty where the
// heading says nothing of its contents.
QString sample_for(const QString& heading) {
    const QString h = heading.toLower().remove(u'&').remove(u'.').remove(u' ');
    const auto has = [&h](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (h.contains(QLatin1String(w))) return true;
        return false;
    };
    if (has({"exp"})) return QStringLiteral("06/2027");
    if (has({"date", "dt"})) return QStringLiteral("14/12/26");
    if (has({"batch"})) return QStringLiteral("MBX2K90871");
    if (has({"prod", "medicine", "particular", "name", "account", "party", "supplier",
             "manufacturer", "doctor"}))
        return QStringLiteral("AMOXYCILLIN + CLAVULANIC ACID 625 MG TAB");
    if (has({"qty", "quantity", "stock"})) return QStringLiteral("99999");
    if (has({"rate", "amount", "amt", "mrp", "price", "debit", "credit", "total", "value",
             "balance", "ptr", "net"}))
        return QStringLiteral("999999.99");
    return {};
}

// Fills each grid the window shows with twenty lines of such contents, where
// the grid can take them.
void fill_grids(QWidget* window) {
    for (QTableView* v : window->findChildren<QTableView*>()) {
        if (!v->isVisibleTo(window) || !v->model()) continue;
        QAbstractItemModel* m = v->model();
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << sample_for(m->headerData(c, Qt::Horizontal).toString());
        if (auto* t = qobject_cast<QTableWidget*>(v)) {
            const int first = t->rowCount() > 0 && t->item(0, 0) == nullptr ? 0 : t->rowCount();
            t->setRowCount(std::max(t->rowCount(), first + 20));
            for (int r = first; r < first + 20; ++r)
                for (int c = 0; c < cells.size(); ++c)
                    if (!cells[c].isEmpty()) t->setItem(r, c, new QTableWidgetItem(cells[c]));
        } else if (auto* g = qobject_cast<purchases::StockGrid*>(m)) {
            for (int r = 0; r < 20; ++r) g->set_row(g->place_line(), cells);
        }
    }
    QCoreApplication::processEvents();
}

// Cells whose text the column cuts.
QStringList cell_faults_of(QWidget* window) {
    QStringList faults;
    for (QTableView* v : window->findChildren<QTableView*>()) {
        if (!v->isVisibleTo(window) || !v->model()) continue;
        QHeaderView* h = v->horizontalHeader();
        const QAbstractItemModel* m = v->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (h->isSectionHidden(c)) continue;
            for (int r = 0; r < std::min(m->rowCount(), 40); ++r) {
                const QModelIndex i = m->index(r, c);
                const QString text = i.data().toString();
                if (text.isEmpty()) continue;
                QStyleOptionViewItem o;
                o.initFrom(v);
                o.font = v->font();
                const int needed = v->itemDelegateForIndex(i)->sizeHint(o, i).width();
                if (h->sectionSize(c) < needed) {
                    faults << describe(v, text) + QStringLiteral(" cell is cut (%1 of %2 wide)")
                                                      .arg(h->sectionSize(c))
                                                      .arg(needed);
                    break;  // one cut cell tells of its column
                }
            }
        }
    }
    return faults;
}

// The caption a box or shown value stands under or beside: its buddy label,
// else the nearest visible label to its left on its line, else the one just
// above it.
QLabel* caption_of(QWidget* box, QWidget* window) {
    const QRect r(box->mapTo(window, QPoint(0, 0)), box->size());
    QLabel* left = nullptr;
    QLabel* above = nullptr;
    int left_gap = 120, above_gap = 30;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (l == box || !l->isVisibleTo(window) || l->text().trimmed().isEmpty()) continue;
        if (l->buddy() == box) return l;
        if (l->autoFillBackground()) continue;  // a value, not a caption
        const QRect c(l->mapTo(window, QPoint(0, 0)), l->size());
        const bool same_line = c.center().y() >= r.top() && c.center().y() <= r.bottom();
        if (same_line && c.right() < r.left() && r.left() - c.right() < left_gap) {
            left_gap = r.left() - c.right();
            left = l;
        }
        const bool over = c.left() < r.right() && c.right() > r.left();
        if (over && c.bottom() < r.top() && r.top() - c.bottom() < above_gap) {
            above_gap = r.top() - c.bottom();
            above = l;
        }
    }
    return left ? left : above;
}

// Boxes and shown values too narrow for what their caption says they hold
// (names of 40 characters, amounts up to 9,99,999.99, expiries, dates), as
// far as the box takes it.
QStringList box_faults_of(QWidget* window) {
    QStringList faults;
    const auto measure = [&](QWidget* box, int room, int max_length) {
        const QLabel* caption = caption_of(box, window);
        if (!caption) return;
        QString sample = sample_for(caption->text());
        if (max_length > 0) sample = sample.left(max_length);
        if (sample.isEmpty()) return;
        const int needed = box->fontMetrics().horizontalAdvance(sample);
        if (room < needed)
            faults << describe(box, caption->text()) +
                          QStringLiteral(" box is too narrow for \"%1\" (%2 of %3 wide)")
                              .arg(sample)
                              .arg(room)
                              .arg(needed);
    };
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(window) || !e->inputMask().isEmpty()) continue;
        bool part = false;  // a list's or spin box's own line
        for (QWidget* p = e->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) part = true;
        if (part) continue;
        // The line edit keeps 2 pixels each side of its text.
        measure(e, e->contentsRect().width() - 4, e->maxLength() < 32767 ? e->maxLength() : 0);
    }
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window) && l->autoFillBackground() && l->frameShape() != QFrame::NoFrame)
            measure(l, l->contentsRect().width() - 2 * l->margin(), 0);
    return faults;
}

// Controls drawn over each other: two visible controls of the window, neither
// inside the other, whose rectangles meet.
QStringList overlap_faults_of(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0) continue;
        const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w);
        if (!control) continue;
        // the parts of a compound control (a list's line, a grid's viewport) are its own
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractScrollArea*>(p) ||
                qobject_cast<QAbstractSpinBox*>(p))
                part = true;
        if (!part) controls << w;
    }
    QStringList faults;
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
            if (ra.intersects(rb))
                faults << describe(a, QString()) + QStringLiteral(" lies over ") +
                              describe(b, QString());
        }
    return faults;
}

// A window's title must fit its frame.
QStringList title_faults_of(QWidget* frame) {
    const QString title = frame->windowTitle();
    if (title.isEmpty() || frame->width() >= ui::title_width(title)) return {};
    return {QStringLiteral("title \"%1\" is cut (%2 of %3 wide)")
                .arg(title)
                .arg(frame->width())
                .arg(ui::title_width(title))};
}

// The hint each field gives must fit the line that shows it, at the size the
// line had when the window opened (a window on screen does not grow later).
QStringList hint_faults_of(QWidget* window) {
    QStringList faults;
    QHash<QLabel*, QSize> opened_at;
    for (QLabel* l : window->findChildren<QLabel*>()) opened_at.insert(l, l->size());
    for (QWidget* field : window->findChildren<QWidget*>()) {
        const QString hint = field->property("hint").toString();
        if (hint.isEmpty() || !field->isVisibleTo(window) || !field->isEnabled()) continue;
        field->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        for (QLabel* l : window->findChildren<QLabel*>()) {
            if (l->text() != hint || !l->isVisibleTo(window) || !opened_at.contains(l)) continue;
            const QSize at = opened_at.value(l);
            const bool fits = l->wordWrap() ? at.height() >= l->heightForWidth(at.width())
                                            : at.width() >= l->sizeHint().width();
            if (!fits) faults << describe(field, hint) + QStringLiteral(" does not fit its line");
        }
    }
    return faults;
}

// With QB_WINDOW_SHOTS=DIR (and a real display: xvfb-run, QT_QPA_PLATFORM=xcb)
// each window is saved as DIR/<name>.png for a look by eye.
void save_shot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("QB_WINDOW_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace

TEST(WindowsFit, EveryRegisteredWindowShowsItsTextsWhole) {
    qb::testing::TempProgramDir dir;
    ASSERT_EQ(
        lay_out_program_dir(dir.path(), QStringLiteral("secret"), QStringLiteral(QB_LAYOUTS_DIR)),
        QString());
    Module1& m = module1();
    m.program_dir = dir.path();
    m.data_file_path = dir.file(QStringLiteral("Qorb.qdt"));
    m.company_name = QStringLiteral("Qorb");
    m.company_id = 1;
    m.user_id = 1;
    m.user_name = QStringLiteral("SUPER");
    m.fy_start = QDate(QDate::currentDate().year() - 1, 4, 1);
    m.fy_end = QDate(QDate::currentDate().year() + 1, 3, 31);
    m.max_bill_items = 20;
    msg::Script script;

    QWidget main;
    auto* area = new QMdiArea(&main);
    (new QVBoxLayout(&main))->addWidget(area);
    main.resize(1280, 760);
    main.show();

    // Checks one opened window (a document of the main window or one of its own).
    auto check = [](QWidget* w, const QString& name) {
        QWidget* inner = w;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) inner = sub->widget();
        save_shot(w, name);
        QStringList faults = faults_of(inner);
        faults << hint_faults_of(inner) << overlap_faults_of(inner) << title_faults_of(w)
               << box_faults_of(inner);
        fill_grids(inner);
        faults << cell_faults_of(inner);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    };

    const QStringList names = ui::registered_windows();
    ASSERT_GT(names.size(), 40);
    for (const QString& name : names) {
        if (kCommands.contains(name)) continue;
        SCOPED_TRACE(name.toStdString());
        // A modal window is checked and closed from inside its own loop.
        bool modal = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* d = QApplication::activeModalWidget()) {
                modal = true;
                check(d, name);
                d->close();
                // a window that asks before it closes is answered Yes
                if (d->isVisible()) {
                    script.answer(msg::Answer::Yes);
                    d->close();
                }
            }
        });
        // The VAT preparation opens after its access code.
        if (name == QStringLiteral("vat_ready")) script.type(QStringLiteral("purgestocktables"));
        const QWidgetList tops_before = QApplication::topLevelWidgets();
        ASSERT_TRUE(ui::open_window(name, &main));
        QCoreApplication::processEvents();
        if (modal) continue;
        QList<QPointer<QWidget>> opened;
        for (QMdiSubWindow* sub : area->subWindowList()) opened << sub;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !tops_before.contains(top)) opened << top;
        EXPECT_FALSE(opened.isEmpty()) << "no window opened";
        for (const QPointer<QWidget>& w : opened)
            if (w) check(w, name);
        for (const QPointer<QWidget>& w : opened)
            if (w) w->close();
        for (QMdiSubWindow* sub : area->subWindowList()) delete sub;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A message box is wide enough for its title, however short its text.
TEST(WindowsFit, MessageBoxesShowTheirTitlesWhole) {
    for (const char* title : {"Quorbel : INVALID DATA", "Quorbel : FAILURE TO READ DATA.",
                              " Quorbel : DATA INTEGRITY FAILS. ERR NUM CP 1"}) {
        SCOPED_TRACE(title);
        msg::Message m;
        m.text = QStringLiteral("NO");
        m.title = QString::fromLatin1(title);
        std::unique_ptr<QMessageBox> box(ui::make_message_box(m, nullptr));
        box->show();
        QCoreApplication::processEvents();
        EXPECT_GE(box->width(), ui::title_width(m.title));
    }
}

// The box check measures what a caption says its box holds, no more.
TEST(WindowsFit, BoxesAreMeasuredWithWhatTheirCaptionsSayTheyHold) {
    const struct {
        const char* caption;
        int width;
        int max_length;
        bool cut;
    } cases[] = {{"Name", 120, 0, true},   {"Name", 400, 0, false},   {"Name", 120, 8, false},
                 {"Amount", 30, 0, true},  {"Amount", 120, 0, false}, {"Remarks", 30, 0, false},
                 {"Doctor", 120, 50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(c.width));
        QWidget window;
        auto* caption = new QLabel(QString::fromLatin1(c.caption), &window);
        caption->setGeometry(0, 0, 80, 24);
        auto* box = new QLineEdit(&window);
        if (c.max_length > 0) box->setMaxLength(c.max_length);
        box->setGeometry(90, 0, c.width, 24);
        EXPECT_EQ(box_faults_of(&window).size(), c.cut ? 1 : 0);
    }
}
