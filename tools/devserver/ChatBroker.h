#pragma once
// The chat's MQTT broker for play and for tests: Debian's mosquitto run as a child process on a
// loopback port with a configuration generated under `dir`. Nobody connects anonymously; each
// player's credentials (user name = the uid as decimal text, a password handed out at sign-in) are
// written to the broker's password file, stored only as PBKDF2 hashes, and the broker re-reads
// it on SIGHUP. The ACL lets every player read the channels and the history, and publish only
// under a topic level that carries its own id:
//
//   tavrin/chat/<channel>/<sender uid>       a channel message (body: the game's chat JSON)
//   tavrin/private/<target uid>/<sender uid> a private message (readable by the target only)
//   tavrin/history/<channel>                 the retained last 100 messages of a channel
//
// The broker dies with this object, and with this process (it is asked to on its parent's death).
#include <map>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace devserver {

class ChatBroker {
 public:
  struct Options {
    std::string dir;                    // holds the configuration, password file, ACL and log
    std::string host = "127.0.0.1";
    int port = 0;                       // 0: a free port
  };
  // The account of the history keeper (its name cannot be a uid).
  static constexpr const char* kServiceUser = "tavrin-history";

  explicit ChatBroker(Options options);
  ~ChatBroker();
  ChatBroker(const ChatBroker&) = delete;
  ChatBroker& operator=(const ChatBroker&) = delete;

  // Starts the broker and waits until it accepts connections; returns the port. Throws
  // std::runtime_error when it does not come up. Starting again (after Kill) keeps the port.
  int Start();
  // Ends the broker (SIGTERM, then waits). Safe to call twice.
  void Stop();
  // Ends it at once without letting it close its connections (tests of a lost broker).
  void Kill();
  bool IsRunning() const { return pid_ > 0; }
  int Port() const { return port_; }
  const std::string& Host() const { return options_.host; }
  const std::string& ServicePassword() const { return servicePassword_; }

  // The password of `user`, issued (and handed to the broker) on first use.
  std::string IssuePassword(const std::string& user);

 private:
  void WriteFiles();
  void WritePasswordFile();
  void WaitUntilListening();

  Options options_;
  int port_ = 0;
  pid_t pid_ = -1;
  std::string servicePassword_;
  std::mutex mutex_;
  std::map<std::string, std::string> hashes_;     // user -> password file hash
  std::map<std::string, std::string> passwords_;  // user -> password (kept in memory only)
};

}  // namespace devserver
