#pragma once
// Small helpers of the devserver: tokens, hashing, name folding and the peer check of the admin
// interface.
#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {

// `bytes` bytes from the OS's cryptographic source as lowercase hex (2 x bytes digits). Throws
// std::runtime_error when the source fails.
std::string RandomHex(int bytes);

// SHA-256 of `text` as lowercase hex. Tokens are stored only as this hash.
std::string Sha256Hex(std::string_view text);

// The form in which two nicknames are compared: UTF-8 text with every letter lowered by the
// Unicode simple case mapping (ASCII only when the C.UTF-8 locale is missing). Bytes that are not
// valid UTF-8 are kept as they are.
std::string FoldCase(std::string_view text);

// Compares two secrets in a time that does not depend on where they differ.
bool SameSecret(std::string_view given, std::string_view expected);

// True for a loopback peer address: 127.0.0.0/8, ::1 and IPv4-mapped 127.x.y.z.
bool IsLoopbackPeer(std::string_view address);

// True when `value` is a Content-Type of application/json (parameters such as charset allowed).
bool IsJsonContentType(std::string_view value);

}  // namespace devserver
