/*
 * Builds X.509 certificates in memory with OpenSSL. TestAuthority makes its self-signed root once,
 * and issue() then signs server certificates with that root's key, through the same make() that
 * built the root. Keys and certificates sit in shared pointers that free them through OpenSSL, so
 * copies of a Certificate share the same objects. A client can be given the root as PEM text or as
 * a file under its hashed name in a directory.
 */
#pragma once
// Certificates made on the spot for the TLS tests: a certificate authority of the test's own and
// server certificates it issues, for the names and the time span a case needs.
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace zem::test {

using X509Pointer = std::shared_ptr<X509>;
using KeyPointer = std::shared_ptr<EVP_PKEY>;

struct Certificate {
  X509Pointer certificate;
  KeyPointer key;

  // The text holds the certificate alone, without its key. The bytes belong to the memory BIO and
  // have no terminating zero, so they are copied by size before the BIO is freed.
  std::string pem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(bio.get(), certificate.get());
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
  }
};

// Days counted from now, negative in the past. The default begins yesterday, so the certificate is
// valid at once; {-10, -1} gives one that has already expired.
struct Validity {
  long fromDays = -1;
  long toDays = 30;
};

namespace certificates {

inline KeyPointer newKey() {
  KeyPointer key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  if (!key) throw std::runtime_error("cannot make a key");
  return key;
}

// The context tells OpenSSL which certificates the value refers to: "hash" is computed from the
// subject's public key, and "keyid" is copied from the issuer's key identifier. X509_add_ext
// stores a copy, so the extension is freed here.
inline void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (!extension) throw std::runtime_error("cannot make a certificate extension");
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

// Signed by issuerKey; issuer null makes it its own issuer.
inline Certificate make(const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey, Validity validity,
                        bool authority, const std::string& subjectAltNames) {
  // One counter for the whole process, as two certificates of one issuer must not share a serial
  // number.
  static long serial = 1;
  Certificate made{X509Pointer(X509_new(), X509_free), newKey()};
  X509* certificate = made.certificate.get();
  // The field counts from zero: 2 means version 3, the one that allows extensions.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
  X509_gmtime_adj(X509_getm_notBefore(certificate), validity.fromDays * 24 * 3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), validity.toDays * 24 * 3600);
  X509_set_pubkey(certificate, made.key.get());
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  // A root names itself as issuer, so its subject must be filled in before this point.
  X509* signer = issuer ? issuer : certificate;
  X509_set_issuer_name(certificate, X509_get_subject_name(signer));
  addExtension(certificate, signer, NID_subject_key_identifier, "hash");
  if (authority) {
    addExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    addExtension(certificate, signer, NID_authority_key_identifier, "keyid");
    addExtension(certificate, signer, NID_basic_constraints, "CA:FALSE");
    addExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
    addExtension(certificate, signer, NID_subject_alt_name, subjectAltNames.c_str());
  }
  // The signature covers every field above, so signing comes last; a later change would invalidate
  // it.
  if (!X509_sign(certificate, issuerKey ? issuerKey : made.key.get(), EVP_sha256())) {
    throw std::runtime_error("cannot sign a certificate");
  }
  return made;
}

}  // namespace certificates

class TestAuthority {
 public:
  explicit TestAuthority(const std::string& name)
      : root_(certificates::make(name, nullptr, nullptr, {-1, 365}, true, {})) {}

  // subjectAltNames as OpenSSL writes them: "IP:127.0.0.1,DNS:localhost".
  Certificate issue(const std::string& subjectAltNames = "IP:127.0.0.1,DNS:localhost", Validity validity = {}) const {
    return certificates::make("test server", root_.certificate.get(), root_.key.get(), validity, false,
                              subjectAltNames);
  }
  std::string pem() const { return root_.pem(); }
  // The name it goes by in a directory of authorities, as OpenSSL looks them up there.
  std::string hashedName() const {
    // Eight hex digits, ".0" and the terminator take 11 of the 16 characters.
    char name[16];
    std::snprintf(name, sizeof name, "%08lx.0", X509_subject_name_hash(root_.certificate.get()));
    return name;
  }

 private:
  Certificate root_;
};

}  // namespace zem::test
