#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum AppleLoginOptions : int {
    AppleLoginNone = 0,
    AppleLoginIncludeFullName = 1,
    AppleLoginIncludeEmail = 2,
};

struct AppleLoginArgs {
    int Options = AppleLoginNone;
    // The hashed nonce the identity token will carry.
    std::string Nonce;
    std::optional<std::string> State;
};

// An Apple ID credential. The tokens are secrets: never log them.
struct AppleIdCredential {
    std::string User;
    std::vector<std::uint8_t> IdentityToken;
    std::vector<std::uint8_t> AuthorizationCode;
    std::optional<std::string> Email;
};

enum class AppleAuthorizationErrorCode {
    Unknown = 1000,
    Canceled = 1001,
    InvalidResponse = 1002,
    NotHandled = 1003,
    Failed = 1004
};

std::string_view ToName(AppleAuthorizationErrorCode code);

// The authorisation manager of Sign in with Apple (a phone plug-in). Callbacks are delivered from Update,
// which the caller pumps. The success callback gets the credential, or none when it is not an Apple ID
// credential.
class IAppleAuthManager {
public:
    virtual ~IAppleAuthManager() = default;
    virtual void LoginWithAppleId(AppleLoginArgs args,
                                  std::function<void(std::optional<AppleIdCredential>)> onSuccess,
                                  std::function<void(AppleAuthorizationErrorCode)> onError) = 0;
    virtual void Update() = 0;
};

} // namespace sdk
