#pragma once

#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Endpoints/SetUserNameEndpoint.h"
#include "game/UserData/InitDataProvider.h"

#include <string>

namespace game {

// The player's user name: taken from every player-data fetch, set by the user-name screen.
class UserNameServices {
public:
    UserNameServices(InitDataProvider& initDataProvider, SetUserNameEndpoint& setUserNameEndpoint,
                     IMixpanelImplementation& mixpanel);

    // Subscribes to the player-data fetches.
    void OnInjected();

    // Empty until the first fetch.
    const std::string& GetUserName() const { return _userName; }
    bool CanSetUserName(const std::string& newName) const { return !newName.empty(); }
    // False for an empty name. Otherwise takes the name as it is (blanks included), saves it to the backend
    // without waiting, hands it to analytics and answers true.
    bool TrySetUserName(const std::string& newName);
    bool IsUserNameSet() const { return !_userName.empty(); }

private:
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);

    InitDataProvider& _initDataProvider;
    SetUserNameEndpoint& _setUserNameEndpoint;
    IMixpanelImplementation& _mixpanel;
    std::string _userName;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
