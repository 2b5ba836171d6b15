/*
 * Runs the Firebase Authentication emulator as a child process and talks to it over HTTP. Start
 * writes a configuration with free ports into a temporary folder, forks the CLI there and reads
 * its output from a pipe until it reports ready; a thread then keeps emptying the pipe. Stop
 * undoes this in a fixed order: process group, thread, pipe, folder. The calls for accounts and
 * action codes report a failed request as a test failure instead of throwing. Instance works only
 * after SetInstance was given an emulator.
 */
#include "tests/emulator/firebase/FirebaseEmulator.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace emulator {
namespace {

constexpr auto ReadyTimeout = std::chrono::seconds(120);
constexpr auto StopTimeout = std::chrono::seconds(15);

// Not owned: whoever sets it must keep the emulator alive and reset the pointer to null before
// destroying it.
FirebaseEmulator* instance = nullptr;

// A port the kernel just gave to a socket bound on loopback (free unless someone takes it meanwhile).
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        throw std::runtime_error("socket() failed");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname then reads the choice back.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("could not find a free loopback port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

std::filesystem::path CliPath(const std::filesystem::path& sourceDir) {
    // A variable that is set but empty counts as not set.
    if (const char* path = std::getenv("LUMAKIN_FIREBASE_CLI"); path && *path) {
        return path;
    }
    return sourceDir / "tools" / "firebase" / "node_modules" / ".bin" / "firebase";
}

httplib::Client EmulatorClient(int port) {
    httplib::Client client("127.0.0.1", port);
    // The limits are in seconds; an emulator that hangs makes the request fail instead of blocking
    // the tests.
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
}

} // namespace

FirebaseEmulator& FirebaseEmulator::Instance() {
    if (!instance) {
        throw std::logic_error("The Firebase Authentication emulator is not running");
    }
    return *instance;
}

void FirebaseEmulator::SetInstance(FirebaseEmulator* emulator) {
    instance = emulator;
}

std::unique_ptr<FirebaseEmulator> FirebaseEmulator::Start(const std::filesystem::path& sourceDir) {
    const auto cli = CliPath(sourceDir);
    if (::access(cli.c_str(), X_OK) != 0) {
        throw EmulatorMissingException(
            "The Firebase Authentication emulator is not installed (no " + cli.string() +
            "): run scripts/setup, which installs it with npm into tools/firebase.");
    }

    // From here on a throw destroys this object and so runs Stop, which cleans up whatever has
    // been set by then.
    std::unique_ptr<FirebaseEmulator> emulator(new FirebaseEmulator());
    std::string pattern = (std::filesystem::temp_directory_path() / "lumakin-auth-emulator-XXXXXX").string();
    // Replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    emulator->_folder = pattern;
    emulator->_authPort = FreeLoopbackPort();
    const int hubPort = FreeLoopbackPort();
    const int loggingPort = FreeLoopbackPort();
    {
        nlohmann::json config{{"emulators",
                               {{"auth", {{"host", "127.0.0.1"}, {"port", emulator->_authPort}}},
                                {"hub", {{"host", "127.0.0.1"}, {"port", hubPort}}},
                                {"logging", {{"host", "127.0.0.1"}, {"port", loggingPort}}},
                                {"ui", {{"enabled", false}}}}}};
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the child starts.
        std::ofstream(emulator->_folder / "firebase.json") << config.dump(2);
    }

    // Everything the child needs is made before fork: after it only async-signal-safe calls are made.
    const std::string cliText = cli.string();
    std::vector<std::string> args{cliText, "emulators:start", "--only", "auth", "--project", ProjectId};
    // Points into the strings of args, which must stay unchanged until execve; the null pointer
    // marks the end of the list.
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        environment.emplace_back(*entry);
    }
    environment.push_back("NO_UPDATE_NOTIFIER=1");
    environment.push_back("XDG_CONFIG_HOME=" + emulator->_folder.string());
    std::vector<char*> envp;
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    const std::string folder = emulator->_folder.string();

    int pipeFds[2];
    // Close-on-exec drops both original ends in the CLI, while the copies made by dup2 stay open
    // as its stdout and stderr.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    // Child and parent both call setpgid, so the group exists before Stop signals it, whichever of
    // them runs first.
    if (pid == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM); // the emulator goes when the tests go, however they end
        // If the parent died before prctl took effect, no signal would follow; a changed parent id
        // shows that case.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
        }
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(127);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    ::close(pipeFds[1]);
    // The parent has closed its write end, so read returns 0 once the last process holding the
    // other copies is gone. The loop below and the drain thread both rely on that.
    emulator->_pid = pid;
    emulator->_outputFd = pipeFds[0];

    // Read the output until the emulator says it is ready, exits, or takes too long.
    const auto deadline = std::chrono::steady_clock::now() + ReadyTimeout;
    bool ready = false;
    while (!ready) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            throw std::runtime_error("The Firebase Authentication emulator was not ready within " +
                                     std::to_string(ReadyTimeout.count()) + " s. Its output:\n" +
                                     emulator->Output());
        }
        pollfd entry{emulator->_outputFd, POLLIN, 0};
        // A timeout or an interrupted wait goes back to the top, where the time left decides.
        if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t count = ::read(emulator->_outputFd, buffer, sizeof(buffer));
        if (count <= 0) {
            throw std::runtime_error(
                "The Firebase Authentication emulator stopped before it was ready. Its output:\n" +
                emulator->Output());
        }
        // Taken after the throws above, because Output locks the same mutex.
        std::lock_guard lock(emulator->_mutex);
        emulator->_output.append(buffer, static_cast<std::size_t>(count));
        // Searches all the text so far, so a message split over two reads is still found.
        ready = emulator->_output.find("All emulators ready") != std::string::npos;
    }
    // Keep reading, so that the emulator never blocks on a full pipe.
    emulator->_drain = std::thread([raw = emulator.get()] {
        char buffer[4096];
        ssize_t count = 0;
        // Ends when the pipe has no writer left. The thread uses a raw pointer, so Stop must join
        // it before the object goes.
        while ((count = ::read(raw->_outputFd, buffer, sizeof(buffer))) > 0) {
            std::lock_guard lock(raw->_mutex);
            raw->_output.append(buffer, static_cast<std::size_t>(count));
        }
    });
    auto probe = EmulatorClient(emulator->_authPort).Get("/");
    if (!probe || probe->status != 200) {
        throw std::runtime_error("The Firebase Authentication emulator does not answer on port " +
                                 std::to_string(emulator->_authPort));
    }
    return emulator;
}

FirebaseEmulator::~FirebaseEmulator() {
    Stop();
}

// Each step resets its field or leaves nothing to join, so a second call, such as the
// destructor's, does nothing.
void FirebaseEmulator::Stop() {
    if (_pid > 0) {
        ::kill(-_pid, SIGTERM);
        // The negative pid sends the signal to the whole group, including processes the CLI
        // started. waitpid returns 0 while the CLI still runs, so the loop ends early once it has
        // exited.
        const auto deadline = std::chrono::steady_clock::now() + StopTimeout;
        int status = 0;
        pid_t done = 0;
        while ((done = ::waitpid(_pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            // Waiting for another process to exit; no test waits on time.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Still running after 15 seconds: it is killed and then reaped, so no zombie remains.
        if (done == 0) {
            ::kill(-_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
        }
        ::kill(-_pid, SIGKILL); // anything the CLI left in its group
        _pid = -1;
    }
    // The join waits until the killed group has closed the pipe, and the descriptor must stay open
    // until then, as the thread reads from it.
    if (_drain.joinable()) {
        _drain.join();
    }
    if (_outputFd >= 0) {
        ::close(_outputFd);
        _outputFd = -1;
    }
    if (!_folder.empty()) {
        // This overload reports errors without throwing, which matters because the destructor
        // calls Stop.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
        _folder.clear();
    }
}

std::string FirebaseEmulator::Origin() const {
    return "http://127.0.0.1:" + std::to_string(_authPort);
}

sdk::FirebaseAuthConfig FirebaseEmulator::Config() const {
    return sdk::FirebaseAuthConfig{ApiKey, Origin() + "/identitytoolkit.googleapis.com",
                                   Origin() + "/securetoken.googleapis.com"};
}

std::vector<OobCode> FirebaseEmulator::OobCodes() const {
    auto reply =
        EmulatorClient(_authPort).Get(std::string("/emulator/v1/projects/") + ProjectId + "/oobCodes");
    std::vector<OobCode> codes;
    if (!reply || reply->status != 200) {
        ADD_FAILURE() << "the emulator's oobCodes endpoint did not answer";
        return codes;
    }
    // A missing list is read as empty and a missing field as an empty text, so an incomplete reply
    // does not throw.
    for (const auto& code : nlohmann::json::parse(reply->body).value("oobCodes", nlohmann::json::array())) {
        codes.push_back(
            OobCode{code.value("email", ""), code.value("requestType", ""), code.value("oobCode", "")});
    }
    return codes;
}

void FirebaseEmulator::ApplyOobCode(const std::string& code) const {
    auto reply = EmulatorClient(_authPort).Post(
        std::string("/identitytoolkit.googleapis.com/v1/accounts:update?key=") + ApiKey,
        nlohmann::json{{"oobCode", code}}.dump(), "application/json");
    // A reply that never came is null, so it is tested before its status or body is read.
    EXPECT_TRUE(reply && reply->status == 200)
        << "applying the action code failed: " << (reply ? reply->body : "");
}

void FirebaseEmulator::DeleteAllAccounts() const {
    auto reply =
        EmulatorClient(_authPort).Delete(std::string("/emulator/v1/projects/") + ProjectId + "/accounts");
    EXPECT_TRUE(reply && reply->status == 200) << "clearing the emulator's accounts failed";
}

std::string FirebaseEmulator::Output() const {
    // The drain thread may be appending at this moment, so the text is copied under the lock.
    std::lock_guard lock(_mutex);
    return _output;
}

} // namespace emulator
