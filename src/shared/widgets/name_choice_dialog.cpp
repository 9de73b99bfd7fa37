/*
 * Asks which known player a typed name means, with one button per candidate and a last one for
 * someone else. Both entry points show the same content; one returns the answer, the other hands
 * it to a callback. A click finishes the dialog with a plain string, which is then turned into the
 * caller's result, so dialog and callers share no other state.
 */
#include "shared/widgets/name_choice_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "l10n/texts/name_choice_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace {

namespace nt = texts::nameChoice;

// Name, then what tells two namesakes apart: member or guest, home town, number.
QString choiceLabel(const db::Player& p) {
  const auto& l = kit::l10n();
  QStringList parts;
  // An unset guest flag counts as member. This part is always added, so the joined label never
  // ends in a bare separator.
  parts << (p.isGuest.value_or(false) ? l(nt::guest) : l(nt::member));
  const QString town = p.homeTown.value_or(QString()).trimmed();
  if (!town.isEmpty()) parts << town;
  if (p.playerNumber) parts << l(nt::numberPrefix) + QString::number(*p.playerNumber);
  const QString nick = p.nickname.value_or(QString()).trimmed();
  QString name = db::PlayerDisplayName::formalName(p).trimmed();
  if (name.isEmpty()) name = db::PlayerDisplayName::displayName(p);
  // The nickname is added only if it tells something new, ignoring case: for first name Anna and
  // formal name Anna Berg, "Ani" gives "Anna Berg (Ani)", while "anna" is dropped.
  if (!nick.isEmpty() && nick.compare(name, Qt::CaseInsensitive) != 0 &&
      nick.compare(p.firstName.trimmed(), Qt::CaseInsensitive) != 0)
    name += QStringLiteral(" (") + nick + QLatin1Char(')');
  return name + QStringLiteral(" · ") + parts.join(QStringLiteral(" · "));
}

QWidget* buildChoice(AppDialog& d, const QString& typed, const std::vector<db::Player>& fits) {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  d.setObjectName(QStringLiteral("NameChoiceDialog"));
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("NameChoice"));
  w->setMaximumWidth(440);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  col->addWidget(kit::text(l(nt::title), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
  // The singular wording also serves an empty list, where only the someone-else button is shown.
  col->addWidget(kit::text((fits.size() > 1 ? l(nt::several) : l(nt::one)).arg(typed.trimmed()), theme.text.bodyMedium,
                           theme, onSurfaceVariantOf, true, w));
  auto* scroll = new QScrollArea(w);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  clearScrollBackground(scroll);
  auto* list = new QWidget(scroll);
  auto* lc = new QVBoxLayout(list);
  lc->setContentsMargins(0, 0, 0, 0);
  lc->setSpacing(Spacing::xs);
  AppDialog* dp = &d;
  for (const auto& p : fits) {
    auto* b = kit::makeButton(kit::ButtonKind::outlined, choiceLabel(p), {.parent = list, .theme = &theme});
    b->setObjectName(QStringLiteral("nameChoicePlayer"));
    b->setProperty("playerId", p.id);
    // The click comes after this loop has ended, so the handler keeps its own copy of the id
    // rather than a reference into the list.
    const QString id = p.id;
    QObject::connect(b, &QPushButton::clicked, w, [dp, id] { dp->finish(id); });
    lc->addWidget(b);
  }
  auto* other =
      kit::makeButton(kit::ButtonKind::outlined, l(nt::someoneElse) + QStringLiteral(" · ") + l(nt::someoneElseLine),
                      {.parent = list, .theme = &theme});
  other->setObjectName(QStringLiteral("nameChoiceSomeoneElse"));
  // The empty string stands for someone else, so a listed player must have a non-empty id to be
  // told apart from this choice.
  QObject::connect(other, &QPushButton::clicked, w, [dp] { dp->finish(QString()); });
  lc->addWidget(other);
  // Takes up spare height, so that a short list stays packed at the top.
  lc->addStretch(1);
  scroll->setWidget(list);
  scroll->setMaximumHeight(320);
  col->addWidget(scroll, 1);
  d.placeButtonRow(col);
  d.addButton(l(nt::cancel), AppDialog::Button::plain);
  return w;
}

// Keeps three outcomes apart: no value stays nullopt, "" becomes a default NameChoice, and "p7"
// becomes a NameChoice holding "p7". Callers must test the optional before looking inside it.
std::optional<NameChoice> choiceOf(const std::optional<QString>& v) {
  if (!v) return std::nullopt;
  if (v->isEmpty()) return NameChoice{};
  return NameChoice{*v};
}

}  // namespace

std::optional<NameChoice> askWhichPlayer(QWidget* parent, const QString& typed, const std::vector<db::Player>& fits) {
  return choiceOf(showAppDialog<QString>(parent, [&](AppDialog& d) { return buildChoice(d, typed, fits); }));
}

void askWhichPlayerAsync(QWidget* parent, const QString& typed, const std::vector<db::Player>& fits,
                         std::function<void(std::optional<NameChoice>)> done) {
  showAppDialogAsync<QString>(
      parent, [&](AppDialog& d) { return buildChoice(d, typed, fits); },
      [done = std::move(done)](std::optional<QString> v) {
        // An empty callback is allowed; the answer is then dropped.
        if (done) done(choiceOf(v));
      });
}

}  // namespace kx
