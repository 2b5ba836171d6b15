#pragma once

#include "engine/async/Task.h"
#include "sdk/firebase/IFirebaseAuth.h"

#include <optional>
#include <string>

namespace game {

// The texts a provider shows when its credential sign-in to the authentication service does not succeed.
struct CredentialSignInTexts {
    std::string Canceled;
    std::string Failed;
    std::string NoUser;
};

// Signs in to the authentication service with a provider's credential. Ends with the failure text to show,
// or with none on success; a cancellation and a refusal are logged, never thrown. The credential is never
// logged.
class CredentialSignIn {
public:
    static const CredentialSignInTexts& ProviderTexts();

    static engine::Task<std::optional<std::string>> Run(sdk::IFirebaseAuth& auth, sdk::Credential credential,
                                                        CredentialSignInTexts texts);
};

} // namespace game
