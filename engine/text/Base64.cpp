/*
 * Converts bytes to padded base64 and back, working on groups of three bytes or four digits held
 * in the low 24 bits of an integer. One alphabet string serves both ways: the encoder indexes it,
 * and the decoder uses a reverse table built from it at compile time. Decoding throws at the first
 * fault, so a caller gets the whole result or none of it.
 */
#include "engine/text/Base64.h"

#include <array>
#include <stdexcept>

namespace engine {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // -1 marks a byte that is no digit; zero could not, because it is the value of 'A'.
    table.fill(-1);
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> DecodeTable = MakeDecodeTable();

} // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += Alphabet[(group >> 18) & 0x3F];
        out += Alphabet[(group >> 12) & 0x3F];
        out += Alphabet[(group >> 6) & 0x3F];
        out += Alphabet[group & 0x3F];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte left over gives two digits and two pad signs: 0x4D becomes the group 0x4D0000,
    // digits 19 and 16, so "TQ==".
    if (rest == 1) {
        const std::uint32_t group = bytes[i] << 16;
        out += Alphabet[(group >> 18) & 0x3F];
        out += Alphabet[(group >> 12) & 0x3F];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += Alphabet[(group >> 18) & 0x3F];
        out += Alphabet[(group >> 12) & 0x3F];
        out += Alphabet[(group >> 6) & 0x3F];
        out += '=';
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw std::invalid_argument("Base64 text length is not a multiple of four");
    }
    std::size_t padding = 0;
    // Only the last two characters can count as padding; a '=' anywhere else reaches the table
    // lookup and throws.
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            int value = 0;
            if (j < digits) {
                value = DecodeTable[static_cast<unsigned char>(text[i + j])];
                if (value < 0) {
                    throw std::invalid_argument("Base64 text holds a character outside the alphabet");
                }
            }
            // Padding shifts in zero bits, which keeps the group 24 bits wide: "TQ==" gives
            // 0x4D0000, of which only the top byte is stored.
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (digits > 2) {
            out.push_back(static_cast<std::uint8_t>(group >> 8));
        }
        if (digits > 3) {
            out.push_back(static_cast<std::uint8_t>(group));
        }
    }
    return out;
}

} // namespace engine
