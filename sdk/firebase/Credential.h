#pragma once

#include <string>

namespace sdk {

// A sign-in credential of an identity provider, handed to IFirebaseAuth::SignInWithCredentialAsync.
// Holds secrets: never log it.
struct Credential {
    static constexpr const char* GoogleProviderId = "google.com";
    static constexpr const char* FacebookProviderId = "facebook.com";
    static constexpr const char* AppleProviderId = "apple.com";

    std::string ProviderId;
    std::string IdToken;
    std::string AccessToken;
    std::string RawNonce;

    // A Google ID token, with an optional access token.
    static Credential Google(std::string idToken, std::string accessToken = {});
    // A Facebook access token.
    static Credential Facebook(std::string accessToken);
    // An OpenID Connect credential: ID token, the raw (unhashed) nonce and an optional access token.
    static Credential OAuth(std::string providerId, std::string idToken, std::string rawNonce,
                            std::string accessToken = {});
};

} // namespace sdk
