/*
 * Builds one line per request, prints it, then answers before Share returns.
 */
#include "sdk/share/DesktopNativeShare.h"

#include "engine/log/Log.h"

namespace sdk {

void DesktopNativeShare::Share(const ShareRequest& request, Callback callback) {
    const std::string line = "[share] " + request.Subject + ": " + request.Text + " " + request.Url;
    engine::Log::Info("{0}", line);
    if (_out) {
        *_out << line << std::endl;
    }
    // An empty callback is skipped, because calling an empty std::function throws.
    if (callback) {
        callback(ShareResult::Shared, SelectedApp);
    }
}

} // namespace sdk
