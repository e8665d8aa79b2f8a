#pragma once
// What the stock-input window's source files share: the window's colours, twips
// to pixels, and the small makers of its grid cells and texts.

#include <QColor>
#include <QString>
#include <QTableWidgetItem>

namespace qb::purchases::input_kit {

inline const QColor kStockFocus(192, 192, 255);
inline const QColor kMarkedRow(145, 0, 0);

inline int px(int twips) { return twips / 15; }

inline QString s(const char* t) { return QString::fromLatin1(t); }

inline QTableWidgetItem* item(const QString& t) { return new QTableWidgetItem(t); }

}  // namespace qb::purchases::input_kit
