#include "engine/net/WebSocketUrl.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine::net;

namespace {

TEST(WebSocketUrlTest, ParsesSchemeHostPortAndTarget) {
    struct Case {
        const char* url;
        bool secure;
        const char* host;
        int port;
        const char* target;
        // The port is left out when it is the scheme's default: ws on 80 gives "localhost", while
        // ws on 81 gives "[::1]:81".
        const char* hostHeader;
        bool ip;
    };
    const Case cases[] = {
        {"wss://chat.example/chat/realtime/agent-1", true, "chat.example", 443, "/chat/realtime/agent-1",
         "chat.example", false},
        {"WSS://Chat.Example:8443", true, "Chat.Example", 8443, "/", "Chat.Example:8443", false},
        {"ws://127.0.0.1:9000/x?y=1#frag", false, "127.0.0.1", 9000, "/x?y=1", "127.0.0.1:9000", true},
        {"ws://[::1]:81/", false, "::1", 81, "/", "[::1]:81", true},
        {"ws://localhost:80/a", false, "localhost", 80, "/a", "localhost", false},
        {"wss://host?q=1", true, "host", 443, "/?q=1", "host", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto url = WebSocketUrl::Parse(c.url);
        // ASSERT leaves the test here, because the lines below would dereference an empty
        // optional.
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->Secure, c.secure);
        EXPECT_EQ(url->Host, c.host);
        EXPECT_EQ(url->Port, c.port);
        EXPECT_EQ(url->Target, c.target);
        EXPECT_EQ(url->HostHeader(), c.hostHeader);
        EXPECT_EQ(url->IsIpAddress, c.ip);
    }
}

TEST(WebSocketUrlTest, RejectsMalformedAddresses) {
    for (const char* url :
         {"https://host/", "wss://", "wss:///path", "wss://:443/", "wss://host:0/", "wss://host:65536/",
          "wss://host:/", "wss://user@host/", "wss://ho st/", "wss://[::1/", "wss://[::1]x/",
          "wss://[fe80::1%25eth0]/", "wss://[nothex]/", "wss://host/caf\xc3\xa9", "wss://host/a\r\nb"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(WebSocketUrl::Parse(url).has_value());
        EXPECT_THROW(CheckWebSocketRequest(url, {}), WebSocketException);
    }
}

TEST(WebSocketUrlTest, UnencryptedOnlyToLoopbackHosts) {
    for (const char* url :
         {"ws://127.0.0.1:1/", "ws://[::1]:1/", "ws://LocalHost:1/", "wss://example.com/"}) {
        SCOPED_TRACE(url);
        EXPECT_NO_THROW(CheckWebSocketRequest(url, {}));
    }
    for (const char* url : {"ws://example.com/", "ws://10.0.0.1/", "ws://127.0.0.2/",
                            "ws://localhost.example/", "ws://[::2]/", "ws://0.0.0.0/"}) {
        SCOPED_TRACE(url);
        try {
            CheckWebSocketRequest(url, {});
            ADD_FAILURE() << "accepted";
        } catch (const WebSocketException& error) {
            EXPECT_NE(std::string(error.what()).find("Refusing unencrypted ws://"), std::string::npos);
        }
    }
}

TEST(WebSocketUrlTest, HeadersAreCheckedWithoutShowingTheirValues) {
    EXPECT_NO_THROW(CheckWebSocketRequest("wss://h/", {{"Authorization", "Bearer token"}, {"X-A", ""}}));
    // The length 13 is the twelve characters of the text plus its NUL, which a plain C string
    // would lose.
    const WebSocketHeaders refused[] = {
        {{"Authorization", "Bearer secret-value\r\nX-Injected: 1"}},
        {{"Authorization", std::string("secret-value\0", 13)}},
        {{"Bad Name", "secret-value"}},
        {{"", "secret-value"}},
        {{"host", "secret-value"}},
        {{"Sec-WebSocket-Key", "secret-value"}},
    };
    for (const auto& headers : refused) {
        SCOPED_TRACE(headers[0].first);
        try {
            CheckWebSocketRequest("wss://h/", headers);
            ADD_FAILURE() << "accepted";
        } catch (const WebSocketException& error) {
            EXPECT_EQ(std::string(error.what()).find("secret-value"), std::string::npos) << error.what();
        }
    }
}

} // namespace
