/*
 * Cuts a stream of bytes into HTTP/1.x requests, however the bytes are split on arrival. next()
 * resumes from state_: readHead() waits for a whole head and checks it, then readBody() collects a
 * body of known length or one in chunks. Unread bytes stay in pending_, so the start of a
 * following request is kept. A finished request should be fetched with takeRequest() before next()
 * is called again, as the next head overwrites request_. Any breach of the syntax or of limits_
 * ends in refuse(), after which next() keeps answering Refused.
 */
#include "request_reader.h"

#include <utility>

namespace kxgw {

namespace {

bool isTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '*':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~': return true;
    default: return false;
  }
}

bool isToken(const QByteArray& s) {
  if (s.isEmpty()) return false;
  for (char c : s)
    if (!isTokenChar(c)) return false;
  return true;
}

// A header value may hold visible characters, spaces, tabs and bytes above
// ASCII, but no other control character.
bool isFieldValue(const QByteArray& s) {
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && u != '\t') || u == 0x7f) return false;
  }
  return true;
}

bool isTarget(const QByteArray& s) {
  if (!s.startsWith('/')) return false;
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;
  }
  return true;
}

// Compares whole list items: "keep-alive, Upgrade" holds "upgrade", but "closed" does not hold
// "close".
bool hasToken(const QByteArray& list, const char* token) {
  for (const QByteArray& part : list.split(','))
    if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

// The first header of that name wins. An absent header and an empty one both give an empty array.
QByteArray RawRequest::header(const char* name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

RawRequest RequestReader::takeRequest() { return std::exchange(request_, RawRequest()); }

// Drops the unread bytes and the body, but leaves the method, target and headers in request_ if
// the head had been read.
RequestReader::Step RequestReader::refuse(int status, const QByteArray& reason) {
  state_ = State::Refused;
  status_ = status;
  reason_ = reason;
  pending_.clear();
  request_.body.clear();
  return Step::Refused;
}

// False means either that no line end has come yet or that the line is longer than bound. Callers
// tell the two apart by the size of pending_. Nothing is removed in either case.
bool RequestReader::takeLine(QByteArray* line, qsizetype bound) {
  const qsizetype nl = pending_.indexOf('\n');
  if (nl < 0 || nl > bound) return false;
  *line = pending_.left(nl);
  if (line->endsWith('\r')) line->chop(1);
  pending_.remove(0, nl + 1);
  return true;
}

RequestReader::Step RequestReader::next() {
  switch (state_) {
    case State::Refused: return Step::Refused;
    case State::Head: return readHead();
    default: return readBody();
  }
}

RequestReader::Step RequestReader::readHead() {
  // Line ends between requests are passed over.
  qsizetype skip = 0;
  while (skip < pending_.size() && (pending_[skip] == '\r' || pending_[skip] == '\n')) ++skip;
  if (skip) pending_.remove(0, skip);
  if (pending_.isEmpty()) return Step::NeedMore;

  // What cannot begin a request is refused as it comes, not at the end of a
  // head that may never end.
  for (qsizetype i = 0; i < pending_.size(); ++i) {
    // A method is 1 to 16 capital letters: a space at index 16 still ends it, a seventeenth letter
    // is refused. "get /" fails on its first byte.
    const char c = pending_[i];
    if (c == ' ' && i > 0) break;
    if (c < 'A' || c > 'Z' || i >= 16) return refuse(400, "not an HTTP request");
  }

  // end is the index just past the last head line, and endLength the size of the blank line after
  // it. For "GET / HTTP/1.1\r\n\r\n" the newline is at 15, so end is 16, endLength 2, and 18 bytes
  // are removed.
  qsizetype end = -1, endLength = 0;
  for (qsizetype i = pending_.indexOf('\n'); i >= 0 && i <= limits_.maxHeadBytes; i = pending_.indexOf('\n', i + 1)) {
    if (pending_.mid(i + 1, 2) == "\r\n") {
      end = i + 1;
      endLength = 2;
      break;
    }
    if (pending_.mid(i + 1, 1) == "\n") {
      end = i + 1;
      endLength = 1;
      break;
    }
  }
  if (end < 0) {
    if (pending_.size() > limits_.maxHeadBytes) return refuse(431, "the request's head is too large");
    return Step::NeedMore;
  }
  // The loop lets a newline sit exactly at the limit, which puts end one past it.
  if (end > limits_.maxHeadBytes) return refuse(431, "the request's head is too large");
  const QByteArray head = pending_.left(end);
  pending_.remove(0, end + endLength);

  QList<QByteArray> lines = head.split('\n');
  // The head ends in a newline, so split() yields an empty last piece that is not a header line.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (auto& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  if (lines.size() - 1 > limits_.maxHeaderLines) return refuse(431, "too many header lines");

  RawRequest r;
  // Splitting at each single space means that a doubled space gives more than three parts and is
  // refused.
  const QList<QByteArray> parts = lines.value(0).split(' ');
  if (parts.size() != 3 || !isToken(parts[0]) || !isTarget(parts[1]) ||
      (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0"))
    return refuse(400, "not an HTTP request");
  r.method = parts[0];
  r.target = parts[1];
  const bool http10 = parts[2] == "HTTP/1.0";
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& l = lines[i];
    // The name must be a token right up to the colon, so "Host : x" is refused for the space
    // before it.
    const qsizetype colon = l.indexOf(':');
    // (a line folded onto the one before is refused: it hides headers)
    if (colon <= 0 || !isToken(l.left(colon))) return refuse(400, "a header line is malformed");
    const QByteArray value = l.mid(colon + 1).trimmed();
    if (!isFieldValue(value)) return refuse(400, "a header value holds a control character");
    r.headers.append({l.left(colon), value});
  }

  const QByteArray connection = r.header("connection");
  // HTTP/1.1 keeps the connection unless told "close"; HTTP/1.0 ends it unless told "keep-alive".
  r.keepAlive = http10 ? hasToken(connection, "keep-alive") : !hasToken(connection, "close");
  r.upgrade = hasToken(r.header("upgrade"), "websocket");
  r.expectsContinue = r.header("expect").compare("100-continue", Qt::CaseInsensitive) == 0;

  bool chunked = false, hasLength = false;
  qint64 length = 0;
  for (const auto& h : r.headers) {
    if (h.first.compare("transfer-encoding", Qt::CaseInsensitive) == 0) {
      if (h.second.compare("chunked", Qt::CaseInsensitive) != 0 || chunked)
        return refuse(501, "only the chunked transfer coding is understood");
      chunked = true;
    } else if (h.first.compare("content-length", Qt::CaseInsensitive) == 0) {
      // Repeated lengths are accepted only when they agree, within one header or over several: "5,
      // 5" counts as 5, "5, 6" is refused.
      for (const QByteArray& v : h.second.split(',')) {
        const QByteArray digits = v.trimmed();
        // Eighteen digits always fit a qint64, so toLongLong() below cannot overflow.
        bool ok = !digits.isEmpty() && digits.size() <= 18;
        for (char c : digits) ok = ok && c >= '0' && c <= '9';
        if (!ok) return refuse(400, "the Content-Length is not a number");
        const qint64 n = digits.toLongLong();
        if (hasLength && n != length) return refuse(400, "two different Content-Lengths");
        hasLength = true;
        length = n;
      }
    }
  }
  request_ = std::move(r);
  // With both present, the two could disagree on where the body ends and the next request begins.
  if (chunked && hasLength) return refuse(400, "both a Content-Length and a transfer coding");
  if (length > limits_.maxBodyBytes) return refuse(413, "the request body is too large");

  if (request_.upgrade) return Step::Request;
  if (chunked) {
    state_ = State::ChunkSize;
    // Returned before any byte of the body is taken; the next call goes on in readBody().
    return Step::HeadDone;
  }
  if (length > 0) {
    state_ = State::Body;
    remaining_ = length;
    // Reserves 1 MiB at most, so a large declared length takes no more memory until the data
    // really arrives.
    request_.body.reserve(qsizetype(std::min<qint64>(length, 1024 * 1024)));
    return Step::HeadDone;
  }
  return Step::Request;
}

RequestReader::Step RequestReader::readBody() {
  auto takeData = [&] {
    // Takes no more than the body still lacks; what lies beyond belongs to the next chunk line or
    // request.
    const qsizetype n = qsizetype(std::min<qint64>(remaining_, pending_.size()));
    request_.body += QByteArrayView(pending_).first(n);
    pending_.remove(0, n);
    remaining_ -= n;
  };
  auto done = [&] {
    state_ = State::Head;
    return Step::Request;
  };
  // Moves from state to state as long as the bytes last. NeedMore leaves state_ and the counters
  // as they are, so the next call continues at the same place.
  for (;;) {
    switch (state_) {
      case State::Body:
        takeData();
        if (remaining_ > 0) return Step::NeedMore;
        return done();
      case State::ChunkSize: {
        QByteArray line;
        if (!takeLine(&line, 256)) {
          if (pending_.size() > 256) return refuse(400, "a chunk size line is malformed");
          return Step::NeedMore;
        }
        // Anything after a semicolon is an extension and is ignored: "1a;x=y" is read as 1a, that
        // is 1 * 16 + 10 = 26 bytes.
        const qsizetype ext = line.indexOf(';');
        const QByteArray digits = (ext >= 0 ? line.left(ext) : line).trimmed();
        qint64 size = 0;
        if (digits.isEmpty()) return refuse(400, "a chunk size is not a number");
        for (char c : digits) {
          int v = -1;
          if (c >= '0' && c <= '9') v = c - '0';
          else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
          else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
          if (v < 0) return refuse(400, "a chunk size is not a number");
          // Past the limit already: no need to read further digits.
          if (size > limits_.maxBodyBytes) return refuse(413, "the request body is too large");
          size = size * 16 + v;
        }
        // Measured against the room left, before the chunk's data is read: with a limit of 100 and
        // 90 bytes collected, a chunk of 11 is refused. Since the body never passes the limit, the
        // difference is not negative.
        if (size > limits_.maxBodyBytes - request_.body.size()) return refuse(413, "the request body is too large");
        if (size == 0) {
          state_ = State::Trailers;
          trailerLines_ = 0;
          trailerBytes_ = 0;
        } else {
          remaining_ = size;
          state_ = State::ChunkData;
        }
        break;
      }
      case State::ChunkData:
        takeData();
        if (remaining_ > 0) return Step::NeedMore;
        state_ = State::ChunkEnd;
        break;
      case State::ChunkEnd:
        // A lone "\r" may be half of a line end, so it waits for more; any other byte here means
        // the data ran past the announced size.
        if (pending_.startsWith("\r\n")) pending_.remove(0, 2);
        else if (pending_.startsWith('\n')) pending_.remove(0, 1);
        else if (pending_.isEmpty() || pending_ == "\r") return Step::NeedMore;
        else return refuse(400, "a chunk is longer than its size");
        state_ = State::ChunkSize;
        break;
      case State::Trailers: {
        QByteArray line;
        if (!takeLine(&line, limits_.maxHeadBytes)) {
          if (pending_.size() > limits_.maxHeadBytes) return refuse(431, "the request's trailers are too large");
          return Step::NeedMore;
        }
        if (line.isEmpty()) return done();
        trailerBytes_ += line.size();
        // takeLine() bounds a single line; these counters bound all trailers of the request
        // together.
        if (++trailerLines_ > limits_.maxHeaderLines || trailerBytes_ > limits_.maxHeadBytes)
          return refuse(431, "the request's trailers are too large");
        break;  // trailers are read and let go
      }
      case State::Head:
      case State::Refused: return Step::NeedMore;
    }
  }
}

}  // namespace kxgw
