/*
 * Guides the user in four steps, from settings and options through players to a summary, to a new
 * tournament. All input is staged in form_; handlers change it and call changed(), which queues a
 * rebuild() of all four pages from that state. The three line edits are created once and moved
 * into each new page, so typing survives a rebuild. finish() turns the form into a creation
 * request and holds busy_ meanwhile, and createdId_ remembers the result. The file also paints the
 * step indicator and runs the dialog that proposes rounds and a time limit.
 */
#include "features/tournaments/miniturnier_wizard_screen.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/turnier/system_table.h"
#include "core/db/display_names.h"
#include "core/turnier/turnier_logic.h"
#include "core/util/clock.h"
#include "features/tournaments/lane_selection_field.h"
#include "features/tournaments/tournament_form_fields.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/widgets/kit.h"
#include "features/tournaments/setup_looks.h"
#include "shared/turnier_setup/tie_break_field.h"
#include "features/tournaments/tournament_config_dialogs.h"
#include "features/tournaments/tournament_creation.h"
#include "core/tournament_config/tournament_labels.h"
#include "features/tournaments/create_form.h"
#include "shared/turnier_setup/registration_edit_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/segmented_choice.h"
#include "shared/widgets/widget_helpers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/venue_providers.h"
#include "core/providers/feature_providers.h"
#include "shared/widgets/text_bound.h"

namespace kx {

namespace wt = texts::tsetupWizard;
namespace lt = texts::tsetupLabels;
namespace ct = texts::tsetupCreate;
using namespace tsetup;

namespace {
constexpr int kPageWidth = 720;
constexpr int kPageSpacing = Spacing::xl - Spacing::xs;

}  // namespace

// ---- StepIndicator ----

StepIndicator::StepIndicator(QStringList titles, const AppThemeData& theme, QWidget* parent)
    : QWidget(parent), titles_(std::move(titles)), theme_(theme) {
  setObjectName(QStringLiteral("StepIndicator"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Steps count from 0 here, while headerText() shows them from 1. The value is not clamped; goTo()
// does that before it arrives.
void StepIndicator::setStep(int step) {
  step_ = step;
  update();
}

// At step 1 of four titles this reads as step 2 of 4 followed by the second title.
// QStringList::value() gives an empty title for an index out of range instead of asserting.
QString StepIndicator::headerText() const {
  const auto& l = l10n();
  return l(wt::stepPre) + QString::number(step_ + 1) + l(wt::stepOf) + QString::number(titles_.size()) +
         l(wt::stepColon) + titles_.value(step_);
}

// The height follows the layout in paintEvent(): a 20 pixel header, a gap of 6, the 5 pixel bar,
// another gap of 6 and 32 for the labels, plus 8. Changing an offset there means changing this sum
// too.
QSize StepIndicator::sizeHint() const { return {400, 20 + 6 + 5 + 6 + 32 + 8}; }

void StepIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& s = theme_.scheme;
  const QRect r = rect().adjusted(Spacing::l, Spacing::xs, -Spacing::l, 0);
  p.setFont(theme_.text.labelLarge.withWeight(700).toFont(theme_.fontFamily));
  p.setPen(s.primary);
  p.drawText(QRect(r.left(), r.top(), r.width(), 20), Qt::AlignLeft | Qt::AlignVCenter, headerText());
  const int n = int(titles_.size());
  const double gap = 6;
  // The gaps are taken off before dividing. With 418 pixels and 4 steps, (418 - 18) / 4 gives bars
  // of 100, starting at 0, 106, 212 and 318 from the left edge. The lower bound of 1 avoids a
  // division by zero when there are no titles.
  const double w = (r.width() - gap * (n - 1)) / std::max(1, n);
  const QFont small = theme_.text.labelSmall.toFont(theme_.fontFamily);
  for (int i = 0; i < n; ++i) {
    const double x = r.left() + i * (w + gap);
    p.setPen(Qt::NoPen);
    // Bars are filled up to and including the current step, while only the current step's label is
    // bold and in the primary colour.
    p.setBrush(i <= step_ ? s.primary : surfaceHighestOf(theme_));
    p.drawRoundedRect(QRectF(x, r.top() + 26, w, 5), 3, 3);
    QFont f = small;
    if (i == step_) f.setBold(true);
    p.setFont(f);
    p.setPen(i == step_ ? s.primary : onSurfaceVariantOf(theme_));
    const QRectF tr(x, r.top() + 37, w, 30);
    // The label may wrap, so it is shortened to twice the bar width, measured as one line: with a
    // bar of 100 pixels, text beyond 200 is elided and the rest is broken over the lines below the
    // bar.
    p.drawText(tr, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QFontMetrics(f).elidedText(titles_[i], Qt::ElideRight, int(w) * 2));
  }
}

// Splits the width evenly and ignores the gaps between the bars, so a tap in a gap still counts.
// With 418 pixels and 4 steps each zone is 104.5 wide, and a tap 210 pixels in gives step 2. Taps
// in the side margins are clamped to the first or last step. An unset handler makes the indicator
// inert.
void StepIndicator::mouseReleaseEvent(QMouseEvent* e) {
  if (!onTap_) return;
  const QRect r = rect().adjusted(Spacing::l, 0, -Spacing::l, 0);
  const int n = int(titles_.size());
  const double w = double(r.width()) / std::max(1, n);
  const int i = std::clamp(int((e->pos().x() - r.left()) / w), 0, n - 1);
  onTap_(i);
}

// ---- calculator ----

std::optional<CalculatorResult> showConfigCalculator(QWidget* parent, int players, int teamSize) {
  const auto& l = l10n();
  const auto& theme = currentAppTheme();
  // The dialog's content is built once; only the preset chips and the proposal box are refilled
  // when the minutes change. The player count and team size are fixed for the life of the dialog.
  return showAppDialog<CalculatorResult>(parent, [&](AppDialog& d) -> QWidget* {
    auto* w = kit::column(nullptr, 0);
    w->setObjectName(QStringLiteral("ConfigCalculatorDialog"));
    w->setFixedWidth(380);
    auto* col = kit::colOf(w);
    col->addWidget(kit::text(l(wt::calcTip), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    col->addSpacing(Spacing::l);
    auto* minutes = new QLineEdit(QStringLiteral("180"), w);
    minutes->setObjectName(QStringLiteral("calcMinutes"));
    minutes->setPlaceholderText(l(wt::minutesField));
    minutes->setAccessibleName(l(wt::minutesField));
    col->addWidget(kit::muted(l(wt::minutesField), theme, false, w));
    col->addWidget(minutes);
    col->addSpacing(Spacing::s);
    auto* presets = new QWidget(w);
    auto* presetsRow = new QHBoxLayout(presets);
    presetsRow->setContentsMargins(0, 0, 0, 0);
    col->addWidget(presets);
    col->addSpacing(Spacing::l);
    auto* box = kit::column(w, 0);
    box->setObjectName(QStringLiteral("calcProposal"));
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, surfaceHighestOf(theme));
    box->setPalette(pal);
    kit::colOf(box)->setContentsMargins(14, 10, 14, 10);
    col->addWidget(box);
    col->addSpacing(10);
    col->addWidget(kit::muted(l(wt::calcNote), theme, true, w));
    // Shared between the refresh function, which overwrites it, and the apply button, which reads
    // it on click. The button thus returns the proposal for the minutes last calculated, not the
    // one present when it was created.
    auto proposal = std::make_shared<MiniturnierProposal>();
    d.addButton(l(lt::cancel), AppDialog::Button::plain);
    auto* apply = d.addButton(l(ct::apply), AppDialog::Button::primary, [&d, proposal] {
      d.finish(QVariant::fromValue(CalculatorResult{proposal->rounds, proposal->minutesPerRound}));
    });
    apply->setObjectName(QStringLiteral("calcApply"));
    // Kept on the heap because the text field's handler and its queued call use the function after
    // this builder has returned.
    auto refresh = std::make_shared<std::function<void()>>();
    *refresh = [=, &theme]() {
      // Text that gives no number counts as 0 minutes. A proposal is still calculated and shown
      // for it, but the apply button stays disabled below 1 minute.
      const int m = wizardNumber(minutes->text()).value_or(0);
      *proposal = TurnierLogic::proposeConfig(m, players, teamSize);
      const auto& L = l10n();
      // The chips are made anew so that the one equal to the typed minutes is marked. A value such
      // as 200 matches no preset.
      kit::clearLayout(presetsRow);
      std::vector<ChoiceChips::Chip> chips;
      for (int v : {120, 150, 180, 210, 240, 300}) chips.push_back({QString::number(v), v, {}, 0, {}});
      presetsRow->addWidget(new ChoiceChips(
          chips, std::optional<QVariant>(m), false,
          [=](std::optional<QVariant> v) {
            if (v) minutes->setText(QString::number(v->toInt()));
          },
          theme, ChoiceChips::Layout::wrap, presets));
      kit::clearLayout(kit::colOf(box));
      auto line = [&](const QString& label, const QString& value, bool emphasised, const QString& name) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 4, 0, 4);
        row->addWidget(kit::text(label, theme.text.bodyMedium, theme, onSurfaceVariantOf, false, box), 1);
        row->addSpacing(Spacing::m);
        auto* v =
            kit::text(value, theme.text.bodyMedium.withWeight(emphasised ? 700 : 600), theme,
                      emphasised ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::onSurface), false, box);
        v->setObjectName(name);
        row->addWidget(v);
        kit::colOf(box)->addLayout(row);
      };
      const MiniturnierProposal& pr = *proposal;
      line(L(lt::roundsCaption), QString::number(pr.rounds), true, QStringLiteral("calcRounds"));
      line(L(lt::timeLimitCaption), QString::number(pr.minutesPerRound) + QLatin1Char(' ') + L(lt::minuteUnit), true,
           QStringLiteral("calcMinutesPerRound"));
      line(L(wt::changeover), QString::number(pr.breakMinutes) + QLatin1Char(' ') + L(lt::minuteUnit), false,
           QStringLiteral("calcBreak"));
      line(L(wt::total), durationText(L, pr.totalMinutes), false, QStringLiteral("calcTotal"));
      auto* div = new QFrame(box);
      div->setFrameShape(QFrame::HLine);
      div->setFixedHeight(16);
      kit::colOf(box)->addWidget(div);
      QString teams = QString::number(pr.teams);
      // Byes are appended to the number of teams only when there are some: 7 teams with 1 bye read
      // as 7  (+1).
      if (pr.byes >= 1) teams += QStringLiteral("  (+") + QString::number(pr.byes) + QLatin1Char(')');
      line(L(lt::teams), teams, false, QStringLiteral("calcTeams"));
      line(L(wt::matches), QString::number(pr.matchesPerRound), false, QStringLiteral("calcMatches"));
      line(L(wt::lanesNeeded), QString::number(pr.lanesNeeded), false, QStringLiteral("calcLanes"));
      apply->setEnabled(m >= 1);
    };
    (*refresh)();
    // The refresh waits for the next turn of the event loop. A tap on a preset sets the text from
    // within that chip's own handler, and refreshing at once would clear the chip away while its
    // handler is still running.
    QObject::connect(minutes, &QLineEdit::textChanged, w,
                     [refresh] { QTimer::singleShot(0, [refresh] { (*refresh)(); }); });
    return w;
  });
}

// ---- the screen ----

MiniturnierWizardScreen::MiniturnierWizardScreen(providers::ProviderContainer& c, QWidget* parent)
    : QWidget(parent), c_(c), theme_(currentAppTheme()) {
  setObjectName(QStringLiteral("MiniturnierWizardScreen"));
  const auto& l = l10n();
  // The main venue is taken as it stands at this moment. It is not among the observed sources
  // below, so a later change does not replace the choice made in the form.
  form_.venueId = venueProviders(c_).mainVenueIdProvider()->value().valueOr(std::nullopt);
  form_.name = WizardForm::defaultName(l, Clock::instance().nowLocal().toQDateTime().date());
  players_ = masterDataProviders(c_).playersStreamProvider();
  groups_ = masterDataProviders(c_).playerGroupsStreamProvider();
  groupsByPlayer_ = masterDataProviders(c_).playerGroupsByPlayerProvider();
  venues_ = venueProviders(c_).venuesStreamProvider();
  venuesEnabled_ = featureProviders(c_).venuesFeatureEnabledProvider();
  // The providers have different types, so they are listed through their common base class. A
  // change in any of them redraws the pages, which read the current values themselves.
  for (providers::Observable* o : std::initializer_list<providers::Observable*>{
           players_.get(), groups_.get(), groupsByPlayer_.get(), venues_.get(), venuesEnabled_.get()})
    connect(o, &providers::Observable::changed, this, [this] { changed(); });

  // A hidden parent for the line edits between their creation and the first rebuild(), when the
  // pages take them over.
  holder_ = new QWidget(this);
  holder_->hide();
  auto* page = kit::fillWithPage(this,
                                 {.bar = kit::PageBar::tool,
                                  .back = true,
                                  .backName = QStringLiteral("wizardLeave"),
                                  .title = l(wt::title),
                                  .theme = &theme_},
                                 [this] { requestBack(); });
  QWidget* bar = page->bar();
  estimateBox_ = new QWidget(bar);
  estimateBox_->setToolTip(l(wt::estimateTip));
  auto* eh = new QHBoxLayout(estimateBox_);
  eh->setContentsMargins(0, 0, Spacing::s, 0);
  eh->addWidget(iconLabel(kit::icons::schedule, 18, onSurfaceVariantOf, theme_, estimateBox_));
  estimate_ = kit::text(QString(), TextStyle{16, 24, 600, 0}, theme_, &ColorScheme::onSurface, false, estimateBox_);
  estimate_->setObjectName(QStringLiteral("wizardEstimate"));
  eh->addWidget(estimate_);
  page->addAction(estimateBox_);
  QPointer<MiniturnierWizardScreen> self(this);
  auto* templates = templatesButton(
      theme_, bar,
      [self] {
        if (self) self->loadTemplate();
      },
      [self] {
        if (self) self->saveTemplate();
      });
  templates->setObjectName(QStringLiteral("wizardTemplates"));
  page->addAction(templates);
  QVBoxLayout* root = page->bodyLayout();

  indicator_ = new StepIndicator({l(wt::step1), l(wt::step2), l(wt::step3), l(wt::step4)}, theme_, this);
  root->addWidget(indicator_);
  pages_ = new QStackedWidget(this);
  // The number of pages has to agree with the four titles above, with the upper limit 3 in goTo()
  // and with the checks for the last step in next_ and updateBar().
  for (int i = 0; i < 4; ++i) {
    auto* sp = new kit::ScrollPage(kPageWidth, pages_);
    scrollPages_.push_back(sp);
    pages_->addWidget(sp);
  }
  root->addWidget(pages_, 1);
  auto* nav = new QWidget(this);
  auto* nh = new QHBoxLayout(nav);
  nh->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::m + SafeBottomInset::navBarInset(this));
  back_ = kit::makeButton(kit::ButtonKind::outlined, l(wt::back),
                          {.icon = kit::icons::back, .parent = nav, .theme = &theme_});
  back_->setObjectName(QStringLiteral("wizardBack"));
  connect(back_, &QPushButton::clicked, this, [this] { goTo(step_ - 1); });
  nh->addWidget(back_);
  nh->addStretch(1);
  next_ = kit::makeButton(kit::ButtonKind::filled, l(wt::next),
                          {.icon = kit::icons::forward, .parent = nav, .theme = &theme_});
  next_->setObjectName(QStringLiteral("wizardNext"));
  // Right-to-left direction moves the icon behind the text, so the arrow points onward at the
  // button's end.
  next_->setLayoutDirection(Qt::RightToLeft);
  // One button serves both purposes: it moves on until step 3 and starts the creation there.
  // updateBar() changes its text to match.
  connect(next_, &QPushButton::clicked, this, [this] {
    if (step_ < 3) goTo(step_ + 1);
    else finish();
  });
  nh->addWidget(next_);
  root->addWidget(nav);

  // The text is set before the signal is connected, so the default name does not come back through
  // the handler as an edit. The same holds for the player count below.
  nameEdit_ = new QLineEdit(form_.name, holder_);
  nameEdit_->setObjectName(QStringLiteral("wizardName"));
  kit::boundText(nameEdit_, "tournaments", "name");
  CapitalizeFirstLetter::install(nameEdit_);
  connect(nameEdit_, &QLineEdit::textChanged, this, [this](const QString& t) { form_.name = t; });
  playersEdit_ = new QLineEdit(form_.players, holder_);
  playersEdit_->setObjectName(QStringLiteral("wizardPlayers"));
  playersEdit_->setInputMethodHints(Qt::ImhDigitsOnly);
  connect(playersEdit_, &QLineEdit::textChanged, this, [this](const QString& t) {
    form_.players = t;
    changed();
  });
  feeEdit_ = new QLineEdit(holder_);
  feeEdit_->setObjectName(QStringLiteral("wizardFee"));
  // Digits, "." and "," only, as on the create screen: no negative fee.
  feeEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), feeEdit_));
  connect(feeEdit_, &QLineEdit::textChanged, this, [this](const QString& t) {
    form_.entryFee = t;
    changed();
  });
  rebuild();
}

std::vector<db::Player> MiniturnierWizardScreen::loadedPlayers() const { return players_->value().valueOr({}); }

QWidget* MiniturnierWizardScreen::page(int step) const { return scrollPages_.at(size_t(step))->content(); }

// Queues the rebuild instead of running it, because most callers are click or text handlers of
// widgets on the very pages that rebuild() replaces. form_ is already up to date when this
// returns; only the display follows later. Each call queues a rebuild of its own.
void MiniturnierWizardScreen::changed() {
  QPointer<MiniturnierWizardScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->rebuild();
  });
}

// Brings everything outside the pages into line with step_, busy_ and the estimate. It can run
// without a rebuild, which is what goTo() relies on.
void MiniturnierWizardScreen::updateBar() {
  const auto& l = l10n();
  const int m = form_.estimateMinutes();
  estimateBox_->setVisible(m > 0);
  // Minutes become hours with one decimal in the format of the locale: 150 minutes give 2.5, with
  // a decimal comma where the locale uses one. An estimate of 0 hides the box instead.
  estimate_->setText(QStringLiteral("≈ ") + l.locale().toString(m / 60.0, 'f', 1) + QStringLiteral(" h"));
  indicator_->setStep(step_);
  // Taking the handler away stops jumps between steps while the tournament is being created; the
  // back and next buttons are disabled for the same reason.
  if (busy_) indicator_->setOnTap({});
  else indicator_->setOnTap([this](int i) { goTo(i); });
  back_->setVisible(step_ > 0);
  back_->setEnabled(!busy_);
  // The busy state is ended before the content is set again below, so the new text and icon go
  // onto a button in its normal state.
  if (!busy_ && buttonBusy(next_)) setButtonBusy(next_, false);
  if (step_ < 3) {
    kit::setButtonContent(next_, kit::ButtonKind::filled, l(wt::next), kit::icons::forward, theme_);
    next_->setEnabled(true);
  } else {
    if (!busy_) kit::setButtonContent(next_, kit::ButtonKind::filled, l(wt::createMini), kit::icons::check, theme_);
    else if (!buttonBusy(next_)) setButtonBusy(next_, true);
    next_->setEnabled(!busy_);
  }
}

// Builds all four pages, not just the visible one, since a value set on one step shows on others,
// such as the registrations in the summary. It replaces the widgets on the pages, so handlers of
// those widgets go through changed() instead of calling it.
void MiniturnierWizardScreen::rebuild() {
  // Declared first so that it spans the whole exchange of the pages, including the moment the line
  // edits change their parent.
  kit::FocusKeeper keep;
  updateBar();
  scrollPages_[0]->setContent(settingsPage());
  scrollPages_[1]->setContent(optionsPage());
  scrollPages_[2]->setContent(playersPage());
  scrollPages_[3]->setContent(summaryPage());
  pages_->setCurrentIndex(step_);
}

// Only switches the visible page, as rebuild() keeps all four filled. The clamp keeps a step of -1
// or 4 on the first or last page. Nothing is validated here, so steps can be visited in any order
// through the indicator.
void MiniturnierWizardScreen::goTo(int step) {
  step_ = std::clamp(step, 0, 3);
  pages_->setCurrentIndex(step_);
  updateBar();
}

// Draws the choice from the text the form stores. The value -1 is reserved for the extra chip, so
// pick receives -1 when that is tapped and has to translate it; the other chips pass their number.
QWidget* MiniturnierWizardScreen::chipRow(const QString& caption, const std::vector<int>& values, const QString& txt,
                                          std::function<void(int)> pick,
                                          std::optional<std::pair<QString, bool>> noneChip) {
  auto* w = kit::column(nullptr, Spacing::xs);
  kit::colOf(w)->addWidget(kit::text(caption, theme_.text.labelLarge, theme_, &ColorScheme::onSurface, false, w));
  std::vector<ChoiceChips::Chip> chips;
  if (noneChip) chips.push_back({noneChip->first, -1, {}, 0, {}});
  for (int v : values) chips.push_back({QString::number(v), v, {}, 0, {}});
  std::optional<QVariant> selected;
  const auto n = wizardNumber(txt);
  // The extra chip wins over a number in the text. Otherwise the text decides: 45 marks the chip
  // 45, 47 belongs to no chip, and text that is no number selects nothing.
  if (noneChip && noneChip->second) selected = QVariant(-1);
  else if (n) selected = QVariant(*n);
  auto* c = new ChoiceChips(
      chips, selected, false,
      [pick](std::optional<QVariant> v) {
        if (v) pick(v->toInt());
      },
      theme_, ChoiceChips::Layout::wrap, w);
  kit::colOf(w)->addWidget(c);
  return w;
}

QWidget* MiniturnierWizardScreen::settingsPage() {
  const auto& l = l10n();
  auto* page = kit::column(nullptr, kPageSpacing);
  page->setObjectName(QStringLiteral("wizardSettings"));
  auto* col = kit::colOf(page);
  auto* nameBox = kit::column(nullptr, Spacing::xs);
  kit::colOf(nameBox)->addWidget(kit::muted(l(lt::nameLabel), theme_, false, nameBox));
  // The edit moves into the new page before setContent() exchanges the old one, so it no longer
  // hangs on the outgoing widgets. Qt hides a widget when its parent changes, hence the show()
  // afterwards.
  nameEdit_->setParent(nameBox);
  kit::colOf(nameBox)->addWidget(nameEdit_);
  nameEdit_->show();
  col->addWidget(nameBox);
  auto* playersRow = new QHBoxLayout;
  auto* pb = kit::column(nullptr, Spacing::xs);
  kit::colOf(pb)->addWidget(kit::muted(l(wt::playersPresent), theme_, false, pb));
  playersEdit_->setParent(pb);
  kit::colOf(pb)->addWidget(playersEdit_);
  playersEdit_->show();
  playersRow->addWidget(pb, 1);
  auto* calc = kit::makeIconButton(kit::icons::calculate, l(wt::calcTip),
                                   {.parent = page, .color = &ColorScheme::onSecondaryContainer, .theme = &theme_});
  calc->setObjectName(QStringLiteral("wizardCalculator"));
  connect(calc, &QToolButton::clicked, this, [this] { openConfigCalculator(); });
  playersRow->addWidget(calc, 0, Qt::AlignBottom);
  col->addLayout(playersRow);
  auto* fmt = kit::column(nullptr, Spacing::xs);
  kit::colOf(fmt)->addWidget(kit::text(l(lt::formatCaption), theme_.text.labelLarge, theme_, &ColorScheme::onSurface));
  kit::colOf(fmt)->addWidget(new SegmentedChoice(
      {{l(lt::singles), 1, {}}, {l(lt::doublette), 2, {}}, {l(lt::triplette), 3, {}}}, int(form_.teamSize),
      [this](int v) {
        form_.teamSize = v;
        changed();
      },
      theme_));
  col->addWidget(fmt);
  auto* var = kit::column(nullptr, Spacing::xs);
  kit::colOf(var)->addWidget(kit::text(l(lt::variantCaption), theme_.text.labelLarge, theme_, &ColorScheme::onSurface));
  kit::colOf(var)->addWidget(new SegmentedChoice(
      {{l(lt::variantFormee), 0, {}}, {l(lt::variantSuper), 1, {}}}, int(form_.variant),
      [this](int v) {
        // Goes through the form instead of assigning the field as the team size does, so that the
        // form can apply its own rules for a change of variant.
        form_.chooseVariant(v);
        changed();
      },
      theme_));
  col->addWidget(var);
  auto* sys = kit::column(nullptr, Spacing::s);
  kit::colOf(sys)->addWidget(kit::text(l(lt::systemCaption), theme_.text.labelLarge, theme_, &ColorScheme::onSurface));
  const std::pair<int64_t, QString> tiles[] = {
      {db::TournamentSystem::swiss, systemName(l, db::TournamentSystem::swiss)},
      {db::TournamentSystem::roundRobin, systemName(l, db::TournamentSystem::roundRobin)},
      {db::TournamentSystem::formule4, systemName(l, db::TournamentSystem::formule4)},
      {db::TournamentSystem::knockout, systemName(l, db::TournamentSystem::knockout)}};
  // Two rows of two tiles, taken from the array by r * 2 + k: row 1, column 0 is entry 2.
  for (int r = 0; r < 2; ++r) {
    auto* tilesRow = new QHBoxLayout;
    tilesRow->setSpacing(Spacing::s);
    for (int k = 0; k < 2; ++k) {
      const auto& [code, label] = tiles[r * 2 + k];
      const bool on = form_.system == code;
      auto* tile =
          kit::makeButton(kit::ButtonKind::text, QString(),
                          {.parent = sys,
                           .look = kit::ButtonLook::tile,
                           .color = on ? ThemeColor(&ColorScheme::primaryContainer) : ThemeColor(surfaceHighestOf),
                           .theme = &theme_});
      tile->setObjectName(QStringLiteral("systemTile"));
      tile->setProperty("systemCode", qint64(code));
      tile->setMinimumHeight(52);
      // A system the form does not offer stays visible but cannot be chosen. Disabling and the
      // opacity effect also reach the tile's child widgets, so the icon, the label and the rules
      // button fade with it.
      if (!form_.offersSystem(code)) {
        tile->setEnabled(false);
        auto* faded = new QGraphicsOpacityEffect(tile);
        faded->setOpacity(0.38);
        tile->setGraphicsEffect(faded);
      }
      auto* th = new QHBoxLayout(tile);
      th->setContentsMargins(Spacing::m, 0, Spacing::xs, 0);
      th->addWidget(iconLabel(on ? kit::icons::radioOn : kit::icons::radioOff, 22,
                              on ? ThemeColor(&ColorScheme::primary) : ThemeColor(onSurfaceVariantOf), theme_, tile));
      th->addSpacing(Spacing::m);
      th->addWidget(kit::text(label, theme_.text.bodyLarge.withWeight(on ? 600 : 400), theme_,
                              on ? ThemeColor(&ColorScheme::onPrimaryContainer) : ThemeColor(&ColorScheme::onSurface),
                              true, tile),
                    1);
      auto* info = kit::makeIconButton(kit::icons::infoFilled, l(wt::showRules), {.parent = tile, .theme = &theme_});
      info->setObjectName(QStringLiteral("systemInfo"));
      // The click handlers run after this function has returned, so they hold their own copies
      // instead of anything bound to the local array.
      const int64_t c = code;
      const QString lab = label;
      connect(info, &QToolButton::clicked, this, [this, c, lab] {
        auto* body = kit::text(systemExplanation(l10n().language(), c), theme_.text.bodyMedium, theme_,
                               &ColorScheme::onSurface, true);
        kit::showInfoDialog(this, lab, body, 400, l10n()(lt::close));
      });
      th->addWidget(info);
      connect(tile, &QPushButton::clicked, this, [this, c] {
        form_.system = c;
        changed();
      });
      tilesRow->addWidget(tile, 1);
    }
    kit::colOf(sys)->addLayout(tilesRow);
  }
  col->addWidget(sys);
  // The tie-break choice appears for variant 0 only, and the selected system decides what is
  // passed on about Buchholz. The tile and variant handlers both call changed(), which keeps this
  // up to date.
  if (form_.variant == 0)
    col->addWidget(new TieBreakField(
        int(form_.tieBreak),
        [this](int v) {
          form_.tieBreak = v;
          changed();
        },
        true, systemRow(form_.system).buchholz == true, theme_));
  auto* rt = new QHBoxLayout;
  rt->setSpacing(Spacing::l);
  rt->addWidget(chipRow(l(lt::roundsCaption), {2, 3, 4, 5, 6, 7, 8, 9}, form_.rounds,
                        [this](int v) {
                          form_.rounds = QString::number(v);
                          changed();
                        }),
                2);
  // Missing text, text that is no number and 0 all mean no limit here. That one value marks the
  // extra chip and also hides the choice of ends further down.
  const int limit = wizardNumber(form_.timeLimit).value_or(0);
  rt->addWidget(chipRow(
                    l(lt::timeLimitCaption), {30, 35, 40, 45, 50, 55, 60, 65, 70}, form_.timeLimit,
                    [this](int v) {
                      // The extra chip arrives as -1 and is stored as empty text, which is read
                      // back as no limit at the next rebuild.
                      form_.timeLimit = v < 0 ? QString() : QString::number(v);
                      changed();
                    },
                    std::make_pair(l(lt::noLimit), limit <= 0)),
                3);
  col->addLayout(rt);
  if (limit > 0) {
    auto* ends = chipRow(l(lt::endsCaption), {0, 1, 2}, QString::number(form_.endsAfterTimeLimit), [this](int v) {
      form_.endsAfterTimeLimit = v;
      changed();
    });
    const int n = int(form_.endsAfterTimeLimit);
    // Zero ends has a sentence of its own; for 1 and 2 the number is placed between two text
    // parts.
    kit::colOf(ends)->addWidget(
        kit::muted(n == 0 ? l(lt::endsHelp0) : l(lt::endsHelpPre) + QString::number(n) + l(lt::endsHelpPost), theme_));
    col->addWidget(ends);
  }
  col->addWidget(chipRow(l(lt::pointsToWin), {7, 8, 9, 10, 11, 12, 13}, form_.points, [this](int v) {
    form_.points = QString::number(v);
    changed();
  }));
  col->addStretch(1);
  return page;
}

// Applies the calculator's proposal to rounds and time limit and leaves the rest of the form
// alone. Cancelling changes nothing. The screen is checked again after the dialog, as it may have
// been destroyed while the dialog was open. Rebuilding directly is possible because the new pages
// are not replacing a widget that the code below still uses.
void MiniturnierWizardScreen::openConfigCalculator() {
  const auto& l = l10n();
  QPointer<MiniturnierWizardScreen> self(this);
  auto r = showConfigCalculator(this, wizardNumber(form_.players).value_or(0), int(form_.teamSize));
  if (!r || !self) return;
  form_.rounds = QString::number(r->rounds);
  form_.timeLimit = QString::number(r->timeLimit);
  rebuild();
  KugelixSnackBar::show(this, l(wt::suggestionApplied));
}

QWidget* MiniturnierWizardScreen::optionsPage() {
  const auto& l = l10n();
  auto* page = kit::column(nullptr, kPageSpacing);
  page->setObjectName(QStringLiteral("wizardOptions"));
  auto* col = kit::colOf(page);
  auto* fee = kit::column(nullptr, Spacing::xs);
  kit::colOf(fee)->addWidget(kit::muted(l(lt::feeLabel), theme_, false, fee));
  feeEdit_->setParent(fee);
  kit::colOf(fee)->addWidget(feeEdit_);
  feeEdit_->show();
  std::vector<ChoiceChips::Chip> chips;
  for (int v : {2, 3, 5, 10, 15, 20}) chips.push_back({QString::number(v) + QStringLiteral(" €"), v, {}, 0, {}});
  const auto feeNumber = wizardNumber(form_.entryFee);
  auto* feeChips = new ChoiceChips(
      chips, feeNumber ? std::optional<QVariant>(*feeNumber) : std::nullopt, false,
      [this](std::optional<QVariant> v) {
        // Sets the text field only; its textChanged handler stores the fee in the form and queues
        // the rebuild that marks the chip. Typed and tapped fees thus take the same path.
        if (v) feeEdit_->setText(QString::number(v->toInt()));
      },
      theme_, ChoiceChips::Layout::wrap, fee);
  feeChips->setObjectName(QStringLiteral("feeChips"));
  kit::colOf(fee)->addWidget(feeChips);
  col->addWidget(fee);
  col->addWidget(kit::boundSwitch(
      l(lt::drawLanes), l(lt::drawLanesExpl), form_.assignLanesOnDraw, [this] { changed(); }, theme_));
  // Venue and lanes matter only when lanes are drawn, so the fields exist only while the switch
  // above is on. Turning it triggers a rebuild, which adds or removes them.
  if (form_.assignLanesOnDraw) {
    const auto fields = venueAndLanesOf(
        c_, venues_->value().valueOr({}), venuesEnabled_->value().valueOr(false), form_, form_.neededLanes(),
        [this] { changed(); }, theme_);
    // The wizard's own name for its venue choice.
    if (fields.size() > 1) fields.front()->setObjectName(QStringLiteral("wizardVenue"));
    for (QWidget* w : fields) col->addWidget(w);
  }
  col->addWidget(kit::boundSwitch(
      l(lt::scoreboard), l(lt::scoreboardExpl), form_.showOnScoreboard, [this] { changed(); }, theme_));
  col->addWidget(kit::boundSwitch(
      l(lt::autoDelete), l(lt::autoDeleteExpl), form_.autoDelete, [this] { changed(); }, theme_));
  col->addStretch(1);
  return page;
}

QWidget* MiniturnierWizardScreen::playersPage() {
  const auto& l = l10n();
  auto* page = kit::column(nullptr, Spacing::m);
  page->setObjectName(QStringLiteral("wizardPlayersPage"));
  auto* col = kit::colOf(page);
  col->addWidget(kit::text(l(wt::intro), theme_.text.bodyMedium, theme_, &ColorScheme::onSurface, true, page));
  auto* actions = new QWidget(page);
  auto* flow = new FlowLayout(Spacing::s, Spacing::s, actions);
  flow->setContentsMargins(0, 0, 0, 0);
  auto* existing = kit::makeButton(kit::ButtonKind::outlined, l(wt::addExisting),
                                   {.icon = kit::icons::personAdd, .parent = actions, .theme = &theme_});
  existing->setObjectName(QStringLiteral("wizardAddExisting"));
  // The controls that change the list are disabled while busy_ is set. finish() rebuilds right
  // after setting it so that this takes effect before the creation starts.
  existing->setEnabled(!busy_);
  connect(existing, &QPushButton::clicked, this, [this] { addExistingPlayers(); });
  flow->addWidget(existing);
  auto* quick = kit::makeButton(kit::ButtonKind::outlined, l(lt::quickAdd),
                                {.icon = kit::icons::flash, .parent = actions, .theme = &theme_});
  quick->setObjectName(QStringLiteral("wizardQuickAdd"));
  quick->setEnabled(!busy_);
  connect(quick, &QPushButton::clicked, this, [this] { quickAddPlayers(); });
  flow->addWidget(quick);
  // Offered only when at least one group is loaded. The groups provider is observed, so the button
  // appears once they arrive.
  if (!groups_->value().valueOr({}).empty()) {
    auto* group = kit::makeButton(kit::ButtonKind::outlined, l(lt::addGroup),
                                  {.icon = kit::icons::groups, .parent = actions, .theme = &theme_});
    group->setObjectName(QStringLiteral("wizardAddGroup"));
    group->setEnabled(!busy_);
    connect(group, &QPushButton::clicked, this, [this] { addGroup(); });
    flow->addWidget(group);
  }
  col->addWidget(actions);
  const int n = int(form_.playerIds.size());
  auto* count = kit::muted(QString::number(n) + l.plural(n, wt::countOne, wt::countOther), theme_, false, page);
  count->setObjectName(QStringLiteral("wizardCount"));
  col->addWidget(count);
  if (form_.oddTeamsNotice()) {
    auto* box = new QWidget(page);
    box->setObjectName(QStringLiteral("oddTeamsNotice"));
    box->setStyleSheet(QStringLiteral("#oddTeamsNotice { background: %1; border-radius: 10px; }")
                           .arg(theme_.scheme.tertiaryContainer.name()));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
    h->addWidget(iconLabel(kit::icons::infoFilled, 18, &ColorScheme::onTertiaryContainer, theme_, box), 0,
                 Qt::AlignTop);
    const QString msg = l(wt::oddPre) + QString::number(n) + l(wt::oddPlayers) + teamSizeLabel(l, form_.teamSize) +
                        l(wt::oddMake) + QString::number(form_.teamCount()) + l(wt::oddPost);
    auto* t = kit::text(msg, theme_.text.bodySmall, theme_, &ColorScheme::onTertiaryContainer, true, box);
    t->setObjectName(QStringLiteral("oddTeamsText"));
    h->addWidget(t, 1);
    col->addWidget(box);
  }
  if (form_.playerIds.isEmpty()) {
    auto* empty = kit::muted(l(wt::emptyList), theme_, true, page);
    empty->setAlignment(Qt::AlignCenter);
    empty->setObjectName(QStringLiteral("wizardEmpty"));
    col->addWidget(empty);
  }
  // One copy for the whole loop: p below points into this vector, so it has to outlive every row
  // being built.
  const auto players = loadedPlayers();
  const auto groupsByPlayer = groupsByPlayer_->value().valueOr({});
  for (const QString& id : form_.playerIds) {
    // The form knows ids only. For an id without a loaded player p stays null, and the row shows a
    // placeholder name and icon without group dots, yet it can still be edited or removed.
    const db::Player* p = nullptr;
    for (const auto& x : players)
      if (x.id == id) p = &x;
    const RegistrationDraft& d = form_.drafts[id];
    const QString shown = p ? db::PlayerDisplayName::listName(*p) : l(lt::notFound);
    auto* row = kit::makeButton(kit::ButtonKind::text, QString(), {.parent = page, .look = kit::ButtonLook::form});
    row->setObjectName(QStringLiteral("registrationRow"));
    row->setMinimumHeight(60);
    row->setEnabled(!busy_);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(Spacing::s, Spacing::xs, Spacing::s, Spacing::xs);
    if (p) h->addWidget(PlayerInitialsAvatar::forPlayer(*p, 20, theme_, PlayerPhotoSource::standard(), row));
    else h->addWidget(iconLabel(kit::icons::person, 40, onSurfaceVariantOf, theme_, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* title = new QHBoxLayout;
    title->addWidget(kit::text(shown, theme_.text.bodyLarge, theme_, &ColorScheme::onSurface, false, row));
    if (p) title->addWidget(new PlayerGroupDots(groupsByPlayer.value(p->id), theme_, row));
    title->addStretch(1);
    texts->addLayout(title);
    const QString sub = registrationSubtitle(l, d);
    if (!sub.isEmpty()) texts->addWidget(kit::muted(sub, theme_, true, row));
    h->addLayout(texts, 1);
    const bool present = d.present.value_or(false);
    auto* pres =
        kit::makeIconButton(present ? kit::icons::personCheck : kit::icons::personOutline, l(lt::present),
                            {.parent = row,
                             .color = present ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::onSurface),
                             .theme = &theme_});
    pres->setObjectName(QStringLiteral("registrationPresent"));
    pres->setEnabled(!busy_);
    connect(pres, &QToolButton::clicked, this, [this, id] {
      auto& dd = form_.drafts[id];
      // An unset value counts as absent, so the first tap makes the player present and the next
      // one sets false.
      dd.present = !dd.present.value_or(false);
      changed();
    });
    h->addWidget(pres);
    auto* remove = kit::makeIconButton(kit::icons::close, l(lt::deleteTip), {.parent = row, .theme = &theme_});
    remove->setObjectName(QStringLiteral("registrationRemove"));
    remove->setEnabled(!busy_);
    connect(remove, &QToolButton::clicked, this, [this, id] {
      form_.removePlayer(id);
      changed();
    });
    h->addWidget(remove);
    connect(row, &QPushButton::clicked, this, [this, id, shown] {
      if (!busy_) editDraft(id, shown);
    });
    col->addWidget(row);
  }
  col->addStretch(1);
  return page;
}

// The sheet works on a copy of the draft, or on a fresh one for this id, so cancelling leaves the
// form as it was. The result replaces the stored draft as a whole.
void MiniturnierWizardScreen::editDraft(const QString& id, const QString& name) {
  QPointer<MiniturnierWizardScreen> self(this);
  auto next = editRegistrationDraft(this, form_.drafts.value(id, RegistrationDraft(id)), name, form_.bySuggestions(),
                                    form_.teamSuggestions());
  if (!next || !self) return;
  if (!form_.drafts.contains(id)) form_.draftOrder << id;
  form_.drafts.insert(id, *next);
  rebuild();
}

// The ids already listed go along with the request. The answer comes through a callback, possibly
// after the screen has gone, so the callback holds a guarded pointer and checks it before touching
// the form. No answer and an empty one are both ignored.
void MiniturnierWizardScreen::addExistingPlayers() {
  QPointer<MiniturnierWizardScreen> self(this);
  setupServices().pickExistingPlayers(this, c_, QSet<QString>(form_.playerIds.begin(), form_.playerIds.end()),
                                      [self](std::optional<QStringList> ids) {
                                        if (!self || !ids || ids->isEmpty()) return;
                                        self->form_.addPlayerIds(*ids);
                                        self->rebuild();
                                      });
}

void MiniturnierWizardScreen::quickAddPlayers() {
  QPointer<MiniturnierWizardScreen> self(this);
  setupServices().quickAddPlayers(this, c_, [self](std::optional<QStringList> ids) {
    if (!self || !ids || ids->isEmpty()) return;
    self->form_.addPlayerIds(*ids);
    self->rebuild();
  });
}

void MiniturnierWizardScreen::addGroup() {
  QPointer<MiniturnierWizardScreen> self(this);
  const auto groups = groups_->value().valueOr({});
  if (groups.empty()) return;
  auto g = showPickPlayerGroupDialog(this, groups, theme_, l10n());
  if (!g || !self) return;
  QStringList ids;
  // Members are added in the order of the loaded players, not of the group. With players A, B, C
  // loaded and a group of C, A and X, the result is A, C, X.
  for (const auto& p : loadedPlayers())
    if (g->memberIds.contains(p.id)) ids << p.id;
  // Members missing from the loaded players are appended at the end instead of being dropped;
  // playersPage() shows them with its placeholder.
  for (const QString& id : g->memberIds)
    if (!ids.contains(id)) ids << id;
  form_.addPlayerIds(ids);
  rebuild();
}

QWidget* MiniturnierWizardScreen::summaryPage() {
  const auto& l = l10n();
  auto* page = kit::column(nullptr, Spacing::m);
  page->setObjectName(QStringLiteral("wizardSummary"));
  auto* col = kit::colOf(page);
  col->addWidget(kit::text(l(wt::summaryIntro), theme_.text.bodyMedium, theme_, &ColorScheme::onSurface, true, page));
  auto* rows = kit::column(nullptr, 0);
  kit::colOf(rows)->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
  // The labels and values come from the form, so this page makes no choices of its own about what
  // a setting means. It is redrawn with every rebuild().
  for (const auto& [label, value] : form_.summaryRows(l)) {
    auto* r = new QHBoxLayout;
    r->setContentsMargins(0, Spacing::sm, 0, Spacing::sm);
    r->addWidget(kit::text(label, theme_.text.bodyMedium, theme_, onSurfaceVariantOf, false, rows), 1);
    auto* v = kit::text(value, theme_.text.bodyMedium.withWeight(600), theme_, &ColorScheme::onSurface, false, rows);
    v->setObjectName(QStringLiteral("summaryValue"));
    v->setProperty("summaryLabel", label);
    r->addWidget(v);
    kit::colOf(rows)->addLayout(r);
  }
  col->addWidget(new kit::OutlinedBox(QString(), 0, rows, theme_));
  auto* note = new QHBoxLayout;
  note->addWidget(iconLabel(kit::icons::infoFilled, 18, onSurfaceVariantOf, theme_, page), 0, Qt::AlignTop);
  note->addWidget(kit::muted(l(wt::closingNote), theme_, true, page), 1);
  col->addLayout(note);
  col->addStretch(1);
  return page;
}

// ---- templates ----

void MiniturnierWizardScreen::saveTemplate() {
  // The settings are handed over as a function, so they are read from the form when the template
  // code calls it and not when the menu is opened.
  saveSettingsAsTemplate(this, [this] { return form_.currentConfig(); });
}

// The fee field outlives rebuilds and is not filled from the form by optionsPage(), so its text
// has to be set here. Otherwise it would go on showing the old fee beside the new settings.
void MiniturnierWizardScreen::loadTemplate() {
  applyPickedTemplate(this, [this](const TournamentConfig& config) {
    form_.applyConfig(config);
    feeEdit_->setText(form_.entryFee);
    rebuild();
  });
}

// ---- finish and leaving ----

void MiniturnierWizardScreen::finish() {
  const auto& l = l10n();
  // A running creation swallows further calls. The check comes before anything else, so the busy
  // state is neither set twice nor cleared by a second tap.
  if (busy_) return;
  // The tournament was already made by an earlier call and the screen is still there, so all that
  // is left to do is to close it.
  if (createdId_) {
    close();
    return;
  }
  const auto org = c_.currentOrganizationIdProvider().value().valueOr(std::nullopt);
  // A tournament needs an organization to belong to. This is checked before busy_ is set, so the
  // early return leaves the wizard usable and its input untouched.
  if (!org || org->isEmpty()) {
    KugelixSnackBar::show(this, l(lt::noOrgOnboarding), 4000, KugelixSnackBarKind::error);
    return;
  }
  // Set before the creation starts, and the pages are rebuilt at once so that their buttons are
  // disabled while it runs.
  busy_ = true;
  updateBar();
  rebuild();
  QPointer<MiniturnierWizardScreen> self(this);
  // Without a signed-in user the request carries no creator id; this does not stop the creation.
  const auto user = c_.authServiceProvider().currentUser();
  const auto out = runCreationTelling(
      this, c_, form_.creationRequest(l, *org, user ? std::optional<QString>(user->id) : std::nullopt), [this] {
        busy_ = false;
        rebuild();
      });
  // Without a result the screen stays open and keeps its input. busy_ is not cleared here; that is
  // the job of the callback passed above.
  if (!out || !self) return;
  // The tournament exists now; a second tap never makes another one.
  createdId_ = out->id;
  // Lifts the question in requestBack(), since there is no unsaved input left to lose.
  allowPop_ = true;
  busy_ = false;
  close();
}

// Always asks, whether or not anything was entered. It returns the answer directly, so the caller
// waits for it.
bool MiniturnierWizardScreen::confirmLeave() {
  const auto& l = l10n();
  return kit::confirmNow(this, {l(wt::leaveTitle), l(wt::leaveText), l(lt::cancel), l(wt::leave), false});
}

void MiniturnierWizardScreen::requestBack() {
  if (allowPop_) {
    close();
    return;
  }
  QPointer<MiniturnierWizardScreen> self(this);
  // The question comes first and the pointer is tested after it, because the screen may have been
  // destroyed while the dialog was open.
  if (confirmLeave() && self) close();
}

// Emits the signal before the page is popped, so listeners are told while the screen is still in
// place.
void MiniturnierWizardScreen::close() {
  emit closed();
  setupServices().popPage(this);
}

// Escape takes the same way as the back button, including the question. Other keys go on to the
// base class.
void MiniturnierWizardScreen::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    requestBack();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace kx

#include "moc_miniturnier_wizard_screen.cpp"
