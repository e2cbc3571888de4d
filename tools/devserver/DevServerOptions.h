#pragma once
// How a DevServer is started.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace devserver {

struct DevServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;                       // 0: any free port (DevServer::Start returns it)
  std::string dataPath = ":memory:";  // the SQLite file of the server's state (made 0600)
  std::string contentDir = TAVRIN_CONTENT_DIR;  // holds spec/ and config/
  std::string tlsCertFile;            // both set: HTTPS with this certificate (PEM) and key
  std::string tlsKeyFile;
  // The secret every admin call carries in the X-Admin-Secret header; empty: a random one per run.
  std::string adminSecret;
  size_t requestLogLimit = 1000;           // the oldest entries go beyond this many
  size_t requestLogBodyLimit = 256 * 1024;  // logged bodies are cut to this many bytes
  size_t maxBodyBytes = 4 * 1024 * 1024;    // a larger request body is answered 413
  int readTimeoutSeconds = 2;         // a connection that sends nothing for this long is closed
  int keepAliveSeconds = 1;           // an idle kept-alive connection is closed after this long
  size_t maxWorkers = 1024;           // connections served at once
  // A request's line and headers must all arrive within this long, however slowly they trickle.
  int headerDeadlineMs = 10000;
  size_t maxHeaders = 100;                // more header lines are answered 431
  size_t maxHeaderBytes = 64 * 1024;      // a larger header section is answered 431
  size_t maxConnectionsPerPeer = 256;     // further connections from one address are closed at once
  int64_t sessionLifetimeSeconds = 7 * 86400;  // a sign-in's token expires after this long
  std::string chatDir;                // set: runs the chat broker with its files here
  int chatPort = 0;                   // the broker's port (0: a free one)
  // The channels players may write to, and each player's rate (a burst, then so many a second).
  std::set<std::string> chatChannels{"TAVRINHOLD_PUBLIC", "PUBLIC", "SYSTEM"};
  double chatRatePerSecond = 1.0;
  double chatBurst = 5.0;
};

}  // namespace devserver
