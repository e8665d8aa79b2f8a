/*
 * Works out what a ledger report run needs and reads the lists its windows offer. listing_run and
 * labels_run only build a ReportRun, touching neither the control nor the data file;
 * prepare_control then copies that run onto the window's control. The two read functions open the
 * data file shared and read-only, and take their lists through the store. Discounts travel as
 * text: discount_text writes them for the list, and listing_run turns the chosen one back into a
 * number.
 */
#include "masters/ledger_listings.h"

#include "core/module1.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "core/text_rules.h"
#include "masters/ledger_listings_store.h"

namespace qb::masters {

using report::quote_text;

namespace {

// The whole heading is quoted after it is put together, so a city or group name inside it stays
// part of the text and cannot end the formula early.
QString title(const QString& text) { return QStringLiteral("hd=") + quote_text(text); }

}  // namespace

// Twelve significant digits hide binary rounding: 0.1 + 0.2 comes out as "0.3", and 5.0 as "5".
QString discount_text(double value) { return QString::number(value, 'g', 12); }

// For Citywise with "Pune" and discounts shown, the run gets the city layout, a selection
// comparing {ledger_acts.city} with the quoted "Pune", the heading in slot 0 and "dis=1" in slot
// 1.
ReportRun listing_run(ListingFormat format, const std::optional<QString>& chosen,
                      bool with_discount) {
    ReportRun run;
    // The branches below test `chosen`, not this text, so an empty choice still narrows the run
    // instead of listing every account.
    const QString one = chosen.value_or(QString());
    switch (format) {
        case ListingFormat::All:
            run.layout = QStringLiteral("led_all_list.qrb");
            run.formulas[0] = title(QStringLiteral("List Of Ledger A/cs Sorted On Their Names."));
            break;
        case ListingFormat::Areawise:
            run.layout = QStringLiteral("led_area_list.qrb");
            if (chosen) {
                run.selection = QStringLiteral("{ledger_acts.lzone}=") + quote_text(one);
                run.formulas[0] = title(QStringLiteral("List Of Ledger A/cs In ") + one + u'.');
            } else {
                run.formulas[0] =
                    title(QStringLiteral("List Of Ledger A/cs Grouped By Their Area."));
            }
            break;
        case ListingFormat::Citywise:
            run.layout = QStringLiteral("led_city_list.qrb");
            if (chosen) {
                run.selection = QStringLiteral("{ledger_acts.city}=") + quote_text(one);
                run.formulas[0] = title(QStringLiteral("List of Ledger A/cs in ") + one + u'.');
            } else {
                run.formulas[0] =
                    title(QStringLiteral("List Of Ledger A/cs Grouped By Their City."));
            }
            break;
        case ListingFormat::Discountwise:
            run.layout = QStringLiteral("led_disc_list.qrb");
            if (chosen) {
                // The discount is compared as a number, so it goes in as a number literal without
                // quotes, while the heading repeats the text as listed.
                run.selection =
                    QStringLiteral("{ledger_acts.disc}=") + report::number_literal(val(one));
                run.formulas[0] = title(QStringLiteral("List Of Ledger A/cs Having Discount ") +
                                        one + QStringLiteral(" % ."));
            } else {
                run.formulas[0] =
                    title(QStringLiteral("List Of Ledger A/cs Grouped By Their Discount ( % )."));
            }
            break;
        case ListingFormat::Groupwise:
            run.layout = QStringLiteral("led_gwise.qrb");
            if (chosen) {
                // Filters on the group's name rather than its code, since the name is what the
                // list hands over.
                run.selection = QStringLiteral("{ledger_grps.name}=") + quote_text(one);
                run.formulas[0] =
                    title(QStringLiteral("List Of Ledger A/cs Of Type ") + one + u'.');
            } else {
                run.formulas[0] =
                    title(QStringLiteral("List Of Ledger A/cs Grouped By Their Type."));
            }
            break;
    }
    // The discount listing gets no "dis" formula, so `with_discount` has no effect there.
    if (format != ListingFormat::Discountwise)
        run.formulas[1] = with_discount ? QStringLiteral("dis=1") : QStringLiteral("dis=0");
    return run;
}

// The stored city is put in capitals before the comparison, so `city` must arrive in capitals too,
// as read_label_cities supplies it; "Pune" would not equal "PUNE".
ReportRun labels_run(const std::optional<QString>& city) {
    ReportRun run;
    run.layout = QStringLiteral("mail_lab.qrb");
    if (city) run.selection = QStringLiteral("uppercase({ledger_acts.city})=") + quote_text(*city);
    return run;
}

void prepare_control(report::ReportControl& control, const ReportRun& run, int destination) {
    control.report_file_name = module1().program_file(run.layout);
    control.data_files[0] = module1().data_file_path;
    // Clearing must come before the run's formulas are set. Otherwise a "dis=1" left in slot 1 by
    // an earlier listing would stay on the control for a discount listing, which sets slot 0 only.
    control.clear_formulas(0, kListingFormulaSlots - 1);
    // Assigned even when empty, so that a run for every account drops the filter of the run
    // before.
    control.selection_formula = run.selection;
    for (const auto& [slot, text] : run.formulas) control.formulas[slot] = text;
    control.destination = destination;
}

ListingLists read_listing_lists(const QString& path, const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(path, db::OpenMode::SharedReadOnly, retry);
    ListingLists l;
    l.cities = store::listing_cities(*db);
    l.areas = store::listing_areas(*db);
    for (double d : store::listing_discounts(*db)) l.discounts << discount_text(d);
    l.groups = store::group_names(*db);
    return l;
}

QStringList read_label_cities(const QString& path, const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(path, db::OpenMode::SharedReadOnly, retry);
    return store::label_cities(*db);
}

}  // namespace qb::masters
