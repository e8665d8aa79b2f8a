/*
 * Lets several combo boxes show one long list without each holding its own items. fill_shared
 * copies the entries into a single ChoiceModel, hands it to every box and leaves them all with no
 * choice made. The model is a child of the first box and lives no longer than that box, and a row
 * removed through one box disappears from all of them.
 */
#include "ui/choice_model.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>
#include <algorithm>

namespace qb::ui {

namespace {

// Entries as a list model: the text shown, the code as the item's data.
class ChoiceModel : public QAbstractListModel {
  public:
    ChoiceModel(Choices entries, QObject* parent)
        : QAbstractListModel(parent), entries_(std::move(entries)) {}
    int rowCount(const QModelIndex& parent) const override {
        // The list is flat: only the root has rows, an entry has none below it.
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(entries_.size())) return {};
        const Choice& c = entries_[static_cast<size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::EditRole) return c.text;
        if (role == Qt::UserRole) return c.code;
        return {};
    }
    // QComboBox removes and clears its items through this call. With 5 entries, row 3 and count 2
    // passes, while count 3 is refused.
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
        // The width hint is capped at 40 characters: a longest text of 25 gives 25, one of 60
        // gives 40.
        list->setMinimumContentsLength(static_cast<int>(std::min<qsizetype>(longest, 40)));
        // With uniform sizes the view measures one entry and uses its size for the rest.
        if (auto* view = qobject_cast<QListView*>(list->view())) view->setUniformItemSizes(true);
        // setModel selects the first entry by itself, so the choice is cleared after it.
        list->setCurrentIndex(-1);
        if (list->isEditable()) list->setEditText(QString());
    }
}

}  // namespace qb::ui
