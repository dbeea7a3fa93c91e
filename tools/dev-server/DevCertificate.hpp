#pragma once
// Self-signed certificates for 127.0.0.1 and localhost, made once and kept.
#include <string>

namespace devserver {

struct CertificateFiles {
  std::string certificate;  // PEM
  std::string privateKey;   // PEM, readable by the owner only
};

// Makes `dir`/NAME.pem and NAME.key unless both exist; false with the reason in `error`.
bool EnsureCertificate(const std::string& dir, const std::string& name, CertificateFiles& out, std::string& error);

}  // namespace devserver
