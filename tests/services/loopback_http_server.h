#pragma once
// A tiny HTTP responder on the loopback interface: answers every request with
// one canned response (or the answer of `route` for its path, such as PNG
// tiles), or never answers (a stalled server), and records the requests it
// received, heads and bodies (read to their Content-Length).
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>
#include <optional>
#include <utility>

namespace kx::test {

class LoopbackHttpServer : public QObject {
 public:
  LoopbackHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        auto* buffer = new QByteArray();
        QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
          buffer->append(socket->readAll());
          const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
          if (headEnd < 0) return;
          if (buffer->size() - headEnd - 4 < contentLength(buffer->left(headEnd))) return;
          requests_.append(*buffer);
          const QByteArray path = buffer->split(' ').value(1);
          buffer->clear();
          if (stall_) return;
          int status = status_;
          QByteArray type = "application/json", body = body_;
          if (route)
            if (auto r = route(path)) status = 200, type = r->first, body = r->second;
          QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " X\r\n" + "Content-Type: " + type +
                           "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
                           body;
          socket->write(out);
          socket->disconnectFromHost();
        });
      }
    });
  }

  void respond(int status, QByteArray body) {
    status_ = status;
    body_ = std::move(body);
    stall_ = false;
  }
  void stall() { stall_ = true; }
  // An answer of its own for a path (content type and body), none for the canned one.
  std::function<std::optional<std::pair<QByteArray, QByteArray>>(const QByteArray& path)> route;

  static qsizetype contentLength(const QByteArray& head) {
    for (const QByteArray& line : head.split('\n'))
      if (line.trimmed().toLower().startsWith("content-length:")) return line.mid(15).trimmed().toLongLong();
    return 0;
  }
  // The body of the n-th request.
  QByteArray requestBody(int n = 0) const {
    const QByteArray r = requests_.value(n);
    const qsizetype at = r.indexOf("\r\n\r\n");
    return at < 0 ? QByteArray() : r.mid(at + 4);
  }

  QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
  const QList<QByteArray>& requests() const { return requests_; }
  // "GET /path?query HTTP/1.1" of the n-th request.
  QByteArray requestLine(int n = 0) const { return requests_.value(n).split('\r').value(0); }

 private:
  QTcpServer server_;
  QList<QByteArray> requests_;
  int status_ = 200;
  QByteArray body_;
  bool stall_ = false;
};

}  // namespace kx::test
