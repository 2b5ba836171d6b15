#include "tests/emulator/firebase/FirebaseEmulator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

// One emulator for the whole process: it takes a few seconds to start.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    const char* sourceDir = std::getenv("LUMAKIN_SOURCE_DIR");
    std::unique_ptr<emulator::FirebaseEmulator> running;
    // A second try once: a port picked as free may have been taken by another test process meanwhile.
    for (int attempt = 1; !running; ++attempt) {
        try {
            running =
                emulator::FirebaseEmulator::Start(sourceDir && *sourceDir ? sourceDir : LUMAKIN_SOURCE_DIR);
        } catch (const emulator::EmulatorMissingException& error) {
            std::cerr << "FAILED: " << error.what() << std::endl;
            return 1;
        } catch (const std::exception& error) {
            std::cerr << "FAILED to start the Firebase Authentication emulator: " << error.what()
                      << std::endl;
            if (attempt == 2) {
                return 1;
            }
        }
    }
    emulator::FirebaseEmulator::SetInstance(running.get());
    const int result = RUN_ALL_TESTS();
    emulator::FirebaseEmulator::SetInstance(nullptr);
    return result;
}
