/*
 * Makes an EC key and a certificate signed with that same key, and stores both as PEM files that
 * later runs pick up again. The steps depend on their order: the public key goes in before the
 * extensions, since the subject key identifier is a hash of it, and signing comes last because the
 * signature covers all the other fields. Failures return false with a reason for the caller to
 * show.
 */
#include "tools/dev-server/DevCertificate.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace devserver {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate stands as both issuer and subject, as it signs itself; the "hash" value reads
  // the public key from here.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  const bool added = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return added;
}

// The key file is narrowed to owner access while still empty, before any key bytes go in.
bool Write(const CertificateFiles& files, EVP_PKEY* key, X509* cert, std::string& error) {
  File keyFile(std::fopen(files.privateKey.c_str(), "wb"));
  if (!keyFile) {
    error = "cannot write " + files.privateKey;
    return false;
  }
  ::chmod(files.privateKey.c_str(), 0600);
  File certFile(std::fopen(files.certificate.c_str(), "wb"));
  if (!certFile) {
    error = "cannot write " + files.certificate;
    return false;
  }
  if (PEM_write_PrivateKey(keyFile.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
      PEM_write_X509(certFile.get(), cert) != 1) {
    error = "cannot encode the certificate";
    return false;
  }
  return true;
}

}  // namespace

bool EnsureCertificate(const std::string& dir, const std::string& name, CertificateFiles& out, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  out.certificate = (fs::path(dir) / (name + ".pem")).string();
  out.privateKey = (fs::path(dir) / (name + ".key")).string();
  // Only presence is checked. If either file is missing, both are made anew, since a key and a
  // certificate from different runs would not match.
  if (fs::exists(out.certificate) && fs::exists(out.privateKey)) return true;

  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
  if (!key || !cert) {
    error = "cannot make a key";
    return false;
  }
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  std::FILE* random = std::fopen("/dev/urandom", "rb");
  if (!random || std::fread(serial, 1, sizeof serial, random) != sizeof serial) {
    if (random) std::fclose(random);
    error = "no random serial number";
    return false;
  }
  std::fclose(random);
  // With the top bit clear the serial fits in 16 bytes of DER; otherwise a leading zero byte would
  // be added to keep it positive.
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 825);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* subject = X509_get_subject_name(cert.get());
  const std::string common = "streetline " + name;
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(common.c_str()), -1,
                             -1, 0);
  X509_set_issuer_name(cert.get(), subject);
  // CA:TRUE with keyCertSign lets a client load this certificate as its own trust anchor, and the
  // alternative names are what the host check compares.
  if (!AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") ||
      !AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
      !AddExtension(cert.get(), NID_subject_key_identifier, "hash")) {
    error = "cannot set the certificate's extensions";
    return false;
  }
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
    error = "cannot sign the certificate";
    return false;
  }
  return Write(out, key.get(), cert.get(), error);
}

}  // namespace devserver
