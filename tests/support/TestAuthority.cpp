#include "tests/support/TestAuthority.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>

namespace test_authority_detail {

struct KeyAndCert {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  ~KeyAndCert() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (!extension) return;
  X509_add_ext(cert, extension, -1);
  X509_EXTENSION_free(extension);
}

// A certificate for `commonName`, signed by the issuer (self-signed without one).
bool makeCertificate(KeyAndCert& out, const char* commonName, const KeyAndCert* issuer, long serial,
                     const std::string& altNames) {
  out.key = EVP_EC_gen("P-256");
  out.cert = X509_new();
  if (!out.key || !out.cert) return false;
  X509_set_version(out.cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(out.cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(out.cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(out.cert), 2 * 24 * 3600);
  X509_set_pubkey(out.cert, out.key);
  X509_NAME* name = X509_get_subject_name(out.cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                             -1, 0);
  X509* issuerCert = issuer ? issuer->cert : out.cert;
  X509_set_issuer_name(out.cert, X509_get_subject_name(issuerCert));
  if (!issuer) {
    addExtension(out.cert, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(out.cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    addExtension(out.cert, issuerCert, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(out.cert, issuerCert, NID_key_usage, "critical,digitalSignature,keyAgreement");
    addExtension(out.cert, issuerCert, NID_ext_key_usage, "serverAuth");
    addExtension(out.cert, issuerCert, NID_subject_alt_name, altNames.c_str());
  }
  addExtension(out.cert, issuerCert, NID_subject_key_identifier, "hash");
  return X509_sign(out.cert, issuer ? issuer->key : out.key, EVP_sha256()) > 0;
}

bool writeCertificate(const std::string& path, X509* cert) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  const bool ok = PEM_write_X509(file, cert) == 1;
  std::fclose(file);
  return ok;
}

bool writeKey(const std::string& path, EVP_PKEY* key) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  FILE* file = ::fdopen(fd, "w");
  if (!file) {
    ::close(fd);
    return false;
  }
  const bool ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  std::fclose(file);
  return ok;
}

}  // namespace test_authority_detail

bool TestAuthority::write(const std::string& folder, const std::string& authorityName,
                          const std::string& commonName, const std::string& altNames) {
  namespace detail = test_authority_detail;
  detail::KeyAndCert authority;
  detail::KeyAndCert server;
  if (!detail::makeCertificate(authority, authorityName.c_str(), nullptr, 1, {}) ||
      !detail::makeCertificate(server, commonName.c_str(), &authority, 2, altNames))
    return false;
  if (anchorFile.empty()) anchorFile = folder + "/anchor.pem";
  if (certFile.empty()) certFile = folder + "/server.crt";
  if (keyFile.empty()) keyFile = folder + "/server.key";
  return detail::writeCertificate(anchorFile, authority.cert) && detail::writeCertificate(certFile, server.cert) &&
         detail::writeKey(keyFile, server.key);
}
