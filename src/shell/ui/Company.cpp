/*
 * Lets the user pick a listed company or type the name of a new one, stores the choice in
 * module1().company_name and hands over to the login window. The constructor builds the widgets
 * and fills the list; after that the buttons drive select() and create_new(), while one event
 * filter handles the keys of the list, the name box and the buttons. company_taken_ ties these
 * paths to closeEvent(): while it is false, closing the window ends the program.
 */
#include "shell/ui/Company.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "shell/company.h"
#include "shell/messages.h"
#include "shell/ui/frmLogin.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/program_end.h"
#include "ui/window_title.h"

namespace qb::shell {

namespace {
class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;
    // A plain callback instead of a signal, so the class needs no Q_OBJECT. A press does nothing
    // while it is unset.
    std::function<void()> on_click;

  protected:
    void mousePressEvent(QMouseEvent*) override {
        if (on_click) on_click();
    }
};
}  // namespace

Company::Company(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Company"));
    setWindowTitle(text::kChooserCaption);
    ui::fit_title(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    auto* picture = new ClickLabel(QStringLiteral("Quorbel"), this);
    picture->setObjectName(QStringLiteral("Picture1"));
    QFont f = picture->font();
    f.setPointSize(20);
    f.setBold(true);
    picture->setFont(f);
    // Goes through closeEvent(), so a click before a company is taken ends the program.
    picture->on_click = [this] { close(); };
    lay->addWidget(picture);

    Combo1_ = new QListWidget(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    lay->addWidget(Combo1_, 1);
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setMaxLength(50);
    Text1_->hide();
    lay->addWidget(Text1_);
    lay->addStretch(0);  // the buttons keep their place when the list gives way to the name box

    auto* buttons = new QHBoxLayout;
    but1_ = new QPushButton(QStringLiteral("&Select"), this);
    but1_->setObjectName(QStringLiteral("but1"));
    but2_ = new QPushButton(QStringLiteral("&Create New"), this);
    but2_->setObjectName(QStringLiteral("but2"));
    buttons->addWidget(but1_);
    buttons->addWidget(but2_);
    lay->addLayout(buttons);
    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    lay->addWidget(Label1_);
    lay->addWidget(new QLabel(QStringLiteral("Esc to Exit"), this));

    connect(but1_, &QPushButton::clicked, this, &Company::select);
    connect(but2_, &QPushButton::clicked, this, &Company::create_new);
    connect(Text1_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText() moves the caret to the end, so its place is read first and put back. setText()
        // does not emit textEdited, so the handler does not call itself.
        const int caret = Text1_->cursorPosition();
        const QString shaped = company_name_as_typed(t);
        if (shaped != t) {
            Text1_->setText(shaped);
            Text1_->setCursorPosition(caret);
        }
    });
    for (QWidget* w : {static_cast<QWidget*>(Combo1_), static_cast<QWidget*>(Text1_),
                       static_cast<QWidget*>(but1_), static_cast<QWidget*>(but2_)})
        w->installEventFilter(this);

    resize(420, 360);
    if (QScreen* s = QApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // Dividing by 2.38 instead of 2 puts the window a little above the middle: with 1000
        // pixels free and a height of 360, 640 / 2.38 gives 268 where the middle would be 320.
        move(r.x() + (r.width() - width()) / 2,
             r.y() + static_cast<int>((r.height() - height()) / 2.38));
    }
    fill_list();
}

void Company::fill_list() {
    Combo1_->clear();
    Combo1_->addItems(station::list_companies(module1().program_dir));
    // Nothing is chosen at first, so select() sends the user back to the list until an entry is
    // picked.
    Combo1_->setCurrentRow(-1);
    Combo1_->clearSelection();
    enable_choices();
}

void Company::enable_choices() {
    const bool any = Combo1_->count() > 0;
    Combo1_->setEnabled(any);
    but1_->setEnabled(any);
    but2_->setEnabled(true);
}

bool Company::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && watched == Text1_) Label1_->setText(text::kTypeCompanyName);
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (ui::enter_moves_on(watched, k)) return true;
    // The list is always shown: the arrows choose from it. The first arrow
    // chooses the entry that holds the caret (the list puts it on the first
    // entry when it takes the focus, without choosing it).
    if (watched == Combo1_ && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) &&
        Combo1_->currentItem() && !Combo1_->currentItem()->isSelected()) {
        // The key is used up here. Passed on, the first Down would move from row 0 to row 1 and
        // skip the first company.
        Combo1_->setCurrentRow(Combo1_->currentRow(), QItemSelectionModel::ClearAndSelect);
        return true;
    }
    if (watched == Text1_) {
        const QString t = k->text();
        if (t == QStringLiteral("\"") || t == QStringLiteral("'")) {
            Text1_->insert(QStringLiteral("`"));
            return true;
        }
        if (t == QStringLiteral("&")) {
            // Typing & after "Oil " gives "Oil And ". The signal is raised by hand so that the
            // handler in the constructor shapes the grown name.
            Text1_->insert(QStringLiteral("And "));
            emit Text1_->textEdited(Text1_->text());
            return true;
        }
    }
    return false;
}

void Company::select() {
    // A missing printer only brings a notice; the choice goes on after it.
    if (QPrinterInfo::availablePrinters().isEmpty())
        msg::show(text::kNoPrinter + QDir::toNativeSeparators(report::print_folder()), QString(),
                  msg::Buttons::Ok);
    Combo1_->show();
    Text1_->hide();
    // A current item is not enough: taking the focus makes an entry current without choosing it.
    if (!Combo1_->currentItem() || !Combo1_->currentItem()->isSelected()) {
        Combo1_->setFocus();
        return;
    }
    Combo1_->setEnabled(false);
    module1().company_name = Combo1_->currentItem()->text();
    Label1_->setText(text::kLoadingCompany);
    // setText() only schedules a paint; repaint() draws the message before the login is opened.
    Label1_->repaint();
    company_taken_ = true;
    connect(show_login(), &frmLogin::logged_in, this, &Company::unload_after_login);
}

// Works in two presses: with an empty name box it only shows the box and returns, and with a name
// in it the company is made.
void Company::create_new() {
    company_taken_ = true;
    Combo1_->hide();
    Text1_->show();
    Label1_->setText(text::kTypeCompanyName);
    if (Text1_->text().isEmpty()) {
        Text1_->setFocus();
        return;
    }
    Label1_->setText(text::kCreatingCompany);
    // Disabled while the company is made, so that no second press starts another. A failure
    // enables them again; a success closes the window.
    Combo1_->setEnabled(false);
    but1_->setEnabled(false);
    but2_->setEnabled(false);
    QStringList listed;
    for (int i = 0; i < Combo1_->count(); ++i) listed << Combo1_->item(i)->text();
    const NewCompany r = create_company(module1().program_dir, Text1_->text(), listed);
    if (!ui::show_outcome(r.outcome)) {
        // Back to the name box; the list and Select stay usable.
        Label1_->setText(text::kTypeCompanyName);
        enable_choices();
        Text1_->setFocus();
        Text1_->selectAll();
        return;
    }
    module1().company_name = r.company;
    show_login();
    // Closes at once, where select() waits for logged_in.
    unload_after_login();
}

void Company::unload_after_login() {
    // Set here as well, so that closing by this method does not end the program whoever calls it.
    company_taken_ = true;
    close();
}

void Company::closeEvent(QCloseEvent* e) {
    if (!company_taken_) ui::end_program();
    e->accept();
}

}  // namespace qb::shell
