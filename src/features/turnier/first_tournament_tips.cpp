/*
 * A foldable card of tips whose dismissal is kept in the preferences. The constructor builds the
 * collapsed card and then shows or hides it by the stored flag. Folding does not show and hide
 * parts: build() clears the layout and creates the content anew from expanded_, so that field must
 * be set before build() runs. Dismissing stores the flag and hides the card without rebuilding it.
 */
#include "features/turnier/first_tournament_tips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/pdf/first_tournament_tips.h"
#include "core/settings/preference_store.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_registration_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace rt = texts::turnierRegistration;

// Without a store or a stored value the answer is false, so the card shows when in doubt.
bool FirstTournamentTips::dismissed() {
  auto store = PreferenceStore::shared();
  if (!store) return false;
  const auto v = store->value(kTipsDismissedKey);
  if (!v) return false;
  if (v->is_boolean()) return v->get<bool>();
  store->remove(kTipsDismissedKey);  // another type counts as unset
  return false;
}

FirstTournamentTips::FirstTournamentTips(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FirstTournamentTips"));
  // A QWidget subclass paints its style sheet background only with this attribute. The selector by
  // object name keeps the background off the child widgets, so name and selector must match.
  setAttribute(Qt::WA_StyledBackground, true);
  const auto& theme = currentAppTheme();
  setStyleSheet(QStringLiteral("#FirstTournamentTips{background:%1;border-radius:%2px;}")
                    .arg(theme.scheme.secondaryContainer.name(), QString::number(Radii::chip * 2)));
  body_ = new QVBoxLayout(this);
  body_->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
  body_->setSpacing(Spacing::xs);
  build();
  setVisible(!dismissed());
}

void FirstTournamentTips::setExpanded(bool on) {
  // Setting the same state again neither rebuilds nor emits, so a listener may call back with the
  // value it received without causing a loop.
  if (expanded_ == on) return;
  expanded_ = on;
  // Rebuilt before the signal, so listeners that measure the card find the new content.
  build();
  emit expandedChanged(on);
}

void FirstTournamentTips::dismiss() {
  // Without a store the card is hidden for now only, and a newly created one shows again. No
  // signal tells of the dismissal.
  if (auto store = PreferenceStore::shared()) store->setBool(kTipsDismissedKey, true);
  hide();
}

// Also runs from the clicked handlers of the title and the fold button, which sit in the very
// layout being cleared. Widgets from an earlier build must not be kept in fields.
void FirstTournamentTips::build() {
  kit::clearLayout(body_);
  const auto& theme = currentAppTheme();
  const auto& l = kit::l10n();
  auto* head = new QHBoxLayout;
  head->setSpacing(Spacing::s);
  head->addWidget(iconLabel(kit::icons::lightbulb, 20, &ColorScheme::onSecondaryContainer, theme, this));
  auto* title = kit::makeButton(kit::ButtonKind::text, l(rt::tipsTitle),
                                {.parent = this,
                                 .look = kit::ButtonLook::inlineText,
                                 .color = &ColorScheme::onSecondaryContainer,
                                 .theme = &theme,
                                 .pointer = false});
  title->setObjectName(QStringLiteral("tipsToggle"));
  connect(title, &QPushButton::clicked, this, [this] { setExpanded(!expanded_); });
  // The stretch gives the title all spare width and pushes the two icon buttons to the right edge.
  head->addWidget(title, 1);
  auto* fold =
      kit::makeIconButton(expanded_ ? kit::icons::expandLess : kit::icons::expandMore, QString(),
                          {.parent = this, .size = 20, .color = &ColorScheme::onSecondaryContainer, .theme = &theme});
  connect(fold, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
  head->addWidget(fold);
  auto* close =
      kit::makeIconButton(kit::icons::close, l(rt::gotIt),
                          {.parent = this, .size = 18, .color = &ColorScheme::onSecondaryContainer, .theme = &theme});
  close->setObjectName(QStringLiteral("tipsClose"));
  connect(close, &QToolButton::clicked, this, [this] { dismiss(); });
  head->addWidget(close);
  body_->addLayout(head);
  // Collapsed, the card is just the head row; the tips and the second dismiss button exist only
  // while it is expanded.
  if (!expanded_) return;
  for (const auto& tip : firstTournamentTipTexts()) {
    body_->addSpacing(Spacing::xs);
    body_->addWidget(kit::text(tip.heading, theme.text.bodyMedium.withWeight(QFont::Bold), theme,
                               &ColorScheme::onSecondaryContainer, true, this));
    for (const QString& b : tip.bullets)
      body_->addWidget(kit::text(QStringLiteral("•  ") + b, theme.text.bodySmall, theme,
                                 &ColorScheme::onSecondaryContainer, true, this));
  }
  auto* end = new QHBoxLayout;
  end->addStretch(1);
  auto* ok = kit::makeButton(kit::ButtonKind::text, l(rt::gotIt),
                             {.icon = kit::icons::check, .parent = this, .theme = &theme});
  ok->setObjectName(QStringLiteral("tipsGotIt"));
  connect(ok, &QPushButton::clicked, this, [this] { dismiss(); });
  end->addWidget(ok);
  body_->addLayout(end);
}

}  // namespace kx

#include "moc_first_tournament_tips.cpp"
