// HTTPS with a given certificate and key.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

#include "tests/devserver/DevServerFixture.h"

namespace devserver {
namespace {

// Writes a fresh self-signed certificate for 127.0.0.1 and its key as PEM files.
void WriteSelfSignedCertificate(const std::string& certFile, const std::string& keyFile) {
  // The ASSERT macros return from the enclosing function, which therefore has to be void; a
  // failure here ends this helper, not the calling test.
  EVP_PKEY* key = EVP_EC_gen("prime256v1");
  ASSERT_NE(key, nullptr);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Starting a minute in the past keeps the certificate valid from its first use; it runs out
  // after an hour.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, as a self-signed certificate needs.
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  // A client that connects by address looks for it in the alternative name, and CA:TRUE lets the
  // same certificate stand as the client's trust root.
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    ASSERT_NE(ext, nullptr);
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so the extension is still ours to free.
    X509_EXTENSION_free(ext);
  }
  // Signing comes last because the signature covers all the fields and extensions set above.
  // X509_sign returns 0 on failure.
  ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
  FILE* f = std::fopen(certFile.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  PEM_write_X509(f, cert);
  std::fclose(f);
  f = std::fopen(keyFile.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // Without a cipher the key is written unencrypted, so loading it takes no passphrase.
  PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(DevServerHttpsTest, ServesTlsWithTheGivenCertificate) {
  auto dir = MakeTempDir("tls");
  std::string certFile = (dir / "cert.pem").string(), keyFile = (dir / "key.pem").string();
  WriteSelfSignedCertificate(certFile, keyFile);
  DevServerOptions options;
  options.tlsCertFile = certFile;
  options.tlsKeyFile = keyFile;
  DevServer server(options);
  int port = server.Start();
  ASSERT_TRUE(server.IsTls());

  httplib::SSLClient trusting("127.0.0.1", port);
  trusting.set_ca_cert_path(certFile.c_str());
  trusting.enable_server_certificate_verification(true);
  auto ok = trusting.Post("/tavrinhold-idle/time", "{}", "application/json");
  ASSERT_TRUE(ok) << httplib::to_string(ok.error());
  EXPECT_EQ(ok->status, 200);

  httplib::SSLClient verifying("127.0.0.1", port);
  // No file of this name was written, so this client has no root to check the certificate against
  // and the same request must fail.
  verifying.set_ca_cert_path((dir / "none.pem").string().c_str());
  verifying.enable_server_certificate_verification(true);
  EXPECT_FALSE(verifying.Post("/tavrinhold-idle/time", "{}", "application/json"));

  // A dropped connection over TLS leaves the server (and this process) running.
  server.InjectFault("time", Fault::Drop(), 1);
  EXPECT_FALSE(trusting.Post("/tavrinhold-idle/time", "{}", "application/json"));
  // The drop was good for one call, so the same client gets through again.
  EXPECT_EQ(trusting.Post("/tavrinhold-idle/time", "{}", "application/json")->status, 200);
  server.Stop();
  std::filesystem::remove_all(dir);

  // The folder is already removed, so neither PEM file exists; the failure has to come out of
  // Start as an exception.
  options.tlsKeyFile = (dir / "missing.pem").string();
  DevServer broken(options);
  EXPECT_THROW(broken.Start(), std::runtime_error);
}

}  // namespace
}  // namespace devserver
