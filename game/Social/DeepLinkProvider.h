#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

#include <map>
#include <optional>
#include <string>

namespace sdk {
class IDeepLinks;
}

namespace game {

class IOrvellsFirebaseAuth;

// The link that opened the game, or the last one opened while it runs, and the player's own invite link.
// One per run: the first provider marks its object persistent, so it outlives scene loads; a provider made
// by a later load of the scene hands its collaborators to the first and destroys its own object.
//
// A link's parameters are read from the text between its first "?" and the next "?" (or the end): pieces
// split on "&", each split on "=" into key and value (the value ends at a second "="; a later key replaces
// an earlier one). A link without "?" keeps the previous parameters; a piece without "=" ends the reading
// with the pieces before it. Both log an error.
class DeepLinkProvider : public engine::scene::Component {
public:
    static constexpr const char* InviteParameter = "invite";
    static constexpr const char* InviteBaseUrlSetting = "InviteBaseUrl";
    static constexpr const char* ParseErrorSuffix =
        " An error occured with parsing the deep link or an invalid deep link was provided";

    ~DeepLinkProvider() override;

    // The one live provider, or nullptr.
    static DeepLinkProvider* Instance();

    // The link that opened the game, or "".
    const std::string& DeepLinkUrl() const { return _deepLinkUrl; }
    // The link's query parameters; absent until a link has been read.
    const std::optional<std::map<std::string, std::string>>& Parameters() const { return _parameters; }
    // The invite base address, ending in "/invite/".
    const std::string& Domain() const { return _domain; }

    // The parameter "invite" as it stands in the link, or "".
    std::string GetInviteID() const;
    // The invite base address followed by the signed-in user's id.
    std::string GenerateDeepLink() const;
    bool ActivatedByDeepLink() const { return !_deepLinkUrl.empty(); }
    // A link opened while the game runs: it replaces the last one.
    void OnDeepLinkActivated(const std::string& url);
    // Reads the parameters of DeepLinkUrl.
    void GetDeepLinkParameters();

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    std::string _deepLinkUrl;
    std::optional<std::map<std::string, std::string>> _parameters;
    std::string _domain;
    IOrvellsFirebaseAuth* _auth = nullptr;
    sdk::IDeepLinks* _deepLinks = nullptr;
    engine::Event<std::string>::ScopedConnection _deepLinkActivated;
};

} // namespace game
