#pragma once

#include "sdk/ads/IRewardedAdService.h"

#include <string>
#include <vector>

namespace sdk {

// The ad service for tests: records every call and makes no callback by itself; the test delivers each
// callback by hand, to the listener of the latest matching call.
class FakeRewardedAdService final : public IRewardedAdService {
public:
    struct Initialization {
        std::string GameId;
        bool TestMode = false;
    };

    // IsSupported answers this.
    bool Supported = true;

    void Initialize(const std::string& gameId, bool testMode, IAdInitializationListener& listener) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsSupported() const override { return Supported; }
    void Load(const std::string& adUnitId, IAdLoadListener& listener) override;
    void Show(const std::string& adUnitId, IAdShowListener& listener) override;

    const std::vector<Initialization>& Initializations() const { return _initializations; }
    // The ad units asked for, in call order.
    const std::vector<std::string>& Loads() const { return _loads; }
    const std::vector<std::string>& Shows() const { return _shows; }

    // Callbacks. Each throws std::logic_error when no call has given a listener for it.
    void CompleteInitialization();
    void FailInitialization(AdErrorKind error, const std::string& message);
    void ReportLoaded(const std::string& adUnitId);
    void ReportLoadFailed(const std::string& adUnitId, AdErrorKind error, const std::string& message);
    void ReportShowStart(const std::string& adUnitId);
    void ReportShowClick(const std::string& adUnitId);
    void ReportShowComplete(const std::string& adUnitId, AdShowCompletionState state);
    void ReportShowFailure(const std::string& adUnitId, AdErrorKind error, const std::string& message);

private:
    IAdInitializationListener& InitializationListener() const;
    IAdLoadListener& LoadListener() const;
    IAdShowListener& ShowListener() const;

    bool _initialized = false;
    std::vector<Initialization> _initializations;
    std::vector<std::string> _loads;
    std::vector<std::string> _shows;
    IAdInitializationListener* _initializationListener = nullptr;
    IAdLoadListener* _loadListener = nullptr;
    IAdShowListener* _showListener = nullptr;
};

} // namespace sdk
