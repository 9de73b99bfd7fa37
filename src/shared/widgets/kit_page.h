#pragma once
// The page frame with its top bar, the date, time,
// picture and player pickers (replaceable in tests), a column that adds its
// rows as the user scrolls, and the rebuild scheduler of watching screens.
#include <QDate>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTime>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"
#include "core/design/theme_data.h"
#include "l10n/text.h"
#include "core/providers/observable.h"
#include "shared/widgets/discard_later.h"
#include "shared/widgets/kit_buttons.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabBar;
class QToolButton;
class QVBoxLayout;

namespace kx {
class AppDialog;
class AppLocalizations;
}  // namespace kx
namespace kx::providers {
class ProviderContainer;
}

namespace kx::kit {

// The list a watched value holds; empty while none is delivered or after a failure.
template <class P>
const auto& listOf(const P& v) {
  using L = std::decay_t<decltype(*v->value().data)>;
  static const L empty;
  if (!v) return empty;
  const auto& a = v->value();
  return a.isData() && a.data ? *a.data : empty;
}
// Collapses the change notices of watched values into one rebuild on the
// event loop; a direct rebuild in between makes the queued one a no-op.
class RebuildScheduler : public QObject {
 public:
  RebuildScheduler(QObject* owner, std::function<void()> rebuild);
  void watch(std::initializer_list<QObject*> observables);
  void schedule();
  // Runs the rebuild now (and drops a queued one).
  void rebuildNow();

 private:
  std::function<void()> rebuild_;
  bool scheduled_ = false;
};

using kx::discardLater;

class LazyColumn;

// The look of a page's top bar.
enum class PageBar {
  // 64 high with glyph buttons; named AppBar, BackButton and PageTitle.
  standard,
  // The setup tools' bar: 64 high, its back button and title drawn in the page's theme.
  tool,
  // The forms' bar: padded, on the app bar's colour; named appBar, backButton
  // and pageTitle; the iOS-like look centres the title.
  form,
};

struct PageOptions {
  QString objectName;
  PageBar bar = PageBar::standard;
  bool back = false;
  // The back button's object name; none: BackButton (backButton on forms).
  QString backName;
  QString title;
  // Above 0: the body scrolls a column at most this wide, centred, with 24 around it.
  int columnWidth = 0;
  // The colours the page is drawn in; none: the application's.
  const AppThemeData* theme = nullptr;
};

// The page frame of every screen: a top bar (optional back button, title,
// actions) over a body. The back button closes the page unless someone
// listens to backRequested.
class Page : public QWidget {
  Q_OBJECT
 public:
  Page(const QString& objectName, bool backButton, QWidget* parent = nullptr);
  explicit Page(const PageOptions& options, QWidget* parent = nullptr);
  void setTitle(const QString& title);
  // A title of the tables, in the language of the moment.
  void setTitle(const Text& title);
  // A widget in the title's place.
  void setTitleWidget(QWidget* w);
  QLabel* titleLabel() const { return title_; }
  void addAction(QWidget* w);
  void clearActions();
  QWidget* bar() const { return bar_; }
  QVBoxLayout* bodyLayout() const { return body_; }
  QWidget* bodyWidget() const { return bodyWidget_; }
  QToolButton* backButton() const { return back_; }
  // A leading back button (when the page has none yet).
  void showBackButton();
  const AppThemeData& theme() const { return theme_; }

  // ---- a page with a column width ----
  QVBoxLayout* column() const { return column_; }
  QWidget* columnWidget() const { return columnWidget_; }
  void setMaxWidth(int w);
  // Centres the column vertically while it is shorter than the view.
  void setVerticallyCentred(bool on);
  QScrollArea* scrollArea() const { return scroll_; }

  // A scrolling body holding a centred column at most `maxWidth` wide; answers the column.
  QWidget* addFormColumn(int maxWidth);
  // A lazily built column of at most `maxWidth` and, in its place while there
  // is nothing to show, a centred text.
  LazyColumn* addLazyColumn(int maxWidth);
  QLabel* addEmptyText(const QString& objectName, const QString& text);
  // Closes the page (its back button).
  void close();

 signals:
  void backRequested();

 private:
  void addBack(const QString& name);
  void addColumnBody(int maxWidth);
  void back();

  PageBar look_;
  AppThemeData theme_;
  QWidget* bar_;
  QHBoxLayout* row_;
  QLabel* title_ = nullptr;
  QWidget* titleWidget_ = nullptr;
  QToolButton* back_ = nullptr;
  QHBoxLayout* actions_ = nullptr;
  QWidget* bodyWidget_;
  QVBoxLayout* body_;
  QScrollArea* scroll_ = nullptr;
  QWidget* columnWidget_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QVBoxLayout* outer_ = nullptr;
};

// Fills `screen` with a page of these options, edge to edge; a press on its
// back button calls `onBack` where one is given.
Page* fillWithPage(QWidget* screen, const PageOptions& options, std::function<void()> onBack = {});

// The top of a tab screen, added to `column`: a bar with the application's
// title at the start and room for actions at the end, the tabs below it.
struct TabScreenBar {
  QWidget* bar;
  QHBoxLayout* actions;
  QTabBar* tabs;
};
TabScreenBar addTabScreenBar(QWidget* owner, QVBoxLayout* column, QWidget* title, const QString& tabsName);

// A small section heading.
QLabel* headingLabel(const QString& text, const AppThemeData& theme, QWidget* parent, bool muted = false);

// A dialog drawn inside the window over its dimmed content, like every other
// dialog of the application; its content goes into `column`.
struct LayerDialog {
  AppDialog* dialog;
  QVBoxLayout* column;
};
LayerDialog makeLayerDialog(const QString& objectName);

// The failure as one sentence in an error snack bar (recorded in the error log).
void showFailure(QWidget* from, const std::exception& e);
// A plain message in a snack bar.
void showInfo(QWidget* from, const QString& text);
// Logs a failure that no screen handles (source "async") and shows its short text.
void reportFailure(std::exception_ptr e, const QString& where);
// "Bad state: round_locked" for a refusal of the store, else the failure's text.
QString failureText(std::exception_ptr e);

// The pickers the screens open; tests replace them.
struct Pickers {
  std::function<void(QWidget* from, QDate initial, QDate first, QDate last, std::function<void(std::optional<QDate>)>)>
      pickDate;
  std::function<void(QWidget* from, QTime initial, std::function<void(std::optional<QTime>)>)> pickTime;
  // An image file's bytes, or none when cancelled.
  std::function<void(QWidget* from, std::function<void(std::optional<QByteArray>)>)> pickImage;
  // One player of the players list for which the filter holds; none when dismissed.
  std::function<void(QWidget* from, providers::ProviderContainer& c, const QString& title,
                     std::function<bool(const db::Player&)> filter,
                     std::function<void(std::optional<db::Player>)> done)>
      pickPlayer;
};
Pickers& pickers();
// Back to the defaults (the player picker start-up registered).
void resetPickers();
// The player picker that start-up registers (it lives with the players).
void setDefaultPlayerPicker(decltype(Pickers::pickPlayer) pick);

// A vertical list inside a scroll area that builds its rows in pages: the
// first page at once, the next when the user scrolls near the end.
class LazyColumn : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kPage = 24;
  explicit LazyColumn(QWidget* parent = nullptr);
  // Replaces the rows; `build(i)` makes row i when it is needed.
  void setRows(int count, std::function<QWidget*(int, QWidget*)> build, QWidget* header = nullptr, int bottomSpace = 0);
  // A row the recycler claims is only hidden when the rows are replaced, so
  // that its owner can hand it out again instead of building it anew.
  void setRecycler(std::function<bool(QWidget*)> keep) { recycle_ = std::move(keep); }
  int builtRows() const { return built_; }
  int rowCount() const { return count_; }
  // Builds every row (tests, screenshots).
  void buildAll();
  QVBoxLayout* column() const { return column_; }
  void setMaxContentWidth(int w);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void buildMore();
  QWidget* content_;
  QVBoxLayout* column_;
  QWidget* spacer_ = nullptr;
  std::function<QWidget*(int, QWidget*)> build_;
  std::function<bool(QWidget*)> recycle_;
  int count_ = 0;
  int built_ = 0;
  int maxWidth_ = 0;
};

}  // namespace kx::kit
