/*
 * Gives person windows a common frame in two stages: the constructor sets names and layout, and
 * finish() adds the shared behaviour.
 */
#include "masters/ui/person_form.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "masters/ui/people_ui.h"
#include "ui/entry_conventions.h"

namespace qb::masters::people {

PersonForm::PersonForm(const QString& name, const QString& title, const QString& hint_line_name)
    : hint_line_name_(hint_line_name) {
    setObjectName(name);
    setWindowTitle(title);
    lay_ = new QVBoxLayout(this);
}

// Call it after the boxes and buttons are added: hints and Enter handling reach existing children
// only, and the hint line goes last.
void PersonForm::finish() {
    hint_line_ = make_hint_line(this, hint_line_name_);
    lay_->addWidget(hint_line_);
    new ui::EntryConventions(this, hint_line_);
    track_hints(this, hint_line_, false);
    for (QPushButton* b : findChildren<QPushButton*>()) ui::enter_presses(b);
}

}  // namespace qb::masters::people
