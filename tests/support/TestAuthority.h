#pragma once

#include <string>

// Certificates for the servers that tests start on loopback: a certificate
// authority made for the test (the trust anchor the client is told to use) and a
// server certificate it signed for `commonName` and `altNames` ("DNS:localhost,
// IP:127.0.0.1"). The key file gets mode 0600.
struct TestAuthority {
  std::string anchorFile;  // PEM of the authority
  std::string certFile;    // PEM of the server's certificate
  std::string keyFile;     // PEM of the server's key

  // Writes the three files into `folder` ("anchor.pem", "server.crt",
  // "server.key" unless other paths are set first); false on any failure.
  bool write(const std::string& folder, const std::string& authorityName, const std::string& commonName,
             const std::string& altNames);
};
