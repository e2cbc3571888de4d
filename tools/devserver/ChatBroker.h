#pragma once
// The chat's MQTT broker for play and for tests: Debian's mosquitto run as a child process on a
// loopback port with a configuration generated under `dir`. Nobody connects anonymously; each
// player's credentials (user name = the uid as decimal text, a password handed out at each
// sign-in) are written to the broker's password file, stored only as PBKDF2 hashes, and the broker
// re-reads it on SIGHUP, which also disconnects every session whose password no longer holds. A
// new password is issued at every sign-in and only returned once the broker admits it, so the
// replaced one stops working at once. The ACL lets every player read the channels, the histories
// and its own private messages, and publish nothing but its own submissions; only the service
// account (the relay and the history keeper) publishes where players read:
//
//   tavrin/submit/<uid>/chat/<channel>       a player's message for a channel (body: the chat JSON)
//   tavrin/submit/<uid>/private/<target uid> a player's private message
//   tavrin/chat/<channel>/<sender uid>       a channel message as the relay stamped it
//   tavrin/private/<target uid>/<sender uid> a private message as the relay stamped it
//   tavrin/history/<channel>                 the retained last 100 messages of a channel
//
// The broker caps every message at kMessageSizeLimit (the relay takes far less from a player) and
// queues generously, so that a flood from one player waits for the relay instead of pushing out
// the messages of others. The broker dies with this object, and with this process (it is asked to
// on its parent's death).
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
  // The account of the relay and the history keeper (its name cannot be a uid).
  static constexpr const char* kServiceUser = "tavrin-service";
  // The largest message the broker takes from anyone (a whole channel history fits).
  static constexpr size_t kMessageSizeLimit = 512 * 1024;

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

  // A new password of `user` (every earlier one stops working and its sessions are closed).
  // Returns once the broker admits the new one (or after a few seconds, logged).
  std::string IssuePassword(const std::string& user);
  // Takes `user`'s access away (its sessions are closed) until its next sign-in.
  void Revoke(const std::string& user);

 private:
  void WriteFiles();
  void WritePasswordFile();
  void WaitUntilListening();
  // Asks the broker to re-read the password file and waits until `user` gets in with `password`.
  void ReloadAndWait(const std::string& user, const std::string& password);

  Options options_;
  int port_ = 0;
  pid_t pid_ = -1;
  std::string servicePassword_;
  std::mutex mutex_;
  std::map<std::string, std::string> hashes_;     // user -> password file hash
};

}  // namespace devserver
