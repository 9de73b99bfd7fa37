#include "core/providers/reread_source.h"

namespace kx::providers {

namespace {
// The call lives on the value as a child, so it goes with the value and no
// table outside it can be gone first (values held until program exit).
class RereadSource : public QObject {
  Q_OBJECT
 public:
  RereadSource(QObject* owner, std::function<void()> query) : QObject(owner), query(std::move(query)) {}
  std::function<void()> query;
};

RereadSource* sourceOf(const DerivedBase& value) {
  return value.findChild<RereadSource*>(QString(), Qt::FindDirectChildrenOnly);
}
}  // namespace

void setRereadSource(DerivedBase& value, std::function<void()> rereadQuery) {
  if (auto* s = sourceOf(value)) s->query = std::move(rereadQuery);
  else new RereadSource(&value, std::move(rereadQuery));
}

void rereadWithSource(DerivedBase& value) {
  if (auto* s = sourceOf(value); s && s->query) s->query();
  value.reread();
}

}  // namespace kx::providers

#include "reread_source.moc"
