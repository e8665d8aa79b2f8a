/*
 * Offers to repair the company data file and ends the program after the attempt. The button runs
 * rectify, which takes the paths from module1, so the login must have set the data file path
 * before. The Close button only closes this window.
 */
#include "shell/ui/frmtroub.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "shell/messages.h"
#include "shell/repair.h"
#include "ui/program_end.h"
#include "ui/outcome_box.h"

namespace qb::shell {

frmtroub::frmtroub(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmtroub"));
    setWindowTitle(QStringLiteral("Trouble Shooting"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    auto* t = new QLabel(text::kTroubleText, this);
    t->setWordWrap(true);
    lay->addWidget(t);
    auto* row = new QHBoxLayout;
    Command1_ = new QPushButton(QStringLiteral("Rectify"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    auto* close_button = new QPushButton(QStringLiteral("Close"), this);
    close_button->setObjectName(QStringLiteral("Command2"));
    row->addWidget(Command1_);
    row->addWidget(close_button);
    lay->addLayout(row);
    connect(Command1_, &QPushButton::clicked, this, &frmtroub::rectify);
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    resize(520, 260);
}

void frmtroub::rectify() {
    const Module1& m = module1();
    // The repair runs in this thread and the window does not respond meanwhile; the cursor is
    // restored before any box is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Repair r = repair_company_file(m.program_dir, m.data_file_path);
    QApplication::restoreOverrideCursor();
    // Set when there is a message about the file being held. The normal outcome still follows it.
    if (r.held_elsewhere) {
        msg::show(*r.held_elsewhere, QString());
        Command1_->setEnabled(false);
    }
    ui::show_outcome(r.outcome);
    if (r.outcome.ok) Command1_->setEnabled(false);
    // Reached whatever the result, so a login after the repair takes a new start of the program.
    ui::end_program();
}

}  // namespace qb::shell
