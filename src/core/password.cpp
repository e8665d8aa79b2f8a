/*
 * Makes and checks password hashes with libsodium. password_matches looks at the form of the
 * stored text: one that is_password_hash accepts goes to verify_password, any other is compared as
 * plain text.
 */
#include "core/password.h"

#include <sodium.h>

#include <mutex>
#include <stdexcept>

namespace qb {

namespace {

void ensure_sodium() {
    static std::once_flag once;
    // If the initialisation throws, call_once leaves the flag unset and the next call tries again.
    // sodium_init returns 1 when already initialised, so only a negative result is a failure.
    std::call_once(once, [] {
        if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    });
}

}  // namespace

QString hash_password(const QString& password) {
    ensure_sodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hash could not be made");
    return QString::fromLatin1(out);
}

bool is_password_hash(const QString& stored) {
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX)) &&
           stored.size() < crypto_pwhash_STRBYTES;
}

bool verify_password(const QString& stored, const QString& typed) {
    if (!is_password_hash(stored)) return false;
    ensure_sodium();
    const QByteArray s = stored.toLatin1();
    char buf[crypto_pwhash_STRBYTES] = {};
    std::copy(s.constBegin(), s.constEnd(), buf);
    const QByteArray t = typed.toUtf8();
    return crypto_pwhash_str_verify(buf, t.constData(),
                                    static_cast<unsigned long long>(t.size())) == 0;
}

bool password_matches(const QString& stored, const QString& typed) {
    if (stored.isEmpty()) return false;
    return is_password_hash(stored) ? verify_password(stored, typed) : stored == typed;
}

}  // namespace qb
