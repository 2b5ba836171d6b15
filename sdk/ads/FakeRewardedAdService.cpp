/*
 * Stores what it is asked and the listener it is given, then lets a test play the service's part.
 * Initialize, Load and Show each append to a call list and replace one listener pointer; the
 * Complete, Fail and Report methods call that listener synchronously. The pointers are not owned
 * and are not cleared after a callback, so a listener must stay alive as long as the test reports
 * to it, and one request can be answered several times.
 */
#include "sdk/ads/FakeRewardedAdService.h"

#include <stdexcept>

namespace sdk {

void FakeRewardedAdService::Initialize(const std::string& gameId, bool testMode,
                                       IAdInitializationListener& listener) {
    _initializations.push_back({gameId, testMode});
    _initializationListener = &listener;
}

void FakeRewardedAdService::Load(const std::string& adUnitId, IAdLoadListener& listener) {
    _loads.push_back(adUnitId);
    // One pointer serves all ad units: after loads of "a" and then "b" with different listeners, a
    // report for "a" reaches the listener of "b".
    _loadListener = &listener;
}

void FakeRewardedAdService::Show(const std::string& adUnitId, IAdShowListener& listener) {
    _shows.push_back(adUnitId);
    _showListener = &listener;
}

void FakeRewardedAdService::CompleteInitialization() {
    // Fetched first, so that when it throws, _initialized stays false.
    IAdInitializationListener& listener = InitializationListener();
    _initialized = true;
    listener.OnInitializationComplete();
}

void FakeRewardedAdService::FailInitialization(AdErrorKind error, const std::string& message) {
    // Leaves _initialized as it was, so a failure reported after a completion does not reset it.
    InitializationListener().OnInitializationFailed(error, message);
}

void FakeRewardedAdService::ReportLoaded(const std::string& adUnitId) {
    // The id is passed on without a check against _loads, so a test can also report a unit that
    // was not requested.
    LoadListener().OnAdLoaded(adUnitId);
}

void FakeRewardedAdService::ReportLoadFailed(const std::string& adUnitId, AdErrorKind error,
                                             const std::string& message) {
    LoadListener().OnAdFailedToLoad(adUnitId, error, message);
}

void FakeRewardedAdService::ReportShowStart(const std::string& adUnitId) {
    ShowListener().OnShowStart(adUnitId);
}

void FakeRewardedAdService::ReportShowClick(const std::string& adUnitId) {
    ShowListener().OnShowClick(adUnitId);
}

void FakeRewardedAdService::ReportShowComplete(const std::string& adUnitId, AdShowCompletionState state) {
    ShowListener().OnShowComplete(adUnitId, state);
}

void FakeRewardedAdService::ReportShowFailure(const std::string& adUnitId, AdErrorKind error,
                                              const std::string& message) {
    ShowListener().OnShowFailure(adUnitId, error, message);
}

// Const, yet it returns a mutable listener, because only the pointer belongs to this object.
IAdInitializationListener& FakeRewardedAdService::InitializationListener() const {
    if (!_initializationListener) {
        throw std::logic_error("The ad service was not asked to initialise");
    }
    return *_initializationListener;
}

IAdLoadListener& FakeRewardedAdService::LoadListener() const {
    if (!_loadListener) {
        throw std::logic_error("The ad service was not asked to load an ad");
    }
    return *_loadListener;
}

IAdShowListener& FakeRewardedAdService::ShowListener() const {
    if (!_showListener) {
        throw std::logic_error("The ad service was not asked to show an ad");
    }
    return *_showListener;
}

} // namespace sdk
