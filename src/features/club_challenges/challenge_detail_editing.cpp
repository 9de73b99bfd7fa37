/*
 * Edits a challenge's awards, results and pictures, and draws the award scale. The two forms work
 * alike: a builder makes the fields and returns a function that packs their values, and the answer
 * handler unpacks them by position, then writes to the repository inside runGuarded().
 * addScoresFor() chains the player picker and editScore() into a loop that carries the set of
 * players already done. Answers arrive through callbacks, so these hold copies of the data, the
 * container by reference and, where they need the calling widget, a QPointer to it. Gallery and
 * scale are built from fixed lists and do not change themselves after a write.
 */
#include "features/club_challenges/challenge_detail_editing.h"

#include <QCheckBox>
#include <QEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <algorithm>

#include "core/challenges/challenge_images.h"
#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "core/photos/player_photo_storage.h"
#include "features/club_challenges/challenge_gamification.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_detail_texts.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/text_bound.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
namespace ccdx = texts::clubChallengeDetail;

namespace {

// A labelled line edit of a form; `digits` lets only digits in.
QLineEdit* formField(QVBoxLayout* col, QWidget* body, const QString& label, const QString& objectName,
                     const QString& text, bool digits) {
  const auto theme = kugelixThemeData();
  col->addWidget(styledLabel(label, theme.text.labelMedium, theme, onSurfaceVariantOf, body));
  auto* e = new QLineEdit(text, body);
  e->setObjectName(objectName);
  // Empty text and any number of digits pass, a minus sign does not; wholeOrZero() settles what
  // such text means.
  if (digits) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
  col->addWidget(e);
  return e;
}

// Empty text, other characters and numbers beyond 64 bits all give 0: " 12 " is 12, a row of
// twenty nines is 0.
int64_t wholeOrZero(const QString& text) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

}  // namespace

// Tiers count from 0. The first three have fixed colours that don't follow the theme; each other
// value, negative ones included, takes a colour from the scheme.
QColor awardTierColor(int64_t tier, const AppThemeData& theme) {
  switch (tier) {
    case 0: return QColor(0xFF, 0xC1, 0x07);
    case 1: return QColor(0xB0, 0xBE, 0xC5);
    case 2: return QColor(0xCD, 0x7F, 0x32);
    default: return theme.scheme.tertiaryOrSecondary();
  }
}

// `sorted` must be in the order shown, because an award's place in it becomes its new tier. With
// tiers A 0, B 1, C 2, index 2 and step -1 the list becomes A, C, B: C is written with 1, B with
// 2, and A is skipped. Returns whether something was written; a move past either end writes
// nothing.
bool moveAward(ClubChallengesRepository& store, std::vector<db::ClubChallengeAward> sorted, int index, int step) {
  const int target = index + step;
  if (index < 0 || index >= int(sorted.size()) || target < 0 || target >= int(sorted.size())) return false;
  auto moved = sorted[size_t(index)];
  sorted.erase(sorted.begin() + index);
  sorted.insert(sorted.begin() + target, moved);
  // One transaction: a failure half-way leaves the old tiers, never two
  // awards on one tier.
  bool wrote = false;
  store.database().transaction([&] {
    for (size_t i = 0; i < sorted.size(); ++i) {
      const auto& a = sorted[i];
      if (a.tier == int64_t(i)) continue;
      store.updateAward(a.id, a.title, a.description, int64_t(i), a.minPoints);
      wrote = true;
    }
  });
  return wrote;
}

// Without `award` the form creates one, with it the form changes or removes that one. The builder
// borrows this call's locals and must run before the call returns; the answer handler has its own
// copies, so only the container has to outlive the dialog.
void editAward(QWidget* from, providers::ProviderContainer& c, const db::ClubChallenge& challenge,
               const std::optional<db::ClubChallengeAward>& award) {
  const auto& l = ccL10n();
  formDialog(
      from, QStringLiteral("AwardDialog"), l(award ? ccdx::editAward : ccdx::award), award.has_value(),
      [&](QWidget* body, QVBoxLayout* col) -> std::function<QVariant()> {
        auto* inner = new QWidget(body);
        auto* fc = new QVBoxLayout(inner);
        fc->setContentsMargins(0, 0, 0, 0);
        auto* title = formField(fc, inner, l(ccdx::awardTitle), QStringLiteral("AwardTitleField"),
                                award ? award->title : QString(), false);
        auto* desc = formField(fc, inner, l(ccdx::awardDescription), QStringLiteral("AwardDescriptionField"),
                               award ? award->description.value_or(QString()) : QString(), false);
        kit::boundText(title, "club_challenge_awards", "title");
        kit::boundText(desc, "club_challenge_awards", "description");
        auto* tier = formField(fc, inner, l(ccdx::awardTier), QStringLiteral("AwardTierField"),
                               QString::number(award ? award->tier : 0), true);
        auto* points = formField(fc, inner, l(ccdx::awardPoints), QStringLiteral("AwardPointsField"),
                                 QString::number(award ? award->minPoints : 0), true);
        auto* scroll = new QScrollArea(body);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(inner);
        clearScrollBackground(scroll);
        // A form 250 high asks for 254, one of 400 only for 320 and scrolls the rest.
        scroll->setMinimumHeight(std::min(320, inner->sizeHint().height() + 4));
        col->addWidget(scroll);
        // The handler reads these four by index, so the order here and there must stay the same.
        return [title, desc, tier, points] {
          return QVariant(QStringList{title->text(), desc->text(), tier->text(), points->text()});
        };
      },
      [&c, challenge, award](std::optional<FormAnswer> answer) {
        if (!answer) return;
        auto& store = providers::clubChallengeProviders(c).clubChallengesRepositoryProvider();
        if (answer->choice == FormChoice::remove) {
          if (award) runGuarded(QStringLiteral("AwardDialog delete"), [&] { store.deleteAward(award->id); });
          return;
        }
        const QStringList v = answer->value.toStringList();
        if (v.size() != 4 || v[0].trimmed().isEmpty()) return;
        const QString desc = v[1].trimmed();
        // A blank description is handed over as no value, not as empty text.
        const std::optional<QString> description = desc.isEmpty() ? std::nullopt : std::optional<QString>(desc);
        runGuarded(QStringLiteral("AwardDialog save"), [&] {
          if (award) {
            store.updateAward(award->id, v[0].trimmed(), description, wholeOrZero(v[2]), wholeOrZero(v[3]));
            return;
          }
          AddAwardArgs a;
          a.challengeId = challenge.id;
          a.organizationId = ChallengeSession(c).organizationIdOrDefault();
          a.title = v[0].trimmed();
          a.tier = wholeOrZero(v[2]);
          a.minPoints = wholeOrZero(v[3]);
          a.description = description;
          store.addAward(a);
        });
      });
}

// The player comes from `score` when there is one, else from `playerId`; with neither, no dialog
// opens. `done` hears true only when a result was saved: cancelling, removing, unreadable input
// and a failed write report false, which addScoresFor() relies on.
void editScore(QWidget* from, providers::ProviderContainer& c, const db::ClubChallenge& challenge,
               const std::optional<db::ClubChallengeScore>& score, const QString& title,
               const std::optional<QString>& playerId, std::function<void(bool)> done) {
  auto finish = [done](bool stored) {
    if (done) done(stored);
  };
  const std::optional<QString> player = score ? std::optional<QString>(score->playerId) : playerId;
  if (!player) return finish(false);
  const auto& l = ccL10n();
  formDialog(
      from, QStringLiteral("ScoreDialog"), title, score.has_value(),
      [&](QWidget* body, QVBoxLayout* col) -> std::function<QVariant()> {
        auto* value = formField(col, body, l(ccdx::result), QStringLiteral("ScoreValueField"),
                                score ? formatChallengeValue(score->value) : QString(), false);
        value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        auto* confirmed = new QCheckBox(l(ccdx::confirmed), body);
        confirmed->setObjectName(QStringLiteral("ConfirmedSwitch"));
        confirmed->setChecked(score && score->confirmed);
        col->addWidget(confirmed);
        return [value, confirmed] { return QVariant(QVariantList{value->text(), confirmed->isChecked()}); };
      },
      [&c, challenge, player = *player, score, finish](std::optional<FormAnswer> answer) {
        if (!answer) return finish(false);
        auto& store = providers::clubChallengeProviders(c).clubChallengesRepositoryProvider();
        if (answer->choice == FormChoice::remove) {
          runGuarded(QStringLiteral("ScoreDialog delete"), [&] { store.deleteScore(challenge.id, player); });
          return finish(false);
        }
        const QVariantList v = answer->value.toList();
        if (v.size() != 2) return finish(false);
        bool ok = false;
        const double number = v[0].toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || !std::isfinite(number)) return finish(false);
        const bool confirmed = v[1].toBool();
        const auto me = ChallengeSession(c).playerId();
        RecordScoreArgs a;
        a.challengeId = challenge.id;
        a.organizationId = challenge.organizationId;
        a.playerId = player;
        a.value = number;
        a.confirmed = confirmed;
        // The member saving is named as confirmer only with the box ticked, also when someone else
        // had confirmed the result before.
        a.confirmedBy = confirmed ? me : std::nullopt;
        a.recordedBy = me;
        finish(runGuarded(QStringLiteral("ScoreDialog save"), [&] { store.recordScore(a); }));
      });
}

// One round picks a player, asks for the result and calls this again, until the picker closes
// without a choice or the origin widget is gone. `have` travels by copy and grows by saved players
// only: from {A}, saving B offers neither A nor B next, while cancelling B keeps B on offer.
void addScoresFor(QWidget* from, providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                  QSet<QString> have) {
  QPointer<QWidget> origin(from);
  kit::pickers().pickPlayer(
      from, c, ccL10n()(ccdx::addResult), [have](const db::Player& p) { return !p.deletedAt && !have.contains(p.id); },
      [origin, &c, challenge, have](std::optional<db::Player> p) mutable {
        if (!p || !origin) return;
        editScore(origin, c, challenge, std::nullopt, db::PlayerDisplayName::displayName(*p), p->id,
                  [origin, &c, challenge, have, id = p->id](bool stored) mutable {
                    if (!origin) return;
                    if (stored) have.insert(id);
                    // A cancelled result leads back to the picker.
                    addScoresFor(origin, c, challenge, have);
                  });
      });
}

// ---- award scale ----

AwardScale::AwardScale(std::vector<db::ClubChallengeAward> awards, std::optional<int64_t> myPoints,
                       const AppThemeData& theme, QWidget* parent)
    : QWidget(parent), awards_(std::move(awards)), mine_(myPoints), theme_(theme) {
  setObjectName(QStringLiteral("AwardScale"));
  followTheme(this, theme_);
  setFixedHeight(46);
  setMouseTracking(true);
}

// The right end of the scale: the highest threshold or the member's own points, whichever is more.
// At least 1, since positions are divided by it: thresholds 50 and 200 with own points of 250 give
// 250, no awards and no points give 1.
double AwardScale::maximum(const std::vector<db::ClubChallengeAward>& awards, std::optional<int64_t> myPoints) {
  double max = 0;
  for (const auto& a : awards) max = std::max(max, double(a.minPoints));
  if (myPoints) max = std::max(max, double(*myPoints));
  return std::max(max, 1.0);
}

// Left edge of a 14 wide dot centred on its points: 50 of 200 on a width of 300 is 75 - 7 = 68. At
// the ends the dot is pushed inside, 0 points to 0 and 200 to 286. The inner max() keeps the upper
// bound from falling below the lower, which std::clamp() does not allow.
double AwardScale::dotLeft(double points, double max, double width) {
  return std::clamp(std::clamp(points / max, 0.0, 1.0) * width - 7, 0.0, std::max(0.0, width - 14));
}

double AwardScale::markerLeft(double points, double max, double width) {
  return std::clamp(std::clamp(points / max, 0.0, 1.0) * width - 1, 0.0, std::max(0.0, width - 2));
}

void AwardScale::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double max = maximum(awards_, mine_), w = width();
  p.setPen(Qt::NoPen);
  p.setBrush(surfaceHighestOf(theme_));
  p.drawRoundedRect(QRectF(0, 24, w, 6), 3, 3);
  for (const auto& a : awards_) {
    // event() tests the same rectangle for its tooltip, so change both together.
    const QRectF dot(dotLeft(double(a.minPoints), max, w), 18, 14, 14);
    p.setPen(QPen(theme_.scheme.surface, 1.5));
    p.setBrush(awardTierColor(a.tier, theme_));
    p.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
  }
  // Own points of 0 still draw the marker, at the left edge; without a value there is none. Drawn
  // last, it lies over the dots.
  if (mine_) {
    p.setPen(Qt::NoPen);
    p.setBrush(theme_.scheme.primary);
    p.drawRect(QRectF(markerLeft(double(*mine_), max, w), 0, 2, 30));
  }
}

bool AwardScale::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* he = static_cast<QHelpEvent*>(e);
    const double max = maximum(awards_, mine_);
    for (const auto& a : awards_) {
      const QRectF dot(dotLeft(double(a.minPoints), max, width()), 18, 14, 14);
      if (dot.contains(he->pos())) {
        QToolTip::showText(he->globalPos(), a.title + QStringLiteral(" · ") + QString::number(a.minPoints), this);
        return true;
      }
    }
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  return QWidget::event(e);
}

// ---- gallery ----

namespace {

// One picture of the row, kept twice: px_ is scaled for the thumb, bytes_ holds the full data for
// the large view. If decoding fails px_ stays null, and then paintEvent() draws the broken-image
// icon and clicks do nothing.
class GalleryThumb : public QWidget {
 public:
  GalleryThumb(const db::ClubChallengeImage& image, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GalleryThumb"));
    setFixedSize(150, 110);
    const auto bytes = decodePlayerPhoto(image.data);
    if (bytes && px_.loadFromData(*bytes)) {
      bytes_ = *bytes;
      px_ = px_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      setCursor(Qt::PointingHandCursor);
    }
  }
  bool decoded() const { return !px_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8);
    p.setClipPath(clip);
    if (px_.isNull()) {
      p.fillRect(rect(), QColor(0, 0, 0, 31));
      p.setFont(materialIconFont(32));
      p.setPen(QColor(255, 255, 255, 140));
      p.drawText(rect(), Qt::AlignCenter, materialIconText(kit::icons::brokenImage));
      return;
    }
    // px_ covers the thumb and may stick out on one axis: a 400 by 200 picture is scaled to 220 by
    // 110 and drawn from x = -35, the clip cutting 35 off each side.
    p.drawPixmap((width() - px_.width()) / 2, (height() - px_.height()) / 2, px_);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && !px_.isNull()) showProofImage(this, bytes_);
  }

 private:
  QPixmap px_;
  QByteArray bytes_;
};

}  // namespace

ChallengeGallery::ChallengeGallery(providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                                   std::vector<db::ClubChallengeImage> images, bool manages, QWidget* parent)
    : QWidget(parent), c_(c), challenge_(challenge) {
  setObjectName(QStringLiteral("Gallery"));
  const auto theme = kugelixThemeData();
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto makeAdd = [&](QWidget* parent) {
    auto* add = kit::makeButton(kit::ButtonKind::outlined, ccL10n()(ccdx::addImage),
                                {.icon = kit::icons::addPhoto,
                                 .parent = parent,
                                 .look = kit::ButtonLook::brandPill,
                                 .theme = &theme,
                                 .pointer = false,
                                 .padding = kit::Padding{8, 14}});
    add->setObjectName(QStringLiteral("AddImageButton"));
    connect(add, &QPushButton::clicked, this, &ChallengeGallery::pick);
    return add;
  };
  // Without pictures a manager gets just the add button, and others a hidden widget of height 0.
  if (images.empty()) {
    if (manages) {
      outer->addWidget(makeAdd(this));
      outer->addStretch(1);
    } else {
      setFixedHeight(0);
      hide();
    }
    return;
  }
  auto* scroll = new kit::ScrollStrip(this);
  // A picture coming or going does not move what stands below the row.
  scroll->setBarRoomKept(true);
  QWidget* strip = scroll->line();
  strip->setMinimumHeight(110);
  QHBoxLayout* row = scroll->row();
  row->setSpacing(8);
  for (const auto& im : images) {
    auto* thumb = new GalleryThumb(im, strip);
    if (manages) {
      auto* remove = kit::makeIconButton(kit::icons::close, ccL10n()(ccdx::removeImage),
                                         {.parent = thumb, .size = 24, .look = kit::IconButtonLook::onImage});
      remove->setObjectName(QStringLiteral("RemoveImageButton"));
      // A child of the thumb, so it scrolls along; 150 - 2 - 24 puts it at x = 124, 2 from the
      // right edge.
      remove->move(thumb->width() - 2 - 24, 2);
      // `im` is copied, as the list it comes from ends with the constructor.
      connect(remove, &QToolButton::clicked, this, [this, im] { removeWithUndo(im); });
    }
    row->addWidget(thumb);
  }
  if (manages) row->addWidget(makeAdd(strip), 0, Qt::AlignVCenter);
  row->addStretch(1);
  clearScrollBackground(scroll);
  outer->addWidget(scroll);
}

void ChallengeGallery::pick() {
  QPointer<ChallengeGallery> self(this);
  auto& c = c_;
  const auto challenge = challenge_;
  // The gallery may be gone when the picker answers; the bytes are dropped then.
  kit::pickers().pickImage(this, [self, &c, challenge](std::optional<QByteArray> bytes) {
    if (!bytes || !self) return;
    // Encoding may take a moment on a large photo: off the interface's thread.
    auto* watcher = new QFutureWatcher<std::optional<QString>>(self);
    // The watcher is a child of the gallery and the gallery is the context, so closing it while
    // encoding runs stores nothing. The slot runs on the gallery's thread, so the repository is
    // not touched from the worker. Connected before setFuture(), so a quick finish isn't missed.
    QObject::connect(watcher, &QFutureWatcher<std::optional<QString>>::finished, self, [watcher, &c, challenge] {
      watcher->deleteLater();
      const auto encoded = watcher->result();
      if (!encoded) return;
      runGuarded(QStringLiteral("ChallengeGallery add"), [&] {
        providers::clubChallengeProviders(c).clubChallengesRepositoryProvider().addImage(
            challenge.id, *encoded, ChallengeSession(c).organizationIdOrDefault());
      });
    });
    watcher->setFuture(QtConcurrent::run([b = *bytes] { return encodeChallengeImageBytes(b); }));
  });
}

// Undo adds the picture again from the copy held here, with its old sort order, as a new entry:
// its id isn't handed back. A failed removal ends before the snack bar. The undo action captures
// the container and not the gallery, which may be gone by then.
void ChallengeGallery::removeWithUndo(const db::ClubChallengeImage& image) {
  auto& c = c_;
  auto& store = providers::clubChallengeProviders(c).clubChallengesRepositoryProvider();
  const QString org = ChallengeSession(c).organizationIdOrDefault();
  if (!runGuarded(QStringLiteral("ChallengeGallery remove"), [&] { store.removeImage(image.id); })) return;
  std::optional<SnackBarAction> undo;
  // Without picture data there is nothing to add again, so no undo is offered.
  if (!image.data.value_or(QString()).isEmpty())
    undo = SnackBarAction{ccL10n()(tx::undo), [&c, image, org] {
                            runGuarded(QStringLiteral("ChallengeGallery undo"), [&] {
                              providers::clubChallengeProviders(c).clubChallengesRepositoryProvider().addImage(
                                  image.challengeId, image.data, org, image.sortOrder);
                            });
                          }};
  KugelixSnackBar::showOnMessenger(window(), ccL10n()(ccdx::imageRemoved), undo, 4000);
}

}  // namespace kx::clubchallenges

#include "moc_challenge_detail_editing.cpp"
