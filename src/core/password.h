#pragma once
// Salted password hashes. A password is never kept in clear: the users table
// holds the text made by hash_password, and a typed password is checked
// against it with verify_password.

#include <QString>

namespace qb {

// A salted hash (libsodium's crypto_pwhash_str, interactive limits).
// Throws std::runtime_error when the library cannot make one (out of memory).
QString hash_password(const QString& password);
// True when `typed` matches the stored hash. An empty or malformed stored text
// never matches.
bool verify_password(const QString& stored, const QString& typed);
// True when `stored` is a hash made by hash_password, false for an older
// clear-text password.
bool is_password_hash(const QString& stored);

}  // namespace qb
