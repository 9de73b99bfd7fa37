#pragma once
// Reads HTTP/1.1 requests from a connection's bytes, each bounded before it
// costs: the head in size and lines, the body by its announced length (an
// announced length over the limit is refused before a byte of the body is
// read) and, when chunked, by the bytes counted as they arrive. What is not
// HTTP is refused with 400. Pipelined requests come out one after another.
#include <QByteArray>
#include <QList>
#include <QPair>

namespace kxgw {

struct RequestLimits {
  qint64 maxBodyBytes = 32 * 1024 * 1024;
  int maxHeadBytes = 32 * 1024;  // request line and header lines together
  int maxHeaderLines = 100;
};

struct RawRequest {
  QByteArray method;
  QByteArray target;  // as sent: path and query, still percent-encoded
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  bool keepAlive = true;
  bool expectsContinue = false;
  bool upgrade = false;  // asks for a websocket

  QByteArray header(const char* name) const;
};

class RequestReader {
 public:
  enum class Step { NeedMore, HeadDone, Request, Refused };

  explicit RequestReader(RequestLimits limits) : limits_(limits) {}

  void append(const QByteArray& bytes) { pending_ += bytes; }
  // Moves on through what was appended. HeadDone once per request that has
  // a body still to come (a caller may answer "100 Continue" then); Request
  // with the request in request(); Refused with status() and reason(), after
  // which the connection is to be closed.
  Step next();
  const RawRequest& request() const { return request_; }
  RawRequest takeRequest();
  int status() const { return status_; }
  const QByteArray& reason() const { return reason_; }
  // Between requests, with nothing of the next one read yet.
  bool idle() const { return state_ == State::Head && pending_.isEmpty(); }
  // The head is read and the body not yet whole.
  bool inBody() const { return state_ != State::Head && state_ != State::Refused; }
  // How many bytes are held that are not yet part of a request.
  qsizetype buffered() const { return pending_.size(); }

 private:
  enum class State { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Refused };
  Step refuse(int status, const QByteArray& reason);
  Step readHead();
  Step readBody();
  // One line of pending_ (without its line end), or false when none is whole.
  bool takeLine(QByteArray* line, qsizetype bound);

  RequestLimits limits_;
  State state_ = State::Head;
  QByteArray pending_;
  RawRequest request_;
  qint64 remaining_ = 0;  // of the body or the current chunk
  int trailerLines_ = 0;
  qsizetype trailerBytes_ = 0;
  int status_ = 0;
  QByteArray reason_;
};

}  // namespace kxgw
