/*
 * Builds the form that the add and the modify manufacturer windows share, and moves data between
 * its boxes and a ManufacturerEntry. The modify flag picks hints, labels and object names, and
 * adds the selection list and the DELETE button. refresh_manufacturer_lists() loads the lists,
 * fill_boxes() shows a record, entry() collects the boxes, and after_save() shows the outcome and
 * resets the form on success. The text boxes use one index, 0 to 11, across text_, the limits, the
 * labels and the field tables, and 3 stays empty in each.
 */
#include "masters/ui/product_maker_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "masters/products_text.h"
#include "masters/ui/product_windows_kit.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"

namespace qb::masters::product_ui {

namespace t = products_text;

namespace {
// Box index (Text1(i)) of each entry field; City and State are lists.
constexpr int kLimits[12] = {50, 50, 50, 0, 25, 50, 25, 25, 25, 50, 25, 25};
// Only entries 4 to 11 are read, as the first rows get their labels directly in the constructor.
const char* const kLabels[12] = {"Name", "Address", "Address", "", "Pin", "Phone",
                                 "Contact Person", "Licence 1", "Licence 2", "S.T. No.",
                                 "C.S.T.No.", "Short Name"};
const char* const kOrdinals[3] = {"first", "second", "third"};

// Empties a preference list when the Delete key is released over it. The cast relies on the filter
// being installed on combo boxes only. Returning false lets the list handle the key as well.
class DelReleaseClears : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete)
            choose_none(static_cast<QComboBox*>(o));
        return false;
    }
};
}  // namespace

MakerForm::MakerForm(bool modify, QWidget* parent) : QWidget(parent), modify_(modify) {
    // Closing the window destroys it, so it must be created with new, and no pointer to it may be
    // used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(modify ? t::kModifyMakerCaption : t::kAddMakerCaption);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    if (modify) {
        select_ = ui::make_list(this, QStringLiteral("Combo2"), true, t::kHintMakerSelect);
        form->addRow(QStringLiteral("Select( &5 )"), select_);
    }
    for (int i = 0; i < 12; ++i) {
        if (i == 3) continue;
        // The hints count city and state as 3 and 4, so boxes after the gap read one place further
        // on: box 2 takes hint 2, box 4 takes hint 5 and box 11 takes hint 12.
        QString hint = t::kMakerHints[i == 4 ? 5 : (i > 4 ? i + 1 : i)];
        if (modify && i == 1) hint = t::kHintMakerAddr1Modify;
        if (modify && i == 8) hint = t::kHintMakerLicence2Modify;
        text_[static_cast<size_t>(i)] =
            ui::make_box(this, QStringLiteral("Text1(%1)").arg(i), kLimits[i], hint);
    }
    city_ = ui::make_list(this, modify ? QStringLiteral("Combo6") : QStringLiteral("Combo2"), true,
                      modify ? t::kHintMakerCityModify : t::kMakerHints[3]);
    state_ = ui::make_list(this, QStringLiteral("Combo1"), true,
                       modify ? t::kHintMakerStateModify : t::kMakerHints[4]);
    // Tab order of the boxes: name, addresses, city, state, pin ... short name.
    form->addRow(QStringLiteral("Name"), text_[0]);
    form->addRow(QStringLiteral("Address"), text_[1]);
    form->addRow(QStringLiteral("Address"), text_[2]);
    form->addRow(QStringLiteral("City"), city_);
    form->addRow(QStringLiteral("State"), state_);
    for (int i = 4; i < 12; ++i) {
        QString label = QString::fromLatin1(kLabels[i]);
        if (modify && i == 7) label = QStringLiteral("Drug Licence 1");
        if (modify && i == 8) label = QStringLiteral("Drug License 2");
        form->addRow(label, text_[static_cast<size_t>(i)]);
    }
    auto* frame = new QGroupBox(modify ? QStringLiteral("Supplier") : QStringLiteral("Suppliers"), this);
    auto* fl = new QFormLayout(frame);
    for (int i = 0; i < 3; ++i) {
        const QString ordinal = QString::fromLatin1(kOrdinals[i]);
        preference_[static_cast<size_t>(i)] = ui::make_list(
            frame, QStringLiteral("Combo%1").arg(i + 3), false,
            (modify ? t::kHintPreferenceModify : t::kHintPreference).arg(ordinal));
        // The list is the filter's parent, so the filter is destroyed with it.
        preference_[static_cast<size_t>(i)]->installEventFilter(new DelReleaseClears(preference_[static_cast<size_t>(i)]));
        fl->addRow(QStringLiteral("Preference %1").arg(i + 1), preference_[static_cast<size_t>(i)]);
    }
    lay->addWidget(frame);
    Check1_ = new QCheckBox(t::kEnableAllEntries, this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    lay->addWidget(Check1_);
    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    save_ = make_button(buttons_, QStringLiteral("Command1"), QStringLiteral("&SAVE"),
                        modify ? t::kHintMakerSaveModify : t::kHintSave);
    row->addWidget(save_);
    if (modify) {
        delete_ = make_button(buttons_, QStringLiteral("Command2"), QStringLiteral("&DELETE"),
                              t::kHintMakerDelete);
        row->addWidget(delete_);
    }
    refresh_ = make_button(buttons_, modify ? QStringLiteral("Command3") : QStringLiteral("Command2"),
                           QStringLiteral("&Refresh List"),
                           modify ? t::kHintMakerRefreshModify : t::kHintMakerRefresh);
    row->addWidget(refresh_);
    lay->addWidget(buttons_);
    Label2_ = make_hint_line(this);
    lay->addWidget(Label2_);

    // Typed characters: quotes, colons and semicolons become a back-quote, "&"
    // in the name becomes "And ", and every name is capitalised as typed.
    for (int i = 0; i < 12; ++i)
        if (QLineEdit* b = text_[static_cast<size_t>(i)])
            apply_text_rules(b, TypedRule::BackQuoteAll, i == 0, true);
    // The rules attach to a line edit, which a combo box has only while it is editable, so both
    // lists must stay editable.
    for (QComboBox* c : {city_, state_})
        apply_text_rules(c->lineEdit(), TypedRule::BackQuoteAll, false, true);
    if (modify) {
        allow_only(text_[4], QStringLiteral("0123456789."));
        allow_only(text_[5], QStringLiteral("0123456789."));
    }
    new ui::EntryConventions(this, Label2_);
    connect(Check1_, &QCheckBox::clicked, this, &MakerForm::toggle_optional_entries);
    connect(refresh_, &QPushButton::clicked, this, &MakerForm::refresh_manufacturer_lists);
    // Check1 starts unticked, so this first call takes the optional boxes out of the tab order. It
    // needs the check box, the text boxes and both lists to exist.
    toggle_optional_entries();
}

void MakerForm::toggle_optional_entries() {
    // ClickFocus keeps a box out of the tab order but still lets the mouse reach it. The loop runs
    // from 1 to 10, so Name (0) and Short Name (11) can be tabbed to either way.
    const Qt::FocusPolicy p = Check1_->isChecked() ? Qt::StrongFocus : Qt::ClickFocus;
    for (int i = 1; i <= 10; ++i)
        if (QLineEdit* b = text_[static_cast<size_t>(i)]) b->setFocusPolicy(p);
    city_->setFocusPolicy(p);
    state_->setFocusPolicy(p);
}

db::RetryPolicy MakerForm::retry() const {
    ui::StatusTexts texts;
    if (!modify_) texts.cleared = t::kNetworkClearedAdd;
    return ui::status_line_retry(Label2_, texts);
}

// Reloads every list from the data file. The text boxes keep their contents, but the selection,
// city, state and preferences are all emptied.
void MakerForm::refresh_manufacturer_lists() {
    refresh_->setEnabled(false);
    ManufacturerLists l;  // lists that cannot be read are said so and shown empty
    read_or_say([&] { l = manufacturer_lists(module1().data_file_path, retry()); });
    if (select_) fill(select_, l.manufacturers);
    state_->clear();
    state_->addItems(l.states);
    // Qt selects the first item added to an empty combo box, so the text is emptied after filling.
    // Otherwise entry() would report a state nobody chose.
    state_->setEditText(QString());
    city_->clear();
    city_->addItems(l.cities);
    city_->setEditText(QString());
    for (QComboBox* p : preference_) fill(p, l.suppliers);
    refresh_->setEnabled(true);
}

ManufacturerEntry MakerForm::entry() const {
    ManufacturerEntry e;
    // Position i must match text_[i] and the table in fill_boxes(). The null at 3 skips the index
    // that has no box, where text_ holds null too.
    QString* fields[12] = {&e.name,    &e.addr1,    &e.addr2, nullptr, &e.pin,    &e.phone,
                           &e.contact, &e.licence1, &e.licence2, &e.st_no, &e.cst_no, &e.short_name};
    for (int i = 0; i < 12; ++i)
        if (fields[i]) *fields[i] = text_[static_cast<size_t>(i)]->text();
    e.city = city_->currentText();
    e.state = state_->currentText();
    for (size_t i = 0; i < 3; ++i) e.suppliers[i] = chosen_code(preference_[i]);
    return e;
}

// Shows a stored record. The preference lists must be filled beforehand, because suppliers are
// looked up by name among their entries. setText() does not emit textEdited, so the typing rules
// leave stored values unchanged.
void MakerForm::fill_boxes(const ManufacturerRecord& r) {
    const ManufacturerEntry& e = r.entry;
    const QString* fields[12] = {&e.name,    &e.addr1,    &e.addr2,    nullptr, &e.pin,    &e.phone,
                                 &e.contact, &e.licence1, &e.licence2, &e.st_no, &e.cst_no, &e.short_name};
    for (int i = 0; i < 12; ++i)
        if (fields[i]) text_[static_cast<size_t>(i)]->setText(*fields[i]);
    city_->setEditText(e.city);
    state_->setEditText(e.state);
    for (size_t i = 0; i < 3; ++i) {
        // The preference's entry of the supplier's name, letter case ignored.
        const int at = r.supplier_names[i].isEmpty()
                           ? -1
                           : preference_[i]->findText(r.supplier_names[i], Qt::MatchFixedString);
        // An empty name, or one the list does not hold, gives -1 and leaves the preference without
        // a choice.
        preference_[i]->setCurrentIndex(at);
    }
}

// Leaves the selection list alone; in after_save() the reload that follows empties it.
void MakerForm::clear_boxes() {
    for (QLineEdit* b : text_)
        if (b) b->clear();
    city_->setEditText(QString());
    state_->setEditText(QString());
    for (QComboBox* p : preference_) choose_none(p);
}

// Fields other than these three leave the focus where it is, as does Select in the add window,
// which has no such list.
void MakerForm::focus(Field f) {
    if (f == Field::Name) text_[0]->setFocus();
    if (f == Field::ShortName) text_[11]->setFocus();
    if (f == Field::Select && select_) select_->setFocus();
}

bool MakerForm::after_save(const Outcome& o) {
    // Done before the outcome is looked at, so SAVE works again after a refusal as well as after a
    // save.
    save_->setEnabled(true);
    if (!product_ui::show_outcome(o)) {
        focus(o.focus);
        return false;
    }
    clear_boxes();
    refresh_manufacturer_lists();
    return true;
}

}  // namespace qb::masters::product_ui
