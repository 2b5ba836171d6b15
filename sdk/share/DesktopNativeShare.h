#pragma once

#include "sdk/share/INativeShare.h"

#include <ostream>

namespace sdk {

// The share sheet of the desktop build: prints what would be shared, one line
//   [share] <subject>: <text> <url>
// to its output (the log alone until one is set), and reports it shared with the app "console" at once.
class DesktopNativeShare final : public INativeShare {
public:
    static constexpr const char* SelectedApp = "console";

    // Not owned; it must outlive the stand-in or be replaced with nullptr first.
    void SetOutput(std::ostream* out) { _out = out; }

    void Share(const ShareRequest& request, Callback callback) override;

private:
    std::ostream* _out = nullptr;
};

} // namespace sdk
