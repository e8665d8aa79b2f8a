#pragma once
// Texts every master window says the same way, word for word.

#include <QString>

#include "core/messages.h"

namespace qb::masters::masters_text {

inline const QString kTitleRegret = msg::title(QStringLiteral("REGRET"));
// A data file that could not be read; the reason follows.
inline const QString kReadFailed = QStringLiteral("THE DATA FILE COULD NOT BE READ: ");

}  // namespace qb::masters::masters_text
