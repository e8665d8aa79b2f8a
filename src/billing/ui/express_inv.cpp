/*
 * Edits one stock batch in a small modeless form and then has the opening window list its batches
 * again. A bill window calls open_over with the batch's values; Modify sends the boxes and the
 * kept counter to modify_batch, and a refusal leaves the form open with the focus on the field the
 * outcome names. Success, Cancel and Esc end in close(), so closeEvent is where the opener is
 * refreshed, whether or not something was written.
 */
#include "billing/ui/express_inv.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/billing_text.h"
#include "core/module1.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::billing {

namespace t = text;

namespace {
constexpr int kTwips = 15;  // twips per pixel
}

// opener_ is a QPointer, so it turns null if the opener is destroyed, and closeEvent can test it.
express_inv::express_inv(const BatchEditFields& f, const QString& caller, QWidget* opener,
                         QWidget* parent)
    : QWidget(parent), counter_(f.counter), caller_(caller), opener_(opener) {
    setObjectName(QStringLiteral("express_inv"));
    setWindowTitle(t::kEditCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);
    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(picture);
    // Adds one box with its label. Rows 0 to 3 are used below, which leaves row 4 for the note and
    // row 5 for the buttons.
    const auto add = [&](const char* name, const QString& caption, const QString& text, int row) {
        QLineEdit* b = ui::make_box(picture, QString::fromLatin1(name), 0);
        b->setText(text);
        ui::select_all_on_focus(b);
        grid->addWidget(ui::make_buddy_label(picture, caption, b), row, 0);
        grid->addWidget(b, row, 1);
        return b;
    };
    text1_ = add("Text1", QStringLiteral("Batch :"), f.batch, 0);
    text1_->setProperty("Tag", f.counter);
    text2_ = add("Text2", QStringLiteral("Rate :"), f.rate, 1);
    text3_ = add("Text3", QStringLiteral("Expiry :"), f.expiry, 2);
    text4_ = add("Text4", QStringLiteral("Vat R"), f.vat, 3);
    label4_ = new QLabel(t::kEditNote, picture);
    label4_->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(label4_, 4, 0, 1, 2);
    QPushButton* command1 =
        ui::make_button(picture, QStringLiteral("Command1"), QStringLiteral("&Modify"));
    QPushButton* command2 =
        ui::make_button(picture, QStringLiteral("Command2"), QStringLiteral("&Cancel"));
    grid->addWidget(command1, 5, 0);
    grid->addWidget(command2, 5, 1);
    root->addWidget(picture);
    connect(command1, &QPushButton::clicked, this, &express_inv::modify);
    connect(command2, &QPushButton::clicked, this, &express_inv::cancel);
    for (QPushButton* b : {command1, command2}) ui::enter_presses(b);
    // Esc leaves the edit as Cancel does, without writing.
    for (QWidget* c :
         std::initializer_list<QWidget*>{text1_, text2_, text3_, text4_, command1, command2})
        ui::on_key(c, [this](int key, const QString&) {
            if (key != Qt::Key_Escape) return false;
            cancel();
            return true;
        });
    // Enter moves on to the next control.
    for (QLineEdit* b : {text1_, text2_, text3_, text4_})
        ui::on_key(b, [this](int key, const QString&) {
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
            focusNextChild();
            return true;
        });
}

// Values go in by position: counter, batch, rate, expiry, vat. The counter comes from counter_,
// not from the Tag property, so changing the Tag alone would not change what is sent.
BatchEditFields express_inv::fields() const {
    return {counter_, text1_->text(), text2_->text(), text3_->text(), text4_->text()};
}

void express_inv::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    text1_->setFocus();
}

void express_inv::modify() {
    BillContext c;
    fill_context(c);
    const EditOutcome o = modify_batch(fields(), c, caller_);
    ui::show_outcome(o);
    if (!o.ok) {
        switch (o.focus) {
            case EditField::Batch:
                text1_->setFocus();
                break;
            case EditField::Rate:
                text2_->setFocus();
                break;
            case EditField::Expiry:
                text3_->setFocus();
                break;
            case EditField::Vat:
                text4_->setFocus();
                break;
            case EditField::None:
                break;
        }
        return;
    }
    // The counter is dropped only after a successful write; after a refusal the form stays open
    // and still needs it for the next try.
    counter_ = 0;
    text1_->setProperty("Tag", QVariant());
    close();
}

void express_inv::cancel() { close(); }

void express_inv::closeEvent(QCloseEvent* event) {
    event->accept();
    // Only the window that opened the edit is listed again.
    if (!opener_ || !relists_opener(caller_)) return;
    // The click runs the opener's own handler before closeEvent returns. If Command3 is missing or
    // disabled, nothing is listed again.
    opener_->setFocus();
    if (auto* b = opener_->findChild<QPushButton*>(QStringLiteral("Command3")); b && b->isEnabled())
        b->click();
}

// The form deletes itself on close, so the returned pointer must not be used after that.
express_inv* express_inv::open_over(QWidget* opener, const BatchEditFields& fields,
                                    const QString& caller) {
    module1().express_caller = caller;
    auto* edit = new express_inv(fields, caller, opener, opener);
    // As a plain child the form would be drawn inside the opener; the Tool flag makes it a window
    // of its own. Changing the flags hides a widget, so show() has to come afterwards.
    edit->setWindowFlags(Qt::Tool);
    // Measured from the top left of the opener's whole window: 1200 / 15 = 80 pixels right and
    // 2000 / 15 = 133 down, the fraction dropped. The opener must not be null here.
    const QPoint at = opener->window()->mapToGlobal(QPoint(1200 / kTwips, 2000 / kTwips));
    edit->move(at);
    edit->show();
    edit->raise();
    edit->activateWindow();
    return edit;
}

}  // namespace qb::billing

// On its own (no opener) the edit starts empty.
QB_REGISTER_WINDOW(express_inv, [](QWidget* main) {
    qb::ui::show_in_main(new qb::billing::express_inv({}, QString()), main);
})
