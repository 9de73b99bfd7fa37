#pragma once
// A TCP proxy in front of an HTTP server on this machine that passes each
// exchange on or breaks its answer on purpose: cut after the headers or in
// the body, stalled, or the connection reset. The fault of each request is
// chosen when its head has arrived; a hook sees each answer before it goes
// on (to stop a server right after it answered, say).
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <memory>

class QTcpSocket;

namespace kx::test {

class FaultProxy : public QObject {
 public:
  enum class Fault {
    None,
    ResetBeforeServer,  // the request never reaches the server: the connection is reset
    CutAfterHeaders,    // the status and headers arrive, then the connection closes
    CutMidBody,         // half the body arrives, then the connection closes
    Stall,              // half the body arrives, then nothing more
    Reset,              // the server answers; the client gets a reset instead
  };
  struct Exchange {
    QByteArray method, target;  // "POST", "/rest/v1/rpc/push_rows"
    int status = 0;             // of the answer, once known
  };
  using Chooser = std::function<Fault(const Exchange&)>;
  using AnswerHook = std::function<void(const Exchange&)>;

  explicit FaultProxy(quint16 targetPort, QObject* parent = nullptr);
  ~FaultProxy() override;

  quint16 port() const { return server_.serverPort(); }
  QUrl url() const;
  // No chooser: every exchange passes.
  void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
  void setAnswerHook(AnswerHook hook) { answerHook_ = std::move(hook); }
  // Faults that were carried out, by kind.
  int done(Fault f) const { return done_.value(int(f)); }
  // Closes every open connection.
  void dropAll();

 private:
  struct Conn;
  void accept();
  void fromClient(const std::shared_ptr<Conn>& c);
  void fromServer(const std::shared_ptr<Conn>& c);
  void close(const std::shared_ptr<Conn>& c, bool reset);

  quint16 target_;
  QTcpServer server_;
  Chooser chooser_;
  AnswerHook answerHook_;
  QHash<int, int> done_;
  QHash<Conn*, std::shared_ptr<Conn>> conns_;
};

}  // namespace kx::test
