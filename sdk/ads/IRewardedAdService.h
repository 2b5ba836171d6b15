#pragma once

#include <string>

namespace sdk {

// Why an initialisation, a load or a show failed.
enum class AdErrorKind {
    Unknown,
    NotInitialized,
    InternalError,
    InvalidArgument,
    NoFill,
    Timeout,
    NoConnection,
    NotReady,
    AlreadyShowing,
};

// How a shown ad ended.
enum class AdShowCompletionState {
    Completed,
    Skipped,
    Unknown,
};

// The name of the value ("NoFill", "Completed", ...).
const char* ToText(AdErrorKind kind);
const char* ToText(AdShowCompletionState state);

class IAdInitializationListener {
public:
    virtual ~IAdInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdErrorKind error, const std::string& message) = 0;
};

class IAdLoadListener {
public:
    virtual ~IAdLoadListener() = default;
    virtual void OnAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdFailedToLoad(const std::string& adUnitId, AdErrorKind error,
                                  const std::string& message) = 0;
};

class IAdShowListener {
public:
    virtual ~IAdShowListener() = default;
    virtual void OnShowStart(const std::string& adUnitId) = 0;
    virtual void OnShowClick(const std::string& adUnitId) = 0;
    virtual void OnShowComplete(const std::string& adUnitId, AdShowCompletionState state) = 0;
    virtual void OnShowFailure(const std::string& adUnitId, AdErrorKind error,
                               const std::string& message) = 0;
};

// The rewarded-video ad service (a phone SDK). Every callback comes on the frame-loop thread, in a later
// frame than the call that asked for it, never from inside the call. The listeners must outlive the
// callbacks they are given for.
class IRewardedAdService {
public:
    virtual ~IRewardedAdService() = default;
    // Starts the service for the game's id; test mode serves test ads only.
    virtual void Initialize(const std::string& gameId, bool testMode,
                            IAdInitializationListener& listener) = 0;
    virtual bool IsInitialized() const = 0;
    // Whether this platform can show ads at all.
    virtual bool IsSupported() const = 0;
    virtual void Load(const std::string& adUnitId, IAdLoadListener& listener) = 0;
    virtual void Show(const std::string& adUnitId, IAdShowListener& listener) = 0;
};

} // namespace sdk
