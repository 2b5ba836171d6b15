/*
 * Text written to the stream gathers character by character in the buffer's pending line, which is
 * escaped as a whole and only then handed to the target stream.
 */
#include "app/console/TerminalSafeStream.h"

#include "engine/text/TerminalText.h"

namespace app {

TerminalSafeStream::TerminalSafeStream(std::ostream& target) : std::ostream(nullptr), _buffer(target) {
    // The base starts with a null buffer because _buffer is built after it; installing the buffer
    // here also clears the error state that null leaves.
    rdbuf(&_buffer);
}

TerminalSafeStream::~TerminalSafeStream() {
    _buffer.Flush(false);
}

void TerminalSafeStream::Buffer::Flush(bool wholeLine) {
    if (!_line.empty() || wholeLine) {
        _target << engine::EscapeForTerminal(_line);
        if (wholeLine) {
            _target << '\n';
        }
        _line.clear();
    }
    _target.flush();
}

TerminalSafeStream::Buffer::int_type TerminalSafeStream::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char ch = traits_type::to_char_type(c);
    if (ch == '\n') {
        Flush(true);
    } else {
        _line += ch;
    }
    return c;
}

int TerminalSafeStream::Buffer::sync() {
    Flush(false);
    return 0;
}

} // namespace app
