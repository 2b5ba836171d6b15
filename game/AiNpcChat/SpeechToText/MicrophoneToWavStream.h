#pragma once

#include <atomic>
#include <cstdint>
#include <ios>
#include <mutex>
#include <span>
#include <vector>

namespace game {

// A readable, writable and seekable byte stream over a WAV in memory that a recording fills while a reader
// reads it: a one-channel header for frequency × maxLength samples, then the samples appended by
// WriteWavFragment. Every operation but Position holds the stream's lock, so a reader may run beside the
// recording that writes.
class MicrophoneToWavStream {
public:
    MicrophoneToWavStream(int frequency, int maxLength);

    // Appends the converted samples at the end.
    void WriteWavFragment(std::span<const float> samples);

    // Reads up to `count` bytes into buffer[offset...] from the read position and advances it; returns the
    // number read. Throws std::out_of_range when the range lies outside the buffer.
    int Read(std::span<std::uint8_t> buffer, int offset, int count);
    // Not supported: throws std::logic_error "Use WriteWavFragment instead".
    void Write(std::span<const std::uint8_t> buffer, int offset, int count);
    // Moves the read position; returns it. Throws std::out_of_range before the start.
    std::int64_t Seek(std::int64_t offset, std::ios::seekdir origin);
    void SetLength(std::int64_t length);
    std::int64_t Length() const;
    std::int64_t Position() const { return _position; }
    void SetPosition(std::int64_t position) { _position = position; }
    void Flush() {}

    bool CanRead() const { return true; }
    bool CanWrite() const { return true; }
    bool CanSeek() const { return true; }

private:
    mutable std::mutex _mutex;
    std::vector<std::uint8_t> _bytes;
    std::atomic<std::int64_t> _position = 0;
};

} // namespace game
