#pragma once
// A tiny HTTP responder on the loopback interface: answers every request with
// one canned response, or never answers (a stalled server), and records the
// request lines and heads it received.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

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
          if (!buffer->contains("\r\n\r\n")) return;
          requests_.append(*buffer);
          buffer->clear();
          if (stall_) return;
          QByteArray out = "HTTP/1.1 " + QByteArray::number(status_) + " X\r\n" +
                           "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                           QByteArray::number(body_.size()) + "\r\n\r\n" + body_;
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

  QUrl baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
  }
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
