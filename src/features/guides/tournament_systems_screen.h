#pragma once
// The tournament systems list (the advisor card and one card per catalogue
// entry) and the rules page of one system, which starts a new tournament with
// that system. German only, like the catalogue.
#include <QFrame>
#include <QPointer>
#include <functional>

#include "core/guides/tournament_systems.h"
#include "core/providers/provider_container.h"
#include "shared/widgets/kit.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace kx::guides {

// A card that reacts to a click or Enter/Space.
class TapCard : public QFrame {
  Q_OBJECT
 public:
  explicit TapCard(QWidget* parent = nullptr);

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 public:
  bool highlighted = false;
};

class TournamentSystemsScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit TournamentSystemsScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);

  // ---- for tests ----
  TapCard* advisorCard() const { return advisor_; }
  const std::vector<TapCard*>& systemCards() const { return cards_; }
  QToolButton* exportAllButton() const { return exportAll_; }

 private:
  void openRules(const TournamentSystemInfo& info);

  providers::ProviderContainer& c_;
  QToolButton* exportAll_ = nullptr;
  TapCard* advisor_ = nullptr;
  std::vector<TapCard*> cards_;
};

class TournamentSystemRulesScreen : public kit::Page {
  Q_OBJECT
 public:
  TournamentSystemRulesScreen(providers::ProviderContainer& c, const TournamentSystemInfo& info,
                              QWidget* parent = nullptr);

  const TournamentSystemInfo& info() const { return info_; }
  // ---- for tests ----
  QPushButton* createButton() const { return create_; }
  QToolButton* printButton() const { return print_; }

 private:
  void create();

  providers::ProviderContainer& c_;
  const TournamentSystemInfo& info_;
  QToolButton* print_ = nullptr;
  QPushButton* create_ = nullptr;
};

// The rules page of the entry with this key, or none for an unknown key.
QWidget* systemRulesPage(providers::ProviderContainer& c, const QString& key);

}  // namespace kx::guides
