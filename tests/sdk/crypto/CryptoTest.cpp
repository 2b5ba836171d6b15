/*
 * Pins the lowercase hex output of SHA-256, including that of empty input, and checks that random
 * bytes come in the requested length, with zero giving an empty result.
 */
#include "sdk/crypto/Crypto.h"

#include <gtest/gtest.h>

TEST(CryptoTest, Sha256HexMatchesTheStandardVectors) {
    EXPECT_EQ(sdk::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sdk::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, SecureRandomBytesGivesTheCountAskedForAndDiffersBetweenCalls) {
    EXPECT_TRUE(sdk::SecureRandomBytes(0).empty());
    const auto first = sdk::SecureRandomBytes(32);
    const auto second = sdk::SecureRandomBytes(32);
    EXPECT_EQ(first.size(), 32u);
    // Two random 32-byte values are equal once in 2^256 tries, so this does not fail by chance.
    EXPECT_NE(first, second);
}
