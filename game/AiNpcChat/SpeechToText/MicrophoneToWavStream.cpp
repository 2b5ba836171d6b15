/*
 * Keeps a WAV as a growing byte vector with a separate read position: fragments go to the end,
 * reads advance the position, and neither disturbs the other. The header is written once, in the
 * constructor, before any sample exists, so its sizes come from the planned length and not from
 * what is appended.
 */
#include "game/AiNpcChat/SpeechToText/MicrophoneToWavStream.h"

#include "game/AiNpcChat/SpeechToText/SavWav.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace game {

MicrophoneToWavStream::MicrophoneToWavStream(int frequency, int maxLength) {
    std::stringstream header(std::ios::in | std::ios::out | std::ios::binary);
    // For 24000 Hz and 15 s the header announces 360000 samples, that is 720000 data bytes.
    SavWav::WriteHeader(header, frequency, 1, frequency * maxLength);
    const std::string text = header.str();
    _bytes.assign(text.begin(), text.end());
}

void MicrophoneToWavStream::WriteWavFragment(std::span<const float> samples) {
    std::lock_guard lock(_mutex);
    _bytes.reserve(_bytes.size() + samples.size() * 2);
    for (float sample : samples) {
        // The unsigned type keeps the sign out of the shift: -1.0 becomes -32767, or 0x8001, and
        // is stored low byte first as 01 80.
        const auto value = static_cast<std::uint16_t>(SavWav::ConvertSample(sample));
        _bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        _bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
}

int MicrophoneToWavStream::Read(std::span<std::uint8_t> buffer, int offset, int count) {
    std::lock_guard lock(_mutex);
    // The signs are tested before the casts, because a negative int would turn into a huge size.
    if (offset < 0 || count < 0 ||
        static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > buffer.size()) {
        throw std::out_of_range("The range lies outside the buffer");
    }
    const auto size = static_cast<std::int64_t>(_bytes.size());
    const std::int64_t position = _position;
    // Zero means nothing to read now, not a final end: a later fragment can make the next read
    // succeed. A position past the end, after a seek or a shortening, also lands here.
    if (position >= size) {
        return 0;
    }
    // With 44 bytes stored, position 40 and count 10, 4 bytes are read.
    const auto read = static_cast<int>(std::min<std::int64_t>(count, size - position));
    std::copy_n(_bytes.begin() + position, read, buffer.begin() + offset);
    _position = position + read;
    return read;
}

void MicrophoneToWavStream::Write(std::span<const std::uint8_t> /*buffer*/, int /*offset*/, int /*count*/) {
    throw std::logic_error("Use WriteWavFragment instead");
}

// An origin other than cur or end counts from the start. Seeking past the end is allowed: Seek(-4,
// end) on 44 bytes gives 40, Seek(4, end) gives 48.
std::int64_t MicrophoneToWavStream::Seek(std::int64_t offset, std::ios::seekdir origin) {
    std::lock_guard lock(_mutex);
    std::int64_t base = 0;
    if (origin == std::ios::cur) {
        base = _position;
    } else if (origin == std::ios::end) {
        base = static_cast<std::int64_t>(_bytes.size());
    }
    if (base + offset < 0) {
        throw std::out_of_range("A stream cannot be sought before its start");
    }
    _position = base + offset;
    return _position;
}

void MicrophoneToWavStream::SetLength(std::int64_t length) {
    std::lock_guard lock(_mutex);
    if (length < 0) {
        throw std::out_of_range("A stream's length cannot be negative");
    }
    // Growing fills with zero bytes; shortening leaves the read position where it was, even beyond
    // the new end.
    _bytes.resize(static_cast<std::size_t>(length));
}

std::int64_t MicrophoneToWavStream::Length() const {
    std::lock_guard lock(_mutex);
    return static_cast<std::int64_t>(_bytes.size());
}

} // namespace game
