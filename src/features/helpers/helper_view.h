#pragma once
// The helper roster of one tournament: coverage banner, switches, slots by
// day or by task as cards with their helpers, signing up and out with the
// conflict question, and for the tournament's managers the planning tools
// (slots, copies, assignments, run sheets, notices and the printed roster).
// HelperScreen is the helpers tab: the roster of the active tournament.
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/tables/helper_slot_signups.h"
#include "core/db/tables/helper_slots.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournaments.h"
#include "core/design/theme_data.h"
#include "core/helpers/helper_rules.h"
#include "core/providers/provider_container.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace kx {
class KeyedSectionList;
struct KeyedSection;
}  // namespace kx

namespace kx::kit {
class TournamentTitlePlacement;
}

namespace kx::helpers {

// What a card is given; actions left empty are not offered.
struct SlotCardData {
  const db::HelperSlot* slot = nullptr;
  std::vector<const db::HelperSlotSignup*> signups;
  const QHash<QString, QString>* names = nullptr;
  std::optional<QString> playerId;
  bool editor = false;
  bool writable = false;
  std::function<void()> signUp, assign, edit, duplicate, copyToDay, remove;
  std::function<void(const QString&)> leave;
  // An organiser takes someone else off the shift.
  std::function<void(const QString&)> takeOff;
};

class SlotCard : public QFrame {
  Q_OBJECT
 public:
  SlotCard(const SlotCardData& d, const AppThemeData& theme, QWidget* parent = nullptr);
  const QString& slotId() const { return slotId_; }
  SlotStatus status() const { return status_; }
  QColor statusColor() const { return color_; }
  QString badgeText() const;
  bool hasProgressBar() const { return bar_ != nullptr; }
  // "Eintragen", "Voll" or "Austragen", none without a current player.
  QPushButton* mainButton() const { return main_; }
  QPushButton* assignButton() const { return assign_; }
  QToolButton* menuButton() const { return menu_; }
  // The helpers' names as the chips show them.
  QStringList chipNames() const;
  // Runs a card menu entry: "edit", "duplicate", "copy", "delete".
  bool runMenu(const QString& value);
  QStringList menuValues() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString slotId_;
  SlotStatus status_ = SlotStatus::uncapped;
  QColor color_;
  QLabel* badge_ = nullptr;
  QWidget* bar_ = nullptr;
  QPushButton* main_ = nullptr;
  QPushButton* assign_ = nullptr;
  QToolButton* menu_ = nullptr;
  std::vector<std::pair<QString, std::function<void()>>> menuEntries_;
};

class HelperView : public QWidget {
  Q_OBJECT
 public:
  HelperView(providers::ProviderContainer& c, const QString& tournamentId, QWidget* parent = nullptr);
  ~HelperView() override;
  // Follows another tournament; the switches keep their settings.
  void setTournamentId(const QString& id);
  const QString& tournamentId() const { return tournamentId_; }

  // ---- state and actions, for tests and the benchmark ----
  bool mineOnly() const { return mineOnly_; }
  bool openOnly() const { return openOnly_; }
  bool byTask() const { return byTask_; }
  void setMineOnly(bool on);
  void setOpenOnly(bool on);
  void setByTask(bool on);
  void rebuildNow();
  bool manager();
  bool editor();
  // Whether the roster offers putting others on a shift and taking them off.
  bool assignsOthers();
  // The shown slots in roster order; their cards are built as they come
  // into view.
  QStringList slotIds() const { return slotIds_; }
  // The cards built so far, in roster order.
  std::vector<SlotCard*> cards() const;
  // A shown slot's card, built now if it was not yet; none for a slot not shown.
  SlotCard* card(const QString& slotId) const;
  // The cards of each group, left column then right column.
  std::vector<std::vector<std::vector<SlotCard*>>> groupColumns() const;
  QStringList groupTitles() const;
  QStringList groupSummaries() const;
  QLabel* banner() const;
  QLabel* emptyText() const;
  QToolButton* menuButton() const;
  QStringList menuValues() const;
  // Runs a roster menu entry: "pdfList", "pdfTimetable", "notify", "save", "load".
  bool runMenu(const QString& value);
  QWidget* content() const;

  void openNewSlot();
  // Administrators with write access fill the roster with test data and clear it again.
  bool testDataAllowed();
  void seedTestData();
  void cleanupTestData();
  void signUp(const QString& slotId);
  void leave(const QString& slotId, const QString& playerId);
  // Asks first, then takes the helper off and tells him.
  void takeOff(const QString& slotId, const QString& playerId);
  void assign(const QString& slotId);
  void edit(const QString& slotId);
  void duplicate(const QString& slotId);
  void copyToDay(const QString& slotId);
  void confirmDelete(const QString& slotId);
  void loadRunsheet();
  void saveRunsheet();
  void notifyAssigned();
  void exportList();
  void exportTimetable();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void subscribe();
  void rebuild();
  QWidget* buildEmpty(QWidget* parent);
  std::vector<KeyedSection> rosterSections();
  void setContent(QWidget* content);
  const db::HelperSlot* findSlot(const QString& id) const;
  std::optional<db::Tournament> tournament();
  void success(const QString& text);
  void info(const QString& text);
  bool twoColumns() const;

  providers::ProviderContainer& c_;
  QString tournamentId_;
  bool mineOnly_ = false, openOnly_ = false, byTask_ = false;
  providers::StreamPtr<std::vector<db::HelperSlot>> slots_;
  providers::StreamPtr<std::vector<db::HelperSlotSignup>> signups_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::StreamPtr<std::vector<db::Tournament>> tournaments_;
  providers::DerivedPtr<bool> canManage_;
  providers::DerivedPtr<bool> writable_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPointer<QWidget> content_;
  QPointer<QToolButton> menu_;
  std::vector<std::pair<QString, std::function<void()>>> menuEntries_;
  QPointer<KeyedSectionList> list_;
  QStringList slotIds_;
  std::vector<std::vector<QStringList>> columnIds_;
  std::vector<QStringList> sectionSlots_;  // per section, the slots of a card row
  QHash<QString, int> sectionOfSlot_;
  QStringList groupTitles_, groupSummaries_;
  QPointer<QLabel> banner_, empty_;
  QHash<QString, QString> names_;
  bool lastTwoColumns_ = false;
};

class HelperScreen : public QWidget {
  Q_OBJECT
 public:
  HelperScreen(providers::ProviderContainer& c, QWidget* accountButton = nullptr, QWidget* parent = nullptr);
  ~HelperScreen() override;
  // None while no tournament is active.
  HelperView* view() const { return view_; }
  QLabel* noTournamentText() const { return noTournament_; }
  // The active tournament's title over the app bar, or below it as a band of
  // its own on windows narrower than 520 pixels; none without a tournament.
  QWidget* tournamentTitle() const;
  QWidget* tournamentBand() const;
  void rebuildNow();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();
  bool narrow() const;
  providers::ProviderContainer& c_;
  providers::DerivedPtr<std::optional<db::Tournament>> active_;
  providers::DerivedPtr<std::vector<db::Tournament>> switchable_;
  std::unique_ptr<kit::TournamentTitlePlacement> title_;
  QString titledKey_;
  bool titledNarrow_ = false;
  kit::Page* page_;
  QStackedWidget* body_;
  QLabel* noTournament_;
  QPointer<QWidget> intro_;
  QPointer<HelperView> view_;
  kit::RebuildScheduler* rebuilds_;
};

}  // namespace kx::helpers
