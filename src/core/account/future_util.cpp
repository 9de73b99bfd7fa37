/*
 * Turns a stored exception into text by rethrowing it, since an exception_ptr can't be read
 * directly; a null pointer is answered first because rethrowing one is undefined.
 */
#include "core/account/future_util.h"

#include "core/util/errors.h"

namespace kx::account {

QString failureText(std::exception_ptr failure) {
  if (!failure) return {};
  try {
    std::rethrow_exception(failure);
  } catch (const KxError& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("unknown error");
}

}  // namespace kx::account
