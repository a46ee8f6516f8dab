// The preferences password ("General"/"SecEnb", "General"/"SecPwd").
//
// The password is lower-cased and stored as a one-way argon2id hash string
// (crypto_pwhash_str); a typed password is checked as typed, so a password
// first entered with capitals is accepted only in its lower-case form. There
// is no built-in default password: with "SecEnb" True and no usable "SecPwd"
// the preferences are not locked and the user must be asked to set one. A
// "SecPwd" in any other form (the enciphered form of earlier installations) is
// not deciphered; it counts as no password set. The password is never logged.
#pragma once

#include <string>

namespace tolvane {

class CustomIniFile;

// Initialises libsodium (safe to call repeatedly); false when it cannot start.
bool PasswordInit();

// The stored form of a password: the argon2id hash string of its lower-case
// form. False with a message for an empty password, one over 255 bytes, or
// when hashing fails.
bool HashPassword(const std::string& password, std::string& stored, std::string& error);
// True when `typed` (exactly as typed) matches the stored hash string.
bool VerifyPassword(const std::string& typed, const std::string& stored);
// True when `stored` is a hash string this program writes ("$argon2id$...").
bool IsPasswordHash(const std::string& stored);

enum class PwdState {
  psOff,          // "SecEnb" is False: no password is asked
  psMustSet,      // "SecEnb" is True but no usable "SecPwd": ask the user to set one
  psLocked        // a password is set: ask for it before the preferences open
};
PwdState PasswordState(CustomIniFile& ini);
// True when the user must be asked to set a password.
inline bool PasswordMustBeSet(CustomIniFile& ini) {
  return PasswordState(ini) == PwdState::psMustSet;
}
// True when the preferences may open with this typed text: always when
// security is off or no password is set, else when the text verifies.
bool CheckPrefsPassword(CustomIniFile& ini, const std::string& typed);

// Writes "SecPwd" as the hash of the password (lower-cased). False with a
// message when the password is empty or the write fails.
bool StorePassword(CustomIniFile& ini, const std::string& password, std::string& error);
// Deletes "SecPwd" (security switched off).
bool ClearPassword(CustomIniFile& ini, std::string& error);

}  // namespace tolvane
