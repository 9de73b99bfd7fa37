/*
 * Lets a member record attempts at a club challenge, lists and deletes the earlier ones, and
 * celebrates a saved one. The panel keeps unsaved input (text, tier, witness, proof) in its
 * members, because each rebuild discards the widgets and fills new ones from that state. Saving
 * checks the input, writes through the store, clears the input, rebuilds and only then calls
 * onRecorded. The record sheet uses that callback to open the completion dialog and, once it
 * closes, the celebration of the rewards. Proof images appear as thumbnails that open in a
 * zoomable view.
 */
#include "features/club_challenges/challenge_record_sheet.h"

#include "features/club_challenges/celebration_sheet.h"

#include <QComboBox>
#include <QFutureWatcher>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtConcurrent>

#include "core/challenges/challenge_images.h"
#include "core/challenges/challenge_tiers.h"
#include "core/challenges/challenge_window.h"
#include "core/events/event_rules.h"
#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "core/events/event_rules.h"
#include "core/photos/player_photo_storage.h"
#include "features/club_challenges/challenge_gamification.h"
#include "features/club_challenges/challenge_icons.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/dialog_room.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/scale_pop.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
using kit::listOf;

namespace {

// The largest value an attempt records.
constexpr double kMaxAttemptValue = 1'000'000;

// Holds the encoded bytes next to the decoded pixmap because a click hands the bytes to
// showProofImage(), which decodes them again at full size.
class Thumb : public QWidget {
 public:
  Thumb(QPixmap px, QByteArray bytes, int size, QWidget* parent)
      : QWidget(parent), px_(std::move(px)), bytes_(std::move(bytes)) {
    // Four pixels wider than high: painting uses a square of the height, so the rest stays empty
    // as a gap to the text on its right.
    setFixedSize(size + 4, size);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("ProofThumb"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int s = height();
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, s, s), 6, 6);
    p.setClipPath(clip);
    // Fills the square and crops the overhang. An 80×40 image in a 40 px square stays 80×40 and is
    // drawn at x = (40 - 80) / 2 = -20, which shows its middle; the clip path cuts the rest.
    const QPixmap scaled = px_.scaled(s, s, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawPixmap((s - scaled.width()) / 2, (s - scaled.height()) / 2, scaled);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) showProofImage(this, bytes_);
  }

 private:
  QPixmap px_;
  QByteArray bytes_;
};

class ZoomView : public QGraphicsView {
 public:
  using QGraphicsView::QGraphicsView;

 protected:
  // The wheel zooms instead of scrolling, as the base handler is not called. The two factors are
  // reciprocal, so one notch up and one down return to the same size.
  void wheelEvent(QWheelEvent* e) override {
    const double f = e->angleDelta().y() > 0 ? 1.15 : 1 / 1.15;
    scale(f, f);
  }
};

}  // namespace

// Returns a widget in either case, so callers can add the result to a layout unchecked. A missing
// or undecodable image gives an empty widget of size 0×0.
QWidget* proofThumb(const std::optional<QString>& image, int size, QWidget* parent) {
  const auto bytes = decodePlayerPhoto(image);
  QPixmap px;
  if (!bytes || !px.loadFromData(*bytes)) {
    auto* none = new QWidget(parent);
    none->setFixedSize(0, 0);
    return none;
  }
  return new Thumb(px, *bytes, size, parent);
}

// Bytes that do not decode open no dialog. The builder captures the pixmap by reference, so it has
// to run before this function returns.
void showProofImage(QWidget* from, const QByteArray& bytes) {
  QPixmap px;
  if (!px.loadFromData(bytes)) return;
  showAppDialogAsync<bool>(from,
                           [&](AppDialog& d) -> QWidget* {
                             d.setObjectName(QStringLiteral("ProofImageDialog"));
                             auto* view = new ZoomView;
                             // setScene() does not take ownership, so the view is made the parent
                             // and deletes the scene with itself.
                             auto* scene = new QGraphicsScene(view);
                             scene->addPixmap(px);
                             view->setScene(scene);
                             view->setDragMode(QGraphicsView::ScrollHandDrag);
                             // A small image sets its own size as the minimum and a large one is
                             // capped: 1600×500 gives 900×500, and the hidden part is reached by
                             // dragging.
                             view->setMinimumSize(std::min(px.width(), 900), std::min(px.height(), 600));
                             return view;
                           },
                           {});
}

ConfettiSource completionConfetti() {
  ConfettiSource s;
  s.origin = {0.5, 0};
  // This is π/2 in radians, a quarter turn, which points straight down where y grows downwards.
  s.angle = 1.5707963267948966;
  s.emissionChance = 0.05;
  s.particlesPerEmission = 24;
  s.minForce = 5;
  s.maxForce = 20;
  s.gravity = 0.25;
  s.minSize = {20, 10};
  s.maxSize = {30, 15};
  s.palette = {QColor(0xFF2F80ED), QColor(0xFF5AA0FF), QColor(0xFFF5B739), QColor(0xFF34D399)};
  return s;
}

QString completionValueText(double v) {
  if (std::floor(v) == v) return QString::number(v, 'f', 0);
  return QString::number(v, 'f', 1);
}

// ---- the panel ----

MyAttemptsPanel::MyAttemptsPanel(providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                                 const QString& playerId, QWidget* parent)
    : QFrame(parent), s_(c), challenge_(challenge), playerId_(playerId) {
  setObjectName(QStringLiteral("MyAttemptsPanel"));
  // This provider is keyed by the player alone, so each reader of attempts_ filters by the
  // challenge id as well.
  attempts_ = s_.area().playerChallengeAttemptsProvider(playerId_);
  scores_ = s_.area().challengeScoresProvider(challenge_.id);
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({attempts_.get(), scores_.get(), players_.get()});
  col_ = new QVBoxLayout(this);
  col_->setContentsMargins(0, 0, 0, 0);
  col_->setSpacing(Spacing::s);
  // The stretch stays last in the column: rebuild() inserts its content at index 0, above it,
  // which keeps the content at the top. The column must therefore exist before the first rebuild.
  col_->addStretch(1);
  rebuild();
}

MyAttemptsPanel::~MyAttemptsPanel() = default;

void MyAttemptsPanel::rebuildNow() { rebuilds_->rebuildNow(); }

// An equal challenge causes no rebuild. With a changed one the unsaved input survives, as it lives
// in members and not in the widgets.
void MyAttemptsPanel::setChallenge(const db::ClubChallenge& challenge) {
  if (challenge == challenge_) return;
  challenge_ = challenge;
  rebuilds_->schedule();
}

// edit_ is null while tiers are on offer, yet the text is kept. The comparison avoids moving the
// cursor needlessly, and setText() does not emit textEdited, so the change does not come back
// through the field's handler.
void MyAttemptsPanel::setEntry(const QString& text) {
  entered_ = text;
  if (edit_ && edit_->text() != text) {
    edit_->setText(text);
    edit_->setCursorPosition(text.size());
  }
}

QString MyAttemptsPanel::entry() const { return entered_; }

// Takes a comma as the decimal sign, reads anything that is no number as 0 and never goes below 0:
// "2,5" with step 5 becomes 7.5, and an empty entry with step -1 becomes 0. The upper limit is
// checked only in save().
void MyAttemptsPanel::bump(double step) {
  QString t = entered_.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  double v = t.toDouble(&ok);
  if (!ok) v = 0;
  setEntry(formatChallengeValue(std::max(0.0, v + step)));
}

// Sets the tier from code, so a rebuild has to bring the combo box in line. The box's own handler
// writes tier_ directly, as it already shows the choice.
void MyAttemptsPanel::chooseTier(std::optional<double> value) {
  tier_ = value;
  rebuilds_->schedule();
}

// An empty value clears the witness. The rebuild is needed because the button's label and the
// presence of the clear button both depend on it.
void MyAttemptsPanel::setWitness(std::optional<QString> playerId) {
  witness_ = std::move(playerId);
  rebuilds_->schedule();
}

// An empty value removes the proof, and the rebuild turns the check icon on the photo button back
// into the add icon.
void MyAttemptsPanel::setProof(std::optional<QString> image) {
  proof_ = std::move(image);
  rebuilds_->schedule();
}

// The newest distinct values, at most six. Duplicates are judged by the formatted text, so
// attempts of 5, 7, 5 and 8, newest first, give 5, 7 and 8.
QStringList MyAttemptsPanel::recentValues() const {
  std::vector<const db::ClubChallengeAttempt*> mine;
  for (const auto& a : kit::listOf(attempts_))
    if (a.challengeId == challenge_.id && a.playerId == playerId_) mine.push_back(&a);
  std::stable_sort(mine.begin(), mine.end(), [](auto* a, auto* b) { return a->recordedAt.isAfter(b->recordedAt); });
  QStringList out;
  for (auto* a : mine) {
    const QString v = formatChallengeValue(a->value);
    if (!out.contains(v)) out << v;
    if (out.size() == 6) break;
  }
  return out;
}

// lastMessage_ keeps the text after the snack bar has gone from view.
void MyAttemptsPanel::notify(const QString& text, KugelixSnackBarKind kind) {
  lastMessage_ = text;
  KugelixSnackBar::show(this, text, 4000, kind);
}

// The checks run in a fixed order: value, member, running challenge, witness, photo. The first
// that fails shows its message and returns, leaving the input untouched so that the member can
// correct it.
void MyAttemptsPanel::save() {
  const auto& l = ccL10n();
  double value = 0;
  // tiered_ was set by the last rebuild, so this tests the control that is on show, the combo box
  // or the text field.
  if (tiered_) {
    if (!tier_) return notify(l(tx::chooseTierError), KugelixSnackBarKind::error);
    value = *tier_;
  } else {
    QString t = entered_.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    // The range the server takes too: no negative, infinite or absurd value.
    if (!ok || !(value >= 0 && value <= kMaxAttemptValue))
      return notify(l(tx::invalidNumber), KugelixSnackBarKind::error);
  }
  // Only the member in force records his own attempts: another may have signed in since the sheet opened.
  if (s_.playerId() != std::optional<QString>(playerId_)) return notify(l(tx::saveFailed), KugelixSnackBarKind::error);
  // The challenge may have ended while the sheet was open: an attempt counts only while it runs.
  if (const auto now = s_.store()._challenge(challenge_.id);
      !now || !challengeTakesAttempts(*now, events::localToday()))
    return notify(l(tx::challengeEnded), KugelixSnackBarKind::error);
  if (challenge_.requireWitness && !witness_) return notify(l(tx::witnessMissing), KugelixSnackBarKind::error);
  if (challenge_.requirePhoto && !proof_) return notify(l(tx::photoMissing), KugelixSnackBarKind::error);
  // Counted before the write, since the watched list may or may not hold the new attempt right
  // after it. With two earlier attempts the callback gets 2 + 1 = 3.
  int before = 0;
  for (const auto& a : kit::listOf(attempts_))
    if (a.challengeId == challenge_.id && a.playerId == playerId_) ++before;
  // A rebuild that happens during the write creates the input controls disabled. Both ways out
  // must reset the flag before rebuildNow(), or the new controls would stay disabled.
  busy_ = true;
  std::vector<ChallengeReward> rewards;
  try {
    RecordAttemptArgs args;
    args.challengeId = challenge_.id;
    args.organizationId = challenge_.organizationId;
    args.playerId = playerId_;
    args.recordedBy = playerId_;
    args.value = value;
    args.proofImage = proof_;
    args.witnessPlayerId = witness_;
    rewards = s_.store().recordAttempt(args);
  } catch (const std::exception& e) {
    qWarning().noquote() << "recordAttempt failed:" << e.what();
    busy_ = false;
    // The exception's text serves as an error code. The three known codes get their own message,
    // and any other falls back to the general one. The input is not cleared on this path, so the
    // member can try again.
    const QString code = QString::fromUtf8(e.what());
    notify(code == QLatin1String("witness_required")    ? l(tx::witnessMissing)
           : code == QLatin1String("photo_required")    ? l(tx::photoMissing)
           : code == QLatin1String("permission_denied") ? friendlyError(kit::l10n(), e)
                                                        : l(tx::saveFailed),
           KugelixSnackBarKind::error);
    rebuildNow();
    return;
  }
  busy_ = false;
  // Cleared only after a successful write and before the rebuild, so that the new widgets come up
  // empty.
  proof_.reset();
  witness_.reset();
  tier_.reset();
  entered_.clear();
  notify(l(tx::attemptSaved), KugelixSnackBarKind::success);
  rebuildNow();
  // Comes last, when the panel already shows its cleared state. The member is compared once more
  // because the celebration is meant for the one who recorded, and an empty callback is skipped.
  if (s_.playerId() == playerId_ && onRecorded) onRecorded(before + 1, value, rewards);
}

// Deletes at once and offers a way back, instead of asking first. If the delete fails there is
// nothing to undo, so no such offer appears.
void MyAttemptsPanel::deleteWithUndo(const db::ClubChallengeAttempt& a) {
  const auto& l = ccL10n();
  if (!runGuarded(QStringLiteral("MyAttemptsPanel delete"), [&] { s_.store().deleteAttempt(a.id); })) return;
  // Set by hand because this message carries an action and goes to the messenger, past notify().
  lastMessage_ = l(tx::attemptRemoved);
  QPointer<MyAttemptsPanel> self(this);
  // The undo captures the container and a copy of the attempt and not the bare panel, so it still
  // works after the sheet has closed. The container must outlive the snack bar.
  auto& c = s_.container();
  KugelixSnackBar::showOnMessenger(
      this, l(tx::attemptRemoved),
      SnackBarAction{l(tx::undo),
                     [&c, a, self] {
                       // An undo acts on the challenge as it is now: one that ended meanwhile
                       // takes no attempt back.
                       const auto now = c.databaseProvider().byId<db::ClubChallenge>(a.challengeId);
                       if (!now || now->status != db::ClubChallengeStatus::active ||
                           windowEnded(*now, events::localToday())) {
                         // Only the message needs the panel; if that is gone, the undo is refused
                         // silently.
                         if (self) self->notify(ccL10n()(tx::windowEnded), KugelixSnackBarKind::error);
                         return;
                       }
                       // The restored attempt keeps its time, so ties, streaks and spans stay as they were.
                       runGuarded(QStringLiteral("MyAttemptsPanel undo"), [&] {
                         // Everything is copied from the deleted attempt, including who recorded
                         // it, rather than from the current session. Its id is not among the
                         // fields passed on.
                         RecordAttemptArgs args;
                         args.challengeId = a.challengeId;
                         args.organizationId = a.organizationId;
                         args.playerId = a.playerId;
                         args.recordedBy = a.recordedBy;
                         args.value = a.value;
                         args.note = a.note;
                         args.proofImage = a.proofImage;
                         args.witnessPlayerId = a.witnessPlayerId;
                         args.recordedAt = a.recordedAt;
                         providers::clubChallengeProviders(c).clubChallengesRepositoryProvider().recordAttempt(args);
                       });
                     }},
      4000);
}

// Offers active players who are not deleted and leaves out the member, who cannot be his own
// witness. Closing the picker without a choice keeps the present witness.
void MyAttemptsPanel::pickWitness() {
  QPointer<MyAttemptsPanel> self(this);
  const QString me = playerId_;
  kit::pickers().pickPlayer(
      this, s_.container(), ccL10n()(tx::witness),
      [me](const db::Player& p) { return !p.deletedAt && p.id != me && p.active; },
      [self](std::optional<db::Player> p) {
        if (self && p) self->setWitness(p->id);
      });
}

// Closing the picker keeps the present proof. A picked image is encoded on a worker thread so that
// a large one does not block the window, and the result returns to the panel's thread through the
// watcher.
void MyAttemptsPanel::pickProof() {
  QPointer<MyAttemptsPanel> self(this);
  kit::pickers().pickImage(this, [self](std::optional<QByteArray> bytes) {
    if (!bytes || !self) return;
    // The watcher is the panel's child and the panel is the context of the connection, so the
    // result of an encoding that ends after the sheet has closed is dropped.
    auto* watcher = new QFutureWatcher<std::optional<QString>>(self);
    QObject::connect(watcher, &QFutureWatcher<std::optional<QString>>::finished, self, [self, watcher] {
      watcher->deleteLater();
      // An empty result is passed on too, and clears a proof attached earlier.
      if (self) self->setProof(watcher->result());
    });
    // Set after the connection, so that a future which finishes quickly cannot signal before
    // anyone listens. The bytes are captured by value because the worker outlives this callback.
    watcher->setFuture(QtConcurrent::run([b = *bytes] { return encodeChallengeImageBytes(b); }));
  });
}

// Builds all widgets anew from the members and the watched lists. Whatever must survive a rebuild
// has to be in a member, since nothing is read back from the old widgets.
void MyAttemptsPanel::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  // Not deleted on the spot, because save() reaches this method from the click of a button inside
  // the old content.
  if (content_) discardLater(content_);
  // Must not point into the discarded content. It stays null if the challenge has tiers, which
  // setEntry() relies on.
  edit_ = nullptr;
  content_ = new QWidget(this);
  auto* col = new QVBoxLayout(content_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);

  // A label of blanks alone counts as no unit.
  const QString unit = challenge_.measureLabel.value_or(QString()).trimmed();
  const bool lower = challenge_.scoringMode == 1;
  auto tiers = storedScoreTiers(challenge_.scoreTiers);
  // Highest points first for the combo box; tiers with equal points keep their stored order.
  std::stable_sort(tiers.begin(), tiers.end(),
                   [](const ScoreTier& a, const ScoreTier& b) { return a.points > b.points; });
  // save() reads this flag to decide between the chosen tier and the typed text.
  tiered_ = !tiers.empty();
  std::vector<const db::ClubChallengeAttempt*> mine;
  for (const auto& a : kit::listOf(attempts_))
    if (a.challengeId == challenge_.id && a.playerId == playerId_) mine.push_back(&a);
  std::stable_sort(mine.begin(), mine.end(), [](auto* a, auto* b) { return a->recordedAt.isAfter(b->recordedAt); });
  const db::ClubChallengeScore* best = nullptr;
  for (const auto& sc : kit::listOf(scores_))
    if (sc.challengeId == challenge_.id && sc.playerId == playerId_) {
      best = &sc;
      break;
    }
  QHash<QString, QString> names;
  for (const auto& p : kit::listOf(players_)) names.insert(p.id, db::PlayerDisplayName::displayName(p));
  // An id without a player in the list is shown as it is, so a witness line is not left blank.
  auto nameOf = [&](const QString& id) { return names.value(id, id); };

  auto* card = new QFrame(content_);
  card->setObjectName(QStringLiteral("AttemptCard"));
  // The id selector keeps the border and background on the card; a bare rule would pass on to the
  // labels and frames inside it.
  card->setStyleSheet(QStringLiteral("#AttemptCard { background: %1; border: 1px solid %2; border-radius: 16px; }")
                          .arg(theme.card.color.name(), theme.scheme.outline.name()));
  auto* cc = new QVBoxLayout(card);
  cc->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  cc->setSpacing(Spacing::s);
  auto* input = new QHBoxLayout;
  input->setSpacing(Spacing::s);
  if (tiered_) {
    auto* combo = new QComboBox(card);
    combo->setObjectName(QStringLiteral("TierChoice"));
    combo->setPlaceholderText(l(tx::chooseTier));
    // The text is for reading and the threshold travels as item data. With 10 points at value 20,
    // unit km and higher values better, an item reads 10 with the points suffix, then "· ≥ 20 km".
    for (const auto& t : tiers)
      combo->addItem(QString::number(t.points) + l(tx::tierPointsSuffix) + QStringLiteral(" · ") +
                         (lower ? QStringLiteral("≤") : QStringLiteral("≥")) + QLatin1Char(' ') +
                         formatChallengeValue(t.value) + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit),
                     t.value);
    // Adding items to an empty combo box selects the first one. Without this reset a tier would
    // look chosen while tier_ is empty, and saving would report a missing choice.
    combo->setCurrentIndex(-1);
    if (tier_)
      for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toDouble() == *tier_) combo->setCurrentIndex(i);
    combo->setEnabled(!busy_);
    // activated fires only when the user picks an item, so restoring the index in code does not
    // write tier_.
    connect(combo, &QComboBox::activated, this, [this, combo](int i) { tier_ = combo->itemData(i).toDouble(); });
    input->addWidget(combo, 1);
  } else {
    edit_ = new QLineEdit(card);
    edit_->setObjectName(QStringLiteral("ValueField"));
    edit_->setPlaceholderText(unit.isEmpty() ? l(tx::resultLabel)
                                             : l(tx::resultLabel) + QStringLiteral(" (") + unit + QLatin1Char(')'));
    edit_->setText(entered_);
    edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited fires for typing and not for setText(), so filling the field from entered_ does
    // not trigger the handler.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& t) { entered_ = t; });
    input->addWidget(edit_, 1);
  }
  // The check icon shows that a proof is attached; pressing the button again picks another in its
  // place.
  auto* photo = kit::makeIconButton(proof_ ? kit::icons::check : kit::icons::addPhoto, l(tx::attachProof),
                                    {.parent = card,
                                     .size = 22,
                                     .color = proof_ ? ThemeColor(&ColorScheme::primary) : ThemeColor(),
                                     .look = kit::IconButtonLook::text,
                                     .theme = &theme});
  photo->setObjectName(QStringLiteral("ProofButton"));
  photo->setAutoRaise(false);
  photo->setEnabled(!busy_);
  connect(photo, &QToolButton::clicked, this, &MyAttemptsPanel::pickProof);
  input->addWidget(photo);
  auto* record =
      kit::makeButton(kit::ButtonKind::filled, l(tx::recordAttempt),
                      {.parent = card, .look = kit::ButtonLook::brandPill, .theme = &theme, .pointer = false});
  record->setObjectName(QStringLiteral("RecordAttemptButton"));
  record->setEnabled(!busy_);
  connect(record, &QPushButton::clicked, this, &MyAttemptsPanel::save);
  // In the sheet, Enter records the attempt.
  if (auto* d = AppDialog::of(this)) d->setPrimaryButton(record);
  input->addWidget(record);
  cc->addLayout(input);

  // Up to three lines: the unit if there is one, how to enter a result, and which direction wins.
  QStringList info;
  if (!unit.isEmpty()) info << l(tx::unitLine) + unit;
  info << (tiered_ ? l(tx::tieredHint) : l(tx::freeHint));
  info << (lower ? l(tx::lowerIsBetter) : l(tx::higherIsBetter)) + QStringLiteral(" · ") + l(tx::bestCounts);
  auto* infoRow = new QHBoxLayout;
  infoRow->addWidget(iconLabel(kit::icons::infoFilled, 16, onSurfaceVariantOf, theme, card), 0, Qt::AlignTop);
  auto* infoText = styledLabel(info.join(QLatin1Char('\n')), theme.text.bodySmall, theme, onSurfaceVariantOf, card);
  infoText->setObjectName(QStringLiteral("AttemptInfo"));
  infoText->setWordWrap(true);
  infoRow->addWidget(infoText, 1);
  cc->addLayout(infoRow);

  // Steps and recent values fill the text field, so they are left out when a tier is chosen
  // instead.
  if (!tiered_) {
    auto* steps = new QHBoxLayout;
    // Only steps from 0 upwards get a plus sign added, as a negative one brings its own. The
    // object names come out as Step-1, Step1, Step5 and Step10.
    for (double step : {-1.0, 1.0, 5.0, 10.0}) {
      auto* b =
          kit::makeButton(kit::ButtonKind::outlined,
                          step >= 0 ? QStringLiteral("+") + formatChallengeValue(step) : formatChallengeValue(step),
                          {.parent = card, .look = kit::ButtonLook::toolkit, .theme = &theme, .pointer = false});
      b->setObjectName(QStringLiteral("Step%1").arg(int(step)));
      b->setEnabled(!busy_);
      connect(b, &QPushButton::clicked, this, [this, step] { bump(step); });
      steps->addWidget(b, 1);
    }
    cc->addLayout(steps);
    const QStringList recent = recentValues();
    if (!recent.isEmpty()) {
      auto* host = new QWidget(card);
      auto* flow = new FlowLayout(6, 4, host);
      flow->setContentsMargins(0, 0, 0, 0);
      flow->addWidget(styledLabel(l(tx::recentValues), theme.text.bodySmall, theme, onSurfaceVariantOf, host));
      for (const auto& v : recent) {
        auto* chipB = kit::makeChip(v, false, {.parent = host, .filter = true, .theme = &theme});
        // The chip acts as a button that copies its value into the field, so it must not keep a
        // checked state. Pressing it saves nothing.
        chipB->setCheckable(false);
        chipB->setObjectName(QStringLiteral("RecentValue"));
        chipB->setEnabled(!busy_);
        connect(chipB, &QPushButton::clicked, this, [this, v] { setEntry(v); });
        flow->addWidget(chipB);
      }
      cc->addWidget(host);
    }
  }
  auto* witnessRow = new QHBoxLayout;
  auto* witnessBtn =
      kit::makeButton(kit::ButtonKind::text, witness_ ? l(tx::witnessedBy) + nameOf(*witness_) : l(tx::chooseWitness),
                      {.icon = kit::icons::personPin, .parent = card, .look = kit::ButtonLook::plain});
  witnessBtn->setObjectName(QStringLiteral("WitnessButton"));
  witnessBtn->setEnabled(!busy_);
  connect(witnessBtn, &QPushButton::clicked, this, &MyAttemptsPanel::pickWitness);
  witnessRow->addWidget(witnessBtn);
  if (witness_) {
    auto* clear = kit::makeIconButton(kit::icons::close, l(tx::noWitness),
                                      {.parent = card, .size = 18, .look = kit::IconButtonLook::glyph});
    clear->setObjectName(QStringLiteral("ClearWitnessButton"));
    clear->setEnabled(!busy_);
    connect(clear, &QToolButton::clicked, this, [this] { setWitness(std::nullopt); });
    witnessRow->addWidget(clear);
  }
  witnessRow->addStretch(1);
  cc->addLayout(witnessRow);
  // States the requirements whether or not they are already met; save() is where they are
  // enforced.
  if (challenge_.requireWitness || challenge_.requirePhoto) {
    QStringList req;
    if (challenge_.requireWitness) req << l(tx::witness);
    if (challenge_.requirePhoto) req << l(tx::photo);
    auto* r = styledLabel(l(tx::requiredPrefix) + req.join(QStringLiteral(" + ")), theme.text.bodySmall, theme,
                          &ColorScheme::tertiary, card);
    r->setObjectName(QStringLiteral("RequirementLine"));
    cc->addWidget(r);
  }
  col->addWidget(card);

  // Comes from the score list and not from the attempts below, so the line is absent until a score
  // for this member and challenge exists.
  if (best) {
    auto* b = styledLabel(l(tx::bestResult) + formatChallengeValue(best->value) + QStringLiteral(" · ") +
                              l.countPlural(best->points, tx::pointSuffixOne, tx::pointsSuffix),
                          theme.text.bodyMedium.withWeight(600), theme, &AppThemeData::textColor, content_);
    b->setObjectName(QStringLiteral("BestResult"));
    col->addWidget(b);
  }
  if (!mine.empty()) {
    col->addWidget(styledLabel(l(tx::myAttempts), theme.text.titleSmall, theme, &AppThemeData::textColor, content_));
    for (auto* a : mine) {
      auto* tile = new QWidget(content_);
      tile->setObjectName(QStringLiteral("AttemptTile"));
      auto* row = new QHBoxLayout(tile);
      row->setContentsMargins(0, 0, 0, 0);
      // An empty string counts as no proof, like a missing one; the icon then takes the place of
      // the image.
      if (!a->proofImage.value_or(QString()).isEmpty()) {
        row->addWidget(proofThumb(a->proofImage, 40, tile));
      } else {
        auto* box = iconLabel(kit::icons::trendingUp, 22, onSurfaceVariantOf, theme, tile);
        box->setFixedWidth(40);
        row->addWidget(box);
      }
      auto* tc = new QVBoxLayout;
      tc->setSpacing(0);
      auto* v =
          styledLabel(formatChallengeValue(a->value), theme.text.bodyLarge, theme, &AppThemeData::textColor, tile);
      v->setObjectName(QStringLiteral("AttemptValue"));
      tc->addWidget(v);
      QString sub = formatDate(u"yMd", l.language(), a->recordedAt.toLocal());
      if (a->witnessPlayerId) sub += QStringLiteral(" · ") + l(tx::witnessedBy) + nameOf(*a->witnessPlayerId);
      tc->addWidget(styledLabel(sub, theme.text.bodySmall, theme, onSurfaceVariantOf, tile));
      row->addLayout(tc, 1);
      // The score is matched to an attempt by value and moment together. With two attempts of 20,
      // the value alone would put a star on both.
      const bool isBest = best && best->value == a->value && best->recordedAt.isAtSameMomentAs(a->recordedAt);
      if (isBest) {
        auto* star = iconLabel(kit::icons::star, 18, &ColorScheme::tertiary, theme, tile);
        star->setObjectName(QStringLiteral("BestStar"));
        row->addWidget(star);
      }
      auto* del = kit::makeIconButton(kit::icons::del, l(tx::deleteLabel),
                                      {.parent = tile, .size = 20, .look = kit::IconButtonLook::glyph});
      del->setObjectName(QStringLiteral("DeleteAttemptButton"));
      // Captures a copy of the attempt, since the list behind the pointer may have changed by the
      // time of the click, and the undo needs all its fields.
      connect(del, &QToolButton::clicked, this, [this, a = *a] { deleteWithUndo(a); });
      row->addWidget(del);
      col->addWidget(tile);
    }
  }
  col_->insertWidget(0, content_);
}

// ---- sheet and completion ----

void showChallengeRecordSheet(QWidget* from, providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                              const QString& playerId) {
  // Guarded because the widget that opened the sheet is used again below, to measure the room its
  // window offers.
  QPointer<QWidget> origin(from);
  showAppDialogAsync<bool>(
      from,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("ChallengeRecordSheet"));
        auto* panel = new MyAttemptsPanel(c, challenge, playerId);
        // The panel ran its first rebuild in its constructor, without a parent and so outside this
        // dialog. The button of that first build is therefore registered here; later rebuilds do
        // it themselves.
        d.setPrimaryButton(panel->findChild<QPushButton*>(QStringLiteral("RecordAttemptButton")));
        // The callback is stored in the panel, so it may hold the bare pointer: it does not
        // outlive it. The challenge is a copy, as it was when the sheet opened.
        panel->onRecorded = [panel, challenge, c = &c](int n, double value,
                                                       const std::vector<ChallengeReward>& rewards) {
          QPointer<MyAttemptsPanel> self(panel);
          // The rewards wait until the completion dialog has closed, so the two do not overlap. By
          // then the sheet may be gone too, hence the guarded pointer.
          showChallengeCompletion(panel, n, challenge, challenge.displayPoints, value, [self, c, challenge, rewards] {
            if (self) celebrateRewards(self, *c, self->playerId(), challenge.title, rewards);
          });
        };
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* inner = new QWidget;
        auto* col = new QVBoxLayout(inner);
        col->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
        const auto theme = kugelixThemeData();
        auto* title = styledLabel(challenge.title, theme.text.titleLarge, theme, &AppThemeData::textColor, inner);
        // The title is free text. A label left to detect the format itself would render tags in it
        // as markup.
        title->setTextFormat(Qt::PlainText);
        col->addWidget(title);
        col->addWidget(panel);
        col->addStretch(1);
        applyKugelixPalette(inner);
        scroll->setWidget(inner);
        // As large as the surface over the window takes, no larger: the row's
        // "Versuch eintragen" and "+10" stand at its right edge.
        const QSize room = usualDialogContentRoom(origin ? origin->window() : nullptr);
        // The preferred 560×480 gives way to a smaller window: a room of 400×700 results in a
        // minimum of 400×480.
        scroll->setMinimumSize(std::min(560, room.width()), std::min(480, room.height()));
        return new KugelixTheme(scroll);
      },
      {});
}

namespace {
constexpr int kTrophyPopMs = 600;
}

// The attempt number already includes the one just saved. The builder captures the arguments by
// reference, so it has to run before this function returns; only done is moved out to be kept
// until the dialog closes.
void showChallengeCompletion(QWidget* from, int attemptNumber, const db::ClubChallenge& challenge,
                             std::optional<int64_t> points, double value, std::function<void()> done) {
  const auto& l = ccL10n();
  showAppDialogAsync<bool>(
      from,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("ChallengeCompletionDialog"));
        // Only "Weiter" closes it, so a stray click does not skip the moment.
        d.setDismissible(false);
        const auto theme = kugelixThemeData();
        d.setOwnColours(theme);
        auto* body = new KugelixTheme(new QWidget);
        auto* col = new QVBoxLayout(body->child());
        col->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::l);
        col->setSpacing(Spacing::m);
        auto* disc = new QLabel(body);
        disc->setFixedSize(110, 110);
        disc->setAlignment(Qt::AlignCenter);
        disc->setText(materialIconText(kit::icons::trophy));
        disc->setFont(materialIconFont(60));
        // A radius of 55 is half the fixed size of 110, which turns the label into a disc.
        disc->setStyleSheet(
            QStringLiteral("QLabel { color: white; border-radius: 55px; background: qlineargradient("
                           "x1:0, y1:0, x2:1, y2:1, stop:0 #F5B739, stop:1 rgba(245,183,57,153)); }"));
        disc->setObjectName(QStringLiteral("CompletionTrophy"));
        col->addWidget(disc, 0, Qt::AlignHCenter);
        // The trophy pops in with an elastic overshoot.
        popIn(disc, kTrophyPopMs, elasticOutCurve());
        auto* head = styledLabel(l(tx::challengeCompleted), theme.text.headlineSmall.withWeight(800), theme,
                                 &AppThemeData::textColor, body);
        head->setAlignment(Qt::AlignCenter);
        col->addWidget(head);
        auto* t = styledLabel(challenge.title, theme.text.bodyMedium, theme, onSurfaceVariantOf, body);
        t->setTextFormat(Qt::PlainText);
        t->setAlignment(Qt::AlignCenter);
        col->addWidget(t);
        // Left out if the challenge names no points; a value of 0 is still shown, as "+0".
        if (points) {
          auto* p = styledLabel(QStringLiteral("+") + QString::number(*points) + QLatin1Char(' ') + l(tx::pointsUnit),
                                theme.text.headlineMedium.withWeight(900), theme, &ColorScheme::primary, body);
          p->setObjectName(QStringLiteral("CompletionPoints"));
          p->setAlignment(Qt::AlignCenter);
          col->addWidget(p);
        }
        auto* stats = new QHBoxLayout;
        const QString unit = challenge.measureLabel.value_or(QString()).trimmed();
        // For the third attempt with a value of 12.5 and the unit km, the tiles read "12.5 km" and
        // "3".
        const std::pair<QString, QString> tiles[] = {
            {completionValueText(value) + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit), l(tx::resultLabel)},
            {QString::number(attemptNumber), l(tx::attemptsLabel)}};
        int i = 0;
        for (const auto& [v, label] : tiles) {
          auto* tile = new QFrame(body);
          tile->setObjectName(QStringLiteral("StatTile"));
          tile->setStyleSheet(QStringLiteral("#StatTile { background: %1; border: 1px solid %2; border-radius: 14px; }")
                                  .arg(surfaceHighestOf(theme).name(), theme.scheme.outline.name()));
          auto* tc = new QVBoxLayout(tile);
          auto* vl = new ElidedLabel(v, tile);
          // The counter tells the two tiles apart: the first gets the name of the result, the
          // second that of the attempts.
          vl->setObjectName(i++ == 0 ? QStringLiteral("CompletionResult") : QStringLiteral("CompletionAttempts"));
          vl->setFont(theme.text.titleMedium.withWeight(700).toFont(theme.fontFamily));
          // The theme's text colour: the dialog's own palette would give it the grey of a disabled label.
          QPalette vp = vl->palette();
          vp.setColor(QPalette::WindowText, theme.textColor);
          vl->setPalette(vp);
          vl->setAlignment(Qt::AlignCenter);
          tc->addWidget(vl);
          auto* ll = styledLabel(label, theme.text.labelSmall, theme, onSurfaceVariantOf, tile);
          ll->setAlignment(Qt::AlignCenter);
          tc->addWidget(ll);
          stats->addWidget(tile, 1);
        }
        col->addLayout(stats);
        d.placeButtonRow(col);
        d.addButton(l(tx::continueLabel), AppDialog::Button::primary, [&d] {
           d.finish(true);
         })->setObjectName(QStringLiteral("ContinueButton"));
        body->setMinimumWidth(380);
        // The burst falls from the window's top centre behind the card.
        auto* confetti = new ConfettiEmitter(&d);
        confetti->setObjectName(QStringLiteral("CompletionConfetti"));
        confetti->addSource(completionConfetti());
        // Put off until control returns to the event loop, because the body has not yet been
        // handed to the dialog here. The emitter is the dialog's child and the timer's context, so
        // the call is dropped if the dialog closes first.
        QTimer::singleShot(0, confetti, [confetti, &d] {
          confetti->keepUnder(d.surface());
          confetti->play(kCompletionConfettiMs);
        });
        return body;
      },
      [done = std::move(done)](std::optional<bool>) {
        // Runs whatever result the dialog closes with. The test is needed because calling an empty
        // std::function throws.
        if (done) done();
      });
}

}  // namespace kx::clubchallenges

#include "moc_challenge_record_sheet.cpp"
