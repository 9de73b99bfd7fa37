/*
 * Declares three nested widgets that draw the tab from providers, plus replaceable hooks for the
 * screens they open. The screen follows the active tournament and hosts a list, the list follows
 * the stream of challenge bundles and keeps its tiles, and a tile works on its own copies of a
 * bundle and the tournament. Screen and list each pair a rebuild scheduler with a rebuildNow().
 * The ProviderContainer is held by reference throughout, so it must outlive the widgets.
 */
#pragma once
// The challenges tab: the match-date challenges of the active tournament as
// tiles with their status and quick actions (record the result, send the
// e-mail again, write on the messenger), and the button that creates one.
#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "shared/widgets/kit_fwd.h"
#include "core/providers/provider_container.h"
#include "core/repositories/challenges_repository.h"

class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx {
class ScrollAwareFab;
class ScrollAwareFabController;
}  // namespace kx
namespace kx::nav {
class NewShortcutRegistrar;
}

namespace kx::challenges {

// Screens the tiles open; tests replace them.
struct ChallengeRoutes {
  std::function<void(QWidget* from, providers::ProviderContainer& c, const QString& challengeId)> detail;
  std::function<void(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t,
                     std::optional<QString> opponentId)>
      create;
};
// Returns a mutable reference so that the hooks can be assigned in place; a test that does so
// pairs it with resetChallengeRoutes(), or its hooks would carry over into the next test.
ChallengeRoutes& challengeRoutes();
void resetChallengeRoutes();

// Opens the messenger's chat with the other player of a challenge.
void openMessenger(QWidget* from, const db::Player& other, const db::Tournament& t);

class ChallengeTile : public QFrame {
  Q_OBJECT
 public:
  ChallengeTile(providers::ProviderContainer& c, const ChallengeBundle& b, const db::Tournament& t,
                const std::optional<QString>& me, bool narrow, QWidget* parent = nullptr);
  const QString& challengeId() const { return id_; }
  bool takesPart() const { return takesPart_; }
  QString subtitle() const { return subtitle_; }
  // Object names of the action buttons shown.
  QStringList actions() const;
  void sendEmail();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  providers::ProviderContainer& c_;
  // Held by value, like the tournament: the list may receive a new vector of bundles while this
  // tile is still on screen.
  ChallengeBundle bundle_;
  db::Tournament tournament_;
  QString id_;
  QString subtitle_;
  bool takesPart_ = false;
  QToolButton* email_ = nullptr;
  kit::SavingNote* sendingNote_ = nullptr;
  bool sending_ = false;
};

class ChallengesList : public QWidget {
  Q_OBJECT
 public:
  ChallengesList(providers::ProviderContainer& c, db::Tournament t, QWidget* parent = nullptr);
  std::vector<ChallengeTile*> tiles() const;
  void setOnlyMine(bool on);
  bool onlyMine() const { return onlyMine_; }
  void rebuildNow();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  db::Tournament tournament_;
  bool onlyMine_;
  bool lastNarrow_ = false;
  providers::StreamPtr<std::vector<ChallengeBundle>> challenges_;
  kit::RebuildScheduler* rebuilds_;
  QWidget* body_ = nullptr;
  // A QPointer turns null once its tile is deleted, so an entry has to be tested before use.
  std::vector<QPointer<ChallengeTile>> tiles_;
};

class ChallengesScreen : public QWidget {
  Q_OBJECT
 public:
  ChallengesScreen(providers::ProviderContainer& c, QWidget* accountButton = nullptr, QWidget* parent = nullptr);
  ChallengesList* list() const { return list_; }
  ScrollAwareFab* fab() const { return fab_; }
  void openCreate();
  void rebuildNow();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();
  void placeFab();
  providers::ProviderContainer& c_;
  QWidget* accountButton_;
  // The value itself is optional: the provider can have data and still say that no tournament is
  // active.
  providers::DerivedPtr<std::optional<db::Tournament>> active_;
  kit::RebuildScheduler* rebuilds_;
  kit::Page* page_;
  QWidget* body_ = nullptr;
  QString bodyKey_;
  ChallengesList* list_ = nullptr;
  ScrollAwareFabController* fabController_;
  ScrollAwareFab* fab_ = nullptr;
  nav::NewShortcutRegistrar* newShortcut_;
  std::optional<db::Tournament> tournament_;
};

}  // namespace kx::challenges
