// SPDX-License-Identifier: GPL-3.0-or-later
// The TLS side of the client (FTPS): the server's certificate checked against the
// system's authorities and the site's own bundle, else against the certificates the user
// trusted on first use (known_certificates.h).
#include "platform/ftp_client.h"
#include "platform/known_certificates.h"
#include "shared/translation.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <iterator>

namespace {

CURL* Handle(void* p) { return static_cast<CURL*>(p); }

std::string KnownCertificatesText() {
  std::ifstream in(KnownCertificatesPath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool NameMatches(X509* certificate, const std::string& host) {
  return X509_check_host(certificate, host.c_str(), host.size(), 0, nullptr) == 1 ||
         X509_check_ip_asc(certificate, host.c_str(), 0) == 1;
}

// Takes the place of OpenSSL's own check of the server's chain (and of curl's check of
// the name, which it is told to leave): a certificate kept for the server must be this
// one; without one kept, an authority must vouch for it and its name, or the user must
// have accepted this very certificate, which is then kept.
int VerifyServer(X509_STORE_CTX* store, void* data) {
  auto* check = static_cast<TlsCertificateCheck*>(data);
  const bool chain = X509_verify_cert(store) == 1;
  const int chainError = X509_STORE_CTX_get_error(store);
  X509* leaf = X509_STORE_CTX_get0_cert(store);
  if (!leaf) return 0;
  unsigned char* der = nullptr;
  int length = i2d_X509(leaf, &der);
  if (length <= 0) return 0;
  check->fingerprint = CertificateFingerprint(std::string(reinterpret_cast<char*>(der), static_cast<size_t>(length)));
  OPENSSL_free(der);
  auto accept = [store] {
    X509_STORE_CTX_set_error(store, X509_V_OK);
    return 1;
  };
  auto refuse = [store](FtpFailure verdict, TlsCertificateCheck* c) {
    c->verdict = verdict;
    X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
  };
  switch (LookUpCertificate(KnownCertificatesText(), check->host, check->port, check->fingerprint)) {
    case KnownCertificate::Known:
      return accept();
    case KnownCertificate::Changed:
      return refuse(FtpFailure::CertificateChanged, check);
    case KnownCertificate::Unknown:
      break;
  }
  if (chain && NameMatches(leaf, check->host)) return accept();
  check->problem =
      chain ? Tr("FtpConnection", "it is made out to another name") : X509_verify_cert_error_string(chainError);
  if (check->fingerprint != check->accepted) return refuse(FtpFailure::CertificateUnknown, check);
  std::string error;
  check->added = RememberCertificate(check->host, check->port, check->fingerprint, error);
  check->note = check->added
                    ? Fill(Tr("FtpConnection", "The server's certificate was added to %1."), {KnownCertificatesPath()})
                    : Fill(Tr("FtpConnection", "The server's certificate could not be added to %1: %2."),
                           {KnownCertificatesPath(), error});
  return accept();
}

CURLcode SetUpContext(CURL*, void* context, void* data) {
  SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(context), &VerifyServer, data);
  return CURLE_OK;
}

}  // namespace

void FtpConnection::SetUpTls() {
  CURL* h = Handle(curl_);
  curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  if (!options_.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, options_.caFile.c_str());
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 0L);  // VerifyServer checks the name
  curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &SetUpContext);
  curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &tlsCheck_);
}
