/*
 * Serves one fixed JSON body over TLS on the loopback address, so that a client's HTTPS path can
 * be exercised inside a test. The constructor makes a key and a self-signed certificate, writes
 * the certificate out as PEM, fills the TLS context and only then opens the listener and starts
 * the thread. Serve takes connections one at a time and hands each to Answer, which does the
 * handshake, reads the request head and sends the reply. The count of answers is atomic because
 * the server thread raises it while the test reads it.
 */
#include "loopback_tls_server.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "support/loopback_http_server.h"

namespace kf::test {
namespace {

constexpr auto kLifetime = std::chrono::seconds(20);

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
struct SslFree {
  void operator()(SSL* ssl) const { SSL_free(ssl); }
};

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the extension made here must still be freed.
void AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  if (X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value)) {
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
  }
}

/// A certificate for 127.0.0.1 that signs itself, valid for an hour.
std::unique_ptr<X509, CertificateFree> SelfSigned(EVP_PKEY* key) {
  std::unique_ptr<X509, CertificateFree> certificate(X509_new());
  X509* cert = certificate.get();
  // Version numbers count from zero, so 2 means X.509 v3, the version that allows the extensions
  // added below.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
  // The signature covers every field set above, so signing has to come last.
  X509_sign(cert, key, EVP_sha256());
  return certificate;
}

}  // namespace

void LoopbackTlsServer::ContextFree::operator()(ssl_ctx_st* context) const { SSL_CTX_free(context); }

LoopbackTlsServer::LoopbackTlsServer(std::string body, const std::filesystem::path& certificateFile)
    : body_(std::move(body)) {
  // If the key or the context cannot be made, the constructor returns with listener_ still -1.
  // Listening() then reports false and no thread is started.
  const std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
  if (!key) return;
  const auto certificate = SelfSigned(key.get());
  if (FILE* out = std::fopen(certificateFile.c_str(), "w")) {
    PEM_write_X509(out, certificate.get());
    std::fclose(out);
  }
  context_.reset(SSL_CTX_new(TLS_server_method()));
  // The context takes its own references to the certificate and the key, so the local owners may
  // release theirs when the constructor ends.
  if (!context_ || SSL_CTX_use_certificate(context_.get(), certificate.get()) != 1 ||
      SSL_CTX_use_PrivateKey(context_.get(), key.get()) != 1) {
    context_.reset();
    return;
  }
  listener_ = OpenLoopbackListener(port_);
  if (listener_ >= 0) thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

LoopbackTlsServer::~LoopbackTlsServer() {
  // The thread must be stopped and joined before the listener is closed, or Serve could still be
  // waiting on a descriptor that is no longer its own.
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string LoopbackTlsServer::Url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackTlsServer::Serve(std::stop_token stop) {
  const auto until = std::chrono::steady_clock::now() + kLifetime;
  for (int connections = 0; connections < kMaxConnections && WaitFor(listener_, POLLIN, stop, until); ++connections) {
    const int connection = ::accept(listener_, nullptr, nullptr);
    // A failed accept still uses up one of the kMaxConnections turns, which keeps the loop
    // bounded.
    if (connection < 0) continue;
    // The handshake and the answer block, but never for longer than this.
    const timeval limit{2, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    Answer(connection);
    ::close(connection);
  }
}

void LoopbackTlsServer::Answer(int connection) {
  const std::unique_ptr<SSL, SslFree> ssl(SSL_new(context_.get()));
  if (!ssl) return;
  SSL_set_fd(ssl.get(), connection);
  if (SSL_accept(ssl.get()) != 1) {
    ERR_clear_error();  // a client that refused the certificate
    return;
  }
  std::string request;
  char buffer[2048];
  // One read may bring only part of the head, so reading goes on until the blank line that ends
  // it.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    const int got = SSL_read(ssl.get(), buffer, sizeof buffer);
    if (got <= 0) return;
    request.append(buffer, size_t(got));
  }
  const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                            std::to_string(body_.size()) + "\r\n\r\n" + body_;
  if (SSL_write(ssl.get(), reply.data(), int(reply.size())) > 0) ++answered_;
  SSL_shutdown(ssl.get());
}

}  // namespace kf::test
