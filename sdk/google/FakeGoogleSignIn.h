#pragma once

#include "sdk/google/IGoogleSignIn.h"

#include <deque>
#include <exception>
#include <variant>

namespace sdk {

// Google Sign-In where the phone SDK is missing (the desktop build) and for tests. A sign-in ends in the
// next frame with the next scripted outcome; with nothing scripted it fails with UnavailableMessage.
class FakeGoogleSignIn final : public IGoogleSignIn {
public:
    static constexpr const char* UnavailableMessage = "Google Sign-In is not available on this platform.";

    void ReturnNext(std::optional<GoogleSignInUser> user) { _outcomes.emplace_back(std::move(user)); }
    void FailNext(std::exception_ptr error) { _outcomes.emplace_back(std::move(error)); }

    const std::optional<GoogleSignInConfiguration>& Configuration() const { return _configuration; }
    int ConfigurationCount() const { return _configurationCount; }
    int SignInCount() const { return _signInCount; }

    void SetConfiguration(GoogleSignInConfiguration configuration) override;
    engine::Task<std::optional<GoogleSignInUser>> SignIn() override;

private:
    using Outcome = std::variant<std::optional<GoogleSignInUser>, std::exception_ptr>;
    std::deque<Outcome> _outcomes;
    std::optional<GoogleSignInConfiguration> _configuration;
    int _configurationCount = 0;
    int _signInCount = 0;
};

} // namespace sdk
