#pragma once
// A pull to refresh runs a screen's watched queries again. A stream's reread()
// does that by itself; a derived value's reread() only derives again from what
// it holds, so a derived value over a query names that query's re-run here.
#include <functional>

#include "core/providers/observable.h"

namespace kx::providers {

// Gives `value` the call that runs the query it is derived from again
// (replacing an earlier one); it is forgotten with the value.
void setRereadSource(DerivedBase& value, std::function<void()> rereadQuery);

// Runs the query under `value` again when it named one, then derives it anew.
void rereadWithSource(DerivedBase& value);
template <class T>
void rereadWithSource(StreamValue<T>& value) {
  value.reread();
}

}  // namespace kx::providers
