/*
 * Keeps a local copy of the user name, replaced by each fetched snapshot and by each accepted
 * local change.
 */
#include "game/UserData/UserNameServices.h"

namespace game {

UserNameServices::UserNameServices(InitDataProvider& initDataProvider,
                                   SetUserNameEndpoint& setUserNameEndpoint,
                                   IMixpanelImplementation& mixpanel)
    : _initDataProvider(initDataProvider), _setUserNameEndpoint(setUserNameEndpoint), _mixpanel(mixpanel) {}

void UserNameServices::OnInjected() {
    _initDataFetched =
        _initDataProvider.InitDataFetchedEvent().Subscribe(this, &UserNameServices::OnInitDataFetched);
}

bool UserNameServices::TrySetUserName(const std::string& newName) {
    if (!CanSetUserName(newName)) {
        return false;
    }
    // The local name changes before the save finishes, so a failed save doesn't restore the
    // previous one here.
    _userName = newName;
    _setUserNameEndpoint.SetUserName(newName).Forget();
    _mixpanel.SetUsername(newName);
    return true;
}

void UserNameServices::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs& args) {
    const auto& initData = args.InitData();
    // A snapshot without a name clears the local copy, including one set by TrySetUserName.
    _userName = initData && initData->UserName ? *initData->UserName : std::string();
}

} // namespace game
