#pragma once

#include <string>
#include <vector>

// Private to the mail kit: checks a server's certificate chain (DER, leaf first)
// and its host name with OpenSSL, against the authorities of `anchorFile` or,
// when that is empty, the system's. An address host ("127.0.0.1") is matched
// against the certificate's IP entries, a name against its DNS entries.
namespace mail_kit {

enum class CertificateVerdict { Trusted, Untrusted, WrongHost };

CertificateVerdict checkServerCertificate(const std::vector<std::vector<unsigned char>>& chain,
                                          const std::string& host, const std::string& anchorFile);

}  // namespace mail_kit
