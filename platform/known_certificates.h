// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The certificates of FTPS servers that no authority vouches for (self-signed ones, most
// often) which the user said were the server's: trusted on first use, as ssh trusts a host
// key, and kept like known_hosts, one line a server:
//   [host]:port SHA256 AB:CD:...:EF
// in the data folder's known_certificates (mode 0600). A server whose certificate differs
// from the one kept for it is refused, always.

// DataFile("known_certificates").
std::string KnownCertificatesPath();
// How the file names `host` on `port`: "[host]:port".
std::string KnownCertificateName(const std::string& host, int port);
// The SHA-256 of the certificate's DER bytes as "AB:CD:...", as openssl x509 -fingerprint
// -sha256 shows it.
std::string CertificateFingerprint(const std::string& der);

// What the file's text says of `fingerprint` shown by `host` on `port`: Known when a line
// for the server holds it, Changed when lines for it hold only others, Unknown when none
// names it. Fingerprints compare without regard to letter case; lines that cannot be made
// out (and "#" comments) are passed over.
enum class KnownCertificate { Known, Unknown, Changed };
KnownCertificate LookUpCertificate(const std::string& text, const std::string& host, int port,
                                   const std::string& fingerprint);
// Appends the line for the server, making the file (0600) when missing and touching
// nothing else in it. False, with the reason, when it could not be written.
bool RememberCertificate(const std::string& host, int port, const std::string& fingerprint, std::string& error);
