/*
 * Builds the controls for a tournament's settings, directors and catering, plus the small lookups
 * and dialogs behind them. A typical builder takes the current value, an enabled flag and a
 * callback; it creates a widget showing that value and reports a choice through the callback, so
 * the form data stays with the caller. systemBlock puts the smaller builders together for team
 * size, system, variant, rounds and time limit, and venueAndLanes does the same for venue and
 * lanes. The widgets are built for the values passed in, so the caller has to build them again
 * where a choice changes which parts appear. Web searches, rules and the advisor go through
 * setupServices().
 */
#include "features/tournaments/tournament_form_fields.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <algorithm>

#include "core/guides/tournament_systems.h"
#include "core/turnier/system_table.h"
#include "core/util/name_order.h"
#include "core/db/display_names.h"
#include "features/tournaments/lane_selection_field.h"
#include "features/tournaments/system_explainer.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/widgets/kit.h"
#include "features/tournaments/setup_looks.h"
#include "core/tournament_config/tournament_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/segmented_choice.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::tsetup {

namespace ct = texts::tsetupCreate;
namespace lt = texts::tsetupLabels;

// The returned struct owns nothing: label and switch are children of the widget, which belongs to
// `parent`, so all three pointers end together. The switch is not connected to anything here; the
// caller does that through `toggle`.
AdvancedToggle makeAdvancedToggle(const AppThemeData& theme, QWidget* parent) {
  const auto& l = l10n();
  AdvancedToggle t;
  t.widget = new QWidget(parent);
  t.widget->setObjectName(QStringLiteral("advancedToggle"));
  t.widget->setToolTip(l(ct::advanced) + QStringLiteral(" — ") + l(ct::advancedTip));
  auto* ah = new QHBoxLayout(t.widget);
  ah->setContentsMargins(0, 0, 0, 0);
  ah->setSpacing(Spacing::s);
  ah->addWidget(iconLabel(kit::icons::tune, 18, onSurfaceVariantOf, theme, t.widget));
  t.label = kit::text(l(ct::advanced), theme.text.labelLarge, theme, &ColorScheme::onSurface, false, t.widget);
  ah->addWidget(t.label);
  t.toggle = new kit::ToggleSwitch(theme, t.widget);
  t.toggle->setObjectName(QStringLiteral("advancedSwitch"));
  t.toggle->setAccessibleName(l(ct::advanced));
  ah->addWidget(t.toggle);
  return t;
}

// Variant 1 is the one value that asks for the other list. The order matters beyond display,
// because systemField falls back to the front entry.
std::vector<int64_t> offeredSystems(int64_t variant) { return systemCodesFor(variant == 1); }

// With variant 1 and no mini tournament the choices are 2 and 3; in the other cases 1 comes first.
// The name and the enabled state go on the inner choice, not on the box returned, so look up
// "teamSizeChoice" to reach it.
QWidget* teamSizeField(int64_t teamSize, int64_t variant, bool mini, bool enabled, std::function<void(int)> pick,
                       const AppThemeData& theme) {
  const auto& l = l10n();
  std::vector<SegmentedChoice::Segment> sizes;
  if (variant != 1 || mini) sizes.push_back({l(lt::singles), 1, {}});
  sizes.push_back({l(lt::doublette), 2, {}});
  sizes.push_back({l(lt::triplette), 3, {}});
  auto* seg = new SegmentedChoice(sizes, int(teamSize), std::move(pick), theme);
  seg->setObjectName(QStringLiteral("teamSizeChoice"));
  seg->setEnabled(enabled);
  return new kit::OutlinedBox(l(lt::formatCaption), 0, seg, theme);
}

kit::DropdownField* systemField(int64_t system, int64_t variant, bool enabled, std::function<void(int64_t)> pick,
                                const AppThemeData& theme) {
  const auto& l = l10n();
  std::vector<kit::DropdownField::Entry> entries;
  const auto offered = offeredSystems(variant);
  for (int64_t s : offered) entries.push_back({systemName(l, s, variant == 1), qint64(s), {}});
  // The stored system can be missing from the list, for instance after the variant has changed.
  // The first offered system is then shown instead, so the field does not start on a value it has
  // no entry for.
  const bool listed = std::find(offered.begin(), offered.end(), system) != offered.end();
  auto* sys = new kit::DropdownField(
      l(lt::systemCaption), entries, qint64(listed ? system : offered.front()),
      [pick = std::move(pick)](const QVariant& v) { pick(v.isValid() ? v.toLongLong() : 0); }, theme);
  sys->setObjectName(QStringLiteral("systemField"));
  sys->setEnabled(enabled);
  return sys;
}

// The two entries carry 0 and 1, the same numbers that offeredSystems and teamSizeField test, so a
// new variant would need those checks looked at too.
kit::DropdownField* variantField(int64_t variant, bool enabled, std::function<void(int64_t)> pick,
                                 const AppThemeData& theme) {
  const auto& l = l10n();
  auto* var = new kit::DropdownField(
      l(lt::variantCaption),
      {{tournamentVariantLabel(l, 0), qint64(0), {}}, {tournamentVariantLabel(l, 1), qint64(1), {}}}, qint64(variant),
      [pick = std::move(pick)](const QVariant& v) { pick(v.isValid() ? v.toLongLong() : 0); }, theme);
  var->setObjectName(QStringLiteral("variantField"));
  var->setEnabled(enabled);
  return var;
}

// Returns null when the system's row has no explainer, so callers must test the result before
// adding it to a layout. The click handler keeps `dialogParent` as a plain pointer, which
// therefore has to outlive the button.
QWidget* systemExplainerButton(QWidget* dialogParent, int64_t system, const AppThemeData& theme) {
  if (!systemRow(system).explainer()) return nullptr;
  auto* info = kit::makeIconButton(kit::icons::infoFilled, systemName(l10n(), system), {.theme = &theme});
  info->setObjectName(QStringLiteral("systemExplainer"));
  QObject::connect(info, &QToolButton::clicked, info,
                   [dialogParent, system] { showSystemExplainer(dialogParent, system); });
  return info;
}

// Only the advisor button follows `advisorEnabled`, since the advisor can change the form; the
// rules button stays usable on a locked one. Both functions must be set, because calling an empty
// std::function throws.
QWidget* systemGuideButtons(bool advisorEnabled, std::function<void()> advisor, std::function<void()> rules,
                            const AppThemeData& theme) {
  const auto& l = l10n();
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  auto* a = kit::makeButton(kit::ButtonKind::text, l(ct::advisorButton),
                            {.icon = kit::icons::assistant, .parent = w, .theme = &theme});
  a->setObjectName(QStringLiteral("advisorButton"));
  a->setEnabled(advisorEnabled);
  QObject::connect(a, &QPushButton::clicked, a, [advisor = std::move(advisor)] { advisor(); });
  auto* r = kit::makeButton(kit::ButtonKind::text, l(ct::rulesButton),
                            {.icon = kit::icons::menuBook, .parent = w, .theme = &theme});
  r->setObjectName(QStringLiteral("rulesButton"));
  QObject::connect(r, &QPushButton::clicked, r, [rules = std::move(rules)] { rules(); });
  row->addWidget(a);
  row->addWidget(r);
  row->addStretch(1);
  return w;
}

QWidget* roundsField(int64_t shown, int64_t system, bool enabled, std::function<void(int)> pick,
                     const AppThemeData& theme) {
  const auto& l = l10n();
  auto* rc = kit::column(nullptr, Spacing::xs);
  kit::colOf(rc)->addWidget(
      kit::text(l(lt::roundsCaption) + QLatin1Char(':'), theme.text.labelLarge, theme, &ColorScheme::onSurface));
  std::vector<ChoiceChips::Chip> chips;
  // The upper end comes from the system's row and is included: a maximum of 7 gives the six chips
  // 2 to 7, and a maximum below 2 gives none.
  const int top = systemRow(system).maxRoundsChoice;
  for (int n = 2; n <= top; ++n) chips.push_back({QString::number(n), n, {}, 0, {}});
  auto* rounds = new ChoiceChips(
      chips, std::optional<QVariant>(int(shown)), false,
      [pick = std::move(pick)](std::optional<QVariant> v) {
        // A cleared selection is ignored, as this callback takes a plain number and has no way to
        // say "none".
        if (v) pick(v->toInt());
      },
      theme);
  rounds->setObjectName(QStringLiteral("roundsChips"));
  rounds->setChipsEnabled(enabled);
  kit::colOf(rc)->addWidget(rounds);
  return rc;
}

QWidget* timeLimitField(std::optional<int64_t> limit, bool enabled, std::function<void(std::optional<int64_t>)> pick,
                        const AppThemeData& theme) {
  const auto& l = l10n();
  auto* tc = kit::column(nullptr, Spacing::xs);
  kit::colOf(tc)->addWidget(kit::text(l(lt::timeLimitCaption), theme.text.labelLarge, theme, &ColorScheme::onSurface));
  // The chips need a value for "no limit", so -1 stands for it inside this field and is turned
  // back into nullopt before it reaches the caller. A limit of 45 selects the chip 45; nullopt
  // selects -1.
  std::vector<ChoiceChips::Chip> limits{{l(lt::noLimit), -1, {}, 0, {}}};
  for (int n = 30; n <= 70; n += 5) limits.push_back({QString::number(n), n, {}, 0, {}});
  auto* time = new ChoiceChips(
      limits, std::optional<QVariant>(limit ? int(*limit) : -1), false,
      [pick = std::move(pick)](std::optional<QVariant> v) {
        // An empty selection and the -1 chip end the same way: both give a negative number and so
        // report nullopt, while 30 is reported as 30.
        const int n = v ? v->toInt() : -1;
        pick(n < 0 ? std::nullopt : std::optional<int64_t>(n));
      },
      theme);
  time->setObjectName(QStringLiteral("timeLimitChips"));
  time->setChipsEnabled(enabled);
  kit::colOf(tc)->addWidget(time);
  return tc;
}

// Zero has a sentence of its own; other numbers are set between two text halves, so both halves
// must read well around the number in each language.
QString endsAfterHelp(int n) {
  const auto& l = l10n();
  return n == 0 ? l(lt::endsHelp0) : l(lt::endsHelpPre) + QString::number(n) + l(lt::endsHelpPost);
}

QWidget* endsAfterField(int64_t value, bool enabled, std::function<void(int)> pick, const AppThemeData& theme) {
  // Clamping happens in 64 bits before the cast to int, so a large stored value cannot wrap into
  // the range. A stored 5 shows as 2 and a stored -1 as 0, and the help text is made from the same
  // clamped number, so it agrees with the selected chip.
  const int n = int(std::clamp<int64_t>(value, 0, 2));
  auto* f = new NumberChipsField(l10n()(lt::endsCaption), {0, 1, 2}, n, std::move(pick), endsAfterHelp(n),
                                 kit::icons::timer, enabled, theme);
  f->setObjectName(QStringLiteral("endsAfterChips"));
  return f;
}

QWidget* maxTeamsField(std::optional<int64_t> selected, bool enabled, std::function<void(std::optional<int64_t>)> pick,
                       const AppThemeData& theme) {
  const auto& l = l10n();
  std::vector<ChoiceChips::Chip> chips;
  for (int n : {4, 8, 16, 32, 64, 128}) chips.push_back({QString::number(n), n, {}, 0, {}});
  // No maximum is shown as no chip selected, unlike the time limit, which has a chip for it. The
  // `true` allows the selected chip to be tapped off, and the callback then reports nullopt.
  auto* maxChips = new ChoiceChips(
      chips, selected ? std::optional<QVariant>(int(*selected)) : std::nullopt, true,
      [pick = std::move(pick)](std::optional<QVariant> v) {
        pick(v ? std::optional<int64_t>(v->toInt()) : std::nullopt);
      },
      theme);
  maxChips->setObjectName(QStringLiteral("maxTeamsChips"));
  maxChips->setChipsEnabled(enabled);
  return new kit::OutlinedBox(l(ct::maxTeams), kit::icons::groups, maxChips, theme, l(ct::maxTeamsHelp));
}

kit::DropdownField* venueField(const std::vector<db::Venue>& venues, const std::optional<QString>& venueId,
                               bool enabled, std::function<void(std::optional<QString>)> pick,
                               const AppThemeData& theme) {
  const auto& l = l10n();
  // The first entry carries an invalid QVariant, which stands for "no venue" in both directions:
  // it is selected when no venue is known, and choosing it reports nullopt.
  std::vector<kit::DropdownField::Entry> entries{{l(lt::noVenue), QVariant(), {}}};
  bool known = false;
  for (const auto& v : venues) {
    entries.push_back({v.name, v.id, glyphIcon(kit::icons::place, onSurfaceVariantOf(theme), 18)});
    // Records whether the stored id is still among the venues. Without this check an id whose
    // venue has gone would be handed to the dropdown although no entry has it.
    known = known || (venueId && v.id == *venueId);
  }
  auto* venue = new kit::DropdownField(
      l(lt::venue), entries, known ? QVariant(*venueId) : QVariant(),
      [pick = std::move(pick)](const QVariant& v) {
        pick(v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt);
      },
      theme, kit::icons::place);
  venue->setObjectName(QStringLiteral("venueField"));
  venue->setEnabled(enabled);
  return venue;
}

// The venue field comes first and is left out when venues are off or there are none; `pickVenue`
// is then never called. The lane field is there in both cases and gets `venueId` either way, so
// lanes can be chosen without a venue field. The caller places the returned widgets in this order.
std::vector<QWidget*> venueAndLanes(providers::ProviderContainer& c, const std::vector<db::Venue>& venues,
                                    bool venuesOn, const std::optional<QString>& venueId, const QStringList& laneIds,
                                    int neededLanes, bool enabled,
                                    std::function<void(std::optional<QString>)> pickVenue,
                                    std::function<void(const QStringList&)> pickLanes, const AppThemeData& theme) {
  std::vector<QWidget*> out;
  if (venuesOn && !venues.empty()) out.push_back(venueField(venues, venueId, enabled, std::move(pickVenue), theme));
  out.push_back(new LaneSelectionField(c, venueId, laneIds, neededLanes, std::move(pickLanes), enabled, theme));
  return out;
}

QWidget* cateringKindRow(std::optional<int64_t> kind, bool enabled, std::function<void(int64_t)> pick,
                         std::function<void(const QString& word)> search, const AppThemeData& theme) {
  const auto& l = l10n();
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  // The numbers are the stored kinds and the list order is for display only: 3 stands first,
  // followed by 0, 1 and 2. Reordering the entries is harmless, renumbering them is not.
  std::vector<kit::DropdownField::Entry> kinds{{l(ct::catering3), qint64(3), {}},
                                               {l(ct::catering0), qint64(0), {}},
                                               {l(ct::catering1), qint64(1), {}},
                                               {l(ct::catering2), qint64(2), {}}};
  auto* cat = new kit::DropdownField(
      l(ct::catering), kinds, kind ? QVariant(qint64(*kind)) : QVariant(),
      [pick = std::move(pick)](const QVariant& v) {
        if (v.isValid()) pick(v.toLongLong());
      },
      theme, kit::icons::restaurant);
  cat->setObjectName(QStringLiteral("cateringField"));
  cat->setEnabled(enabled);
  row->addWidget(cat, 1);
  auto* shop = kit::makeIconButton(kit::icons::mapSearch, l(ct::shopSearchTip), {.parent = w, .theme = &theme});
  shop->setObjectName(QStringLiteral("shopSearch"));
  shop->setPopupMode(QToolButton::InstantPopup);
  // setMenu does not take ownership, so the menu is made a child of the button and is deleted with
  // it.
  auto* menu = new QMenu(shop);
  const std::pair<char32_t, QString> entries[] = {{kit::icons::bakery, l(ct::shopBakery)},
                                                  {kit::icons::butcher, l(ct::shopButcher)},
                                                  {kit::icons::storefront, l(ct::shopGrocery)}};
  // Three actions need the one callback. Moving `search` into the first handler would leave
  // nothing for the others, so they share it through a pointer that lives as long as a handler
  // does.
  auto shared = std::make_shared<std::function<void(const QString&)>>(std::move(search));
  for (const auto& [ic, word] : entries) {
    auto* a = menu->addAction(glyphIcon(ic, theme.scheme.onSurface, 18), word);
    // The menu is used after this function has returned, when `entries` is gone, so each handler
    // keeps its own copy of the word.
    const QString wd = word;
    QObject::connect(a, &QAction::triggered, shop, [shared, wd] { (*shared)(wd); });
  }
  shop->setMenu(menu);
  row->addWidget(shop, 0, Qt::AlignBottom);
  return w;
}

// Takes the address of the first venue with the chosen id and appends it to the word. With the
// word "bakery" and the address "Main Street 5" the query is "bakery Main Street 5"; with no
// venue, no address or a blank one it is just "bakery".
void searchCateringNear(QWidget* host, const std::vector<db::Venue>& venues, const std::optional<QString>& venueId,
                        const QString& word) {
  const auto& l = l10n();
  // The host may be destroyed while the service call runs, so the guard is taken before the call
  // and tested before the message is shown.
  QPointer<QWidget> self(host);
  QString address;
  for (const auto& v : venues)
    if (venueId && v.id == *venueId) {
      address = v.address.value_or(QString()).trimmed();
      break;
    }
  const QString query = address.isEmpty() ? word : word + QLatin1Char(' ') + address;
  bool ok = false;
  try {
    ok = setupServices().openUrl(mapSearchUrl(query));
  } catch (...) {
    ok = false;
  }
  if (!ok && self) KugelixSnackBar::show(host, l(ct::mapFailure), 4000, KugelixSnackBarKind::error);
}

// The card is built once from `rows` and does not change itself when a director is added or
// removed; the callbacks only report the wish, and the caller builds the card again. Both
// callbacks must be set, because an enabled button calls them without a test.
QWidget* directorsCard(const std::vector<DirectorRow>& rows, bool enabled, std::function<void()> add,
                       std::function<void(const QString& userId)> remove, const AppThemeData& theme) {
  const auto& l = l10n();
  auto* w = kit::column(nullptr, Spacing::s);
  w->setObjectName(QStringLiteral("directorsSection"));
  auto* col = kit::colOf(w);
  auto* head = new QHBoxLayout;
  head->addWidget(iconLabel(kit::icons::sports, 20, &ColorScheme::primary, theme, w));
  head->addWidget(
      kit::text(l(ct::directors), theme.text.titleSmall.withWeight(700), theme, &ColorScheme::onSurface, false, w), 1);
  auto* addButton = kit::makeIconButton(kit::icons::personAdd, l(ct::addDirector),
                                        {.parent = w, .color = &ColorScheme::primary, .theme = &theme});
  addButton->setObjectName(QStringLiteral("addDirector"));
  addButton->setEnabled(enabled);
  QObject::connect(addButton, &QToolButton::clicked, w, [add = std::move(add)] { add(); });
  head->addWidget(addButton);
  col->addLayout(head);
  col->addWidget(kit::muted(l(ct::directorsExpl), theme));
  if (rows.empty())
    col->addWidget(kit::text(l(ct::noDirector), theme.text.bodyMedium, theme, onSurfaceVariantOf, true, w));
  // One `remove` callback serves a varying number of rows, so the handlers share it and each adds
  // its own copy of the user id. They do not refer to `rows`, which may be gone by the time of a
  // click.
  auto shared = std::make_shared<std::function<void(const QString&)>>(std::move(remove));
  for (const auto& r : rows) {
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(kit::icons::person, 18, onSurfaceVariantOf, theme, w));
    auto* n = new ElidedLabel(r.name, w);
    n->setObjectName(QStringLiteral("directorName"));
    row->addWidget(n, 1);
    auto* del = kit::makeIconButton(kit::icons::close, l(lt::deleteTip), {.parent = w, .theme = &theme});
    del->setObjectName(QStringLiteral("removeDirector"));
    del->setEnabled(enabled);
    const QString id = r.userId;
    QObject::connect(del, &QToolButton::clicked, w, [shared, id] { (*shared)(id); });
    row->addWidget(del);
    col->addLayout(row);
  }
  return new kit::OutlinedBox(QString(), 0, w, theme);
}

// Searches from the front and takes the first user with the id. A missing user gives a placeholder
// text rather than an empty string, so a row in the directors card still shows something.
QString directorName(const std::vector<UserWithPlayer>& users, const QString& userId) {
  for (const auto& u : users)
    if (u.user.id == userId) return db::UserDisplayName::displayUsername(u.user);
  return l10n()(lt::notFound);
}

std::vector<db::User> directorCandidates(const std::vector<UserWithPlayer>& users, const QStringList& linked) {
  std::vector<db::User> out;
  for (const auto& u : users)
    if (u.user.role == 2 && !linked.contains(u.user.id)) out.push_back(u.user);
  // The collator is made once and reused for each comparison of the sort. The sort is stable, so
  // users with equal names keep the order they had in `users`.
  const QCollator names = nameCollator();
  std::stable_sort(out.begin(), out.end(), [&](const db::User& a, const db::User& b) {
    return names.compare(db::UserDisplayName::displayUsername(a), db::UserDisplayName::displayUsername(b)) < 0;
  });
  return out;
}

// Blocks until the dialog closes and then returns its result, which is why the builder may capture
// the locals by reference. A click ends the dialog through `finish` with the user's id; with no
// candidates a text takes the place of the buttons and dismissing is the only way out.
std::optional<QString> pickDirector(QWidget* parent, const std::vector<db::User>& candidates,
                                    const AppThemeData& theme) {
  const auto& l = l10n();
  return showAppDialog<QString>(parent, [&](AppDialog& d) -> QWidget* {
    auto* w = kit::column(nullptr, Spacing::s);
    w->setObjectName(QStringLiteral("AddDirectorDialog"));
    w->setMinimumWidth(320);
    kit::colOf(w)->addWidget(
        kit::text(l(ct::addDirector), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    if (candidates.empty())
      kit::colOf(w)->addWidget(
          kit::text(l(ct::noCandidate), theme.text.bodyMedium, theme, onSurfaceVariantOf, true, w));
    for (const auto& u : candidates) {
      auto* b =
          kit::makeButton(kit::ButtonKind::text, db::UserDisplayName::displayUsername(u),
                          {.icon = kit::icons::person, .parent = w, .color = &ColorScheme::onSurface, .theme = &theme});
      b->setObjectName(QStringLiteral("directorOption"));
      const QString id = u.id;
      QObject::connect(b, &QPushButton::clicked, &d, [&d, id] { d.finish(id); });
      kit::colOf(w)->addWidget(b, 0, Qt::AlignLeft);
    }
    return w;
  });
}

// Returns the rows in display order for the caller to lay out. The callbacks in `on` are copied
// into the fields, so `on` need not outlive the call. Which rows appear is decided once from `v`:
// going from team size 1 to 2, or setting a first time limit, shows its extra fields only when the
// block is built again.
std::vector<QWidget*> systemBlock(QWidget* dialogParent, const SystemBlockValues& v, const SystemBlockChoices& on,
                                  bool& countUp, const std::function<void()>& changed, const AppThemeData& theme) {
  const auto& l = l10n();
  std::vector<QWidget*> out;
  out.push_back(teamSizeField(v.teamSize, v.variant, v.mini, v.editable, on.teamSize, theme));
  // A team of one has no variant to choose, so the field appears from size 2. The flag is tested
  // in two places below, and variantBesideSystem makes sure that just one of them adds the field.
  const bool variantShown = v.teamSize > 1;
  if (variantShown && !v.variantBesideSystem) out.push_back(variantField(v.variant, v.editable, on.variant, theme));
  auto* sysRow = new QWidget;
  auto* sh = new QHBoxLayout(sysRow);
  sh->setContentsMargins(0, 0, 0, 0);
  sh->setSpacing(Spacing::m);
  sh->addWidget(systemField(v.system, v.variant, v.editable, on.system, theme), 1);
  // The button is null for a system without an explainer, and the row then holds the dropdown
  // without a gap.
  if (QWidget* info = systemExplainerButton(dialogParent, systemRow(v.system).code, theme))
    sh->addWidget(info, 0, Qt::AlignBottom);
  if (variantShown && v.variantBesideSystem) sh->addWidget(variantField(v.variant, v.editable, on.variant, theme), 1);
  out.push_back(sysRow);
  out.push_back(systemGuideButtons(v.editable, on.advisor, on.rules, theme));
  auto* chips = new QWidget;
  auto* ch = new QHBoxLayout(chips);
  ch->setContentsMargins(0, 0, 0, 0);
  ch->setSpacing(Spacing::xl);
  if (v.showsRounds) ch->addWidget(roundsField(v.rounds, v.system, v.editable, on.rounds, theme), 1);
  ch->addWidget(timeLimitField(v.roundTimeLimit, v.editable, on.timeLimit, theme), 1);
  out.push_back(chips);
  // No limit and a limit of 0 are treated alike: what happens when time runs out has no meaning
  // without a time, so both the ends choice and the count-up switch are left out.
  if (v.roundTimeLimit.value_or(0) > 0) {
    out.push_back(endsAfterField(v.endsAfterTimeLimit, v.editable, on.endsAfter, theme));
    // The switch is bound to the caller's `countUp` itself, not to a field of `v`, so that bool
    // has to live as long as the switch.
    auto* tile = kit::boundSwitch(l(ct::countUp), l(ct::countUpExpl), countUp, changed, theme);
    tile->setEnabled(v.editable);
    out.push_back(tile);
  }
  return out;
}

// Does nothing when the catalogue has no system under the key built from system and variant, so a
// click on the rules button then opens no page.
void openSystemRulesOf(QWidget* from, int64_t system, int64_t variant) {
  const QString key = tournamentSystemRulesKey(int(system), int(variant));
  if (!tournamentSystemById(key)) return;
  setupServices().openSystemRules(from, key);
}

// The answer arrives through a callback, possibly after the form has been closed. `apply` usually
// refers to that form, so it runs only while `from` still exists and a pick was made; a null
// `from` therefore drops the pick as well.
void askSystemAdvisor(QWidget* from, std::function<void(std::optional<int64_t>, std::optional<int64_t>)> apply) {
  QPointer<QWidget> alive(from);
  setupServices().pickSystem(from, [alive, apply = std::move(apply)](std::optional<AdvisorPick> pick) {
    if (!alive || !pick) return;
    apply(pick->system, pick->variant);
  });
}

QString buchholzExplanation(int64_t system) {
  // The flag is compared with false on purpose of the choice: a value equal to false takes the
  // first text, and anything else the second.
  return systemRow(system).buchholz == false ? l10n()(ct::buchholzExpl5) : l10n()(ct::buchholzExpl1);
}

kit::DropdownField* pairingPatternField(int64_t pattern, bool enabled, std::function<void(int64_t)> pick,
                                        const AppThemeData& theme) {
  const auto& l = l10n();
  std::vector<kit::DropdownField::Entry> patterns{{l(ct::pattern0), qint64(0), {}},
                                                  {l(ct::pattern1), qint64(1), {}},
                                                  {l(ct::pattern2), qint64(2), {}},
                                                  {l(ct::pattern3), qint64(3), {}}};
  auto* pat = new kit::DropdownField(
      l(ct::pairingPattern), patterns, qint64(pattern),
      [pick = std::move(pick)](const QVariant& x) {
        // An invalid value is dropped rather than turned into 0, because 0 is a pattern of its own
        // and would be stored as a choice nobody made.
        if (x.isValid()) pick(x.toLongLong());
      },
      theme, 0, l(ct::pairingPatternHelp));
  pat->setObjectName(QStringLiteral("pairingPatternField"));
  pat->setEnabled(enabled);
  return pat;
}

// The pattern has to match the whole text, and an empty field matches too. It filters characters
// and does not check the number's form: "1.5", "1,5" and "1.5,0" all pass, so the code that reads
// the field must handle both separators and text that is no number. The validator is a child of
// the edit and goes with it.
void restrictToFeeInput(QLineEdit* edit) {
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edit));
}

}  // namespace kx::tsetup
