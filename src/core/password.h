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
// True when `typed` is the stored password: a hash, or the clear text of an
// older file that has not been logged into since. An empty stored password is
// never a credential.
bool password_matches(const QString& stored, const QString& typed);

}  // namespace qb
