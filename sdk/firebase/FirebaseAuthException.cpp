/*
 * Turns the service's error codes into sentences for the player and sorts out those that end a
 * session. FromCode builds an exception from both the code and the sentence DescribeAuthError
 * finds for it. Codes are compared exactly, including case, and an unlisted one still gets a
 * usable text.
 */
#include "sdk/firebase/FirebaseAuthException.h"

#include <array>
#include <utility>

namespace sdk {
namespace {

// Both views point at string literals, which live as long as the program, so the table owns no
// memory.
struct ErrorText {
    std::string_view Code;
    std::string_view Sentence;
};

// The size must follow the number of rows: too many rows do not compile, while too few leave blank
// entries at the end that would match an empty code.
constexpr std::array<ErrorText, 30> Sentences{{
    {"EMAIL_EXISTS", "The email address is already in use by another account."},
    {"EMAIL_NOT_FOUND", "There is no account with this email address."},
    {"INVALID_PASSWORD", "The password is incorrect."},
    {"INVALID_LOGIN_CREDENTIALS", "The email address or the password is incorrect."},
    {"INVALID_EMAIL", "The email address is badly formatted."},
    {"MISSING_EMAIL", "Please enter an email address."},
    {"MISSING_PASSWORD", "Please enter a password."},
    {"WEAK_PASSWORD", "The password must be at least 6 characters long."},
    {"USER_DISABLED", "This account has been disabled."},
    {"USER_NOT_FOUND", "This account no longer exists."},
    {"TOO_MANY_ATTEMPTS_TRY_LATER", "Too many attempts. Please try again later."},
    {"OPERATION_NOT_ALLOWED", "This way of signing in is not enabled."},
    {"ADMIN_ONLY_OPERATION", "This way of signing in is not enabled."},
    {"INVALID_ID_TOKEN", "Your session has expired. Please sign in again."},
    {"TOKEN_EXPIRED", "Your session has expired. Please sign in again."},
    {"INVALID_REFRESH_TOKEN", "Your session has expired. Please sign in again."},
    {"CREDENTIAL_TOO_OLD_LOGIN_AGAIN", "Please sign in again to continue."},
    {"INVALID_IDP_RESPONSE", "The sign-in provider's credential is invalid or has expired."},
    {"INVALID_CREDENTIAL", "The sign-in provider's credential is invalid or has expired."},
    {"FEDERATED_USER_ID_ALREADY_LINKED", "This sign-in account is already linked to another user."},
    {"EMAIL_CHANGE_NEEDS_VERIFICATION", "The email address must be verified first."},
    {"INVALID_OOB_CODE", "The link is invalid or has already been used."},
    {"EXPIRED_OOB_CODE", "The link has expired."},
    {"QUOTA_EXCEEDED", "Too many requests. Please try again later."},
    {"INVALID_API_KEY", "The game's sign-in configuration is invalid."},
    {"API_KEY_INVALID", "The game's sign-in configuration is invalid."},
    {"NETWORK_REQUEST_FAILED",
     "A network error (such as a timeout, an interrupted connection or an unreachable host) has occurred."},
    {"INVALID_RESPONSE", "The sign-in service sent a reply that could not be read."},
    {"NO_SIGNED_IN_USER", "No user is signed in."},
    {"UNKNOWN", "The sign-in service refused the request."},
}};

} // namespace

FirebaseAuthException FirebaseAuthException::FromCode(std::string_view errorCode) {
    return FirebaseAuthException(std::string(errorCode), DescribeAuthError(errorCode));
}

std::string DescribeAuthError(std::string_view errorCode) {
    for (const auto& entry : Sentences) {
        if (entry.Code == errorCode) {
            // Copied into a string, so the caller's text does not depend on the table.
            return std::string(entry.Sentence);
        }
    }
    // Keeps the code visible: "SOME_CODE" gives "The sign-in service refused the request
    // (SOME_CODE)." A listed code with further text behind it ends here too, as the comparison
    // covers the whole string.
    return "The sign-in service refused the request (" + std::string(errorCode) + ").";
}

// Covers rejected or expired tokens and accounts that are gone or disabled. Other failures give
// false, among them NETWORK_REQUEST_FAILED and CREDENTIAL_TOO_OLD_LOGIN_AGAIN, although the
// latter's sentence also asks for a new sign-in. A new code has to be added here separately from
// the table.
bool IsSessionEndedError(std::string_view errorCode) {
    return errorCode == "INVALID_REFRESH_TOKEN" || errorCode == "TOKEN_EXPIRED" ||
           errorCode == "USER_NOT_FOUND" || errorCode == "USER_DISABLED" || errorCode == "INVALID_ID_TOKEN";
}

} // namespace sdk
