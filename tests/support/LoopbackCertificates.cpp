/*
 * Builds a two-level certificate chain in memory with OpenSSL and writes it out as PEM. A
 * self-signed root is made first, because the server certificate takes its issuer name, key
 * identifier and signature from it. OpenSSL objects are held by owning pointers, so a failed step
 * that throws still frees them. The root's private key is not written and goes when the
 * constructor ends.
 */
#include "tests/support/LoopbackCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("loopback certificates: ") + what);
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Subject and issuer must be in the context: "hash" digests the subject's public key and "keyid"
  // reads the issuer's key identifier.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  Check(ext != nullptr, "extension");
  X509_add_ext(cert, ext, -1);
  // X509_add_ext stores a copy, so this one is still ours to free.
  X509_EXTENSION_free(ext);
}

// A null issuer makes a self-signed authority, so issuerKey must then be the certificate's own
// key; names is used only when there is an issuer.
Cert MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
              long serial, const std::string& names = {}) {
  Cert cert(X509_new());
  X509* x = cert.get();
  // Versions count from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
  // Starting an hour back tolerates small clock differences.
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
  X509_set_pubkey(x, key);
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509* signer = issuer ? issuer : x;
  X509_set_issuer_name(x, X509_get_subject_name(signer));
  AddExtension(x, signer, NID_subject_key_identifier, "hash");
  if (!issuer) {
    AddExtension(x, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(x, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(x, signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(x, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(x, signer, NID_ext_key_usage, "serverAuth");
    AddExtension(x, signer, NID_subject_alt_name, names.c_str());
    AddExtension(x, signer, NID_authority_key_identifier, "keyid");
  }
  // Signing comes last because the signature covers every field and extension set above.
  Check(X509_sign(x, issuerKey, EVP_sha256()) > 0, "sign");
  return cert;
}

void WriteCert(const std::string& path, X509* cert) {
  FILE* f = std::fopen(path.c_str(), "wb");
  Check(f != nullptr, "open certificate file");
  bool ok = PEM_write_X509(f, cert) == 1;
  // Close before checking, so a failed write does not leak the handle.
  std::fclose(f);
  Check(ok, "write certificate");
}

void WriteKey(const std::string& path, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "wb");
  Check(f != nullptr, "open key file");
  // With no cipher given, the key is written unencrypted.
  bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  std::fclose(f);
  Check(ok, "write key");
}

}  // namespace

LoopbackCertificates::LoopbackCertificates(const std::string& folder, const std::string& serverNames)
    : caFile_(folder + "/ca.pem"),
      certFile_(folder + "/server.pem"),
      keyFile_(folder + "/server-key.pem") {
  Key caKey(EVP_EC_gen("P-256"));
  Key serverKey(EVP_EC_gen("P-256"));
  Check(caKey && serverKey, "key generation");
  Cert ca = MakeCert(caKey.get(), "Test Authority", nullptr, caKey.get(), 1);
  Cert server = MakeCert(serverKey.get(), "test server", ca.get(), caKey.get(), 2, serverNames);
  WriteCert(caFile_, ca.get());
  WriteCert(certFile_, server.get());
  WriteKey(keyFile_, serverKey.get());
}
