/*
 * Runs mosquitto as a child process and manages its files, its lifetime and its users' passwords.
 * Start writes the configuration, forks, and polls the port until the broker accepts.
 * IssuePassword replaces a user's hash, rewrites the password file and, if the broker runs,
 * signals it and logs in as that user until it is let in. The hashes stay in memory, so a
 * restarted broker gets the same accounts. Start, Stop, Kill and IssuePassword hold one mutex
 * throughout, while the private helpers expect it to be held already.
 */
#include "tools/devserver/ChatBroker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include "base/Log.h"
#include "tools/devserver/Util.h"

namespace devserver {
namespace {

std::string Base64(const unsigned char* data, size_t size) {
  // Every 3 bytes, or part of 3, become 4 characters, and EVP_EncodeBlock adds a terminating zero,
  // hence the extra byte. A 12-byte salt gives 16 characters and a 64-byte hash 88; resize then
  // cuts the zero off.
  std::string out(4 * ((size + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
  out.resize(static_cast<size_t>(n));
  return out;
}

// mosquitto's password hash: "$7$" iterations "$" salt "$" PBKDF2-HMAC-SHA512, both in base64.
std::string PasswordHash(const std::string& password) {
  constexpr int kIterations = 101;
  unsigned char salt[12];
  unsigned char hash[64];
  if (RAND_bytes(salt, sizeof salt) != 1) throw std::runtime_error("random source failed");
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, sizeof salt, kIterations,
                        EVP_sha512(), sizeof hash, hash) != 1) {
    throw std::runtime_error("pbkdf2 failed");
  }
  return "$7$" + std::to_string(kIterations) + "$" + Base64(salt, sizeof salt) + "$" + Base64(hash, sizeof hash);
}

// Binding to port 0 lets the system pick a port, and getsockname reads back which one. The socket
// is closed again so that the broker itself can bind to it.
int FreePort(const std::string& host) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("chat broker: no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = 0;
  inet_pton(AF_INET, host.c_str(), &address.sin_addr);
  socklen_t size = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(fd);
    throw std::runtime_error("chat broker: no free port on " + host);
  }
  close(fd);
  return ntohs(address.sin_port);
}

// One connection attempt, closed at once. A refusal is the normal answer while the broker is still
// starting.
bool Accepts(const std::string& host, int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, host.c_str(), &address.sin_addr);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

// Written to a temporary file and renamed, so the broker never reads half a file.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("chat broker: cannot write " + temporary.string());
  }
  std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::rename(temporary, path);
}

// An unset and an empty variable both fall back to the usual path.
std::string BrokerProgram() {
  const char* env = std::getenv("TAVRIN_MOSQUITTO");
  if (env && *env) return env;
  return "/usr/sbin/mosquitto";
}

}  // namespace

ChatBroker::ChatBroker(Options options) : options_(std::move(options)) {
  if (options_.dir.empty()) throw std::runtime_error("chat broker: no folder given");
  std::filesystem::create_directories(options_.dir);
  // Made once per object, not per start, so the service clients can sign in again with the same
  // password after a restart.
  servicePassword_ = RandomHex(16);
  hashes_[kServiceUser] = PasswordHash(servicePassword_);
}

ChatBroker::~ChatBroker() { Stop(); }

void ChatBroker::WriteFiles() {
  std::filesystem::path dir(options_.dir);
  // (The ACL file does not check subscriptions: what a player may not read is not delivered.)
  std::string acl =
      "# every player reads the channels and the histories, and its own private messages\n"
      "pattern read tavrin/chat/+/+\n"
      "pattern read tavrin/history/+\n"
      "pattern read tavrin/private/%u/+\n"
      "# and publishes only its own submissions, which the relay checks and passes on\n"
      "pattern write tavrin/submit/%u/#\n";
  // The pattern lines above hold for every user, with %u replaced by the user name; the topic
  // lines after a user line hold for that user alone.
  acl += std::string("user ") + kServiceUser +
         "\ntopic readwrite tavrin/submit/#\ntopic write tavrin/chat/#\ntopic write tavrin/private/#\n"
         "topic write tavrin/history/#\n";
  WriteFile(dir / "acl", acl);
  WritePasswordFile();
  // The two size limits come to 524288 and 589824 bytes. The 65536 between them leave room for the
  // topic and properties around a message of the largest size.
  std::string config = "listener " + std::to_string(port_) + " " + options_.host + "\n" +
                       "allow_anonymous false\n"
                       "password_file " + (dir / "passwd").string() + "\n" +
                       "acl_file " + (dir / "acl").string() + "\n" +
                       "persistence false\n"
                       "log_dest file " + (dir / "mosquitto.log").string() + "\n" +
                       "log_type error\nlog_type warning\nlog_type notice\n"
                       // A larger message is refused; a larger packet closes the connection.
                       "message_size_limit " + std::to_string(kMessageSizeLimit) + "\n" +
                       "max_packet_size " + std::to_string(kMessageSizeLimit + 64 * 1024) + "\n" +
                       // Only the relay reads what players send; it must not lose a player's
                       // message because another floods, so its queue is deep. Players read only
                       // what the relay let through.
                       "max_queued_messages 100000\n"
                       "max_queued_bytes 268435456\n";
  // Run as root, the broker would switch to its own user and lose access to these files.
  if (const passwd* user = getpwuid(getuid())) config += std::string("user ") + user->pw_name + "\n";
  WriteFile(dir / "mosquitto.conf", config);
}

void ChatBroker::WritePasswordFile() {
  std::string text;
  // The whole file is rewritten from the map each time, so the service account is in it too, and a
  // replaced hash leaves no old line behind.
  for (const auto& [user, hash] : hashes_) text += user + ":" + hash + "\n";
  WriteFile(std::filesystem::path(options_.dir) / "passwd", text);
}

int ChatBroker::Start() {
  std::lock_guard lock(mutex_);
  if (pid_ > 0) return port_;
  // Chosen at the first start only. Later starts reuse it, so clients that reconnect by themselves
  // find the broker where it was.
  if (port_ == 0) port_ = options_.port != 0 ? options_.port : FreePort(options_.host);
  WriteFiles();
  // The strings and the signal set are built before the fork, because allocating memory in the
  // child is not async-signal-safe.
  const std::string program = BrokerProgram();
  const std::string config = (std::filesystem::path(options_.dir) / "mosquitto.conf").string();
  const pid_t parent = getpid();
  sigset_t none;
  sigemptyset(&none);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("chat broker: fork failed");
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    // The broker must hear SIGTERM and SIGHUP even where this process blocks them.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // A signal that is ignored stays ignored across exec, so the default is put back for the
    // broker.
    signal(SIGPIPE, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal covers only a parent that dies after the prctl call. If it died before, the
    // child already has another parent and ends here.
    if (getppid() != parent) _exit(1);
    execl(program.c_str(), program.c_str(), "-c", config.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers and stream buffers copied from
    // the parent, and WaitUntilListening notices the ended child.
    _exit(127);
  }
  pid_ = pid;
  WaitUntilListening();
  base::Log::Info("chat broker: mosquitto on " + options_.host + ":" + std::to_string(port_));
  return port_;
}

void ChatBroker::WaitUntilListening() {
  // Tries 500 times, 10 ms apart, so about 5 seconds.
  for (int i = 0; i < 500; ++i) {
    if (Accepts(options_.host, port_)) return;
    int status = 0;
    // WNOHANG only looks whether the child has ended. If so, waitpid has reaped it and its id may
    // be reused, so pid_ is cleared to keep Stop from signalling another process.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("chat broker: mosquitto ended at start (see " + options_.dir + "/mosquitto.log)");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("chat broker: mosquitto does not listen on port " + std::to_string(port_));
}

void ChatBroker::Stop() {
  std::lock_guard lock(mutex_);
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Waiting reaps the child, so no zombie is left, and the broker is gone when Stop returns.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void ChatBroker::Kill() {
  std::lock_guard lock(mutex_);
  if (pid_ <= 0) return;
  // SIGKILL cannot be caught, so the broker gets no chance to shut down in order. port_ is kept
  // for the next Start.
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string ChatBroker::IssuePassword(const std::string& user) {
  std::lock_guard lock(mutex_);
  std::string password = RandomHex(16);
  // Only the hash is kept, so the password can be had from this one return value and never again.
  hashes_[user] = PasswordHash(password);
  WritePasswordFile();
  // With no broker running there is nothing to reload; the next Start writes the files from
  // hashes_ anyway.
  if (pid_ > 0) ReloadAndWait(user, password);
  return password;
}

void ChatBroker::Revoke(const std::string& user) {
  // A password that nobody is told.
  IssuePassword(user);
}

void ChatBroker::ReloadAndWait(const std::string& user, const std::string& password) {
  // The broker reads the file in its own time after the signal; a probe that gets in with the new
  // password proves it has.
  kill(pid_, SIGHUP);
  mosquitto_lib_init();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    // Declared inside the loop, so every attempt starts from -1, meaning no answer yet. The probe
    // holds a pointer to it and is destroyed before it goes out of scope.
    struct Answer {
      int rc = -1;
    } answer;
    mosquitto* probe = mosquitto_new(nullptr, true, &answer);
    if (!probe) break;
    mosquitto_int_option(probe, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_connect_v5_callback_set(probe, [](mosquitto*, void* self, int rc, int, const mosquitto_property*) {
      static_cast<Answer*>(self)->rc = rc;
    });
    mosquitto_username_pw_set(probe, user.c_str(), password.c_str());
    if (mosquitto_connect(probe, options_.host.c_str(), port_, 5) == MOSQ_ERR_SUCCESS) {
      // The probe has no thread of its own, so its network traffic is handled here, in up to 200
      // rounds of at most 10 ms, until the callback stores the broker's answer.
      for (int i = 0; i < 200 && answer.rc < 0; ++i) {
        if (mosquitto_loop(probe, 10, 1) != MOSQ_ERR_SUCCESS) break;
      }
      mosquitto_disconnect(probe);
    }
    mosquitto_destroy(probe);
    // 0 means admitted. Any other answer probably came before the file was read again, so another
    // probe follows after a short pause.
    if (answer.rc == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  base::Log::Warning("chat broker: the broker did not take the new password file in time");
}

}  // namespace devserver
