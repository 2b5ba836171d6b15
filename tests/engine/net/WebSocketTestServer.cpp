#include "tests/engine/net/WebSocketTestServer.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <strings.h>
#include <thread>
#include <type_traits>

namespace engine::testing {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

void Require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("OpenSSL: ") + what);
    }
}

std::string ReadBio(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

void AddExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Require(extension != nullptr, "extension");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

} // namespace

TestTlsIdentity MakeSelfSignedCertificate(const std::vector<std::string>& dnsNames) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    Require(key != nullptr, "key");
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Test authority"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), NID_subject_key_identifier, "hash");
    std::string altNames;
    for (const auto& dnsName : dnsNames) {
        altNames += (altNames.empty() ? "DNS:" : ",DNS:") + dnsName;
    }
    if (!altNames.empty()) {
        AddExtension(cert.get(), NID_subject_alt_name, altNames);
    }
    Require(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "sign");

    std::unique_ptr<BIO, decltype(&BIO_free)> certBio(BIO_new(BIO_s_mem()), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(BIO_new(BIO_s_mem()), BIO_free);
    Require(PEM_write_bio_X509(certBio.get(), cert.get()) == 1, "write certificate");
    Require(PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "write key");
    return {ReadBio(certBio.get()), ReadBio(keyBio.get())};
}

std::optional<std::string> WebSocketTestServer::Handshake::Header(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

struct WebSocketTestServer::Impl {
    Script script;
    std::optional<ssl::context> tls;

    mutable std::mutex recordsMutex;
    std::vector<Handshake> handshakes;
    std::vector<std::string> received;
    std::vector<std::uint16_t> clientCloseCodes;
    std::size_t endedSessions = 0;
    std::size_t failedTlsHandshakes = 0;

    mutable std::mutex signalMutex;
    mutable std::condition_variable signal;

    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    std::thread thread;

    template <class F> void Record(F change) {
        {
            std::lock_guard lock(recordsMutex);
            change();
        }
        std::lock_guard lock(signalMutex);
        signal.notify_all();
    }

    template <class Layer> class Session final : public WebSocketServerSession {
    public:
        Session(Impl& server, websocket::stream<Layer>& ws) : _server(server), _ws(ws) {}

        asio::awaitable<std::optional<std::string>> Read() override {
            beast::flat_buffer buffer;
            auto [error, size] = co_await _ws.async_read(buffer, asio::as_tuple(asio::use_awaitable));
            (void)size;
            if (error) {
                if (error == websocket::error::closed && !_closing) {
                    const auto code = static_cast<std::uint16_t>(_ws.reason().code);
                    _server.Record([&] { _server.clientCloseCodes.push_back(code); });
                }
                co_return std::nullopt;
            }
            std::string text = beast::buffers_to_string(buffer.data());
            _server.Record([&] { _server.received.push_back(text); });
            co_return text;
        }

        asio::awaitable<void> Write(std::string text) override {
            _ws.text(true);
            co_await _ws.async_write(asio::buffer(text), asio::as_tuple(asio::use_awaitable));
        }

        asio::awaitable<void> Close(std::uint16_t code) override {
            _closing = true;
            co_await _ws.async_close(websocket::close_reason(code), asio::as_tuple(asio::use_awaitable));
        }

    private:
        Impl& _server;
        websocket::stream<Layer>& _ws;
        bool _closing = false;
    };

    template <class Layer> asio::awaitable<void> Serve(Layer stream, std::string serverName) {
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        auto [readError, size] =
            co_await http::async_read(stream, buffer, request, asio::as_tuple(asio::use_awaitable));
        (void)size;
        if (readError) {
            co_return;
        }
        Handshake handshake;
        handshake.Target = std::string(request.target());
        handshake.ServerName = std::move(serverName);
        for (const auto& field : request) {
            handshake.Headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        }
        Record([&] { handshakes.push_back(std::move(handshake)); });

        websocket::stream<Layer> ws(std::move(stream));
        auto [acceptError] = co_await ws.async_accept(request, asio::as_tuple(asio::use_awaitable));
        if (!acceptError) {
            Session<Layer> session(*this, ws);
            co_await script(session);
            if (ws.is_open()) {
                co_await ws.async_close(websocket::close_code::normal, asio::as_tuple(asio::use_awaitable));
            }
        }
        Record([&] { ++endedSessions; });
    }

    asio::awaitable<void> ServeConnection(tcp::socket socket) {
        if (!tls) {
            co_await Serve(beast::tcp_stream(std::move(socket)), "");
            co_return;
        }
        beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), *tls);
        auto [error] =
            co_await stream.async_handshake(ssl::stream_base::server, asio::as_tuple(asio::use_awaitable));
        if (error) {
            Record([&] { ++failedTlsHandshakes; });
            co_return;
        }
        const char* serverName = SSL_get_servername(stream.native_handle(), TLSEXT_NAMETYPE_host_name);
        co_await Serve(std::move(stream), serverName ? serverName : "");
    }

    asio::awaitable<void> AcceptLoop() {
        for (;;) {
            auto [error, socket] = co_await acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
            if (error) {
                co_return;
            }
            asio::co_spawn(io, ServeConnection(std::move(socket)), asio::detached);
        }
    }
};

WebSocketTestServer::WebSocketTestServer(Script script, std::optional<TestTlsIdentity> tls)
    : _impl(std::make_unique<Impl>()) {
    _impl->script = std::move(script);
    if (tls) {
        _impl->tls.emplace(ssl::context::tls_server);
        _impl->tls->use_certificate_chain(asio::buffer(tls->CertificatePem));
        _impl->tls->use_private_key(asio::buffer(tls->PrivateKeyPem), ssl::context::pem);
    }
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    _impl->acceptor.open(endpoint.protocol());
    _impl->acceptor.set_option(tcp::acceptor::reuse_address(true));
    _impl->acceptor.bind(endpoint);
    _impl->acceptor.listen();
    asio::co_spawn(_impl->io, _impl->AcceptLoop(), asio::detached);
    _impl->thread = std::thread([impl = _impl.get()] { impl->io.run(); });
}

WebSocketTestServer::~WebSocketTestServer() {
    _impl->io.stop();
    _impl->thread.join();
}

std::uint16_t WebSocketTestServer::Port() const {
    return _impl->acceptor.local_endpoint().port();
}

std::string WebSocketTestServer::Url(std::string_view path) const {
    return std::string(_impl->tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(Port()) +
           std::string(path);
}

std::vector<WebSocketTestServer::Handshake> WebSocketTestServer::Handshakes() const {
    std::lock_guard lock(_impl->recordsMutex);
    return _impl->handshakes;
}

std::vector<std::string> WebSocketTestServer::Received() const {
    std::lock_guard lock(_impl->recordsMutex);
    return _impl->received;
}

std::vector<std::uint16_t> WebSocketTestServer::ClientCloseCodes() const {
    std::lock_guard lock(_impl->recordsMutex);
    return _impl->clientCloseCodes;
}

std::size_t WebSocketTestServer::EndedSessions() const {
    std::lock_guard lock(_impl->recordsMutex);
    return _impl->endedSessions;
}

std::size_t WebSocketTestServer::FailedTlsHandshakes() const {
    std::lock_guard lock(_impl->recordsMutex);
    return _impl->failedTlsHandshakes;
}

bool WebSocketTestServer::WaitFor(const std::function<bool()>& done, double timeoutSeconds) const {
    std::unique_lock lock(_impl->signalMutex);
    return _impl->signal.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), done);
}

} // namespace engine::testing
