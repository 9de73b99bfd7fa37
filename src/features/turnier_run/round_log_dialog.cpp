/*
 * Builds the round log from five providers and keeps it current: a change in one of them queues a
 * rebuild, which swaps the whole body for a new one. rounds() joins the provider values, so the
 * screen, the copied text and the PDF start from the same rounds. The constructor makes the PDF
 * and copy buttons before its first rebuild(), because rebuild() sets their visibility through
 * pdf_ and copy_.
 */
#include "features/turnier_run/round_log_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/providers/venue_providers.h"
#include "shared/widgets/kit.h"
#include "features/turnier_run/turnier_run_support.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/style/theme_scope.h"

namespace kx::turnierrun {

namespace tx = texts::turnierRun;

namespace {

// The kind is a plain number taken from a log entry, so a value without a case, such as 0 or 6,
// still gets the info icon.
char32_t iconFor(int64_t kind) {
  switch (kind) {
    case 1: return kit::icons::tune;
    case 2: return kit::icons::viewModule;
    case 3: return kit::icons::report;
    case 4: return kit::icons::repeat;
    case 5: return kit::icons::warning;
    default: return kit::icons::info;
  }
}
// For these kinds rebuild() paints both the icon and the message in the error colour.
bool errorKind(int64_t kind) { return kind == 3 || kind == 4 || kind == 5; }

// German is the fallback: its case leaves the switch and shares the last return, so the function
// returns a code on every path.
QString languageCode(Language l) {
  switch (l) {
    case Language::en: return QStringLiteral("en");
    case Language::fr: return QStringLiteral("fr");
    case Language::de: break;
  }
  return QStringLiteral("de");
}

}  // namespace

void RoundLogDialog::show(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId) {
  // The container is captured by reference and must outlive the dialog; the id is copied into the
  // callback.
  kit::openDialog(from, QStringLiteral("roundLogDialog"),
                  [&c, tournamentId](AppDialog& d) -> QWidget* { return new RoundLogDialog(c, tournamentId, &d); });
}

RoundLogDialog::RoundLogDialog(providers::ProviderContainer& c, QString tournamentId, AppDialog* dialog)
    : c_(c), tournamentId_(std::move(tournamentId)), dialog_(dialog) {
  setObjectName(QStringLiteral("roundLog"));
  auto& tp = providers::turnierProviders(c_);
  // held_ shares ownership of each provider, so it lives as long as this widget. The connections
  // use this widget as their context and end with it.
  auto watch = [this](auto p) {
    connect(p.get(), &providers::Observable::changed, this, [this] { scheduleRebuild(); });
    held_.push_back(p);
  };
  watch(tp.turnierRoundLogProvider(tournamentId_));
  watch(tp.turnierRoundMatchesProvider(tournamentId_));
  watch(tp.turnierTeamNamesProvider(tournamentId_));
  watch(providers::venueProviders(c_).laneLabelsProvider());
  watch(providers::tournamentProviders(c_).tournamentsStreamProvider());
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  // An empty placeholder: rebuild() replaces the current body_ in the layout, so one must already
  // be there on the first call.
  body_ = new QWidget(this);
  col->addWidget(body_);
  // The row stays while the body is built anew; the export shows once there is a round.
  QPointer<RoundLogDialog> self(this);
  const auto& l = l10n();
  const QColor iconColor = theme().scheme.primary;
  // The dialog makes these buttons, so their callbacks go through the QPointer and do nothing once
  // this widget is gone.
  pdf_ = dialog_->addAsideButton(l(tx::asPdf), [self] {
    if (self) self->exportPdf();
  });
  pdf_->setObjectName(QStringLiteral("logPdf"));
  pdf_->setIcon(glyphIcon(kit::icons::pdf, iconColor));
  copy_ = dialog_->addAsideButton(l(tx::copyAll), [self] {
    if (self) self->copyAll();
  });
  copy_->setObjectName(QStringLiteral("logCopy"));
  copy_->setIcon(glyphIcon(kit::icons::copy, iconColor));
  dialog_
      ->addButton(l(tx::close), AppDialog::Button::plain,
                  [self] {
                    if (self && self->dialog_) self->dialog_->finish(QVariant());
                  })
      ->setObjectName(QStringLiteral("logClose"));
  rebuild();
}

// A provider that has no value yet counts as empty. The result then simply holds less, and the
// provider's next change signal brings a rebuild with the rest.
std::vector<TurnierRoundInfo> RoundLogDialog::rounds() const {
  auto& tp = providers::turnierProviders(c_);
  std::optional<db::Tournament> t;
  for (const auto& x : providers::tournamentProviders(c_).tournamentsStreamProvider()->value().valueOr({}))
    if (x.id == tournamentId_) t = x;
  // Without a tournament row the rounds count as not paired by hand; the check on t also guards
  // the access to the optional.
  return assembleRoundInfo(providers::venueProviders(c_).laneLabelsProvider()->value().valueOr({}),
                           tp.turnierRoundLogProvider(tournamentId_)->value().valueOr({}),
                           t && t->manualPairing.value_or(false),
                           tp.turnierRoundMatchesProvider(tournamentId_)->value().valueOr({}),
                           tp.turnierTeamNamesProvider(tournamentId_)->value().valueOr({}), lang());
}

// Several changes in one pass of the event loop lead to one rebuild. If three providers signal in
// a row, the first sets the flag and the timer, and the other two return at once.
void RoundLogDialog::scheduleRebuild() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] { rebuild(); });
}

void RoundLogDialog::rebuild() {
  // Cleared before the providers are read, so a change that arrives during the build can queue the
  // next one.
  scheduled_ = false;
  const auto& th = theme();
  const auto& l = l10n();
  const auto infos = rounds();
  // The entries are needed beside the rounds because each line's icon and colour depend on the
  // entry's kind. An entry whose round is not among the rounds is not shown.
  const auto log = providers::turnierProviders(c_).turnierRoundLogProvider(tournamentId_)->value().valueOr({});
  auto* old = body_;
  body_ = new QWidget(this);
  // replaceWidget() hands back the old layout item, which the caller must delete. The old widget
  // is not deleted with it, so it goes separately through deleteLater().
  delete layout()->replaceWidget(old, body_);
  old->deleteLater();
  auto f = kit::makeDialogFrame(*dialog_, l(tx::roundLog), 460);
  auto* bl = new QVBoxLayout(body_);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->addWidget(f.root);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* cl = new QVBoxLayout(content);
  cl->setContentsMargins(0, 0, Spacing::s, 0);
  cl->setSpacing(Spacing::xs);
  if (infos.empty()) {
    auto* none = styledLabel(l(tx::noProtocol), th.text.bodyMedium, th, onSurfaceVariantOf);
    none->setObjectName(QStringLiteral("noProtocol"));
    none->setWordWrap(true);
    cl->addWidget(none);
  }
  for (const auto& r : infos) {
    cl->addSpacing(Spacing::s);
    cl->addWidget(styledLabel(r.heading, th.text.titleSmall.withWeight(700), th, &ColorScheme::primary));
    if (r.manualPairing) {
      auto* row = new QHBoxLayout;
      row->addWidget(iconLabel(kit::icons::tap, 16, onSurfaceVariantOf, th));
      row->addWidget(styledLabel(l(tx::manualPairing), th.text.bodySmall, th, onSurfaceVariantOf), 1);
      cl->addLayout(row);
    }
    for (const auto& e : log) {
      if (e.roundNo != r.roundNo) continue;
      const ThemeColor color =
          errorKind(e.kind) ? ThemeColor(&ColorScheme::error) : ThemeColor(&AppThemeData::textColor);
      auto* row = new QHBoxLayout;
      auto* ic = iconLabel(iconFor(e.kind), 16,
                           errorKind(e.kind) ? ThemeColor(&ColorScheme::error) : ThemeColor(onSurfaceVariantOf), th);
      ic->setObjectName(QStringLiteral("logIcon-%1").arg(e.kind));
      row->addWidget(ic, 0, Qt::AlignTop);
      auto* msg = styledLabel(e.message, th.text.bodySmall, th, color);
      msg->setWordWrap(true);
      row->addWidget(msg, 1);
      cl->addLayout(row);
    }
    if (!r.pairings.empty()) {
      cl->addWidget(styledLabel(l(tx::pairings), th.text.labelMedium, th, onSurfaceVariantOf));
      for (const auto& p : r.pairings) {
        // The label reads this line as markup, so names are escaped; a "<" in a team name would
        // otherwise be taken for a tag. Scores 13 and 7 give "A  –  B" followed by a bold "13 :
        // 7". If either score is missing, the text for an open match stands there instead.
        QString line;
        if (!p.teamB) line = p.teamA.toHtmlEscaped() + QStringLiteral(" · ") + l(tx::bye).toHtmlEscaped();
        else
          line = p.teamA.toHtmlEscaped() + QStringLiteral("  –  ") + p.teamB->toHtmlEscaped() +
                 QStringLiteral("  <b>") +
                 (p.scoreA && p.scoreB ? QString::number(*p.scoreA) + QStringLiteral(" : ") + QString::number(*p.scoreB)
                                       : l(tx::open).toHtmlEscaped()) +
                 QStringLiteral("</b>");
        auto* pl = styledLabel(line, th.text.bodyMedium, th, &AppThemeData::textColor);
        // Set explicitly, because a bye line may hold escaped characters but no tag, and detecting
        // the format could then show the escapes as they are.
        pl->setTextFormat(Qt::RichText);
        pl->setWordWrap(true);
        cl->addWidget(pl);
        // The lane and the time stamps can each be missing; joining a list puts the separator only
        // between two present parts, and an empty list adds no label.
        QStringList under;
        if (p.lane) under << *p.lane;
        const QString stamps = stampLine(p, l.language());
        if (!stamps.isEmpty()) under << stamps;
        if (!under.isEmpty())
          cl->addWidget(styledLabel(under.join(QStringLiteral("   ·   ")), th.text.bodySmall, th, onSurfaceVariantOf));
      }
    }
  }
  cl->addStretch(1);
  scroll->setWidget(content);
  kit::transparentScroll(scroll);
  QWidget* win = dialog_ && dialog_->parentWidget() ? dialog_->parentWidget()->window() : nullptr;
  // The height follows the content up to what the window leaves. At text scale 1 a window 900 high
  // allows 680: content of 300 gives 308, content of 1000 gives 680. A window 350 high would leave
  // 130, so the floor of 160 applies.
  scroll->setMinimumHeight(
      std::min(content->sizeHint().height() + 8, win ? std::max(160, win->height() - int(220 * appTextScale())) : 480));
  f.body->addWidget(scroll, 1);
  pdf_->setVisible(!infos.empty());
  copy_->setVisible(!infos.empty());
}

void RoundLogDialog::copyAll() {
  // The rounds are assembled anew at the click, so the text follows the providers even if a queued
  // rebuild has not run yet.
  QApplication::clipboard()->setText(roundLogText(rounds(), lang()));
  KugelixSnackBar::show(this, l10n()(tx::copied), 4000, KugelixSnackBarKind::success);
}

void RoundLogDialog::exportPdf() {
  std::optional<db::Tournament> t;
  for (const auto& x : providers::tournamentProviders(c_).tournamentsStreamProvider()->value().valueOr({}))
    if (x.id == tournamentId_) t = x;
  // The document needs its tournament; without the row there is nothing to name it after.
  if (!t) t = c_.databaseProvider().byId<db::Tournament>(tournamentId_);
  if (!t) return;
  PdfRoundInfoArgs args;
  args.delivery = PdfDeliveryLabels::standard(lang());
  args.labels = RoundInfoLabels::forLanguage(lang());
  args.locale = languageCode(lang());
  args.rounds = rounds();
  args.tournament = *t;
  (void)PdfExportService::exportRoundInfo(dialog_ ? static_cast<QWidget*>(dialog_) : this, std::move(args));
}

}  // namespace kx::turnierrun

#include "moc_round_log_dialog.cpp"
