// The client speaks HTTPS to a server whose certificate it can verify, and to no other.
#include <gtest/gtest.h>

#include "tests/server/ServerClientFixture.h"
#include "tests/support/LoopbackCertificates.h"

namespace servertest {
namespace {

// The same server runs throughout; between the two halves only the authority file given to the web
// client changes.
TEST_F(ServerClientTest, SelfSignedServerIsRefusedUntilItsAuthorityIsTrusted) {
  LoopbackCertificates certs((dir_).string());
  devserver::DevServerOptions options;
  options.contentDir = (dir_ / "content").string();
  options.tlsCertFile = certs.CertFile();
  options.tlsKeyFile = certs.KeyFile();
  // Starts the server again with a certificate and key. The scheme check below makes sure the test
  // does not pass over plain HTTP.
  StartServer(options);
  ASSERT_EQ(scheme_, "https");

  base::LogCapture log;
  Got<std::optional<VersionInfo>> refused;
  client_->CheckVersion(refused.Callback());
  ASSERT_TRUE(PumpUntil([&] { return refused.Arrived(); }));
  EXPECT_EQ(refused.state, NetworkState::ERROR);
  EXPECT_TRUE(log.Contains("Error: ", base::LogLevel::Error));
  EXPECT_TRUE(log.Contains(" 0", base::LogLevel::Error));
  // The certificate is rejected during the handshake, before any HTTP request is sent, so the
  // server has nothing to log.
  EXPECT_TRUE(Requests("version").empty());

  ConfigureWebClient(certs.CaFile());
  Got<std::optional<VersionInfo>> accepted;
  client_->CheckVersion(accepted.Callback());
  AuthLoginInfo login = SignIn("guest-tls");
  // SignIn waits for its own reply, and the version reply may arrive after it, so it needs a wait
  // of its own.
  ASSERT_TRUE(PumpUntil([&] { return accepted.Arrived(); }));
  EXPECT_EQ(accepted.state, NetworkState::NORMAL);
  EXPECT_EQ((*accepted.value)->spec_version, 57);
  Got<std::optional<::LobbyInfo>> lobby;
  client_->LobbyInfo(lobby.Callback());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(lobby.state, NetworkState::NORMAL);
  EXPECT_EQ(Requests("users/lobby").at(0).Header("Authorization"), "Bearer " + devserver::LoggedRequest::Mark(login.token));
}

}  // namespace
}  // namespace servertest
