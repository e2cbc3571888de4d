#pragma once
// How a DevServer is started.
#include <cstddef>
#include <string>

namespace devserver {

struct DevServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;                       // 0: any free port (DevServer::Start returns it)
  std::string dataPath = ":memory:";  // the SQLite file of the server's state
  std::string contentDir = TAVRIN_CONTENT_DIR;  // holds spec/ and config/
  std::string tlsCertFile;            // both set: HTTPS with this certificate (PEM) and key
  std::string tlsKeyFile;
  size_t requestLogLimit = 2000;      // the oldest entries go beyond this many
  std::string chatDir;                // set: runs the chat broker with its files here
  int chatPort = 0;                   // the broker's port (0: a free one)
};

}  // namespace devserver
