/*
 * Pairs each accepted client socket with a socket of its own to the target port and reads just
 * enough HTTP to tell heads from bodies measured by Content-Length. The request side queues a
 * fault with each head it forwards, and the answer side takes them off in the same order, so
 * answers find their requests by order alone. The socket signals drive everything, and both
 * directions share one Conn whose end is close().
 */
#include "support/fault_proxy.h"

#include <QTcpSocket>
#include <deque>
#include <sys/socket.h>

namespace kx::test {

namespace {

// The value of a header in a message head, empty when it has none.
QByteArray headerOf(const QByteArray& head, const QByteArray& name) {
  // Splitting at the newline leaves a carriage return on each line, which trimmed() takes off:
  // "content-length: 12\r" gives "12". The first match wins.
  for (const QByteArray& line : head.split('\n')) {
    const int colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(colon + 1).trimmed();
  }
  return {};
}

}  // namespace

struct FaultProxy::Conn {
  QTcpSocket* client = nullptr;
  QTcpSocket* server = nullptr;
  QByteArray fromClient, fromServer, unsent;  // unsent: for the server, before it is connected
  qint64 requestBodyLeft = 0, answerBodyLeft = 0;
  bool raw = false;                              // upgraded: bytes pass both ways unread
  bool inAnswer = false;                         // the head of the answer under way has passed
  std::deque<std::pair<Exchange, Fault>> asked;  // requests waiting for their answers
  Fault fault = Fault::None;                     // of the answer under way
  // Body bytes that may still pass before the fault strikes; read only while a fault is set.
  qint64 passBeforeFault = 0;
  bool stalled = false, closed = false;
};

FaultProxy::FaultProxy(quint16 targetPort, QObject* parent) : QObject(parent), target_(targetPort) {
  // Port 0 lets the system pick a free port, which port() then reports.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &FaultProxy::accept);
}

FaultProxy::~FaultProxy() { dropAll(); }

QUrl FaultProxy::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }

void FaultProxy::dropAll() {
  // A copy, since close() takes entries out of conns_ during the loop.
  const auto all = conns_.values();
  for (const auto& c : all) close(c, false);
}

void FaultProxy::accept() {
  while (QTcpSocket* client = server_.nextPendingConnection()) {
    auto c = std::make_shared<Conn>();
    c->client = client;
    c->server = new QTcpSocket(this);
    client->setParent(this);
    conns_.insert(c.get(), c);
    // The handlers hold the Conn weakly, so removing it from conns_ can free it; the lock keeps it
    // alive while a handler runs, even one that closes it.
    std::weak_ptr<Conn> weak = c;
    auto with = [weak](auto f) {
      return [weak, f] {
        if (auto c = weak.lock()) f(c);
      };
    };
    connect(client, &QTcpSocket::readyRead, this, with([this](const std::shared_ptr<Conn>& c) { fromClient(c); }));
    connect(c->server, &QTcpSocket::readyRead, this, with([this](const std::shared_ptr<Conn>& c) { fromServer(c); }));
    connect(c->server, &QTcpSocket::connected, this,
            with([](const std::shared_ptr<Conn>& c) { c->server->write(std::exchange(c->unsent, {})); }));
    connect(client, &QTcpSocket::disconnected, this, with([this](const std::shared_ptr<Conn>& c) { close(c, false); }));
    // The server gone: what it sent has passed on; the client hears the close.
    connect(c->server, &QTcpSocket::disconnected, this, with([this](const std::shared_ptr<Conn>& c) {
              // Bytes still in the socket are passed on before the close. A stalled client stays
              // connected though its server is gone, or the stall would end as a cut.
              fromServer(c);
              if (!c->stalled) close(c, false);
            }));
    connect(c->server, &QTcpSocket::errorOccurred, this, with([this](const std::shared_ptr<Conn>& c) {
              // A refused connection never emits disconnected, so its client is closed from here.
              if (c->server->state() != QAbstractSocket::ConnectedState && !c->stalled) close(c, false);
            }));
    c->server->connectToHost(QHostAddress::LocalHost, target_);
  }
}

void FaultProxy::fromClient(const std::shared_ptr<Conn>& c) {
  if (c->closed) return;
  c->fromClient += c->client->readAll();
  auto toServer = [&](const QByteArray& bytes) {
    if (c->server->state() == QAbstractSocket::ConnectedState) c->server->write(bytes);
    else c->unsent += bytes;
  };
  while (!c->fromClient.isEmpty()) {
    if (c->raw) return toServer(std::exchange(c->fromClient, {}));
    if (c->requestBodyLeft > 0) {
      // Takes at most what has arrived: with 10 bytes due and 4 buffered, 4 go on and 6 stay due.
      const QByteArray part = c->fromClient.left(c->requestBodyLeft);
      c->fromClient.remove(0, part.size());
      c->requestBodyLeft -= part.size();
      toServer(part);
      continue;
    }
    const int end = c->fromClient.indexOf("\r\n\r\n");
    // An unfinished head waits in the buffer for the next readyRead.
    if (end < 0) return;
    const QByteArray head = c->fromClient.left(end + 4);
    c->fromClient.remove(0, head.size());
    const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
    Exchange ex{first.value(0), first.value(1), 0};
    c->requestBodyLeft = headerOf(head, "Content-Length").toLongLong();
    Fault fault = Fault::None;
    if (!headerOf(head, "Upgrade").isEmpty()) c->raw = true;  // a websocket: passed on as it is
    else if (chooser_) fault = chooser_(ex);
    // Returns before the queue is touched, because the server will send no answer to match it.
    if (fault == Fault::ResetBeforeServer) {
      ++done_[int(fault)];
      return close(c, true);
    }
    c->asked.emplace_back(ex, fault);
    toServer(head);
  }
}

void FaultProxy::fromServer(const std::shared_ptr<Conn>& c) {
  if (c->closed) return;
  c->fromServer += c->server->readAll();
  if (c->stalled) {
    c->fromServer.clear();
    return;
  }
  while (!c->fromServer.isEmpty()) {
    // The client side sets raw as soon as it sees the upgrade request, so the answer's head must
    // still be parsed and its queue entry taken before bytes pass unread.
    if (c->raw && !c->inAnswer && c->asked.empty()) {
      c->client->write(std::exchange(c->fromServer, {}));
      return;
    }
    if (c->inAnswer) {
      qint64 n = c->answerBodyLeft;
      if (c->fault != Fault::None) n = std::min(n, c->passBeforeFault);
      const QByteArray part = c->fromServer.left(n);
      c->fromServer.remove(0, part.size());
      c->answerBodyLeft -= part.size();
      if (c->fault != Fault::None) c->passBeforeFault -= part.size();
      c->client->write(part);
      if (c->fault != Fault::None && c->passBeforeFault == 0) {
        ++done_[int(c->fault)];
        if (c->fault == Fault::Stall) {
          c->stalled = true;
          c->fromServer.clear();
          return;
        }
        return close(c, false);
      }
      if (c->answerBodyLeft == 0) c->inAnswer = false;
      continue;
    }
    const int end = c->fromServer.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QByteArray head = c->fromServer.left(end + 4);
    c->fromServer.remove(0, head.size());
    Exchange ex;
    if (!c->asked.empty()) {
      std::tie(ex, c->fault) = c->asked.front();
      c->asked.pop_front();
    } else {
      c->fault = Fault::None;
    }
    // "HTTP/1.1 204 No Content" gives 204, the three characters after the first space.
    ex.status = head.mid(head.indexOf(' ') + 1, 3).toInt();
    if (answerHook_) answerHook_(ex);
    // The hook may have closed this connection, through dropAll() for instance.
    if (c->closed) return;
    // HTTP gives these answers no body, even where a 304 names a Content-Length.
    const bool bodyless = ex.status == 204 || ex.status == 304 || ex.status / 100 == 1;
    c->answerBodyLeft = bodyless ? 0 : headerOf(head, "Content-Length").toLongLong();
    if (ex.status == 101) c->raw = true;
    switch (c->fault) {
      case Fault::None:
      case Fault::ResetBeforeServer: break;
      case Fault::Reset: ++done_[int(c->fault)]; return close(c, true);
      case Fault::CutAfterHeaders:
        c->client->write(head);
        ++done_[int(c->fault)];
        return close(c, false);
      case Fault::CutMidBody:
      // Halves round down: of 11 bytes 5 pass, of 1 byte none.
      case Fault::Stall: c->passBeforeFault = c->answerBodyLeft / 2; break;
    }
    c->client->write(head);
    // A fault keeps even an empty body "in answer", so that it is still carried out below.
    c->inAnswer = c->answerBodyLeft > 0 || (c->fault != Fault::None && c->fault != Fault::ResetBeforeServer);
  }
  // A fault due at the start of an empty rest of the body.
  if (c->inAnswer && c->fault != Fault::None && c->passBeforeFault == 0 && c->answerBodyLeft >= 0) {
    ++done_[int(c->fault)];
    if (c->fault == Fault::Stall) {
      c->stalled = true;
      return;
    }
    close(c, false);
  }
}

void FaultProxy::close(const std::shared_ptr<Conn>& c, bool reset) {
  if (c->closed) return;
  // Set first, because ending the sockets can emit disconnected at once and call back in here.
  c->closed = true;
  if (reset && c->client->state() == QAbstractSocket::ConnectedState) {
    // A zero linger makes the close a reset.
    const linger l{1, 0};
    ::setsockopt(int(c->client->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    c->client->abort();
  } else {
    // Unlike abort(), this tries to send what is still buffered, such as the half body before a
    // cut.
    c->client->disconnectFromHost();
  }
  c->server->abort();
  // Deleted later, since close() often runs inside a signal of one of these sockets.
  c->client->deleteLater();
  c->server->deleteLater();
  conns_.remove(c.get());
}

}  // namespace kx::test
