#pragma once

#include "sdk/share/INativeShare.h"

#include <vector>

namespace sdk {

// The share sheet for tests: records every request and answers it at once with NextResult and
// NextSelectedApp, or, with AnswerByHand, when Answer is called.
class FakeNativeShare final : public INativeShare {
public:
    ShareResult NextResult = ShareResult::Shared;
    std::string NextSelectedApp = "Messages";
    bool AnswerByHand = false;

    const std::vector<ShareRequest>& Requests() const { return _requests; }
    // Answers the latest request that waits; false when none does.
    bool Answer(ShareResult result, const std::string& selectedApp);

    void Share(const ShareRequest& request, Callback callback) override;

private:
    std::vector<ShareRequest> _requests;
    Callback _pending;
};

} // namespace sdk
