/*
 * Builds the content of three dialogs as plain widgets and, separately, shows each one through
 * showAppDialogAsync. A build function lays out a frame, puts the long text into a scroll area and
 * ends with a close button that runs the caller's callback. The show functions supply that
 * callback, which finishes the dialog after recording the tick box where there is one. They look
 * the button up by its object name, so that name ties the two halves together. ModuleIntroTrigger
 * starts the module intro from a screen's first show event.
 */
#include "shared/widgets/account_dialogs.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <memory>

#include "core/account/release_notes.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/account_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace t = texts::account;

namespace {

constexpr int kWhatsNewWidth = 460;
constexpr int kWelcomeWidth = 440;
constexpr int kIntroWidth = 420;
constexpr int kBulletIcon = 18;
constexpr int kMaxDialogHeight = 520;
constexpr int kMinTextHeight = 96;
using kit::l10n;

// The frame shared by the three dialogs. The layout is installed on `box`, so widgets added to it
// later become children of `box` and are deleted with it.
QVBoxLayout* dialogFrame(QWidget* box) {
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::l);
  v->setSpacing(Spacing::m);
  return v;
}

// As tall as its text up to the dialog's most, and willing to shrink to a few
// lines (then it scrolls), so that a small window keeps the buttons below it
// apart from the text.
class TextScroll final : public QScrollArea {
 public:
  // Text 300 high asks for 300; text 900 high asks for 520 and scrolls. Without a content widget
  // the base class's height stands.
  QSize sizeHint() const override {
    const QSize s = QScrollArea::sizeHint();
    return {s.width(), widget() ? std::min(kMaxDialogHeight, widget()->sizeHint().height()) : s.height()};
  }
  // Works from sizeHint, so short text is never forced taller than it is: text 60 high has a least
  // height of 60, text 300 high one of 96.
  QSize minimumSizeHint() const override {
    return {QScrollArea::minimumSizeHint().width(), std::min(kMinTextHeight, sizeHint().height())};
  }
};

// Takes ownership of `content` through setWidget. The content has the fixed width `width`; the
// extra Spacing::l leaves room beside it for the vertical scroll bar.
QScrollArea* scrolling(QWidget* content, int width) {
  auto* s = new TextScroll;
  s->setFrameShape(QFrame::NoFrame);
  s->setWidgetResizable(true);
  s->setWidget(content);
  s->setFixedWidth(width + Spacing::l);
  s->setMaximumHeight(kMaxDialogHeight);
  // The text area is part of the dialog's rounded card, not a square box on it.
  clearScrollBackground(s);
  return s;
}

// The row is created without a parent and is adopted by the layout the caller adds it to. The icon
// stays at the top, level with the first line when the text wraps.
QWidget* bullet(char32_t icon, const ThemeColor& color, const QString& text, const AppThemeData& theme) {
  auto* row = new QWidget;
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(Spacing::s);
  h->addWidget(iconLabel(icon, kBulletIcon, color, theme, row), 0, Qt::AlignTop);
  h->addWidget(kit::wrapLabel(text, theme.text.bodyMedium, theme, &ColorScheme::onSurface, row), 1);
  return row;
}

// Adds the close button and hands `onClose` to its click. `parent` is also the connection's
// context, so the handler and everything it captured are released when the dialog's content is
// deleted. The show functions find the button by the object name set here.
QPushButton* closeRow(QVBoxLayout* v, const AppThemeData& theme, QWidget* parent, std::function<void()> onClose) {
  auto* close = kit::makeButton(kit::ButtonKind::filled, l10n()(t::close),
                                {.parent = parent, .look = kit::ButtonLook::form, .theme = &theme});
  close->setObjectName(QStringLiteral("closeButton"));
  QObject::connect(close, &QPushButton::clicked, parent, std::move(onClose));
  v->addWidget(close, 0, Qt::AlignRight);
  return close;
}

// A tappable starting point with rounded corners.
class StartRow : public QWidget {
 public:
  // `tappable` decides only the look, the arrow and the hand cursor. Whether a tap does anything
  // depends on `onTap`, so callers keep the two in step.
  StartRow(char32_t icon, const QString& title, const QString& text, bool tappable, const AppThemeData& theme,
           std::function<void()> onTap)
      : onTap_(std::move(onTap)) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(Spacing::s, Spacing::s, Spacing::s, Spacing::s);
    h->setSpacing(Spacing::m);
    h->addWidget(iconLabel(icon, 24, &ColorScheme::primary, theme, this), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(Spacing::xxs);
    col->addWidget(styledLabel(title, theme.text.titleSmall, theme, &ColorScheme::onSurface, this));
    col->addWidget(kit::wrapLabel(text, theme.text.bodySmall, theme, onSurfaceVariantOf(theme), this));
    h->addLayout(col, 1);
    if (tappable) {
      h->addWidget(iconLabel(kit::icons::chevronRight, 22, onSurfaceVariantOf, theme, this));
      setCursor(Qt::PointingHandCursor);
    }
  }

 protected:
  // Only a release inside the row counts, so a press can be called off by dragging out of the row
  // before letting go.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (onTap_ && rect().contains(e->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// Hands back the tick box through `dontShow`, if given, before returning. That pointer is good as
// long as the returned widget lives, since the box is its child.
QWidget* buildWhatsNewContent(const AppThemeData& theme, QCheckBox** dontShow, std::function<void()> onClose) {
  const auto& L = l10n();
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("WhatsNewDialog"));
  auto* v = dialogFrame(box);
  auto* title = new QWidget(box);
  auto* th = new QHBoxLayout(title);
  th->setContentsMargins(0, 0, 0, 0);
  th->addWidget(iconLabel(kit::icons::celebration, 26, &ColorScheme::primary, theme, title));
  th->addWidget(styledLabel(L(t::whatsNewTitle), theme.text.headlineSmall, theme, &ColorScheme::onSurface, title), 1);
  v->addWidget(title);

  auto* notes = new QWidget;
  auto* nv = new QVBoxLayout(notes);
  nv->setContentsMargins(0, 0, 0, 0);
  nv->setSpacing(Spacing::s);
  const ThemeColor improved = ThemeColor(roles::tertiary);
  // Dividers go in front of each note but the first, so none is left at the top or the bottom and
  // a single note has none.
  bool first = true;
  for (const auto& note : account::releaseNotes()) {
    if (!first) {
      auto* d = new QFrame;
      d->setFrameShape(QFrame::HLine);
      d->setStyleSheet(QStringLiteral("color: %1;").arg(theme.divider.name()));
      nv->addWidget(d);
    }
    first = false;
    auto* head = new QWidget;
    auto* hh = new QHBoxLayout(head);
    hh->setContentsMargins(0, 0, 0, 0);
    hh->addWidget(styledLabel(L(t::versionPrefix) + note.version, theme.text.titleMedium.withWeight(700), theme,
                              &ColorScheme::primary, head),
                  0, Qt::AlignBaseline);
    hh->addWidget(styledLabel(note.month, theme.text.bodySmall, theme, onSurfaceVariantOf, head), 0, Qt::AlignBaseline);
    hh->addStretch(1);
    nv->addWidget(head);
    // A note may lack either group; its heading is then left out along with the bullets.
    if (!note.newItems.isEmpty()) {
      nv->addWidget(
          styledLabel(L(t::whatsNewNew), theme.text.titleSmall.withWeight(700), theme, &ColorScheme::primary));
      for (const QString& item : note.newItems)
        nv->addWidget(bullet(kit::icons::autoAwesome, &ColorScheme::primary, item, theme));
    }
    if (!note.improvedItems.isEmpty()) {
      auto* h = styledLabel(L(t::whatsNewImproved), theme.text.titleSmall.withWeight(700), theme, improved);
      h->setObjectName(QStringLiteral("improvedHeading"));
      nv->addWidget(h);
      for (const QString& item : note.improvedItems) nv->addWidget(bullet(kit::icons::build, improved, item, theme));
    }
  }
  // Set before the scroll area is made, so the wrapped lines are measured at the width they will
  // be shown with.
  notes->setFixedWidth(kWhatsNewWidth);
  v->addWidget(scrolling(notes, kWhatsNewWidth));
  auto* check = new QCheckBox(L(t::dontShowAgain), box);
  check->setObjectName(QStringLiteral("dontShowAgain"));
  v->addWidget(check);
  if (dontShow) *dontShow = check;
  closeRow(v, theme, box, std::move(onClose));
  return box;
}

QWidget* buildWelcomeContent(const AppThemeData& theme, QCheckBox** dontShow, std::function<void()> openRulebook,
                             std::function<void()> openAssistant, std::function<void()> onClose) {
  const auto& L = l10n();
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("WelcomeDialog"));
  auto* v = dialogFrame(box);
  v->addWidget(styledLabel(L(t::welcomeTitle), theme.text.headlineSmall, theme, &ColorScheme::onSurface, box));
  auto* content = new QWidget;
  auto* cv = new QVBoxLayout(content);
  cv->setContentsMargins(0, 0, 0, 0);
  cv->setSpacing(Spacing::s);
  cv->addWidget(kit::wrapLabel(L(t::welcomeText), theme.text.bodyMedium, theme, theme.scheme.onSurface, content));
  auto* rule =
      new StartRow(kit::icons::menuBook, L(t::rulebook), L(t::rulebookText), true, theme, std::move(openRulebook));
  rule->setObjectName(QStringLiteral("rulebookRow"));
  cv->addWidget(rule);
  // Read before std::move hands `openAssistant` on below; a moved-from function could no longer
  // tell whether one was given.
  const bool assistant = bool(openAssistant);
  auto* wizard = new StartRow(kit::icons::autoAwesome, L(t::assistant), L(t::assistantText), assistant, theme,
                              std::move(openAssistant));
  wizard->setObjectName(QStringLiteral("assistantRow"));
  cv->addWidget(wizard);
  // An empty callback and no arrow: this row only informs.
  cv->addWidget(new StartRow(kit::icons::lightbulb, L(t::tips), L(t::tipsText), false, theme, {}));
  content->setFixedWidth(kWelcomeWidth);
  v->addWidget(scrolling(content, kWelcomeWidth));
  // Below the text, not in it, so that it stays in view when the text scrolls.
  auto* check = new QCheckBox(L(t::dontShowDialogAgain), box);
  check->setObjectName(QStringLiteral("dontShowAgain"));
  v->addWidget(check);
  if (dontShow) *dontShow = check;
  closeRow(v, theme, box, std::move(onClose));
  return box;
}

QWidget* buildModuleIntroContent(const AppThemeData& theme, char32_t icon, const QString& title,
                                 const QString& explanation, std::function<void()> onClose) {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("ModuleIntroDialog"));
  auto* v = dialogFrame(box);
  v->addWidget(iconLabel(icon, 32, &ColorScheme::primary, theme, box), 0, Qt::AlignHCenter);
  auto* head = styledLabel(title, theme.text.headlineSmall, theme, &ColorScheme::onSurface, box);
  head->setAlignment(Qt::AlignHCenter);
  v->addWidget(head);
  // Here the label itself is the scrolled content, so it gets the fixed width directly.
  auto* text = kit::wrapLabel(explanation, theme.text.bodyMedium, theme, theme.scheme.onSurface);
  text->setFixedWidth(kIntroWidth);
  v->addWidget(scrolling(text, kIntroWidth));
  closeRow(v, theme, box, std::move(onClose));
  return box;
}

// `store` is captured by reference and used when the dialog closes, possibly long after this call
// returns, so it must outlive the dialog. `done` runs with the dialog's result ignored.
void WhatsNewDialog::show(QWidget* parent, PreferenceStore& store, std::function<void()> done) {
  showAppDialogAsync<bool>(
      parent,
      [&store](AppDialog& dialog) -> QWidget* {
        // Held by the close button's handler, which goes with the content:
        // a second press before the dialog is gone reads it too.
        auto check = std::make_shared<QCheckBox*>(nullptr);
        // The builder writes the tick box into the slot that `check` points to. The handler is
        // made before that but reads the slot only when pressed, so it finds the box there.
        QWidget* content = buildWhatsNewContent(currentAppTheme(), check.get(), [&dialog, &store, check] {
          const bool ticked = *check && (*check)->isChecked();
          // The choice is stored before finish, so `done` already finds it recorded.
          account::closeWhatsNew(ticked, store);
          dialog.finish(true);
        });
        dialog.setPrimaryButton(content->findChild<QPushButton*>(QStringLiteral("closeButton")));
        return content;
      },
      [done](std::optional<bool>) {
        if (done) done();
      });
}

// Works as WhatsNewDialog::show does, with two more callbacks. They are copied into the builder
// and run straight from their rows; a tap on a row does not itself finish the dialog or record
// anything.
void WelcomeDialog::show(QWidget* parent, PreferenceStore& store, std::function<void()> openRulebook,
                         std::function<void()> openAssistant, std::function<void()> done) {
  showAppDialogAsync<bool>(
      parent,
      [&store, openRulebook, openAssistant](AppDialog& dialog) -> QWidget* {
        // Held by the close button's handler, which goes with the content:
        // a second press before the dialog is gone reads it too.
        auto check = std::make_shared<QCheckBox*>(nullptr);
        QWidget* content =
            buildWelcomeContent(currentAppTheme(), check.get(), openRulebook, openAssistant, [&dialog, &store, check] {
              const bool ticked = *check && (*check)->isChecked();
              account::closeWelcome(ticked, store);
              dialog.finish(true);
            });
        dialog.setPrimaryButton(content->findChild<QPushButton*>(QStringLiteral("closeButton")));
        return content;
      },
      [done](std::optional<bool>) {
        if (done) done();
      });
}

// `done` runs at once when there is nothing to show and otherwise after the dialog, so a caller
// can chain its next step on it either way.
void ModuleIntroDialog::showIfNeeded(QWidget* parent, const QString& explanation, char32_t icon,
                                     const QString& moduleId, const QString& title, PreferenceStore& store,
                                     std::function<void()> done) {
  QPointer<QWidget> host(parent);
  // The order matters: the host is tested after takeModuleIntro has run, so a parent deleted
  // during that call is noticed as well.
  if (!account::takeModuleIntro(moduleId, store) || !host) {
    if (done) done();
    return;
  }
  showAppDialogAsync<bool>(
      parent,
      [icon, title, explanation](AppDialog& dialog) -> QWidget* {
        QWidget* content =
            buildModuleIntroContent(currentAppTheme(), icon, title, explanation, [&dialog] { dialog.finish(true); });
        dialog.setPrimaryButton(content->findChild<QPushButton*>(QStringLiteral("closeButton")));
        return content;
      },
      [done](std::optional<bool>) {
        if (done) done();
      });
}

// The layout makes `child` a child of this widget, which then owns it. `store` is kept as a
// reference and read when the intro is asked for, so it must outlive the widget.
ModuleIntroTrigger::ModuleIntroTrigger(QString moduleId, char32_t icon, QString title, QString explanation,
                                       QWidget* child, PreferenceStore& store, QWidget* parent)
    : QWidget(parent),
      moduleId_(std::move(moduleId)),
      title_(std::move(title)),
      explanation_(std::move(explanation)),
      icon_(icon),
      store_(store) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(child);
}

void ModuleIntroTrigger::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A widget gets a show event each time it reappears, for instance after a tab change. The flag
  // is set before the timer starts, so a second show event cannot queue a second request.
  if (asked_) return;
  asked_ = true;
  QPointer<ModuleIntroTrigger> self(this);
  // After the first frame; a trigger gone by then shows nothing.
  QTimer::singleShot(0, this, [self] {
    if (self)
      ModuleIntroDialog::showIfNeeded(self, self->explanation_, self->icon_, self->moduleId_, self->title_,
                                      self->store_);
  });
}

}  // namespace kx

#include "moc_account_dialogs.cpp"
