/*
 * Factories that fill Credential by position, so their arguments must follow the order of its
 * fields; parts a provider does not use stay empty.
 */
#include "sdk/firebase/Credential.h"

#include <utility>

namespace sdk {

Credential Credential::Google(std::string idToken, std::string accessToken) {
    return Credential{GoogleProviderId, std::move(idToken), std::move(accessToken), {}};
}

Credential Credential::Facebook(std::string accessToken) {
    return Credential{FacebookProviderId, {}, std::move(accessToken), {}};
}

Credential Credential::OAuth(std::string providerId, std::string idToken, std::string rawNonce,
                             std::string accessToken) {
    // The nonce is the third parameter but the last field.
    return Credential{std::move(providerId), std::move(idToken), std::move(accessToken), std::move(rawNonce)};
}

} // namespace sdk
