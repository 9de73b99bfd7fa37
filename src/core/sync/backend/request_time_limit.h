#pragma once
// A time limit for one request of the backend client, on top of the client's
// own (30 s of silence): the caller hears the answer, or a network failure
// "timeout" once the limit has passed, whichever comes first; a late answer
// is dropped.
//
//   client.from("tournaments").select("status").eq("id", id).limit(1)
//       .get(backend::withinTimeLimit(5000, this, [](const backend::BackendResponse& r) { ... }));
#include <QObject>

#include "core/sync/backend/backend_client.h"

namespace kx::backend {

// `context` carries the limit's timer; once it is gone neither answer is heard.
BackendCallback withinTimeLimit(int ms, QObject* context, BackendCallback done);

}  // namespace kx::backend
