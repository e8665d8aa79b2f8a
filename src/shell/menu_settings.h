#pragma once
// Settings the main menu changes for the rest of the run.

#include <QString>
#include <cstdint>
#include <optional>

namespace qb::shell {

inline const QString kSelectSignature = QStringLiteral("Select '1' or '2' or '3'");

// Signature Options: the typed text read as a number and rounded to a whole
// number; 1, 2 or 3, else nullopt (the value stays as it was).
std::optional<std::int16_t> signature_option(const QString& typed);

}  // namespace qb::shell
