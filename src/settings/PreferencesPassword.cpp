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

bool fPasswordInit() { return sodium_init() >= 0; }

bool fIsPasswordHash(const std::string& stored) {
  return stored.size() < crypto_pwhash_STRBYTES &&
         stored.compare(0, std::strlen(kHashPrefix), kHashPrefix) == 0;
}

bool fHashPassword(const std::string& password, std::string& stored, std::string& error) {
  stored.clear();
  if (password.empty()) {
    error = "The password cannot be blank.";
    return false;
  }
  if (password.size() > kMaxPasswordLength) {
    error = "The password is too long (at most 255 characters).";
    return false;
  }
  if (!fPasswordInit()) {
    error = "The password library could not be started.";
    return false;
  }
  // Stored lower-cased: the prompt accepts the lower-case form only.
  std::string lower = LowerCase(password);
  char out[crypto_pwhash_STRBYTES];
  const int rc = crypto_pwhash_str(out, lower.data(), lower.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                   crypto_pwhash_MEMLIMIT_INTERACTIVE);
  sodium_memzero(lower.data(), lower.size());
  if (rc != 0) {
    error = "The password could not be stored (out of memory).";
    return false;
  }
  stored = out;
  return true;
}

bool fVerifyPassword(const std::string& typed, const std::string& stored) {
  if (!fIsPasswordHash(stored) || !fPasswordInit()) return false;
  char buf[crypto_pwhash_STRBYTES] = {};
  std::memcpy(buf, stored.data(), stored.size());
  return crypto_pwhash_str_verify(buf, typed.data(), typed.size()) == 0;
}

TPwdState fPasswordState(TCustomIniFile& ini) {
  if (!ReadBool(ini, keys::SecEnb)) return TPwdState::psOff;
  // An enciphered password of earlier installations is not deciphered: it
  // counts as no password, and the user is asked to set a new one.
  return fIsPasswordHash(ReadStr(ini, keys::SecPwd)) ? TPwdState::psLocked
                                                      : TPwdState::psMustSet;
}

bool fCheckPrefsPassword(TCustomIniFile& ini, const std::string& typed) {
  if (fPasswordState(ini) != TPwdState::psLocked) return true;
  return fVerifyPassword(typed, ReadStr(ini, keys::SecPwd));
}

bool fStorePassword(TCustomIniFile& ini, const std::string& password, std::string& error) {
  std::string stored;
  if (!fHashPassword(password, stored, error)) return false;
  return WriteStr(ini, keys::SecPwd, stored, &error);
}

bool fClearPassword(TCustomIniFile& ini, std::string& error) {
  return DeleteKey(ini, keys::SecPwd, &error);
}

}  // namespace tolvane
