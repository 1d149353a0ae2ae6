#pragma once
// Keeping a secret (the QDX lock password) in a text file without its clear text.
//
// The protected form is the prefix "KARVO-SECRETBOX1:" followed by the Base64 text (standard
// alphabet, with padding) of a random 24-byte nonce and the libsodium secretbox (XSalsa20-Poly1305)
// of the secret. The key is 32 random bytes in the file "karvo.key" of the key folder (the work
// folder), created on the first protection. A key file is used only when it is a regular file (not
// a symbolic link) of this user, of exactly 32 bytes, with no permission for group or others; any
// other file of that name is left alone and nothing is protected or unprotected with it.
//
// A value protected with one user's key cannot be read with another's: it simply fails to
// unprotect. Secrets are Shift-JIS byte strings and are never written anywhere in the clear.

#include <string>
#include <string_view>

namespace karvo {

inline constexpr std::string_view ProtectedSecretPrefix = "KARVO-SECRETBOX1:";
inline constexpr char SecretKeyFileName[] = "karvo.key";

// True when `text` begins with the prefix of the protected form.
bool IsProtectedSecret(std::string_view text);

// The protected form of `secret`, with the key of `keyFolder` (created when the folder has no key
// file yet); empty when no usable key is at hand or the cryptography cannot start.
std::string ProtectSecret(std::string_view secret, const std::string& keyFolder);

// The secret inside a protected form. False, with `secret` emptied, when the text is not in the
// protected form, is damaged or altered, was protected with another key, or the key folder has no
// usable key file. Never creates a key file.
bool UnprotectSecret(std::string_view protectedText, const std::string& keyFolder, std::string& secret);

} // namespace karvo
