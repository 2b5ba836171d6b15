#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace app {

// An output stream that writes to another one line by line, each line through EscapeForTerminal (so
// nothing in it reaches the terminal as a control character), for what the game's stand-ins print
// themselves (notifications, the share sheet). A line goes out at its line feed or at a flush.
class TerminalSafeStream : public std::ostream {
public:
    explicit TerminalSafeStream(std::ostream& target);
    ~TerminalSafeStream() override;

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(std::ostream& target) : _target(target) {}
        void Flush(bool wholeLine);

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        std::ostream& _target;
        std::string _line;
    };
    Buffer _buffer;
};

} // namespace app
