/*
 * Stores each request, then either answers it within Share or parks its callback for Answer.
 */
#include "sdk/share/FakeNativeShare.h"

#include <utility>

namespace sdk {

void FakeNativeShare::Share(const ShareRequest& request, Callback callback) {
    _requests.push_back(request);
    if (AnswerByHand) {
        _pending = std::move(callback);
        return;
    }
    if (callback) {
        callback(NextResult, NextSelectedApp);
    }
}

bool FakeNativeShare::Answer(ShareResult result, const std::string& selectedApp) {
    if (!_pending) {
        return false;
    }
    // Emptied before the call, so a callback that shares again can park a new one.
    Callback callback = std::exchange(_pending, nullptr);
    callback(result, selectedApp);
    return true;
}

} // namespace sdk
