#include "vouchers/ui/open_voucher.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "vouchers/ui/VoucherWindow.h"
#include "vouchers/voucher_sort.h"

namespace qb::vouchers {

namespace st = sort_text;

OpenTexts sorted_list_texts() {
    const auto error = [](const QString& text, const QString& title) {
        return msg::Message{text, title, msg::Buttons::Ok, msg::Icon::Critical, std::nullopt};
    };
    return {error(st::kSaleInvoice, st::kTitlePermissionDenied),
            error(st::kPurchaseInvoice, st::kTitlePermissionDenied),
            error(st::kUnableToRetrieve, st::kTitleNotTraced)};
}

namespace {

// The open modification window of that name, if any.
VoucherWindow* open_window(const QString& name, QWidget* main) {
    if (QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr) {
        for (QMdiSubWindow* s : area->subWindowList())
            if (auto* w = qobject_cast<VoucherWindow*>(s->widget()); w && w->objectName() == name)
                return w;
        return nullptr;
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<VoucherWindow*>(top); w && w->objectName() == name) return w;
    return nullptr;
}

}  // namespace

VoucherWindow* open_voucher_for_modify(qint64 vno, const QString& type, QWidget* caller,
                                       const OpenTexts& texts, QWidget* main) {
    const VoucherKind* kind = modification_kind(type);
    const OpenCheck check = check_open(vno, type, voucher_context());
    switch (check) {
        case OpenCheck::NoRight:
            if (caller) caller->setFocus();
            return nullptr;
        case OpenCheck::SaleInvoice:
            msg::show(texts.sale_invoice);
            return nullptr;
        case OpenCheck::PurchaseInvoice:
            msg::show(texts.purchase_invoice);
            return nullptr;
        case OpenCheck::ReadFailed:
            msg::show(texts.not_found);
            return nullptr;
        case OpenCheck::Open:
            break;
    }
    // Two vouchers never share a grid: a window busy with another voucher is
    // closed first, through its own question.
    if (QPointer<VoucherWindow> busy = open_window(kind->window, main);
        busy && !busy->state().lines.empty()) {
        if (!busy->close_frame()) return nullptr;
        // Closed, it goes at the next turn of the event loop: it must not be
        // found as the open window meanwhile.
        if (busy) busy->setObjectName(QString());
    }
    VoucherWindow* w = open_voucher_window(kind->window, main);
    if (!w) return nullptr;
    const Outcome loaded = w->load(vno);
    if (!loaded.ok) {
        msg::show(loaded.has_message() ? loaded.message : texts.not_found);
        return w;
    }
    module1().voucher_from_list = -1;
    return w;
}

}  // namespace qb::vouchers
