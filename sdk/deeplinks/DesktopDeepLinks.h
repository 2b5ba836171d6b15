#pragma once

#include "sdk/deeplinks/IDeepLinks.h"

#include <string>
#include <utility>

namespace sdk {

// The links of the desktop build, also used by tests: the launch address is given when it is made (the
// console's --link argument), and Open plays a link opened while the game runs (the console's `open`).
class DesktopDeepLinks final : public IDeepLinks {
public:
    explicit DesktopDeepLinks(std::string launchUrl = {}) : _launchUrl(std::move(launchUrl)) {}

    void Open(const std::string& url) { _activated.Raise(this, url); }

    const std::string& AbsoluteUrl() const override { return _launchUrl; }
    engine::Event<std::string>& DeepLinkActivated() override { return _activated; }

private:
    std::string _launchUrl;
    engine::Event<std::string> _activated;
};

} // namespace sdk
