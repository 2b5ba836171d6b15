#pragma once

#include "sdk/firebase/FirebaseAuthConfig.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace emulator {

// The emulator is not installed.
class EmulatorMissingException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A mail the emulator would have sent: an out-of-band code.
struct OobCode {
    std::string Email;
    std::string RequestType; // "VERIFY_EMAIL", "PASSWORD_RESET"
    std::string Code;
};

// The Firebase Authentication emulator (npm firebase-tools, installed by scripts/setup into tools/firebase),
// run on free loopback ports from a temporary folder of its own, for the whole test process.
class FirebaseEmulator {
public:
    static constexpr const char* ProjectId = "demo-lumakin-tests";
    static constexpr const char* ApiKey = "emulator-api-key";

    // Starts the emulator and waits until it is ready. Throws std::runtime_error saying what is missing or
    // what went wrong (with the emulator's output).
    static std::unique_ptr<FirebaseEmulator> Start(const std::filesystem::path& sourceDir);
    // The running emulator of this process (set by main).
    static FirebaseEmulator& Instance();
    static void SetInstance(FirebaseEmulator* emulator);

    ~FirebaseEmulator();
    FirebaseEmulator(const FirebaseEmulator&) = delete;
    FirebaseEmulator& operator=(const FirebaseEmulator&) = delete;

    int Port() const { return _authPort; }
    std::string Origin() const;
    sdk::FirebaseAuthConfig Config() const;

    // The emulator's own endpoints (blocking; they fail the calling test on an error reply).
    std::vector<OobCode> OobCodes() const;
    // Applies an action code as the link in the mail would (verifies the address).
    void ApplyOobCode(const std::string& code) const;
    void DeleteAllAccounts() const;

    std::string Output() const;

private:
    FirebaseEmulator() = default;
    void Stop();

    std::filesystem::path _folder;
    int _authPort = 0;
    int _pid = -1;
    int _outputFd = -1;
    std::thread _drain;
    mutable std::mutex _mutex;
    std::string _output;
};

} // namespace emulator
