#pragma once
// A throw-away certificate authority and a server certificate it signed (by default for 127.0.0.1
// and localhost), written as PEM files into a folder, for TLS tests against a loopback server.
#include <string>

class LoopbackCertificates {
 public:
  // Writes ca.pem, server.pem and server-key.pem into `folder`. Throws on failure.
  explicit LoopbackCertificates(const std::string& folder,
                            const std::string& serverNames = "IP:127.0.0.1,DNS:localhost");

  const std::string& CaFile() const { return caFile_; }
  const std::string& CertFile() const { return certFile_; }
  const std::string& KeyFile() const { return keyFile_; }

 private:
  std::string caFile_;
  std::string certFile_;
  std::string keyFile_;
};
