#include "engine/net/UrlOrigin.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::net::UrlOrigin;

TEST(UrlOriginTest, TheOriginIsTheSchemeHostAndPort) {
    struct Row {
        std::string Url;
        std::optional<std::string> Origin;
    };
    const std::vector<Row> rows = {
        {"https://backend.test", "https://backend.test"},
        {"HTTPS://Backend.Test:443/a/b?c=d#e", "https://backend.test"},
        {"http://127.0.0.1:8810/get-user-init-data-v10", "http://127.0.0.1:8810"},
        {"http://backend.test:80", "http://backend.test"},
        {"https://backend.test:8443?x", "https://backend.test:8443"},
        {"http://[::1]:9099/x", "http://[::1]:9099"},
        {"https://backend.test#frag@evil", "https://backend.test"},
        {"ftp://backend.test", std::nullopt},
        {"backend.test", std::nullopt},
        {"https://", std::nullopt},
        {"https://:443", std::nullopt},
        {"https://user@backend.test", std::nullopt},
        {"https://user:pass@backend.test", std::nullopt},
        {"https://evil.example\\@backend.test", std::nullopt},
        {"https://backend%2etest", std::nullopt},
        {"https://back end.test", std::nullopt},
        {"https://backend.test:", std::nullopt},
        {"https://backend.test:65536", std::nullopt},
        {"https://backend.test:12a", std::nullopt},
        {"http://[::1", std::nullopt},
        {"http://[]", std::nullopt},
        {"http://[::1]x", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Url);
        const auto origin = UrlOrigin::Parse(row.Url);
        ASSERT_EQ(origin.has_value(), row.Origin.has_value());
        if (origin) {
            EXPECT_EQ(origin->ToString(), *row.Origin);
        }
    }
}

TEST(UrlOriginTest, OriginsCompareByPortToo) {
    EXPECT_EQ(UrlOrigin::Parse("https://backend.test"), UrlOrigin::Parse("https://BACKEND.test:443/x"));
    EXPECT_NE(UrlOrigin::Parse("https://backend.test"), UrlOrigin::Parse("https://backend.test:8443"));
    EXPECT_NE(UrlOrigin::Parse("https://backend.test"), UrlOrigin::Parse("http://backend.test"));
}
