/*
 * Counts the emoji reactions to one player's challenge result and shows them as a row of pills a
 * member can press. The bar watches the reactions, the write permission and the current player id,
 * and its rebuild recounts the rows and replaces the whole content widget. A press changes no pill
 * directly: it goes through toggle() to the store, and the new count comes back through the
 * watched reactions. The picker sheet ends in the same toggle().
 */
#include "features/club_challenges/challenge_reaction_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "core/providers/feature_providers.h"
#include "core/providers/session_in_force.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_detail_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {
using kit::listOf;

// Built once, on the first call, so the reference stays valid. The list only fills the picker:
// countReactions() does not consult it, so a stored emoji outside it still gets its pill.
const QStringList& reactionEmoji() {
  static const QStringList e{QStringLiteral("🔥"), QStringLiteral("👏"), QStringLiteral("👍"),
                             QStringLiteral("💪"), QStringLiteral("😮"), QStringLiteral("🎯")};
  return e;
}

// Rows 👏 by A, 🔥 by B and 🔥 by the member give 👏 1 and 🔥 2 with mine set, and the sort then puts 🔥
// first. Without a current player no entry is marked as mine.
std::vector<ReactionCount> countReactions(const std::vector<db::ClubChallengeReaction>& reactions,
                                          const QString& targetPlayerId, const std::optional<QString>& me) {
  std::vector<ReactionCount> out;
  for (const auto& r : reactions) {
    if (r.targetPlayerId != targetPlayerId) continue;
    auto it = std::find_if(out.begin(), out.end(), [&](const ReactionCount& c) { return c.emoji == r.emoji; });
    if (it == out.end()) {
      // The entry starts at 0 because the increment below counts this row too. The iterator is
      // taken anew since push_back may move the elements.
      out.push_back({r.emoji, 0, false});
      it = out.end() - 1;
    }
    ++it->count;
    if (me && r.reactorId == *me) it->mine = true;
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
  return out;
}

namespace {

// A pill with its label; it paints itself so that a plus sign the fonts
// lack shows as the add glyph instead of an empty box.
class ReactionChip : public QPushButton {
 public:
  // chipLabels() finds the pills by this object name, so the two must change together.
  ReactionChip(const QString& label, bool selected, bool muted, const AppThemeData& theme, QWidget* parent)
      : QPushButton(label, parent), selected_(selected), muted_(muted), theme_(theme) {
    setObjectName(QStringLiteral("ReactionChip"));
    followTheme(this, theme_);
    setProperty("selected", selected);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(selected ? QFont::Bold : QFont::Medium);
    setFont(f);
    setFixedHeight(28);
    // Measured with the 13 px font set above: a label 20 px wide gives 42, one of 10 px gives the
    // minimum of 36.
    setFixedWidth(std::max(36, QFontMetrics(f).horizontalAdvance(label) + 22));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bg = selected_ ? withOpacity(theme_.scheme.primary, 0.14) : surfaceHighestOf(theme_);
    const QColor border = selected_ ? theme_.scheme.primary : theme_.scheme.outlineVariant;
    p.setPen(QPen(border, 1));
    p.setBrush(bg);
    // The half-pixel inset keeps the 1 px border wholly inside the widget, and a radius of 14 is
    // half the height of 28, which rounds the ends fully.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.setPen(muted_ ? onSurfaceVariantOf(theme_) : theme_.textColor);
    const QString t = text();
    // Only the drawing changes here; text() stays "＋", so chipLabels() reports the same with or
    // without the glyph.
    if (t == QStringLiteral("＋") && !QFontMetrics(font()).inFontUcs4(0xFF0B)) {
      p.setFont(materialIconFont(16));
      p.drawText(rect(), Qt::AlignCenter, materialIconText(kit::icons::add));
      return;
    }
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, t);
  }

 private:
  bool selected_, muted_;
  AppThemeData theme_;
};

QPushButton* chip(const QString& label, bool selected, bool muted, const AppThemeData& theme, QWidget* parent) {
  return new ReactionChip(label, selected, muted, theme, parent);
}

}  // namespace

ChallengeReactionBar::ChallengeReactionBar(providers::ProviderContainer& c, const QString& challengeId,
                                           const QString& targetPlayerId, QWidget* parent)
    : QWidget(parent), s_(c), challengeId_(challengeId), target_(targetPlayerId) {
  setObjectName(QStringLiteral("ChallengeReactionBar"));
  reactions_ = s_.area().challengeReactionsProvider(challengeId);
  writable_ = providers::featureProviders(c).challengesWritableProvider();
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({reactions_.get(), writable_.get(), &c.currentPlayerIdProvider()});
  // Needs the layout and both providers from above, as rebuild() reads the providers and adds its
  // content to layout().
  rebuild();
}

void ChallengeReactionBar::rebuildNow() { rebuilds_->rebuildNow(); }

// Searches content_ and not the whole bar, so that pills of a replaced content widget are not
// listed.
QStringList ChallengeReactionBar::chipLabels() const {
  QStringList out;
  if (content_)
    for (auto* b : content_->findChildren<QPushButton*>(QStringLiteral("ReactionChip"))) out << b->text();
  return out;
}

void ChallengeReactionBar::rebuild() {
  const auto theme = kugelixThemeData();
  if (content_) discardLater(content_);
  content_ = new QWidget(this);
  auto* flow = new FlowLayout(4, 2, content_);
  flow->setContentsMargins(0, 0, 0, 0);
  const auto me = s_.playerId();
  // A permission that has no value yet counts as no permission, so the pills start disabled until
  // it arrives.
  active_ = writable_->value().data.value_or(false) && me.has_value();
  const auto counts = countReactions(kit::listOf(reactions_), target_, me);
  for (const auto& r : counts) {
    auto* b = chip(r.emoji + QLatin1Char(' ') + QString::number(r.count), r.mine, false, theme, content_);
    // The emoji is captured by copy because counts ends with this method.
    if (active_) connect(b, &QPushButton::clicked, this, [this, e = r.emoji] { toggle(e); });
    else b->setEnabled(false);
    flow->addWidget(b);
  }
  // Without write access there is no plus: existing reactions stand disabled on their own, and a
  // dash fills the row if there are none.
  if (active_) {
    auto* plus = chip(QStringLiteral("＋"), false, true, theme, content_);
    plus->setToolTip(ccL10n()(texts::clubChallengeDetail::react));
    connect(plus, &QPushButton::clicked, this, &ChallengeReactionBar::pick);
    flow->addWidget(plus);
  } else if (counts.empty()) {
    auto* none = chip(QStringLiteral("—"), false, true, theme, content_);
    none->setEnabled(false);
    flow->addWidget(none);
  }
  layout()->addWidget(content_);
}

// Reads the player at the moment of the press, not the one of the last rebuild, and does nothing
// without a player or an organization. The bar does not say whether to add or remove; that is left
// to the store.
void ChallengeReactionBar::toggle(const QString& emoji) {
  const auto me = providers::playerIdInForce(s_.container());
  const auto org = s_.organizationId();
  if (!me || !org) return;
  ToggleReactionArgs a;
  a.challengeId = challengeId_;
  a.emoji = emoji;
  a.organizationId = *org;
  a.reactorId = *me;
  a.targetPlayerId = target_;
  // A failure shows in the error bar; the reactions stay as stored.
  runGuarded(QStringLiteral("ChallengeReactionBar toggle"), [&] { s_.store().toggleReaction(a); });
}

// Choosing an emoji the member has already given goes through toggle() like a press on its pill.
// The guarded pointer covers a bar that is gone before the choice is made.
void ChallengeReactionBar::pick() {
  QPointer<ChallengeReactionBar> self(this);
  sheetDialog(this, QStringLiteral("EmojiPickerSheet"), [self](AppDialog& d, QVBoxLayout* col) {
    auto* host = new QWidget;
    auto* flow = new FlowLayout(8, 8, host);
    for (const auto& e : reactionEmoji()) {
      auto* b = kit::makeButton(kit::ButtonKind::text, e, {.parent = host, .look = kit::ButtonLook::emojiTile});
      b->setObjectName(QStringLiteral("EmojiTile"));
      // The dialog is the context of the connection, so the handler, which holds a reference to
      // it, cannot run after it is destroyed.
      QObject::connect(b, &QPushButton::clicked, &d, [&d, self, e] {
        d.finish(true);
        if (self) self->toggle(e);
      });
      flow->addWidget(b);
    }
    col->addWidget(host);
  });
}

}  // namespace kx::clubchallenges

#include "moc_challenge_reaction_bar.cpp"
