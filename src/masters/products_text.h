/*
 * Holds the wording of these windows as constants, so that logic and windows refer to a message by
 * name. Operations such as save_product and plan_product_list pair a title with a message from
 * here and return them in an Outcome. Some texts are templates whose %1 or %2 must be filled with
 * arg before they are shown. Several pairs differ by just a full stop, a blank or a word, so
 * replacing one constant by its neighbour changes what the user sees.
 */
#pragma once
// Texts of the product, product list, manufacturer, category, equivalents and
// composition windows, word for word.

#include <QString>

#include "masters/masters_text.h"
#include "core/messages.h"

namespace qb::masters::products_text {

// Titles
inline const QString kTitleInvalidData = msg::title(QStringLiteral("INVALID DATA"));
inline const QString kTitleDuplicate = msg::title(QStringLiteral("DUPLICATE DATA"));
// The bare program name, not passed through msg::title like the titles around it; modify_product
// uses it when another product has the name and packing.
inline const QString kTitlePlain = QStringLiteral("Quorbel");
inline const QString kTitleDataNotFound = msg::title(QStringLiteral("DATA NOT FOUND."));
using masters_text::kTitleRegret;
inline const QString kTitleConfirmation = msg::title(QStringLiteral("CONFIRMATION"));
inline const QString kTitleConfirmationRequired = msg::title(QStringLiteral("CONFIRMATION REQUIRED."));
inline const QString kTitleNotTraced = msg::title(QStringLiteral("DATA NOT TRACED"));
// Differs from kTitleNotTraced by the final full stop. product_list_choices shows this one, with
// the critical icon, when there are no manufacturers.
inline const QString kTitleNotTracedStop = msg::title(QStringLiteral("DATA NOT TRACED."));
inline const QString kTitleInformation = msg::title(QStringLiteral("INFORMATION."));
inline const QString kTitleMissingData = msg::title(QStringLiteral("MISSING DATA."));

// Shared checks
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
// The same words as kInvalidData plus a trailing blank, so the two do not compare equal.
inline const QString kInvalidDataBlank = QStringLiteral("INVALID DATA ");
// check_entry answers this when no manufacturer or category is chosen; plan_product_list answers a
// list without a choice with kInvalidData instead.
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION");
// Serves the creation date of a product as well as both ends of the product list's date range; the
// focus field tells which box is meant.
inline const QString kInvalidDate = QStringLiteral("INVALID DATE");

// Products
inline const QString kAddProductCaption = QStringLiteral("Product - Addnew");
inline const QString kModifyProductCaption = QStringLiteral("Product - Modify");
// The duplicate message of save_product; modify_product uses kProductExists for the same clash.
inline const QString kMedicineExists = QStringLiteral("THIS MEDICINE NAME ALREADY EXISTS.");
// Shown when a changed name and packing match two or more stored products. The leading blank is
// part of the text.
inline const QString kTwoMedicines = QStringLiteral(
    " There are two medicines of the same name in records. Delete one of the medicine.");
inline const QString kProductExists = QStringLiteral("THIS PRODUCT NAME ALREADY EXISTS.");
// The answer of modify_product when the product's code is no longer in the table, with the focus
// sent back to the pick list.
inline const QString kUnableToRetrieve = QStringLiteral("UNABLE TO RETRIEVE DATA.");
// Refuses a delete while inventory still has a row with the product's code, so no stock batch is
// left pointing at a missing product.
inline const QString kMedicineInInventory = QStringLiteral(
    "REFERENCE TO THIS MEDICINE EXISTS IN INVENTORY HENCE CANNOT BE DELETED.");
// Worded as a question, unlike kMedicineInInventory, which states a refusal and leaves nothing to
// answer.
inline const QString kDeleteMedicine =
    QStringLiteral("THIS MEDICINE WILL BE PERMANENTLY DELETED. PROCEED ?");
inline const QString kDiscontinued = QStringLiteral("Discontinued / Banned Product");

// The lengths named in these hints are only words to the user; changing one here does not change
// what a box or a column accepts.
inline const QString kHintProductName = QStringLiteral("Type prodcut name. Max Len - 50.");
inline const QString kHintPacking =
    QStringLiteral("Type no of units per packing . Max Len - 25.");
inline const QString kHintMinStock = QStringLiteral("Type min stock to be maintained in shop.");
inline const QString kHintOrderLevel =
    QStringLiteral("Type minimum Order Qty for this medicine.");
inline const QString kHintManufacturer = QStringLiteral(
    "Select manufacturer of this medicine. Use F4 to Open/ Close list.");
inline const QString kHintCategory =
    QStringLiteral("Select tax category applicable. Use F4 to Open / Close list.");
inline const QString kHintSave = QStringLiteral("Press 'Enter' / 'Space Bar' to SAVE.");
inline const QString kHintRefreshLists =
    QStringLiteral("Press 'Enter' / 'Space Bar' to reload all lists in this window.");
inline const QString kHintSelectMedicine =
    QStringLiteral("Select Medicine to be modified. Use F4 to Open / Close list.");
inline const QString kHintMedicineName =
    QStringLiteral("Type name of the medicine. Max Len - 50.");
inline const QString kHintMedicineManufacturer = QStringLiteral(
    "Select Manufacturer of the medicine. Use F4 to Open / Close list.");
inline const QString kHintMedicineCategory =
    QStringLiteral("Select category of the medicine. Use F4 to Open / Close list.");
inline const QString kHintDeleteMedicine =
    QStringLiteral("Press 'Enter' / 'Space Bar' to DELETE the selected medicine.");

// Product list
inline const QString kProductListCaption = QStringLiteral("Product List");
// plan_product_list never compares with this text. It goes by ListPick::Kind, so a manufacturer
// whose name is ALL is still a single maker when picked as One.
inline const QString kAll = QStringLiteral("ALL");
inline const QString kNoManufacturer = QStringLiteral("NO MANUFACTURER FOUND");
inline const QString kHintListManufacturer = QStringLiteral(
    "Select 'All' to get a List of Medicines of 'All' Manufacturers / a 'Manufacturer Name' to "
    "get Medicines of this Manufacturer only.");
inline const QString kHintListShow = QStringLiteral("Press Enter /Space Bar to display the list.");
inline const QString kHintListRefresh =
    QStringLiteral("Press Enter/ Space Bar to reload all lists in this window.");
// Takes two names, maker first and category second. The sentence is later quoted into the formula
// hd = '...', so the text here carries no quotes for the report.
inline const QString kListTitleBoth = QStringLiteral("List of Products Manufactured By %1, Of Category %2.");
// For one maker with all categories: the name Acme gives "List of Products Manufactured By Acme."
inline const QString kListTitleMaker = QStringLiteral("List of Products Manufactured By %1.");
inline const QString kListTitleCategory = QStringLiteral("List Of Products Of Category %1.");
// Has no placeholder, so it is used as it stands when both lists are on ALL.
inline const QString kListTitleAll = QStringLiteral("List Of Products.");

// Manufacturers
inline const QString kAddMakerCaption = QStringLiteral("Manufacturer - Addnew");
inline const QString kModifyMakerCaption = QStringLiteral("Manufacturer - Modify");
inline const QString kMakerExists = QStringLiteral("THIS MANUFACTURER NAME ALREADY EXISTS.");
// Kept apart from kMakerExists because the name and the short name are looked up separately, by
// manufacturer_name_taken and short_name_taken.
inline const QString kShortNameExists = QStringLiteral("THIS SHORT NAME ALREADY EXISTS.");
// Fits the rule of manufacturer_use: a manufacturer stays as long as a product names it.
inline const QString kMakerInMedicines = QStringLiteral(
    "REFERENCE OF THIS MANUFACTURER EXISTS IN MEDICINES AND HENCE CANNOT BE DELETED.");
inline const QString kDeleteMaker = QStringLiteral("DELETE THIS MANUFACTURER ?");
inline const QString kNetworkClearedAdd = QStringLiteral("NETWORK   CLEARED");
// In the text of a Qt button or menu entry the & is not drawn; it makes the 9 the shortcut key.
inline const QString kEnableAllEntries = QStringLiteral("Enable All Data Entries ( &9 )");
// Hints of the manufacturer boxes in tab order: name, two address lines, city,
// state, pin, phone, contact, two licences, two tax numbers, short name.
inline const QString kMakerHints[] = {
    QStringLiteral("Type name of the manufacturer. Max Len - 50."),
    QStringLiteral("Type first line of address of manufacturer. Max Len - 50."),
    QStringLiteral("Type second line of address of manufacturer . Max Len - 50."),
    QStringLiteral("Select / Type city. Use F4 to Open / Close list. Max Len - 50"),
    QStringLiteral("Select / Type state. Use F4 to Open / Close list. Max Len - 50"),
    QStringLiteral("Type Pin Code. Max Len - 15."),
    QStringLiteral("Type Phone No.s of the manufacturer. Max Len - 50."),
    QStringLiteral("Type name of contact person(s) of manufacturer. Max Len - 50."),
    QStringLiteral("Type Drug Licence no. 1 of manufacturer. Max Len - 25."),
    QStringLiteral("Type Drug Licence no 2. of manufacturer. Max Len - 25."),
    QStringLiteral("Type State Sales Tax No. Max Len - 25."),
    QStringLiteral("Type Central Sales Tax No. Max Len - 25."),
    QStringLiteral("Type Short name for this manufacturer. Max Len - 7."),
};
// One template for the supplier boxes: %1 takes the rank of the preference, of which
// ManufacturerEntry::suppliers holds three. Shown without arg, the text would contain a literal
// %1.
inline const QString kHintPreference = QStringLiteral(
    "Select name ( %1 preference ) Supplier for this manufacturer. Use F4 to Open/ Close list.");
inline const QString kHintMakerRefresh =
    QStringLiteral("Press 'Enter' / 'Space Bar' to refresh all lists in this window.");
// The modify window's hints where they differ.
inline const QString kHintMakerSelect = QStringLiteral(
    "Select name of manufacturer to be modified. Use F4 to Open / Close list.");
// Stands in for kMakerHints[1] in the modify window. The array is read by position, so a hint
// inserted there shifts the ones after it.
inline const QString kHintMakerAddr1Modify =
    QStringLiteral("Type first line of address of manufacturer . Max Len - 50.");
// The counterpart of kMakerHints[9], the second licence.
inline const QString kHintMakerLicence2Modify = QStringLiteral(
    "Type Drug Licence no. 2 of manufacturer. Max length of data is 25.");
// The counterpart of kMakerHints[3]; the state's hint below corresponds to kMakerHints[4].
inline const QString kHintMakerCityModify =
    QStringLiteral("Select / Type name of city. Use F4 to Open / Close list. Max Len - 50");
inline const QString kHintMakerStateModify =
    QStringLiteral("Select / Type name of state. Use F4 to Open / Close list. Max Len - 50");
// Needs its %1 filled in the same way as kHintPreference.
inline const QString kHintPreferenceModify = QStringLiteral(
    "Select name of ( %1 preference ) supplier of this manufacturer. Use F4 to Open / Close "
    "list. Max Len - 50");
inline const QString kHintMakerSaveModify =
    QStringLiteral("Press 'Enter' / 'Space Bar' to SAVE modifications.");
inline const QString kHintMakerDelete =
    QStringLiteral("Press  Enter / Space Bar to DELETE the selected manufacturer.");
inline const QString kHintMakerRefreshModify =
    QStringLiteral(" Press Enter / Space Bar to Reload all Records .");

// Categories
inline const QString kAddCategoryCaption = QStringLiteral("Category - Addnew");
inline const QString kModifyCategoryCaption = QStringLiteral("Category - Modify");
// The add and modify texts differ in their last word, so each has its own constant.
inline const QString kCategoryExistsAdd = QStringLiteral("THIS CATEGORY NAME ALREADY EXIST.");
inline const QString kCategoryExists = QStringLiteral("THIS CATEGORY NAME ALREADY EXISTS.");
inline const QString kNothingToModify = QStringLiteral("NOTHING TO MODIFY.");
inline const QString kCategoryCannotBeFound =
    QStringLiteral("DETAILS OF THIS CATEGORY CANNOT BE FOUND");
// The category's version of the refusal to delete: products store the category's code, and
// removing the category would leave that code without a record.
inline const QString kCategoryInMedicines = QStringLiteral(
    "REFERENCE OF THIS CATEGORY EXISTS IN MEDICINES. HENCE CANNOT BE DELETED.");
inline const QString kDeleteCategory =
    QStringLiteral("THIS CATEGORY WILL BE PERMANENTLY DELETED. PROCEED  ?");
// Close in meaning to kCategoryCannotBeFound but worded differently, so a change to one does not
// reach the other.
inline const QString kCategoryNotFound = QStringLiteral("DETAILS OF THIS CATEGORY ARE NOT FOUND");
inline const QString kHintCategoryName = QStringLiteral("Type Category name. Max Len - 50");
inline const QString kHintCategoryTag =
    QStringLiteral("Type in anything to be noted.  Max Len - 255");
inline const QString kHintCategorySave = QStringLiteral("Press 'Enter' / 'Space Bar' to SAVE");
inline const QString kHintCategorySelect =
    QStringLiteral("Select Category name to be modified. Use F4 to Open / Close list.");
inline const QString kHintCategoryNewName = QStringLiteral("Type name of category. Max Len - 50");
inline const QString kHintCategoryNote =
    QStringLiteral("Type anything to be noted about the category. Max Len - 255");

// Equivalents and compositions
inline const QString kEquivalentsCaption = QStringLiteral("Equivalents");
inline const QString kCompositionsCaption = QStringLiteral("Compositions");
inline const QString kCloseEquivalents =
    QStringLiteral("EQUIVALENTS  -  ADDNEW  WILL BE CLOSED. PROCEED ?");
// The trailing blank separates these words from anything appended to them.
inline const QString kCantEdit = QStringLiteral("Can't edit ");
inline const QString kProductNotInRecords = QStringLiteral("PRODUCT NOT FOUND IN RECORDS.");
inline const QString kNoEquivalents = QStringLiteral("NO EQUIVALENTS FOUND.");
inline const QString kSelectProduct = QStringLiteral("SELECT PRODUCT FROM THE LIST.");
// Covers one product being chosen on both sides of a pair, as opposed to a missing choice, for
// which kSelectProduct has the words.
inline const QString kSameProductTwice =
    QStringLiteral("A PRODUCT CANNOT BE AN EQUIVALENT OF ITSELF.");
inline const QString kNotDefined = QStringLiteral("Not defined");
inline const QString kIvalidSelection = QStringLiteral("IVALID SELECTION");
inline const QString kQtyLine = QStringLiteral("A.Qty :");
inline const QString kMakerLine = QStringLiteral("Manu :");
// The number goes in directly after Sup: 2 gives "Sup2 :". Like the two labels above it ends in a
// colon without a blank, so a value appended directly would touch the colon.
inline const QString kSupplierLine = QStringLiteral("Sup%1 :");

}  // namespace qb::masters::products_text
