/*
 * Keeps the preferences password as a libsodium Argon2id hash string under the SecPwd key, with
 * SecEnb switching the check on. PasswordState gives psOff when SecEnb is false, psLocked when
 * SecPwd holds a hash and psMustSet otherwise. CheckPrefsPassword lets every state but psLocked
 * through. sodium_init is called before each hash or verify.
 */
#include "settings/PreferencesPassword.h"

#include <sodium.h>

#include <cstring>

#include "platform/Text.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace tolvane {

namespace {
constexpr std::size_t kMaxPasswordLength = 255;
constexpr const char kHashPrefix[] = "$argon2id$";
}  // namespace

bool PasswordInit() { return sodium_init() >= 0; }

bool IsPasswordHash(const std::string& stored) {
  // The size bound leaves room for the terminating zero byte when VerifyPassword copies the string
  // into its crypto_pwhash_STRBYTES buffer.
  return stored.size() < crypto_pwhash_STRBYTES &&
         stored.compare(0, std::strlen(kHashPrefix), kHashPrefix) == 0;
}

bool HashPassword(const std::string& password, std::string& stored, std::string& error) {
  stored.clear();
  if (password.empty()) {
    error = "The password cannot be blank.";
    return false;
  }
  if (password.size() > kMaxPasswordLength) {
    error = "The password is too long (at most 255 characters).";
    return false;
  }
  if (!PasswordInit()) {
    error = "The password library could not be started.";
    return false;
  }
  // Stored lower-cased: the prompt accepts the lower-case form only.
  std::string lower = LowerCase(password);
  char out[crypto_pwhash_STRBYTES];
  const int rc = crypto_pwhash_str(out, lower.data(), lower.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                   crypto_pwhash_MEMLIMIT_INTERACTIVE);
  // Wipes the lower-cased copy of the password once it has been hashed.
  sodium_memzero(lower.data(), lower.size());
  if (rc != 0) {
    error = "The password could not be stored (out of memory).";
    return false;
  }
  stored = out;
  return true;
}

bool VerifyPassword(const std::string& typed, const std::string& stored) {
  if (!IsPasswordHash(stored) || !PasswordInit()) return false;
  // Zero-filled so that the copied hash ends with the zero byte that crypto_pwhash_str_verify
  // reads up to.
  char buf[crypto_pwhash_STRBYTES] = {};
  std::memcpy(buf, stored.data(), stored.size());
  return crypto_pwhash_str_verify(buf, typed.data(), typed.size()) == 0;
}

PwdState PasswordState(CustomIniFile& ini) {
  if (!ReadBool(ini, keys::SecEnb)) return PwdState::psOff;
  // An enciphered password of earlier installations is not deciphered: it
  // counts as no password, and the user is asked to set a new one.
  return IsPasswordHash(ReadStr(ini, keys::SecPwd)) ? PwdState::psLocked
                                                      : PwdState::psMustSet;
}

bool CheckPrefsPassword(CustomIniFile& ini, const std::string& typed) {
  // psOff and psMustSet need no password.
  if (PasswordState(ini) != PwdState::psLocked) return true;
  return VerifyPassword(typed, ReadStr(ini, keys::SecPwd));
}

bool StorePassword(CustomIniFile& ini, const std::string& password, std::string& error) {
  std::string stored;
  if (!HashPassword(password, stored, error)) return false;
  return WriteStr(ini, keys::SecPwd, stored, &error);
}

// Removing SecPwd makes PasswordState give psMustSet for as long as SecEnb stays true.
bool ClearPassword(CustomIniFile& ini, std::string& error) {
  return DeleteKey(ini, keys::SecPwd, &error);
}

}  // namespace tolvane
