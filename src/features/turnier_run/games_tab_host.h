#pragma once
// The games tab: the running screen of the active tournament when it is a
// team tournament (a mini tournament or a tournament); the games list for
// every other kind and for none.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/providers/provider_container.h"
#include "features/turnier_run/turnier_view.h"

class QVBoxLayout;

namespace kx::turnierrun {

class GamesTabHost : public QWidget {
  Q_OBJECT
 public:
  // `gamesList` makes the games area's list (the registration knows it).
  GamesTabHost(providers::ProviderContainer& c, std::function<QWidget*(QWidget* parent)> gamesList,
               QWidget* parent = nullptr);
  TurnierView* turnierView() const { return view_; }

 private:
  void refresh();
  providers::ProviderContainer& c_;
  std::function<QWidget*(QWidget*)> gamesList_;
  QVBoxLayout* layout_ = nullptr;
  QPointer<TurnierView> view_;
  QPointer<QWidget> list_;
  std::shared_ptr<void> active_;
};

}  // namespace kx::turnierrun
