/*
 * Sends HTTP requests through libcurl's multi interface on one worker thread and brings each
 * result back to the frame loop that sent it. SendAsync checks the request, records a completion
 * source in Pending and queues a Transfer in Shared; Run configures the easy handle, drives it and
 * posts an Outcome, which Pending::Complete turns into the task's result. Pending belongs to the
 * loop thread and takes no lock of its own, while the queues in Shared are guarded by its mutex.
 * Cancelling ends the task at once and leaves the worker to drop the transfer on its next round.
 * Destruction joins the worker before the multi handle is freed.
 */
#include "engine/net/CurlHttpClient.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/HttpTransportException.h"
#include "engine/text/AsciiCase.h"

#include <curl/curl.h>
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::net {

namespace {

// Upper bound on one wait of the worker, not its pace: socket activity, curl's own timers and
// curl_multi_wakeup all end the wait sooner.
constexpr long WorkerPollMilliseconds = 1000;

// Runs curl_global_init once per process, however many clients are made and on whatever threads.
// The result is kept in a static, so after a failed start each later client throws the same error
// instead of going on with an uninitialised library.
void InitializeCurlOnce() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (result != CURLE_OK) {
        throw std::runtime_error(std::string("libcurl failed to initialise: ") + curl_easy_strerror(result));
    }
}

// Strips blanks and line ends from both ends; text made only of them gives an empty string. The
// "\r\n" that curl leaves on a header line goes away here.
std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Result of PrepareUrl. An empty Error means the address may be used; Url can be filled even when
// Error is set, so test Error first.
struct PreparedUrl {
    std::string Url;
    bool Loopback = false;
    std::string Error;
};

// Copies one part out of a parsed address and frees curl's own string. A part that is absent or
// can't be read gives an empty string, which the scheme and host checks then simply fail to match.
std::string CurlPart(CURLU* handle, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, 0) != CURLUE_OK || !value) {
        return {};
    }
    std::string text(value);
    curl_free(value);
    return text;
}

// Percent-encodes spaces and non-ASCII bytes, checks the scheme and the loopback rule for plain http, and
// gives the address in curl's normal form.
PreparedUrl PrepareUrl(const std::string& raw) {
    PreparedUrl prepared;
    std::string encoded;
    encoded.reserve(raw.size());
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            prepared.Error = "The address holds a control character";
            return prepared;
        }
        // Works byte by byte, so a two-byte UTF-8 letter C3 A9 becomes "%C3%A9" and a space "%20".
        // A '%' already in the address passes unchanged, so existing escapes are not encoded
        // twice. The buffer of 4 holds '%', two hex digits and the terminator.
        if (byte == ' ' || byte >= 0x80) {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned>(byte));
            encoded += escape;
        } else {
            encoded += c;
        }
    }
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle) {
        prepared.Error = "Out of memory parsing the address";
        return prepared;
    }
    // With flags 0 curl does not guess a scheme, so "example/path" is refused here as malformed
    // rather than taken as http.
    if (const auto code = curl_url_set(handle.get(), CURLUPART_URL, encoded.c_str(), 0); code != CURLUE_OK) {
        prepared.Error = "Malformed address `" + encoded + "`: " + curl_url_strerror(code);
        return prepared;
    }
    const auto scheme = ToLowerAscii(CurlPart(handle.get(), CURLUPART_SCHEME));
    const auto host = ToLowerAscii(CurlPart(handle.get(), CURLUPART_HOST));
    // Curl returns an IPv6 host with its brackets, hence "[::1]". The names are compared as text
    // without any lookup, so another spelling of a loopback address does not count as loopback.
    prepared.Loopback = host == "127.0.0.1" || host == "[::1]" || host == "localhost";
    prepared.Url = CurlPart(handle.get(), CURLUPART_URL);
    if (scheme != "https" && scheme != "http") {
        prepared.Error = "Only http and https addresses are supported: `" + prepared.Url + "`";
    } else if (scheme == "http" && !prepared.Loopback) {
        prepared.Error =
            "Plain http is allowed only to a loopback host (127.0.0.1, ::1, localhost); use https: `" +
            prepared.Url + "`";
    }
    return prepared;
}

// Where a transfer's body goes, up to the limit.
struct BodySink {
    std::string Body;
    std::size_t Limit = 0;
    // Tells an overflow apart from other failures of OnBody, because curl reports the same write
    // error for both.
    bool TooLarge = false;
};

// The megabytes are rounded down by integer division, so the exact byte count follows: 33554432
// gives "32 MB (33554432 bytes)", and 1572864 gives "1 MB (1572864 bytes)".
std::string TooLargeMessage(std::size_t limit) {
    return "The reply body is larger than the limit of " + std::to_string(limit / (1024 * 1024)) + " MB (" +
           std::to_string(limit) + " bytes)";
}

// What the worker hands back to the loop: a response or the text of a transport failure.
struct Outcome {
    std::optional<HttpResponse> Response;
    std::string Error;
};

} // namespace

// Main thread only.
struct CurlHttpClient::Pending {
    // One unfinished request. An entry is removed before its task completes, so whichever of
    // Complete and Cancel comes first wins and the other finds nothing.
    struct Entry {
        TaskCompletionSource<HttpResponse> Source;
        CancellationRegistration Registration;
    };
    std::unordered_map<std::uint64_t, Entry> Entries;
    std::shared_ptr<Shared> Worker;

    void Complete(std::uint64_t id, Outcome outcome);
    void Cancel(std::uint64_t id);
};

// One transfer; owned by the worker once handed over.
struct CurlHttpClient::Transfer {
    std::uint64_t Id = 0;
    HttpRequest Request;
    PreparedUrl Address;
    FrameLoop::PostTarget Target;
    // Weak, so a transfer or a posted completion does not keep the client's bookkeeping alive
    // after the client is gone.
    std::weak_ptr<Pending> Owner;

    // Curl keeps pointers into this object: the request body, the header list, the sink, the
    // response headers and the error buffer. That is why a Transfer can't be copied and is held by
    // unique_ptr, which keeps its address fixed while the pointer moves between containers.
    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    BodySink ResponseBody;
    std::vector<HttpHeader> ResponseHeaders;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The easy handle goes first, since it still refers to the header list and to the members that
    // are destroyed after this body. A transfer that was added to the multi handle must be removed
    // from it before it gets here.
    ~Transfer() {
        if (Easy) {
            curl_easy_cleanup(Easy);
        }
        if (HeaderList) {
            curl_slist_free_all(HeaderList);
        }
    }

    // Called on the worker; the lambda runs on the loop that sent the request. Locking the weak
    // pointer also keeps Pending alive through Complete, even if the resumed code destroys the
    // client.
    void Post(Outcome outcome) {
        Target.Post([owner = Owner, id = Id, outcome = std::move(outcome)]() mutable {
            if (auto pending = owner.lock()) {
                pending->Complete(id, std::move(outcome));
            }
        });
    }
};

// Shared by the loop thread and the worker; everything but Multi is guarded by Mutex. Multi lives until
// the worker is joined; wake-ups go through it only while Stopping is false.
struct CurlHttpClient::Shared {
    std::mutex Mutex;
    std::vector<std::unique_ptr<Transfer>> ToAdd;
    std::vector<std::uint64_t> ToCancel;
    bool Stopping = false;
    CURLM* Multi = nullptr;
};

void CurlHttpClient::Pending::Complete(std::uint64_t id, Outcome outcome) {
    const auto it = Entries.find(id);
    if (it == Entries.end()) {
        return; // cancelled meanwhile
    }
    // Source and registration are moved out and the entry erased before anything resumes, because
    // resumed code may send again and change the map. The registration is disposed first, so a
    // later cancel can't call back for a finished request.
    auto source = std::move(it->second.Source);
    auto registration = std::move(it->second.Registration);
    Entries.erase(it);
    registration.Dispose();
    // Resuming may destroy the client; nothing of it is touched afterwards.
    if (outcome.Response) {
        source.TrySetResult(std::move(*outcome.Response));
    } else {
        source.TrySetException(std::make_exception_ptr(HttpTransportException(outcome.Error)));
    }
}

void CurlHttpClient::Pending::Cancel(std::uint64_t id) {
    const auto it = Entries.find(id);
    if (it == Entries.end()) {
        return;
    }
    auto source = std::move(it->second.Source);
    auto registration = std::move(it->second.Registration); // runs this callback; released on return
    Entries.erase(it);
    {
        // The lock covers only the hand-over to the worker. It is released before the task is
        // cancelled, since resumed code may call SendAsync, which takes the same mutex.
        std::lock_guard lock(Worker->Mutex);
        if (!Worker->Stopping) {
            Worker->ToCancel.push_back(id);
            curl_multi_wakeup(Worker->Multi);
        }
    }
    source.TrySetCanceled();
}

namespace {

// Curl's write callback, run on the worker. Returning anything but the given length makes curl
// fail the transfer, and exceptions are caught because they must not pass through curl's C code.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    const size_t length = size * count;
    auto& sink = *static_cast<BodySink*>(user);
    // Body never grows past Limit, so the subtraction can't wrap. With a limit of 10 and 8 bytes
    // stored, a chunk of 3 is refused (3 > 2) and a chunk of 2 still fits.
    if (length > sink.Limit - sink.Body.size()) {
        sink.TooLarge = true;
        return 0; // aborts the transfer
    }
    try {
        sink.Body.append(data, length);
    } catch (...) {
        return 0;
    }
    return length;
}

// Curl's header callback, called once for each complete header line, status lines and the closing
// blank line included. Lines without a colon, or starting with one, are skipped. "Content-Type:
// text/html\r\n" is stored as name "Content-Type" and value "text/html".
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    const size_t length = size * count;
    try {
        auto& headers = *static_cast<std::vector<HttpHeader>*>(user);
        const std::string_view line(data, length);
        if (line.starts_with("HTTP/")) {
            headers.clear(); // a new response begins (after an interim 1xx)
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            headers.push_back({TrimBlanks(line.substr(0, colon)), TrimBlanks(line.substr(colon + 1))});
        }
    } catch (...) {
        return 0;
    }
    return length;
}

} // namespace

CurlHttpClient::CurlHttpClient(CurlHttpClientLimits limits)
    : _limits(limits), _shared(std::make_shared<Shared>()), _pending(std::make_shared<Pending>()) {
    InitializeCurlOnce();
    _shared->Multi = curl_multi_init();
    if (!_shared->Multi) {
        throw std::runtime_error("libcurl could not create a transfer pool");
    }
    _pending->Worker = _shared;
    // Started last, because Run reads _limits and _shared at once and an exception thrown after
    // the start would destroy a joinable thread.
    _worker = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        // Stopping is set under the mutex and followed by a wake-up, so the worker sees it on its
        // next round instead of sleeping out its poll.
        std::lock_guard lock(_shared->Mutex);
        _shared->Stopping = true;
        curl_multi_wakeup(_shared->Multi);
    }
    _worker.join();
    // Transfers the worker never picked up have easy handles that were never made, so they can be
    // dropped directly. Those it had started were already removed from the multi handle at the end
    // of Run, as curl wants before curl_multi_cleanup.
    _shared->ToAdd.clear();
    curl_multi_cleanup(_shared->Multi);
    _shared->Multi = nullptr;
    _pending->Entries.clear(); // abandoned: their tasks stay pending
}

// Problems found before sending come back as a failed task, not as a thrown exception:
// invalid_argument for a malformed request, HttpTransportException for a refused address,
// logic_error without a frame loop. None of these uses up an id or reaches the worker.
Task<HttpResponse> CurlHttpClient::SendAsync(HttpRequest request, CancellationToken token) {
    if (token.IsCancellationRequested()) {
        return Task<HttpResponse>::FromCanceled();
    }
    if (auto problem = DescribeMalformedRequest(request); !problem.empty()) {
        return Task<HttpResponse>::FromException(std::make_exception_ptr(std::invalid_argument(problem)));
    }
    auto address = PrepareUrl(request.Url);
    if (!address.Error.empty()) {
        return Task<HttpResponse>::FromException(
            std::make_exception_ptr(HttpTransportException(address.Error)));
    }
    auto* loop = FrameLoop::TryCurrent();
    if (!loop) {
        return Task<HttpResponse>::FromException(std::make_exception_ptr(
            std::logic_error("An HTTP request needs a frame loop on the sending thread")));
    }

    const auto id = _nextId++;
    auto transfer = std::make_unique<Transfer>();
    transfer->Id = id;
    transfer->Request = std::move(request);
    transfer->Address = std::move(address);
    // Taken on the sending thread, so the completion returns to this loop and not to whichever
    // loop made the client.
    transfer->Target = loop->GetPostTarget();
    transfer->Owner = _pending;

    // The entry exists before the worker learns of the transfer. Its reference stays usable below
    // because completions are posted to the loop and can't run until this call has returned.
    auto& entry = _pending->Entries[id];
    auto task = entry.Source.GetTask();
    {
        std::lock_guard lock(_shared->Mutex);
        _shared->ToAdd.push_back(std::move(transfer));
        curl_multi_wakeup(_shared->Multi);
    }
    if (token.CanBeCanceled()) {
        entry.Registration = token.Register([pending = _pending.get(), id] { pending->Cancel(id); });
    }
    return task;
}

namespace {

// Sets up the easy handle of a transfer; returns an error text, or empty.
std::string Configure(CURL* easy, const HttpRequest& request, const std::string& url, bool loopback,
                      const CurlHttpClientLimits& limits, curl_slist*& headerList, BodySink& body,
                      std::vector<HttpHeader>& headers, char* errorBuffer, void* privateData) {
    // Keeps the first failure: later options are still set, but a later success or error does not
    // replace it. Numeric options need real longs, since curl_easy_setopt is variadic and does not
    // convert its arguments.
    CURLcode result = CURLE_OK;
    const auto check = [&](CURLcode code) {
        if (result == CURLE_OK) {
            result = code;
        }
    };
    check(curl_easy_setopt(easy, CURLOPT_URL, url.c_str()));
    check(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    check(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
    // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    check(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    check(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
    check(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
    check(
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.ConnectTimeout.count())));
    check(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.StallBytesPerSecond));
    check(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.StallTime.count())));
    // The size limit is enforced twice: curl compares the declared length, and OnBody counts bytes
    // for replies that declare none. A sink left at its default limit of 0 would refuse any
    // non-empty body.
    body.Limit = limits.MaxReplyBodyBytes;
    check(
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxReplyBodyBytes)));
    // Zero or less leaves the whole exchange without a time limit, so just the connect and stall
    // limits apply. A value of 5 becomes 5000 ms.
    if (request.TimeoutSeconds > 0) {
        check(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TimeoutSeconds) * 1000L));
    }
    if (loopback) {
        check(curl_easy_setopt(easy, CURLOPT_PROXY, "")); // never through a proxy from the environment
    }
    check(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer));
    check(curl_easy_setopt(easy, CURLOPT_PRIVATE, privateData));
    check(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody));
    check(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body));
    check(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader));
    check(curl_easy_setopt(easy, CURLOPT_HEADERDATA, &headers));

    // POST, and GET or HEAD without a body, use curl's own modes. Other methods, and a GET with a
    // body, go through CUSTOMREQUEST, which replaces only the method word; setting the post fields
    // below is what makes curl send the body.
    const auto& method = request.Method;
    const bool hasBody = request.Body.has_value();
    const char* bodyData = hasBody ? request.Body->data() : "";
    const auto bodySize = static_cast<curl_off_t>(hasBody ? request.Body->size() : 0);
    bool sendsBody = false;
    if (method == "POST") {
        check(curl_easy_setopt(easy, CURLOPT_POST, 1L));
        sendsBody = true;
    } else if (method == "GET" && !hasBody) {
        check(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
    } else if (method == "HEAD" && !hasBody) {
        check(curl_easy_setopt(easy, CURLOPT_NOBODY, 1L));
    } else {
        check(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str()));
        sendsBody = hasBody;
    }
    if (sendsBody) {
        // The size is given explicitly, so bodies with zero bytes are sent whole. Curl does not
        // copy POSTFIELDS, so the request must outlive the handle. A POST without a body passes ""
        // with size 0, which keeps curl from asking a read callback for data.
        check(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, bodySize));
        check(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, bodyData));
    }

    // "Name;" sends an empty value; "Name:" removes a header curl would add of its own.
    std::vector<std::string> lines;
    for (const auto& header : request.Headers) {
        lines.push_back(header.Value.empty() ? header.Name + ";" : header.Name + ": " + header.Value);
    }
    const auto callerSet = [&](std::string_view name) {
        return FindHeader(request.Headers, name).has_value();
    };
    if (request.ContentType) {
        lines.push_back(request.ContentType->empty() ? std::string("Content-Type;")
                                                     : "Content-Type: " + *request.ContentType);
    } else if (sendsBody && !callerSet("Content-Type")) {
        lines.push_back("Content-Type:");
    }
    if (!callerSet("Expect")) {
        lines.push_back("Expect:");
    }
    if (!callerSet("Accept")) {
        lines.push_back("Accept:");
    }
    for (const auto& line : lines) {
        // Curl copies the line. On failure it returns null and leaves the old list intact, so
        // headerList keeps its value and the transfer's destructor still frees what was built.
        auto* extended = curl_slist_append(headerList, line.c_str());
        if (!extended) {
            return "Out of memory building the request headers";
        }
        headerList = extended;
    }
    check(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList));

    return result == CURLE_OK ? std::string()
                              : std::string("Could not set up the request: ") + curl_easy_strerror(result);
}

} // namespace

void CurlHttpClient::Run() {
    // A write to a connection the peer closed (OpenSSL does not ask for MSG_NOSIGNAL) then fails with EPIPE
    // on this thread instead of raising SIGPIPE for the process.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

    CURLM* multi = _shared->Multi;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> adds;
        std::vector<std::uint64_t> cancels;
        {
            std::lock_guard lock(_shared->Mutex);
            // Leaves before taking over the queues, so the destructor finds any waiting transfers
            // still in ToAdd.
            if (_shared->Stopping) {
                break;
            }
            // Swapping keeps the lock short: handles are set up and driven without it, so
            // SendAsync and Cancel don't wait for network work.
            adds.swap(_shared->ToAdd);
            cancels.swap(_shared->ToCancel);
        }
        for (auto& transfer : adds) {
            transfer->Easy = curl_easy_init();
            std::string error = transfer->Easy
                                    ? Configure(transfer->Easy, transfer->Request, transfer->Address.Url,
                                                transfer->Address.Loopback, _limits, transfer->HeaderList,
                                                transfer->ResponseBody, transfer->ResponseHeaders,
                                                transfer->ErrorBuffer, transfer.get())
                                    : std::string("Could not create a transfer");
            if (error.empty() && curl_multi_add_handle(multi, transfer->Easy) != CURLM_OK) {
                error = "Could not start the transfer";
            }
            if (!error.empty()) {
                // A transfer that fails here never enters active. Its error travels the same way
                // as a network failure, and the object is freed with adds at the end of the round.
                transfer->Post({std::nullopt, std::move(error)});
                continue;
            }
            active.emplace(transfer->Id, std::move(transfer));
        }
        // Comes after the adds on purpose: a request sent and cancelled within one round is in
        // both lists, and handling its cancel first would find nothing and let it run on. An id
        // that has already finished is ignored.
        for (const auto id : cancels) {
            if (const auto it = active.find(id); it != active.end()) {
                curl_multi_remove_handle(multi, it->second->Easy);
                active.erase(it);
            }
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // The handle and the result are copied out first, because the message is no longer
            // valid once its handle is removed from the multi handle.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
            curl_multi_remove_handle(multi, easy);
            Outcome outcome;
            // CURLE_OK means the exchange completed, whatever the status, so a 404 or 500 becomes
            // a response and not an error.
            if (code == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                outcome.Response =
                    HttpResponse::FromStatus(static_cast<int>(status), std::move(transfer->ResponseBody.Body),
                                             std::move(transfer->ResponseHeaders));
            } else if (transfer->ResponseBody.TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                outcome.Error = TooLargeMessage(_limits.MaxReplyBodyBytes);
            } else {
                // The buffer usually has the more specific text, but curl may leave it empty; the
                // general text for the code is used then.
                outcome.Error = transfer->ErrorBuffer[0] != '\0' ? std::string(transfer->ErrorBuffer)
                                                                 : std::string(curl_easy_strerror(code));
            }
            transfer->Post(std::move(outcome));
            active.erase(transfer->Id);
        }
        // Wake-ups are remembered: one sent after the queues were swapped makes this call return
        // at once, so new work isn't left until the poll times out.
        curl_multi_poll(multi, nullptr, 0, WorkerPollMilliseconds, nullptr);
    }
    // Handles must leave the multi handle before active is destroyed, since each Transfer's
    // destructor cleans up its easy handle.
    for (auto& [id, transfer] : active) {
        curl_multi_remove_handle(multi, transfer->Easy);
    }
}

} // namespace engine::net
