#pragma once
// Rules for text that staff type: the leading-number rule that reads a number
// from a cell or a box, and the name capitalisation of the name boxes.

#include <QString>
#include <optional>
#include <string_view>

#include "core/currency.h"

namespace qb {

// The digits 0 to 9; no other script's digits are numbers here.
constexpr bool is_digit09(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// The longest leading part of the text that reads as a decimal number (blanks
// before it and one sign allowed, "." the decimal point); nullopt when none.
std::optional<double> leading_number(const QString& text);
// The same rule read from a text's UTF-8 bytes, as SQLite stores it.
std::optional<double> leading_number(std::string_view utf8);
// The leading-number rule: 0 when the text does not start with a number.
double val(const QString& text);

// A money box's text as money: an empty box is 0; text that is not exactly an
// amount of money ("1,234.50", other digits, beyond the amount limit) is
// nullopt, so the box refuses it instead of storing another number.
std::optional<Currency> money_box_value(const QString& box_text);
// The box's text in the display mask when it holds money, else as it was typed.
QString money_box_text(const QString& box_text, const QString& mask);

// Upper-cases the first character and the character after every occurrence of
// each separator. Returns the fallback when the text is empty or a separator is
// the last character.
QString capitalise_words(const QString& text, const QString& first_separator,
                         const QString& second_separator, const QString& fallback);

// An optional text as the master tables store it: trimmed, "-" when empty.
QString stored_optional_text(const QString& text);

// Where the caret of a masked date box goes after a key is released: Left/Up
// step back one when the box's caret is above 0, Right/Down step to caret - 1.
// Returns the new position, or nullopt to leave it where it is. A position
// below 0 is never given.
std::optional<int> mask_caret_target(int box_position, int caret, int key_code);

// Key codes as the date boxes hand them over.
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;

}  // namespace qb

namespace qb {

// What a typed character becomes in a name box. Apostrophes and quotes would
// break the stored texts of the older files, so the boxes replace or drop them.
enum class TypedRule {
    Keep,            // category, equivalents, composition, customer type, doctor, employee
    BackQuoteAll,    // product, manufacturer, customer: ' " : ; become a back-quote
    LedgerAccount,   // ' * # are dropped, " becomes a back-quote
    LedgerGroup,     // ' * # are dropped, " is kept
    Voucher,         // voucher windows: ' * # are dropped, " : ; become a back-quote
    ReportCriteria,  // stock report windows: as the voucher windows
};
// The text that replaces one typed character: the character itself, a
// back-quote, or nothing (dropped).
QString typed_character(TypedRule rule, QChar c);
// An ampersand typed in a name becomes "And ".
inline const QString kAmpersandReplacement = QStringLiteral("And ");
// The whole text with the rule and the ampersand replacement applied (for
// pasted text and for tests).
QString apply_typed_rule(TypedRule rule, const QString& text, bool ampersand_to_and = true);

}  // namespace qb
