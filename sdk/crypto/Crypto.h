#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// Bytes from the operating system's cryptographic random source (OpenSSL). Throws std::runtime_error
// when none can be had.
std::vector<std::uint8_t> SecureRandomBytes(std::size_t count);

// SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view data);

} // namespace sdk
