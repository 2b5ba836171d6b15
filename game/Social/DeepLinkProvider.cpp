/*
 * Keeps one provider alive across scene loads and turns the query of the newest deep link into a
 * key/value map. Inject fills the collaborators first; OnInjected then either claims the
 * file-level instance pointer, subscribes to link events and reads a launch link, or hands over to
 * the earlier provider. Launch links and later ones take the same path: the URL is stored, then
 * parsed into _parameters, which GetInviteID reads.
 */
#include "game/Social/DeepLinkProvider.h"

#include "engine/config/Settings.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "sdk/deeplinks/IDeepLinks.h"

#include <stdexcept>
#include <string_view>

namespace game {

namespace {

DeepLinkProvider* instance = nullptr;

} // namespace

DeepLinkProvider::~DeepLinkProvider() {
    // Cleared only when it names this object, so the end of a duplicate leaves the first provider
    // registered.
    if (instance == this) {
        instance = nullptr;
    }
}

DeepLinkProvider* DeepLinkProvider::Instance() {
    return instance;
}

void DeepLinkProvider::Inject(engine::di::Injector& injector) {
    _auth = injector.Resolve<IOrvellsFirebaseAuth>();
    _domain = injector.Resolve<engine::Settings>()->GetString(InviteBaseUrlSetting);
    // May be null; OnInjected then skips both the subscription and the launch link.
    _deepLinks = injector.TryResolve<sdk::IDeepLinks>();
}

void DeepLinkProvider::OnInjected() {
    if (instance && instance != this) {
        // A later load of the scene: the first provider goes on, with this scene's collaborators.
        instance->_auth = _auth;
        instance->_domain = _domain;
        GetScene().Destroy(GetGameObject());
        // Leaving before the subscription keeps a duplicate from handling each link a second time.
        return;
    }
    instance = this;
    if (_deepLinks) {
        _deepLinkActivated = _deepLinks->DeepLinkActivated().Subscribe(
            [this](const void*, const std::string& url) { OnDeepLinkActivated(url); });
        if (!_deepLinks->AbsoluteUrl().empty()) {
            _deepLinkUrl = _deepLinks->AbsoluteUrl();
            GetDeepLinkParameters();
        }
    }
    engine::scene::GameObject& object = GetGameObject();
    if (!object.GetParent()) {
        GetScene().MarkPersistent(object);
    }
}

void DeepLinkProvider::OnDestroy() {
    _deepLinkActivated.Disconnect();
    if (instance == this) {
        instance = nullptr;
    }
}

void DeepLinkProvider::OnDeepLinkActivated(const std::string& url) {
    _deepLinkUrl = url;
    GetDeepLinkParameters();
}

void DeepLinkProvider::GetDeepLinkParameters() {
    try {
        const std::string_view url = _deepLinkUrl;
        const std::size_t start = url.find('?');
        if (start == std::string_view::npos) {
            throw std::invalid_argument("The link has no query.");
        }
        // For "a?x=1&y=2?z", start is 1 and end is 9, so the query is the 7 characters "x=1&y=2".
        const std::size_t end = url.find('?', start + 1);
        const std::string_view query =
            url.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
        // Emplaced only after the "?" check, so a link without a query leaves the earlier map
        // untouched, while one with a query starts from an empty map.
        auto& parameters = _parameters.emplace();
        std::size_t pieceStart = 0;
        while (true) {
            const std::size_t pieceEnd = query.find('&', pieceStart);
            const std::string_view piece =
                query.substr(pieceStart, pieceEnd == std::string_view::npos ? std::string_view::npos
                                                                            : pieceEnd - pieceStart);
            const std::size_t equals = piece.find('=');
            if (equals == std::string_view::npos) {
                throw std::invalid_argument("A piece of the query has no \"=\".");
            }
            const std::string_view value = piece.substr(equals + 1);
            // "invite=ab=cd" stores "ab" under "invite", and "invite=" stores an empty string.
            parameters[std::string(piece.substr(0, equals))] = std::string(value.substr(0, value.find('=')));
            if (pieceEnd == std::string_view::npos) {
                break;
            }
            // After a trailing "&" the next piece is empty and has no "=", so "x=1&" stores x and
            // then logs the error.
            pieceStart = pieceEnd + 1;
        }
    } catch (const std::exception& error) {
        engine::Log::Error("{0}{1}", error.what(), ParseErrorSuffix);
    }
}

std::string DeepLinkProvider::GetInviteID() const {
    if (!_parameters) {
        return {};
    }
    const auto it = _parameters->find(InviteParameter);
    return it == _parameters->end() ? std::string() : it->second;
}

std::string DeepLinkProvider::GenerateDeepLink() const {
    // Without an auth service or a user id the result is the bare base address.
    return _domain + (_auth ? _auth->GetUserId().value_or(std::string()) : std::string());
}

} // namespace game
