#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sdk {

// What the system share sheet is opened with.
struct ShareRequest {
    std::string Subject;
    std::string Text;
    std::string Url;
};

enum class ShareResult { Unknown, Shared, NotShared };

std::string_view ToName(ShareResult result);

// The system share sheet (a phone service). The callback gets the outcome and the app the player chose
// ("" when none), on the frame-loop thread.
class INativeShare {
public:
    using Callback = std::function<void(ShareResult result, const std::string& selectedApp)>;

    virtual ~INativeShare() = default;
    virtual void Share(const ShareRequest& request, Callback callback) = 0;
};

} // namespace sdk
