/*
 * Turns a server's DER certificates into OpenSSL objects and has X509_verify_cert judge the leaf
 * for use as a TLS server. The remaining certificates are only helpers for building a path, while
 * trust comes from the store loaded here. Every OpenSSL object sits in a unique_ptr, so each early
 * return frees what was made so far. Failures before the verification count as Untrusted.
 */
#include "platform/kits/mail/internal/MailCertificateCheck.h"

#include <arpa/inet.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

namespace mail_kit {

namespace {

struct X509Deleter {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct StoreDeleter {
  void operator()(X509_STORE* store) const { X509_STORE_free(store); }
};
struct ContextDeleter {
  void operator()(X509_STORE_CTX* context) const { X509_STORE_CTX_free(context); }
};
// Frees the certificates along with the stack, so whatever is pushed onto it must be owned by it.
struct StackDeleter {
  void operator()(STACK_OF(X509) * stack) const { sk_X509_pop_free(stack, X509_free); }
};

std::unique_ptr<X509, X509Deleter> fromDer(const std::vector<unsigned char>& der) {
  // d2i_X509 moves the pointer it is given past the bytes it read, hence a local one. Bytes that
  // do not parse give null.
  const unsigned char* bytes = der.data();
  return std::unique_ptr<X509, X509Deleter>(d2i_X509(nullptr, &bytes, static_cast<long>(der.size())));
}

bool isAddress(const std::string& host) {
  unsigned char buffer[16];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

}  // namespace

CertificateVerdict checkServerCertificate(const std::vector<std::vector<unsigned char>>& chain,
                                          const std::string& host, const std::string& anchorFile) {
  if (chain.empty()) return CertificateVerdict::Untrusted;
  auto leaf = fromDer(chain.front());
  if (!leaf) return CertificateVerdict::Untrusted;
  std::unique_ptr<STACK_OF(X509), StackDeleter> intermediates(sk_X509_new_null());
  for (size_t i = 1; i < chain.size(); ++i) {
    // release() hands the certificate to the stack. One that does not parse is left out, and the
    // path may still be found without it.
    if (auto cert = fromDer(chain[i])) sk_X509_push(intermediates.get(), cert.release());
  }
  std::unique_ptr<X509_STORE, StoreDeleter> store(X509_STORE_new());
  const bool loaded = anchorFile.empty() ? X509_STORE_set_default_paths(store.get()) == 1
                                         : X509_STORE_load_file(store.get(), anchorFile.c_str()) == 1;
  if (!loaded) return CertificateVerdict::Untrusted;
  std::unique_ptr<X509_STORE_CTX, ContextDeleter> context(X509_STORE_CTX_new());
  if (!context || X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), intermediates.get()) != 1)
    return CertificateVerdict::Untrusted;
  // The parameters belong to the context and must be set before X509_verify_cert runs, as purpose
  // and host are checked there.
  X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(context.get());
  X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
  if (isAddress(host))
    X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
  else
    X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
  if (X509_verify_cert(context.get()) == 1) return CertificateVerdict::Trusted;
  const int error = X509_STORE_CTX_get_error(context.get());
  return error == X509_V_ERR_HOSTNAME_MISMATCH || error == X509_V_ERR_IP_ADDRESS_MISMATCH
             ? CertificateVerdict::WrongHost
             : CertificateVerdict::Untrusted;
}

}  // namespace mail_kit
