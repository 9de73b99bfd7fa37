/*
 * Shows and edits one club as a column of collapsible cards, and holds the rules behind them as
 * plain functions. OrganizationTab::refresh() picks a view from the role and the club's row,
 * builds the cards when either the role or the club changes, and otherwise hands the new row to
 * the cards it has. Cards send changes to repositories and services, and redraw from the row that
 * comes back. Completion handlers hold their card through a QPointer, since a rebuilt tab may have
 * removed it by then, and a busy or saving flag keeps a second action out meanwhile.
 */
#include "features/masterdata/organization_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrent>

#include "core/account/future_util.h"
#include "core/backup/club_restore.h"
#include "core/diagnostics/error_log.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/admin_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/reread_source.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/sync/refused_changes.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/util/errors.h"
#include "shared/widgets/kit.h"
#include "core/auth/role_label.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/club_admin_texts.h"
#include "l10n/texts/sync_refused_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/csv_export.h"
#include "shared/text/form_rules.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/pull_to_refresh.h"
#include "shared/widgets/qr_code_view.h"
#include "shared/widgets/refused_changes_view.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::masterdata {

namespace cax = texts::clubAdmin;

namespace {

// The failure a finished future holds, as its ordinary text; none on success.
template <class T>
std::optional<QString> failureTextOf(QFuture<T>& f, bool* stateError = nullptr) {
  // The stored exception is rethrown to find out its type. *stateError is only ever set to true,
  // never to false, so the caller has to start it as false.
  const auto failure = account::failureOf(f);
  if (!failure) return std::nullopt;
  try {
    std::rethrow_exception(failure);
  } catch (const StateError& e) {
    if (stateError) *stateError = true;
    return friendlyError(mdL10n(), e);
  } catch (const std::exception& e) {
    return friendlyError(mdL10n(), e);
  } catch (...) {
  }
  // Reached for a thrown value that is neither a StateError nor a std::exception.
  return friendlyError(mdL10n(), failure);
}

// How a switch is presented. The texts are held by pointer and looked up when a row is drawn, so
// the table itself is independent of the language. hint is null for a switch without a second
// line.
struct SwitchLook {
  OrgSwitch key;
  const Text* title;
  const Text* hint;
  char32_t icon;
};

// The editable settings card makes one row per entry here, while its summary counts over
// orgSwitchOrder(), so both lists must hold the same switches. A new OrgSwitch also needs a case
// in switchColor(), switchKey() and storedSwitch(), and a line in OrgSettingsDraft::settings().
const std::vector<SwitchLook>& switchLooks() {
  static const std::vector<SwitchLook> looks{
      {OrgSwitch::email, &cax::swEmail, nullptr, kit::icons::email},
      {OrgSwitch::chat, &cax::swChat, &cax::swChatHint, kit::icons::chat},
      {OrgSwitch::internalNotifications, &cax::swInternal, &cax::swInternalHint, kit::icons::notifications},
      {OrgSwitch::weather, &cax::swWeather, &cax::swWeatherHint, kit::icons::sunny},
      {OrgSwitch::helpers, &cax::swHelpers, &cax::swHelpersHint, kit::icons::helpers},
      {OrgSwitch::events, &cax::swEvents, &cax::swEventsHint, kit::icons::event},
      {OrgSwitch::challenges, &cax::swChallenges, &cax::swChallengesHint, kit::icons::trophy},
      {OrgSwitch::venues, &cax::swVenues, nullptr, kit::icons::place},
  };
  return looks;
}

// Falls back to the first entry for a switch without a look. The reference points into the static
// table and stays valid.
const SwitchLook& lookOf(OrgSwitch s) {
  for (const auto& l : switchLooks())
    if (l.key == s) return l;
  return switchLooks().front();
}

QColor switchColor(OrgSwitch s, const AppThemeData& theme) {
  const auto k = kugelixColorsOf(theme);
  switch (s) {
    case OrgSwitch::email: return theme.scheme.primary;
    case OrgSwitch::chat: return theme.scheme.secondary;
    case OrgSwitch::internalNotifications: return theme.scheme.tertiary;
    case OrgSwitch::weather: return k.gold;
    case OrgSwitch::helpers: return k.success;
    case OrgSwitch::events: return k.accent;
    case OrgSwitch::challenges: return k.bronze;
    case OrgSwitch::venues: return k.danger;
  }
  return theme.scheme.primary;
}

// These keys end up in object names, as in "SwitchRow_chat" or "Switch_internal". They are not
// translated, so finding a widget by name works in every language.
QString switchKey(OrgSwitch s) {
  switch (s) {
    case OrgSwitch::email: return QStringLiteral("email");
    case OrgSwitch::chat: return QStringLiteral("chat");
    case OrgSwitch::internalNotifications: return QStringLiteral("internal");
    case OrgSwitch::weather: return QStringLiteral("weather");
    case OrgSwitch::helpers: return QStringLiteral("helpers");
    case OrgSwitch::events: return QStringLiteral("events");
    case OrgSwitch::challenges: return QStringLiteral("challenges");
    case OrgSwitch::venues: return QStringLiteral("venues");
  }
  return {};
}

// The icon in a 40 × 40 box tinted with its colour.
QLabel* badge(char32_t icon, const QColor& color, double tint, double iconOpacity, QWidget* parent) {
  auto* b = iconLabel(icon, 22, withOpacity(color, iconOpacity), parent);
  b->setFixedSize(40, 40);
  b->setAlignment(Qt::AlignCenter);
  // HexArgb writes the alpha into the colour string. The default form of name() leaves it out, and
  // the box would then be filled with the full colour instead of a tint.
  b->setStyleSheet(QStringLiteral("background:%1; border-radius:%2px;")
                       .arg(withOpacity(color, tint).name(QColor::HexArgb))
                       .arg(Radii::chip + 2));
  return b;
}

// The logo decoded, or a null pixmap.
QPixmap logoPixmap(const std::optional<QString>& data) {
  // The result is null both when there is nothing to decode and when the decoded bytes are no
  // readable image, because a failed load leaves the pixmap null. LogoBox then draws its icon.
  const auto bytes = decodePlayerPhoto(data);
  QPixmap pm;
  if (bytes) pm.loadFromData(*bytes);
  return pm;
}

// A box of `side` pixels showing the logo scaled to cover it, else an icon.
class LogoBox : public QWidget {
 public:
  // The logo is decoded once here rather than at each paint. A changed logo therefore needs a new
  // LogoBox, which the cards make whenever they redraw.
  LogoBox(const std::optional<QString>& data, int side, int iconSize, bool border, QWidget* parent)
      : QWidget(parent), logo_(logoPixmap(data)), iconSize_(iconSize), border_(border) {
    setObjectName(QStringLiteral("LogoBox"));
    setFixedSize(side, side);
  }
  bool showsLogo() const { return !logo_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& theme = currentAppTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // Half a pixel of inset keeps the one pixel wide outline inside the widget, as a pen is
    // centred on its path.
    clip.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radii::chip + 4, Radii::chip + 4);
    if (!logo_.isNull()) {
      p.save();
      p.setClipPath(clip);
      // Scaling is done in device pixels to stay sharp, and the size is divided back for drawing.
      // For a 48 pixel box at ratio 2, a 200 × 100 logo becomes 192 × 96 device pixels, or 96 × 48
      // in widget units. It is drawn from x = -24, and the clip cuts 24 units off each side.
      const QPixmap scaled =
          logo_.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      const QSizeF s = QSizeF(scaled.size()) / devicePixelRatioF();
      p.drawPixmap(QRectF((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height()), scaled,
                   QRectF(scaled.rect()));
      p.restore();
    } else {
      p.fillPath(clip, surfaceHighestOf(theme));
      QFont f = materialIconFont(iconSize_);
      p.setFont(f);
      // border_ also chooses the placeholder: the framed box of the logo card shows a picture
      // icon, the unframed one in the header a group icon.
      p.setPen(border_ ? theme.scheme.outline : theme.scheme.primary);
      p.drawText(rect(), Qt::AlignCenter, materialIconText(border_ ? kit::icons::image : kit::icons::groups));
    }
    if (border_) {
      p.setPen(QPen(theme.scheme.outlineVariant, 1));
      p.drawPath(clip);
    }
  }

 private:
  QPixmap logo_;
  int iconSize_;
  bool border_;
};

void copyWithNote(QWidget* messenger, const QString& text, const QString& note) {
  if (masterdataPlatform().copyText) masterdataPlatform().copyText(text);
  showSuccess(messenger, note);
}

// ---- the header ----

class OrgHeaderCard : public QWidget {
 public:
  explicit OrgHeaderCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrgHeaderCard"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
    row_->setSpacing(Spacing::m);
  }
  void setOrganization(const db::Organization& o) {
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    while (auto* item = row_->takeAt(0)) {
      if (item->widget()) item->widget()->deleteLater();
      delete item;
    }
    row_->addWidget(new LogoBox(o.logoData, 48, 28, false, this), 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* name = styledLabel(o.name, theme.text.titleLarge, theme, &ColorScheme::onSurface, this);
    name->setObjectName(QStringLiteral("OrgName"));
    col->addWidget(name);
    auto* idRow = new QHBoxLayout;
    idRow->setSpacing(Spacing::xs);
    auto* id = new ElidedLabel(l(cax::idPrefix) + o.id, this);
    id->setObjectName(QStringLiteral("OrgId"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed font comes with its own size, so the theme's size for small text is put
    // on it to match its surroundings.
    mono.setPointSizeF(theme.text.bodySmall.toFont(theme.fontFamily).pointSizeF());
    id->setFont(mono);
    setLabelColor(id, &ColorScheme::outline, theme);
    idRow->addWidget(id, 1);
    auto* copy = kit::makeIconButton(kit::icons::copy, l(cax::copy),
                                     {.parent = this, .size = 18, .look = kit::IconButtonLook::text});
    copy->setObjectName(QStringLiteral("CopyOrgId"));
    // The button copies the id alone, without the prefix that the label shows before it.
    const QString bare = o.id;
    connect(copy, &QToolButton::clicked, this, [this, bare] { copyWithNote(this, bare, mdL10n()(cax::copied)); });
    idRow->addWidget(copy);
    col->addLayout(idRow);
    row_->addLayout(col, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radii::card, Radii::card);
    p.fillPath(path, currentAppTheme().scheme.surfaceContainer);
  }

 private:
  QHBoxLayout* row_;
};

// ---- the cards ----

class OrgCard : public CollapsibleSection {
 public:
  OrgCard(MasterdataContext ctx, const QString& name, char32_t icon, const QString& title, QWidget* parent)
      : CollapsibleSection(icon, title, parent), ctx_(std::move(ctx)) {
    setObjectName(name);
  }
  // Called for each row that arrives, also when nothing relevant to this card has changed. An
  // override that keeps unsaved state must bring it in line with the row before calling this,
  // because rebuild() draws from it at once.
  virtual void setOrganization(const db::Organization& o) {
    org_ = o;
    rebuild();
  }
  // Redraws the card from org_ and its own flags. It may run at any time, including from a card's
  // own provider watch, where org_ is still default-constructed if no row has been set yet.
  virtual void rebuild() = 0;

 protected:
  // A fresh content widget with its column.
  QVBoxLayout* freshBody() {
    // The widget starts without a parent; setBody() adopts it and retires the previous body.
    // Pointers into the old body must not be used after this call, so a card that keeps such
    // pointers may call it only once.
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::m);
    setBody(w);
    return col;
  }
  // The word beside the card's greyed controls while its save waits.
  void addSavingNote(QVBoxLayout* col, bool saving, const QString& text = {}) {
    if (!saving) return;
    // parentWidget() is the body here, since freshBody() creates the column directly on it. A
    // column nested in another layout would give the same widget only after it had been added.
    auto* note = new kit::SavingNote(col->parentWidget());
    note->setObjectName(QStringLiteral("CardSaving"));
    note->begin(text);
    col->addWidget(note);
  }
  MasterdataContext ctx_;
  db::Organization org_;
};

class SettingsCard : public OrgCard {
 public:
  SettingsCard(MasterdataContext ctx, bool editable, QWidget* parent)
      : OrgCard(std::move(ctx), QStringLiteral("SettingsCard"), kit::icons::tune, mdL10n()(cax::settingsTitle), parent),
        editable_(editable) {
    // The list of venues changes independently of the club's row, so the card listens to it itself
    // and redraws the choice of the main venue.
    watch_ = new ProviderWatch(this, [this] { rebuild(); });
    venues_ = watch_->hold(providers::venueProviders(ctx_.c()).venuesStreamProvider());
  }
  void setOrganization(const db::Organization& o) override {
    // Settled first, because the base call redraws from the draft. The other way round, the card
    // would be drawn once more with entries that the row has already caught up with.
    draft_.settle(o);
    OrgCard::setOrganization(o);
  }
  void rebuild() override {
    const auto& l = mdL10n();
    // Counts the draft, not just the row: with five switches stored as on and a sixth one just
    // turned on, the summary says six before the save is through.
    setSummary(activeFeaturesSummary(draft_.activeCount(org_), int(orgSwitchOrder().size()), l));
    // The read-only card shows three of the switches and is made anew at each redraw. It returns
    // before build(), so the widget pointers stay null and must not be used on this path.
    if (!editable_) {
      QVBoxLayout* col = freshBody();
      QWidget* box = col->parentWidget();
      for (OrgSwitch s : {OrgSwitch::venues, OrgSwitch::email, OrgSwitch::chat}) col->addWidget(readOnlyRow(s, box));
      return;
    }
    // The switches stay where they are while one is toggled and saved: the
    // rows are made once and only their states follow, so nothing under
    // the pointer moves or is made anew.
    if (!built_) build();
    for (auto it = switches_.cbegin(); it != switches_.cend(); ++it) {
      // setChecked() emits toggled when the state changes. Unblocked, a row arriving from
      // elsewhere would be taken for a click, entered in the draft and saved again.
      QSignalBlocker quiet(it.value());
      it.value()->setChecked(draft_.value(org_, OrgSwitch(it.key())));
      it.value()->setEnabled(!saving_);
    }
    refreshVenues();
    if (saving_) savingNote_->begin();
    else savingNote_->end();
  }

 private:
  // Runs once per card. The body made here is never replaced, which is what keeps switches_,
  // venueLabel_, venueBox_ and savingNote_ valid between redraws.
  void build() {
    built_ = true;
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    QVBoxLayout* col = freshBody();
    QWidget* box = col->parentWidget();
    for (const auto& look : switchLooks()) {
      auto* row = new QWidget(box);
      row->setObjectName(QStringLiteral("SwitchRow_") + switchKey(look.key));
      auto* h = new QHBoxLayout(row);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(Spacing::m);
      const QColor color = switchColor(look.key, theme);
      h->addWidget(badge(look.icon, color, 0.15, 1.0, row), 0, Qt::AlignTop);
      auto* texts = new QVBoxLayout;
      texts->setSpacing(2);
      texts->addWidget(wrappedLabel(l(*look.title), theme.text.bodyLarge, theme.scheme.onSurface, row));
      if (look.hint)
        texts->addWidget(wrappedLabel(l(*look.hint), theme.text.bodySmall, onSurfaceVariantOf(theme), row));
      h->addLayout(texts, 1);
      auto* sw = new QCheckBox(row);
      sw->setObjectName(QStringLiteral("Switch_") + switchKey(look.key));
      sw->setAccessibleName(l(*look.title));
      const OrgSwitch key = look.key;
      // The draft is filled before save(), which reads it. save() sets saving_ at once, so the
      // queued redraw already finds the card locked. A second toggle that slips in before that is
      // ignored, and the same redraw puts its box back to the draft's state.
      connect(sw, &QCheckBox::toggled, this, [this, key](bool on) {
        if (saving_) return;
        draft_.pending.insert(int(key), on);
        rebuildSoon();
        save();
      });
      switches_.insert(int(key), sw);
      h->addWidget(sw, 0, Qt::AlignVCenter);
      col->addWidget(row);
    }
    venueLabel_ = styledLabel(l(cax::mainVenue), theme.text.labelMedium, theme, onSurfaceVariantOf, box);
    col->addWidget(venueLabel_);
    venueBox_ = new QComboBox(box);
    venueBox_->setObjectName(QStringLiteral("MainVenue"));
    // activated comes from the user's choice and not from setCurrentIndex(), so refreshVenues()
    // can refill the box without starting a save.
    connect(venueBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
      if (saving_) return;
      const QString id = venueBox_->itemData(i).toString();
      // A flag of its own is needed because "no venue" is a choice too. That item carries an empty
      // id, which becomes an empty optional and would otherwise look the same as an untouched box.
      draft_.mainVenueChosen = true;
      draft_.pendingMainVenue = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
      rebuildSoon();
      save();
    });
    col->addWidget(venueBox_);
    // Its room is kept while hidden: the note coming and going moves nothing below.
    savingNote_ = new kit::SavingNote(box);
    savingNote_->setObjectName(QStringLiteral("CardSaving"));
    savingNote_->hide();
    QSizePolicy keep = savingNote_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    savingNote_->setSizePolicy(keep);
    col->addWidget(savingNote_);
  }

  // The main venue's choice shows while venues are on and there are some.
  void refreshVenues() {
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    const auto venues = venues_->value().valueOr({});
    // Judged by the draft, so the box appears as soon as the venues switch is turned on, without
    // waiting for the save.
    const bool shown = draft_.value(org_, OrgSwitch::venues) && !venues.empty();
    venueLabel_->setVisible(shown);
    venueBox_->setVisible(shown);
    venueBox_->setEnabled(!saving_);
    if (!shown) return;
    QSignalBlocker quiet(venueBox_);
    venueBox_->clear();
    venueBox_->addItem(l(cax::noVenue), QString());
    const auto chosen = draft_.mainVenue(org_);
    // Index 0 is the "no venue" item. It stays selected when nothing is chosen and also when the
    // chosen id is not among the listed venues.
    int selected = 0;
    for (const auto& v : venues) {
      venueBox_->addItem(glyphIcon(kit::icons::place, theme.scheme.primary), v.name, v.id);
      // The item just added is the last one, hence count() - 1.
      if (chosen && *chosen == v.id) selected = venueBox_->count() - 1;
    }
    venueBox_->setCurrentIndex(selected);
  }

  QWidget* readOnlyRow(OrgSwitch s, QWidget* parent) {
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    const bool on = draft_.value(org_, s);
    const QColor color = switchColor(s, theme);
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("ReadOnlyRow_") + switchKey(s));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(Spacing::m);
    h->addWidget(on ? badge(lookOf(s).icon, color, 0.15, 1.0, row) : badge(lookOf(s).icon, color, 0.06, 0.7, row));
    // An inactive switch keeps the tinted box but gets a grey icon. itemAt(0) is the badge only
    // because it was the first widget added to the row.
    if (!on)
      setIconLabel(qobject_cast<QLabel*>(h->itemAt(0)->widget()), lookOf(s).icon, 22,
                   ThemeColor(&ColorScheme::outline).withOpacity(0.7), theme);
    h->addWidget(wrappedLabel(l(*lookOf(s).title), theme.text.bodyLarge, theme.scheme.onSurface, row), 1);
    const QColor tagColor = on ? color : theme.scheme.outline;
    auto* tag = styledLabel(on ? l(cax::yes) : l(cax::no), theme.text.labelMedium, theme, tagColor, row);
    tag->setObjectName(QStringLiteral("Tag"));
    tag->setContentsMargins(Spacing::s, 2, Spacing::s, 2);
    tag->setStyleSheet(QStringLiteral("background:%1; border-radius:%2px;")
                           .arg(withOpacity(tagColor, 0.15).name(QColor::HexArgb))
                           .arg(Radii::chip));
    h->addWidget(tag, 0, Qt::AlignVCenter);
    return row;
  }

  // The toggled switch's signal is still running: rebuild after it.
  void rebuildSoon() {
    QTimer::singleShot(0, this, [self = QPointer<SettingsCard>(this)] {
      if (self) self->rebuild();
    });
  }

  // Sends the complete settings, with the draft laid over the stored row, and not just the switch
  // that changed. From here until the future finishes, saving_ makes the handlers ignore input.
  void save() {
    auto& repo = providers::masterDataProviders(ctx_.c()).organizationsRepositoryProvider();
    saving_ = true;
    QPointer<SettingsCard> self(this);
    QFuture<void> f;
    try {
      f = repo.setSettings(draft_.settings(org_));
    } catch (...) {
      // A repository that throws at once is turned into a failed future, so the handler below is
      // the one place where failures are dealt with.
      f = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    // On success the draft is left alone. Clearing it here would make the switch jump back until
    // the changed row arrives; settle() drops the entries once the row agrees with them.
    account::whenFinished<void>(f, this, [self](QFuture<void> done) {
      if (!self) return;
      bool state = false;
      self->saving_ = false;
      if (const auto text = failureTextOf(done, &state)) {
        // A refused save takes the card back to the stored row.
        self->draft_.clear();
        // failureTextOf() gives only text and the flag, so the exception is rethrown to get at the
        // object. A StateError is shown to the user as its friendly text, while another
        // std::exception goes through reportFailure().
        if (state) {
          const auto failure = account::failureOf(done);
          try {
            std::rethrow_exception(failure);
          } catch (const StateError& e) {
            showError(self, friendlyError(mdL10n(), e));
          } catch (...) {
          }
        } else {
          try {
            std::rethrow_exception(account::failureOf(done));
          } catch (const std::exception& e) {
            reportFailure(self, e);
          }
        }
      }
      // Follows the reset of saving_, so this redraw unlocks the controls and ends the saving
      // note.
      self->rebuild();
    });
  }

  // Fixed for the card's lifetime; when the role changes, OrganizationTab::refresh() makes new
  // cards.
  bool editable_;
  bool saving_ = false;
  // Turns true in build() and stays so. Until then the three widget pointers below are null.
  bool built_ = false;
  // Changes made in the card that the stored row does not show yet.
  OrgSettingsDraft draft_;
  ProviderWatch* watch_;
  providers::DerivedPtr<std::vector<db::Venue>> venues_;
  QHash<int, QCheckBox*> switches_;  // by OrgSwitch
  QLabel* venueLabel_ = nullptr;
  QComboBox* venueBox_ = nullptr;
  kit::SavingNote* savingNote_ = nullptr;
};

class LogoCard : public OrgCard {
 public:
  LogoCard(MasterdataContext ctx, bool canChange, QWidget* parent)
      : OrgCard(std::move(ctx), QStringLiteral("LogoCard"), kit::icons::image, mdL10n()(cax::logoTitle), parent),
        canChange_(canChange) {}
  void rebuild() override {
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    // Decides the summary, the wording of the upload button and whether there is a remove button
    // at all.
    const bool set = db::OrganizationSwitches::hasLogo(org_);
    setSummary(set ? l(cax::logoSet) : l(cax::noLogo));
    QVBoxLayout* col = freshBody();
    QWidget* box = col->parentWidget();
    col->addWidget(wrappedLabel(l(cax::logoHint), theme.text.bodySmall, theme.scheme.outline, box));
    col->addWidget(new LogoBox(org_.logoData, 144, 56, true, box), 0, Qt::AlignHCenter);
    // Only administrators may set the logo; a director sees it.
    if (!canChange_) return;
    auto* row = new QHBoxLayout;
    auto* up = kit::makeButton(kit::ButtonKind::save, set ? l(cax::replace) : l(cax::upload),
                               {.parent = box, .look = kit::ButtonLook::form, .pointer = false});
    up->setObjectName(QStringLiteral("UploadLogo"));
    up->setEnabled(!busy_);
    connect(up, &QPushButton::clicked, this, [this] { pickAndUpload(); });
    row->addWidget(up);
    if (set) {
      auto* rm =
          kit::makeButton(kit::ButtonKind::outlined, l(cax::remove),
                          {.parent = box, .look = kit::ButtonLook::form, .color = deleteIconColor, .pointer = false});
      rm->setObjectName(QStringLiteral("RemoveLogo"));
      rm->setEnabled(!busy_);
      connect(rm, &QPushButton::clicked, this, [this] { remove(); });
      row->addWidget(rm);
    }
    row->addStretch(1);
    col->addLayout(row);
    addSavingNote(col, busy_);
  }

  // Works in two steps with busy_ on throughout: the picture is encoded on a worker thread, then
  // call() stores the result. The worker gets its own copy of the bytes and does not touch the
  // card. Each way out ends in finish(), which unlocks the buttons.
  void uploadBytes(const QByteArray& bytes) {
    busy_ = true;
    rebuild();
    QPointer<LogoCard> self(this);
    account::whenFinished<std::optional<QString>>(QtConcurrent::run([bytes] { return encodePlayerPhotoBytes(bytes); }),
                                                  this, [self](QFuture<std::optional<QString>> f) {
                                                    if (!self) return;
                                                    std::optional<QString> encoded;
                                                    // Failure is checked before result(), which would
                                                    // rethrow the exception. An empty optional is a
                                                    // different case: the encoder ran but made nothing
                                                    // of the bytes, and the user is told that the file
                                                    // is no image.
                                                    if (const auto failure = failureTextOf(f))
                                                      return self->finish(mdL10n()(cax::uploadFailed) + *failure);
                                                    encoded = f.result();
                                                    if (!encoded) return self->finish(mdL10n()(cax::notAnImage));
                                                    self->call(*encoded, cax::uploadFailed, mdL10n()(cax::logoUpdated));
                                                  });
  }

 private:
  void pickAndUpload() {
    // Without a picker from the platform the button does nothing. A cancelled choice or an empty
    // file also ends here, before busy_ is set, so there is nothing to undo.
    if (busy_ || !masterdataPlatform().pickImage) return;
    const auto bytes = masterdataPlatform().pickImage(this);
    if (!bytes || bytes->isEmpty()) return;
    uploadBytes(*bytes);
  }
  void remove() {
    busy_ = true;
    rebuild();
    // An empty optional asks the repository to remove the logo. The empty success text makes
    // call() finish without a note.
    call(std::nullopt, cax::logoRemoveFailed, QString());
  }
  void call(const std::optional<QString>& data, const Text& failurePrefix, const QString& success) {
    QFuture<void> f;
    try {
      f = providers::masterDataProviders(ctx_.c()).organizationsRepositoryProvider().setLogo(data);
    } catch (...) {
      f = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    QPointer<LogoCard> self(this);
    // The handler runs after this function has returned and keeps the prefix by address. The text
    // passed in must therefore outlive the save, as the constants in cax do; a temporary would
    // not.
    const Text* prefix = &failurePrefix;
    account::whenFinished<void>(f, this, [self, prefix, success](QFuture<void> done) {
      if (!self) return;
      if (const auto failure = failureTextOf(done)) return self->finish(mdL10n()(*prefix) + *failure);
      if (!success.isEmpty()) showSuccess(self, success);
      self->finish(QString());
    });
  }
  // An empty string means that all went well. The card is redrawn in both cases and shows org_, so
  // a new logo appears once its row arrives through setOrganization().
  void finish(const QString& error) {
    if (!error.isEmpty()) showError(this, error);
    busy_ = false;
    rebuild();
  }
  bool canChange_;
  bool busy_ = false;
};

class JoinCodeCard : public OrgCard {
 public:
  JoinCodeCard(MasterdataContext ctx, QWidget* parent)
      : OrgCard(std::move(ctx), QStringLiteral("JoinCodeCard"), kit::icons::key, mdL10n()(cax::joinTitle), parent) {}
  void rebuild() override {
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    // A missing code and an empty one are treated alike: no code, no QR picture and a switch that
    // cannot be used.
    const QString code = org_.joinCode.value_or(QString());
    const bool set = !code.isEmpty();
    setSummary(set ? code : l(cax::noJoinCode));
    QVBoxLayout* col = freshBody();
    QWidget* box = col->parentWidget();
    col->addWidget(wrappedLabel(l(cax::joinHint), theme.text.bodySmall, onSurfaceVariantOf(theme), box));
    if (set) {
      auto* row = new QHBoxLayout;
      row->addStretch(1);
      auto* text = styledLabel(code, theme.text.headlineLarge, theme, &ColorScheme::onSurface, box);
      text->setObjectName(QStringLiteral("JoinCode"));
      QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
      mono.setPointSizeF(theme.text.headlineLarge.toFont(theme.fontFamily).pointSizeF());
      // Six extra pixels between the characters make the code easier to read out and type.
      mono.setLetterSpacing(QFont::AbsoluteSpacing, 6);
      text->setFont(mono);
      text->setTextInteractionFlags(Qt::TextSelectableByMouse);
      row->addWidget(text);
      auto* copy = kit::makeIconButton(kit::icons::copy, l(cax::copy),
                                       {.parent = box, .size = 22, .look = kit::IconButtonLook::text});
      copy->setObjectName(QStringLiteral("CopyJoinCode"));
      connect(copy, &QToolButton::clicked, this, [this, code] { copyWithNote(this, code, mdL10n()(cax::codeCopied)); });
      row->addWidget(copy);
      row->addStretch(1);
      col->addLayout(row);
      // The picture holds the bare code, the same string that the copy button takes.
      col->addWidget(new QrCodeView(code, 160, box), 0, Qt::AlignHCenter);
    } else {
      auto* none = wrappedLabel(l(cax::noJoinCode), theme.text.bodyMedium, theme.scheme.outline, box);
      none->setObjectName(QStringLiteral("NoJoinCode"));
      col->addWidget(none);
    }
    auto* activeRow = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(wrappedLabel(l(cax::active), theme.text.bodyLarge, theme.scheme.onSurface, box));
    texts->addWidget(wrappedLabel(l(cax::activeHint), theme.text.bodySmall, onSurfaceVariantOf(theme), box));
    activeRow->addLayout(texts, 1);
    auto* sw = new QCheckBox(box);
    sw->setObjectName(QStringLiteral("JoinCodeActive"));
    sw->setAccessibleName(l(cax::active));
    // The switch shows the row's state; a change shows once the row returns.
    sw->setChecked(set && org_.joinCodeActive);
    sw->setEnabled(set && !busy_);
    // clicked is emitted for the user's action and not by setChecked(). With toggled, a state set
    // from the row could be sent back as a change.
    connect(sw, &QCheckBox::clicked, this, [this](bool on) { toggleActive(on); });
    activeRow->addWidget(sw, 0, Qt::AlignVCenter);
    col->addLayout(activeRow);
    auto* regen = kit::makeButton(kit::ButtonKind::save, set ? l(cax::regenerateCode) : l(cax::generateCode),
                                  {.parent = box, .look = kit::ButtonLook::form, .pointer = false});
    regen->setObjectName(QStringLiteral("RegenerateCode"));
    regen->setEnabled(!busy_);
    connect(regen, &QPushButton::clicked, this, [this] { regenerate(); });
    col->addWidget(regen, 0, Qt::AlignLeft);
    addSavingNote(col, busy_);
  }

 private:
  void regenerate() {
    if (busy_) return;
    busy_ = true;
    // Draws the locked state before the call. This replaces the body that holds the clicked
    // button, which works because setBody() deletes the old one later and not at once.
    rebuild();
    QFuture<QString> f;
    try {
      f = providers::masterDataProviders(ctx_.c()).organizationsRepositoryProvider().regenerateJoinCode();
    } catch (...) {
      f = QtFuture::makeExceptionalFuture<QString>(std::current_exception());
    }
    QPointer<JoinCodeCard> self(this);
    account::whenFinished<QString>(f, this, [self](QFuture<QString> done) {
      if (!self) return;
      // Has to come before done.result(), which rethrows the exception of a failed future.
      if (const auto failure = failureTextOf(done)) showError(self, mdL10n()(cax::regenerateFailed) + *failure);
      else showSuccess(self, mdL10n()(cax::newCode) + done.result());
      self->busy_ = false;
      self->rebuild();
    });
  }
  void toggleActive(bool on) {
    if (busy_) return;
    // Set before the redraw is queued, so that the redraw shows the switch disabled as well as in
    // the row's state.
    busy_ = true;
    // Back to the row's state until the changed row arrives.
    QTimer::singleShot(0, this, [self = QPointer<JoinCodeCard>(this)] {
      if (self) self->rebuild();
    });
    QFuture<void> f;
    try {
      f = providers::masterDataProviders(ctx_.c()).organizationsRepositoryProvider().setJoinCodeActive(on);
    } catch (...) {
      f = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    QPointer<JoinCodeCard> self(this);
    account::whenFinished<void>(f, this, [self](QFuture<void> done) {
      if (!self) return;
      if (const auto failure = failureTextOf(done)) showError(self, mdL10n()(cax::activeFailed) + *failure);
      // The redraw after a success still uses org_. If the changed row has not come yet, the old
      // state stays visible until setOrganization() delivers it.
      self->busy_ = false;
      self->rebuild();
    });
  }
  bool busy_ = false;
};

QString roleName(int role) { return roleLabel(kit::l10n(), role); }

// An invitation that ends at 23:30 UTC on 31 May reads 31 May, even where local clocks already
// show 1 June.
QString invitationDate(const Timestamp& t) {
  // The stored UTC day, as the list has always shown it.
  return formatDate(u"yMMMd", mdL10n().language(), t.toUtc().toQDateTime().date());
}

void showTokenDialog(QWidget* from, const QString& token, const QString& email) {
  // The builder below captures by reference and so must run before this function returns. The
  // button handlers run later, which is why they copy the token and hold the widgets through
  // QPointers.
  const auto& theme = currentAppTheme();
  showAppDialogAsync<int>(
      from,
      [&](AppDialog& d) -> QWidget* {
        const auto& l = mdL10n();
        QVBoxLayout* col = nullptr;
        QWidget* box = dialogBox(d, QStringLiteral("TokenShownDialog"), l(cax::invitationCreated), col);
        box->setFixedWidth(300 + 2 * Spacing::s);
        auto* intro = wrappedLabel(l(cax::tokenFor) + email + l(cax::tokenPassOn), theme.text.bodyMedium,
                                   theme.scheme.onSurface, box);
        intro->setObjectName(QStringLiteral("TokenIntro"));
        col->addWidget(intro);
        auto* tok = new QLabel(token, box);
        tok->setObjectName(QStringLiteral("Token"));
        tok->setWordWrap(true);
        tok->setTextInteractionFlags(Qt::TextSelectableByMouse);
        tok->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        tok->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
        tok->setStyleSheet(QStringLiteral("background:%1; border-radius:%2px;")
                               .arg(theme.scheme.primaryContainer.name())
                               .arg(Radii::chip));
        col->addWidget(tok);
        col->addWidget(wrappedLabel(l(cax::scanHint), theme.text.bodySmall, onSurfaceVariantOf(theme), box));
        col->addWidget(new QrCodeView(token, 180, box), 0, Qt::AlignHCenter);
        d.placeButtonRow(col);
        QPointer<QWidget> boxPtr(box);
        d.addButton(l(cax::copy), AppDialog::Button::plain, [boxPtr, token] {
           if (boxPtr) copyWithNote(boxPtr, token, mdL10n()(cax::tokenCopied));
         })->setObjectName(QStringLiteral("CopyToken"));
        QPointer<AppDialog> dp(&d);
        // The value 1 only closes the dialog; the callback given at the end is empty and nobody
        // reads the result.
        d.addButton(l(cax::done), AppDialog::Button::primary, [dp] {
           if (dp) dp->finish(1);
         })->setObjectName(QStringLiteral("DoneButton"));
        return box;
      },
      std::function<void(std::optional<int>)>());
}

// The new invitation's address and role, none when cancelled.
// The dialog stays open with a word until the server has made the token; a
// refusal shows in it and leaves the address to correct.
void showInvitationDialog(QWidget* from, bool allowSuperadmin,
                          std::function<QFuture<QString>(const QString& email, int role)> create,
                          std::function<void(const QString& token, const QString& email)> created) {
  // The confirm handler checks the address, locks the dialog with beginSave(), calls create and
  // unlocks it with endSave(). On success it closes with a list of token and address, and that
  // list is what makes created run. A cancelled dialog yields no list, so created is not called.
  const auto& theme = currentAppTheme();
  showAppDialogAsync<QVariantList>(
      from,
      [&](AppDialog& d) -> QWidget* {
        const auto& l = mdL10n();
        QVBoxLayout* col = nullptr;
        QWidget* box = dialogBox(d, QStringLiteral("InvitationDialog"), l(cax::newInvitation), col, 320, 420);
        auto* emailLabel = styledLabel(l(cax::email), theme.text.labelMedium, theme, onSurfaceVariantOf, box);
        col->addWidget(emailLabel);
        auto* email = new QLineEdit(box);
        email->setObjectName(QStringLiteral("InvitationEmail"));
        email->setPlaceholderText(l(cax::email));
        col->addWidget(email);
        auto* error = styledLabel(QString(), theme.text.bodySmall, theme, &ColorScheme::error, box);
        error->setObjectName(QStringLiteral("EmailError"));
        error->hide();
        col->addWidget(error);
        // textEdited follows the user's typing, so an old message disappears as soon as the
        // address is being corrected.
        QObject::connect(email, &QLineEdit::textEdited, error, [error] { error->hide(); });
        col->addWidget(styledLabel(l(cax::role), theme.text.labelMedium, theme, onSurfaceVariantOf, box));
        auto* role = new QComboBox(box);
        role->setObjectName(QStringLiteral("InvitationRole"));
        // The order here is the order in the box, and the first entry is preselected. Each item
        // carries its role number as data, so the list can be reordered without changing what is
        // sent. Role 3 is offered only when allowSuperadmin is set.
        for (int r : {0, 6, 2, 1, 3, 4, 5})
          if (r != 3 || allowSuperadmin) role->addItem(roleName(r), r);
        col->addWidget(role);
        QPointer<AppDialog> dp(&d);
        dialogConfirmRow(d, l(cax::generateToken), QStringLiteral("GenerateToken"), [dp, email, error, role, create] {
          // Trimmed once and used for the check, the request and the result. Blanks alone count as
          // empty and give the "required" message, other unusable text the "invalid" one.
          const QString text = email->text().trimmed();
          if (text.isEmpty() || !isValidEmail(text)) {
            error->setText(text.isEmpty() ? mdL10n()(cax::required) : mdL10n()(cax::invalidEmail));
            error->show();
            return;
          }
          // Must succeed before create() is called, so a dialog that is gone or cannot start
          // saving sends nothing.
          if (!dp || !dp->beginSave()) return;
          QFuture<QString> f;
          try {
            f = create(text, role->currentData().toInt());
          } catch (...) {
            f = QtFuture::makeExceptionalFuture<QString>(std::current_exception());
          }
          account::whenFinished<QString>(f, dp, [dp, error, text](QFuture<QString> done) {
            dp->endSave();
            if (const auto failure = account::failureOf(done)) {
              error->setText(mdL10n()(cax::inviteFailed) + friendlyError(mdL10n(), account::failureText(failure)));
              error->show();
              return;
            }
            // The address travels along because the dialog that shows the token names it, and the
            // input field is gone by then.
            dp->finish(QVariantList{done.result(), text});
          });
        });
        return box;
      },
      [created = std::move(created)](std::optional<QVariantList> v) {
        if (v && v->size() == 2) created(v->at(0).toString(), v->at(1).toString());
      });
}

class InvitationsCard : public OrgCard {
 public:
  InvitationsCard(MasterdataContext ctx, QWidget* parent)
      : OrgCard(std::move(ctx), QStringLiteral("InvitationsCard"), kit::icons::email, mdL10n()(cax::invTitle), parent) {
    // Invitations change without the club's row changing, so the card redraws from its own watch
    // as well as from setOrganization().
    watch_ = new ProviderWatch(this, [this] { rebuild(); });
    invitations_ = watch_->hold(providers::masterDataProviders(ctx_.c()).currentOrgInvitationsProvider());
  }
  void rebuild() override {
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    const auto& value = invitations_->value();
    const auto all = value.valueOr({});
    // One moment serves the whole redraw. If each check took its own time, an invitation running
    // out in between could be counted as pending and listed as expired.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int pending = 0;
    for (const auto& inv : all) pending += invitationStatus(inv, now) == InvitationStatus::pending ? 1 : 0;
    setSummary(all.empty() ? l(cax::noInvitations)
                           : l(cax::invPending) + QStringLiteral(": ") + QString::number(pending));
    QVBoxLayout* col = freshBody();
    QWidget* box = col->parentWidget();
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* invite = kit::makeButton(kit::ButtonKind::save, l(cax::invite),
                                   {.parent = box, .look = kit::ButtonLook::form, .pointer = false});
    invite->setObjectName(QStringLiteral("InviteButton"));
    connect(invite, &QPushButton::clicked, this, [this] { inviteFlow(); });
    top->addWidget(invite);
    col->addLayout(top);
    // The invite button has been added above, so it stays usable while the list is loading or has
    // failed.
    if (!value.hasData()) {
      if (value.isError()) col->addWidget(new ErrorState(theme, l, box));
      else col->addWidget(new QLabel(QStringLiteral("…"), box), 0, Qt::AlignHCenter);
      return;
    }
    if (all.empty()) {
      auto* none = wrappedLabel(l(cax::noInvitations), theme.text.bodyMedium, theme.scheme.outline, box);
      none->setObjectName(QStringLiteral("NoInvitations"));
      col->addWidget(none);
      return;
    }
    auto* strip = new kit::ScrollStrip(box);
    QHBoxLayout* chips = strip->row();
    chips->setSpacing(Spacing::s);
    // An empty status stands for all invitations. The same convention holds for filter_, so the
    // comparison below picks the active chip without a special case.
    const std::pair<std::optional<InvitationStatus>, const Text*> filters[] = {
        {std::nullopt, &cax::invAll},
        {InvitationStatus::pending, &cax::invPending},
        {InvitationStatus::accepted, &cax::invAccepted},
        {InvitationStatus::expired, &cax::invExpired}};
    for (const auto& [status, label] : filters) {
      int n = 0;
      // With two pending, one accepted and two expired invitations the chips read 5, 2, 1 and 2.
      // The numbers come from the full list and do not depend on the filter.
      for (const auto& inv : all) n += !status || invitationStatus(inv, now) == *status ? 1 : 0;
      const bool on = filter_ == status;
      auto* chip = kit::makeChip(l(*label) + QStringLiteral(" (%1)").arg(n), on,
                                 {.parent = strip->line(), .look = kit::ChipLook::toolkit});
      // The chip for all gets -1, which keeps its name apart from the status values.
      chip->setObjectName(QStringLiteral("InvChip_%1").arg(status ? int(*status) : -1));
      // A plain copy for the click handler, since a structured binding cannot be captured by a
      // lambda before C++20.
      const auto st = status;
      connect(chip, &QPushButton::clicked, this, [this, st] {
        filter_ = st;
        // The redraw throws away the chip whose click is being handled, so it waits until the
        // handler has returned.
        QTimer::singleShot(0, this, [self = QPointer<InvitationsCard>(this)] {
          if (self) self->rebuild();
        });
      });
      chips->addWidget(chip);
    }
    chips->addStretch(1);
    col->addWidget(strip);
    int shown = 0;
    for (const auto& inv : all) {
      const auto status = invitationStatus(inv, now);
      if (filter_ && status != *filter_) continue;
      col->addWidget(tile(inv, status, box));
      ++shown;
    }
    // Reached when there are invitations but none passes the filter, for example with the accepted
    // chip on while all are still pending.
    if (shown == 0) {
      auto* none = wrappedLabel(l(cax::noInvitations), theme.text.bodySmall, onSurfaceVariantOf(theme), box);
      none->setObjectName(QStringLiteral("NoInvitations"));
      col->addWidget(none);
    }
  }

 private:
  QWidget* tile(const db::OrganizationInvitation& inv, InvitationStatus status, QWidget* parent) {
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("InvitationTile"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
    h->setSpacing(Spacing::m);
    // The defaults are those of a pending invitation; the branches below replace them for the
    // other two states.
    char32_t icon = kit::icons::hourglassEmpty;
    QColor color = theme.scheme.primary;
    QString line;
    if (status == InvitationStatus::accepted) {
      icon = kit::icons::checkCircle;
      color = theme.scheme.tertiaryOrSecondary();
      // The dereference relies on invitationStatus(), which reports accepted only when acceptedAt
      // is set.
      line = l(cax::acceptedOn) + invitationDate(*inv.acceptedAt);
    } else if (status == InvitationStatus::expired) {
      icon = kit::icons::timerOff;
      color = theme.scheme.error;
      line = l(cax::expiredOn) + invitationDate(inv.expiresAt);
    } else {
      line = l(cax::validUntil) + invitationDate(inv.expiresAt);
    }
    h->addWidget(iconLabel(icon, 24, color, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* mail = new ElidedLabel(inv.invitedEmail, row);
    mail->setObjectName(QStringLiteral("InvitationEmail"));
    texts->addWidget(mail);
    auto* sub = styledLabel(roleName(int(inv.invitedRole)) + QStringLiteral(" · ") + line, theme.text.bodySmall, theme,
                            onSurfaceVariantOf, row);
    sub->setObjectName(QStringLiteral("InvitationSubtitle"));
    texts->addWidget(sub);
    h->addLayout(texts, 1);
    // inv belongs to the list held by rebuild(), which is gone when a button is clicked. The
    // handlers therefore keep copies.
    const QString token = inv.token, email = inv.invitedEmail, id = inv.id;
    // A used token is no longer offered for showing or copying. An expired one still is, and the
    // delete button exists in every state.
    if (status != InvitationStatus::accepted) {
      auto* qr = kit::makeIconButton(kit::icons::qrCode, l(cax::showToken),
                                     {.parent = row, .size = 22, .look = kit::IconButtonLook::text});
      qr->setObjectName(QStringLiteral("ShowToken"));
      connect(qr, &QToolButton::clicked, this, [this, token, email] { showTokenDialog(this, token, email); });
      h->addWidget(qr);
      auto* copy = kit::makeIconButton(kit::icons::copy, l(cax::copyToken),
                                       {.parent = row, .size = 22, .look = kit::IconButtonLook::text});
      copy->setObjectName(QStringLiteral("CopyToken"));
      connect(copy, &QToolButton::clicked, this,
              [this, token] { copyWithNote(this, token, mdL10n()(cax::tokenCopied)); });
      h->addWidget(copy);
    }
    auto* del = kit::makeIconButton(kit::icons::del, l(cax::deleteConfirm),
                                    {.parent = row, .size = 22, .look = kit::IconButtonLook::text});
    del->setObjectName(QStringLiteral("RevokeInvitation"));
    QPalette pal = del->palette();
    pal.setColor(QPalette::ButtonText, deleteIconColor(theme));
    del->setPalette(pal);
    // Nothing is removed from the card here. The tile goes when invitations_ delivers a list
    // without it, so a revocation that fails leaves the tile in place.
    connect(del, &QToolButton::clicked, this, [this, id, email] {
      QPointer<InvitationsCard> self(this);
      confirm(this, QStringLiteral("RevokeInvitationDialog"), mdL10n()(cax::revokeTitle),
              mdL10n()(cax::revokeQuestion).arg(email), mdL10n()(cax::deleteConfirm), true, [self, id](bool yes) {
                if (!yes || !self) return;
                guarded(self, [&] {
                  providers::masterDataProviders(self->ctx_.c()).invitationsRepositoryProvider().revoke(id);
                });
              });
    });
    h->addWidget(del);
    return row;
  }

  void inviteFlow() {
    QPointer<InvitationsCard> self(this);
    // Captured by reference in a handler that runs while the dialog is open, so the repository has
    // to live at least as long as the dialog.
    auto& repo = providers::masterDataProviders(ctx_.c()).invitationsRepositoryProvider();
    showInvitationDialog(
        this, effectiveRole(ctx_.c()) == 3,
        [&repo](const QString& email, int role) { return repo.createInvitation(email, role); },
        [self](const QString& token, const QString& email) {
          // If the card is gone by now, the token is not shown here, though the invitation has
          // been made.
          if (self) showTokenDialog(self, token, email);
        });
  }

  ProviderWatch* watch_;
  providers::DerivedPtr<std::vector<db::OrganizationInvitation>> invitations_;
  // Empty means all. It is a member so that the choice survives the redraws that discard the
  // chips.
  std::optional<InvitationStatus> filter_;
};

class BackupCard : public OrgCard {
 public:
  BackupCard(MasterdataContext ctx, QWidget* parent)
      : OrgCard(std::move(ctx), QStringLiteral("BackupCard"), kit::icons::archive, mdL10n()(cax::backupTitle), parent) {
  }
  void rebuild() override {
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    setSummary(l(cax::backupText));
    QVBoxLayout* col = freshBody();
    QWidget* box = col->parentWidget();
    if (busy_) {
      auto* bar = new QProgressBar(box);
      bar->setObjectName(QStringLiteral("BackupProgress"));
      // A range of 0 to 0 turns the bar into a moving busy indicator, as there is no progress to
      // report.
      bar->setRange(0, 0);
      bar->setTextVisible(false);
      bar->setFixedHeight(4);
      col->addWidget(bar);
    }
    col->addWidget(wrappedLabel(l(cax::backupText), theme.text.bodyMedium, theme.scheme.onSurface, box));
    auto* buttons = new QWidget(box);
    auto* flow = new FlowLayout(Spacing::s, Spacing::s, buttons);
    auto* json = kit::makeButton(kit::ButtonKind::save, l(cax::exportBackup),
                                 {.parent = buttons, .look = kit::ButtonLook::form, .pointer = false});
    json->setObjectName(QStringLiteral("ExportBackup"));
    auto* csv = kit::makeButton(kit::ButtonKind::save, l(cax::playersCsv),
                                {.parent = buttons, .look = kit::ButtonLook::form, .pointer = false});
    csv->setObjectName(QStringLiteral("ExportPlayersCsv"));
    auto* imp = kit::makeButton(kit::ButtonKind::outlined, l(cax::importBackup),
                                {.parent = buttons, .look = kit::ButtonLook::toolkit, .pointer = false});
    imp->setObjectName(QStringLiteral("ImportBackup"));
    for (auto* b : {json, csv, imp}) {
      b->setEnabled(!busy_);
      flow->addWidget(b);
    }
    connect(json, &QPushButton::clicked, this, [this] { exportJson(); });
    connect(csv, &QPushButton::clicked, this, [this] { exportCsv(); });
    connect(imp, &QPushButton::clicked, this, [this] { importJson(); });
    col->addWidget(buttons);
    addSavingNote(col, busy_);
  }

  // Restores a picked file's bytes (after the question).
  void restoreBytes(const QByteArray& bytes) {
    const auto& l = mdL10n();
    // Tested before parsing, so an oversized file costs no further memory. A file of exactly the
    // limit is accepted. importJson() has already tested the announced size; this test covers the
    // bytes actually read.
    if (bytes.size() > kMaxBackupImportBytes) return showError(this, l(cax::backupTooLarge));
    setBusy(true);
    const BackupFileCheck check = checkBackupFile(bytes, org_.id, l);
    // checkBackupFile() gives either a document or the text to show. Nothing has been written at
    // this point, so a refusal just unlocks the card.
    if (!check.document) {
      showError(this, check.refusal);
      return setBusy(false);
    }
    auto& c = ctx_.c();
    RestoringUser restorer;
    // Without a signed-in user the restorer keeps its default values.
    if (const auto user = c.permissionsProvider().value().valueOr(auth::Permissions()).user()) {
      restorer.userId = user->id;
      restorer.role = int(user->role);
    }
    try {
      // The server has the last word: the report waits for the cycle that
      // carries the restore, and says what it took, refused and still waits for.
      ClubRestore restore(c.databaseProvider(), providers::adminProviders(c).orgBackupServiceProvider(),
                          &providers::masterDataProviders(c).organizationsRepositoryProvider(),
                          c.supabaseDirectSyncProvider());
      QPointer<BackupCard> self(this);
      restore.run(*check.document, restorer, [self](const ClubRestoreReport& report) {
        if (!self) return;
        const RestoreMessage m = restoreReportMessage(report, mdL10n());
        if (m.success) showSuccess(self, m.text);
        else showError(self, m.text);
        self->setBusy(false);
      });
      // Leaves with busy_ still on, because the report above arrives later and turns it off.
      // Exceptions thrown by the constructor or by run() go on to the setBusy(false) at the end
      // instead.
      return;
    } catch (const BackupRowFault& f) {
      showError(this, backupFaultText(f, l));
    } catch (const std::exception& e) {
      showError(this, friendlyError(mdL10n(), e));
    }
    setBusy(false);
  }

 private:
  // Redraws at once, which replaces all buttons. The old ones are deleted later, so calling this
  // from a button's click handler works.
  void setBusy(bool on) {
    busy_ = on;
    rebuild();
  }
  void exportText(const QString& name, const Text& title, const std::function<QString()>& make) {
    setBusy(true);
    try {
      // make() is called inside the try, so a failure while producing the text is shown like one
      // while saving it. Without a path there is no note, and the card simply unlocks. The suffix
      // comes from the name, "json" or "csv" here.
      const auto path = saveTextFile(this, mdL10n()(title), name, make(), false, QFileInfo(name).suffix());
      if (path) showSuccess(this, mdL10n()(cax::savedPath) + *path);
    } catch (const std::exception& e) {
      showError(this, friendlyError(mdL10n(), e));
    }
    setBusy(false);
  }
  void exportJson() {
    auto& svc = providers::adminProviders(ctx_.c()).orgBackupServiceProvider();
    const QString org = org_.id;
    exportText(datedFileName(QStringLiteral("kugelix-backup-"), QDate::currentDate(), QStringLiteral("json")),
               cax::exportBackup, [&svc, org] { return QString::fromStdString(svc.exportOrg(org).dump(2)); });
  }
  void exportCsv() {
    auto& svc = providers::adminProviders(ctx_.c()).orgBackupServiceProvider();
    const QString org = org_.id;
    exportText(datedFileName(QStringLiteral("kugelix-spieler-"), QDate::currentDate(), QStringLiteral("csv")),
               cax::playersCsv, [&svc, org] { return svc.playersCsv(org); });
  }
  void importJson() {
    QPointer<BackupCard> self(this);
    const auto& l = mdL10n();
    confirm(this, QStringLiteral("ImportBackupDialog"), l(cax::importBackup), l(cax::importQuestion),
            l(cax::importBackup), false, [self](bool yes) {
              // The platform may offer no file picker, in which case confirming does nothing.
              if (!yes || !self || !masterdataPlatform().pickFile) return;
              const auto file = masterdataPlatform().pickFile(self, {QStringLiteral("json")});
              // Asked again because the picker may run its own event loop, in which the card can
              // be removed.
              if (!self || !file) return;
              // The size is known before the file is read; a huge one is refused at once.
              if (file->size > kMaxBackupImportBytes) return showError(self, mdL10n()(cax::backupTooLarge));
              // A file that is empty or could not be read ends without a message.
              if (!file->bytes || file->bytes->isEmpty()) return;
              self->restoreBytes(*file->bytes);
            });
  }
  bool busy_ = false;
};

// Superadmins only: played-in demo data for the club, and its removal.
class DemoDataCard : public OrgCard {
 public:
  DemoDataCard(MasterdataContext ctx, QWidget* parent)
      : OrgCard(std::move(ctx), QStringLiteral("DemoDataCard"), kit::icons::science, mdL10n()(cax::demoTitle), parent) {
  }
  void rebuild() override {
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    // One value decides three things: the summary, the line with the date and whether removal is
    // offered.
    const auto until = activeUntilText(org_, l.language());
    setSummary(until ? *until : l(cax::demoText));
    QVBoxLayout* col = freshBody();
    QWidget* box = col->parentWidget();
    col->addWidget(wrappedLabel(l(cax::demoText), theme.text.bodyMedium, theme.scheme.onSurface, box));
    if (until) {
      auto* line = wrappedLabel(*until, theme.text.bodyMedium, theme.scheme.primary, box);
      line->setObjectName(QStringLiteral("DemoActiveUntil"));
      col->addWidget(line);
    }
    auto* buttons = new QWidget(box);
    auto* flow = new FlowLayout(Spacing::s, Spacing::s, buttons);
    auto* create = kit::makeButton(kit::ButtonKind::save, l(cax::demoCreate),
                                   {.parent = buttons, .look = kit::ButtonLook::form, .pointer = false});
    create->setObjectName(QStringLiteral("CreateDemoData"));
    flow->addWidget(create);
    // The creating button carries the busy look for a removal too, since busy_ does not say which
    // of the two is running.
    if (busy_) setButtonBusy(create, true, 16);
    connect(create, &QPushButton::clicked, this, [this] { generate(); });
    if (until) {
      auto* remove = kit::makeButton(kit::ButtonKind::outlined, l(cax::demoRemove),
                                     {.parent = buttons, .look = kit::ButtonLook::toolkit, .pointer = false});
      remove->setObjectName(QStringLiteral("RemoveDemoData"));
      remove->setEnabled(!busy_);
      flow->addWidget(remove);
      connect(remove, &QPushButton::clicked, this, [this] { removeDemoData(); });
    }
    col->addWidget(buttons);
    addSavingNote(col, busy_);
  }
  bool busy() const { return busy_; }

  // "Demodaten aktiv bis 1. Juli 2025" while the club has demo data.
  static std::optional<QString> activeUntilText(const db::Organization& o, Language lang) {
    // Tests only that the date is set, not whether it has passed, so the text and the remove
    // button stay until the field is cleared. The day is the local one, unlike the UTC day of the
    // invitations.
    if (!o.demoDataExpiresAt) return std::nullopt;
    return mdL10n()(cax::demoActiveUntil) + formatDate(u"yMMMd", lang, o.demoDataExpiresAt->toLocal());
  }

 private:
  void generate() {
    if (busy_) return;
    QPointer<DemoDataCard> self(this);
    const auto& l = mdL10n();
    confirm(this, QStringLiteral("DemoDataDialog"), l(cax::demoCreate), l(cax::demoQuestion), l(cax::confirm), false,
            [self](bool yes) {
              // busy_ is checked before the question is asked; the card may have gone while it was
              // open, hence self.
              if (yes && self) self->run(true);
            });
  }
  void removeDemoData() {
    if (!busy_) run(false);
  }
  // The service works on this thread: the busy look is painted first.
  void run(bool create) {
    setBusy(true);
    // Copied before the delay, so the work is done for the club shown at the click even if org_
    // changes in between.
    const QString org = org_.id;
    QTimer::singleShot(0, this, [self = QPointer<DemoDataCard>(this), create, org] {
      if (!self) return;
      auto& svc = providers::adminProviders(self->ctx_.c()).demoDataServiceProvider();
      bool ok = true;
      try {
        if (create) svc.generate(org);
        else svc.purge(org);
      } catch (const std::exception& e) {
        ok = false;
        // The cause goes to the error log, while the user sees one general message.
        ErrorLog::instance().record(QString::fromUtf8(e.what()), QStringLiteral("async"));
      } catch (...) {
        ok = false;
      }
      // Creating or purging data can set off provider updates that rebuild the tab, so the card
      // may have gone during the call.
      if (!self) return;
      const auto& l = mdL10n();
      if (ok) showSuccess(self, l(create ? cax::demoCreated : cax::demoRemoved));
      else showError(self, l(cax::demoFailed));
      self->setBusy(false);
    });
  }
  void setBusy(bool on) {
    busy_ = on;
    rebuild();
  }
  bool busy_ = false;
};
}  // namespace

// ---- rules ----

const std::vector<OrgSwitch>& orgSwitchOrder() {
  // activeCount() runs over this list and the summary takes its size as the total. A switch left
  // out would still be saved but missing from both numbers.
  static const std::vector<OrgSwitch> order{OrgSwitch::email,      OrgSwitch::chat,    OrgSwitch::internalNotifications,
                                            OrgSwitch::weather,    OrgSwitch::helpers, OrgSwitch::events,
                                            OrgSwitch::challenges, OrgSwitch::venues};
  return order;
}

// What the row says, with no regard to the draft. OrgSettingsDraft::value() is the one to ask for
// what the card should show.
bool storedSwitch(const db::Organization& o, OrgSwitch s) {
  using S = db::OrganizationSwitches;
  switch (s) {
    case OrgSwitch::email: return S::emailNotifications(o);
    case OrgSwitch::chat: return S::chat(o);
    case OrgSwitch::internalNotifications: return S::internalNotifications(o);
    case OrgSwitch::weather: return S::weather(o);
    case OrgSwitch::helpers: return S::helpers(o);
    case OrgSwitch::events: return S::events(o);
    case OrgSwitch::challenges: return S::challenges(o);
    case OrgSwitch::venues: return S::venues(o);
  }
  return false;
}

// A pending entry wins over the row, also when it says off. With chat stored as on and a pending
// off, the answer is off until settle() removes the entry.
bool OrgSettingsDraft::value(const db::Organization& o, OrgSwitch s) const {
  const auto it = pending.constFind(int(s));
  return it != pending.constEnd() ? *it : storedSwitch(o, s);
}

// When a choice was made, an empty pendingMainVenue is a real answer, "no venue", and must not
// fall back to the row.
std::optional<QString> OrgSettingsDraft::mainVenue(const db::Organization& o) const {
  return mainVenueChosen ? pendingMainVenue : o.mainVenueId;
}

int OrgSettingsDraft::activeCount(const db::Organization& o) const {
  int n = 0;
  for (OrgSwitch s : orgSwitchOrder()) n += value(o, s) ? 1 : 0;
  return n;
}

// Fills every field, pending or not. A field left out here would be sent with its default and
// could overwrite the stored value.
OrganizationSettings OrgSettingsDraft::settings(const db::Organization& o) const {
  OrganizationSettings s;
  s.emailNotificationsEnabled = value(o, OrgSwitch::email);
  s.chatEnabled = value(o, OrgSwitch::chat);
  s.internalNotificationsEnabled = value(o, OrgSwitch::internalNotifications);
  s.weatherEnabled = value(o, OrgSwitch::weather);
  s.helpersEnabled = value(o, OrgSwitch::helpers);
  s.eventsEnabled = value(o, OrgSwitch::events);
  s.challengesEnabled = value(o, OrgSwitch::challenges);
  s.venuesEnabled = value(o, OrgSwitch::venues);
  s.mainVenueId = mainVenue(o);
  return s;
}

// Drops the entries that the row now agrees with and keeps the rest. With chat on and weather off
// pending, a row that has both on removes the chat entry and leaves weather. erase() returns the
// next position, so the loop advances exactly once either way.
void OrgSettingsDraft::settle(const db::Organization& o) {
  for (auto it = pending.begin(); it != pending.end();)
    it = storedSwitch(o, OrgSwitch(it.key())) == it.value() ? pending.erase(it) : std::next(it);
  // Two empty optionals compare equal, so a pending "no venue" is settled by a row without a main
  // venue.
  if (mainVenueChosen && pendingMainVenue == o.mainVenueId) {
    mainVenueChosen = false;
    pendingMainVenue.reset();
  }
}

QString backupFaultText(const BackupRowFault& fault, const AppLocalizations& l) {
  // The row in the member's words: the kind of thing, as the refusals name it.
  const Text* noun = &texts::syncThings::unknownThing;
  // A table without a word of its own keeps the general noun set above.
  for (const Text* t : texts::syncThings::table)
    if (fault.table() == QLatin1String(t->key)) noun = t;
  const QString thing = l(*noun), row = QString::number(fault.row());
  switch (fault.kind()) {
    case BackupRowFault::Kind::foreignClub: return l(cax::backupForeignRow).arg(thing, row);
    case BackupRowFault::Kind::missing: return l(cax::backupMissingValue).arg(thing, row, fault.field());
    case BackupRowFault::Kind::wrongKind: break;
  }
  // The form of arg() with several strings replaces all places in one pass. Chained calls would
  // also replace a "%1" that happens to stand in a value from the file.
  return l(cax::backupWrongValue).arg(thing, row, fault.field(), fault.value());
}

RestoreMessage restoreReportMessage(const ClubRestoreReport& report, const AppLocalizations& l) {
  QStringList refused;
  int refusedRows = 0;
  for (const auto& change : report.refused) {
    refused << refusedThingText(l, change);
    // An overruled field reached the server with the rest of its row.
    if (change.code != sync::RefusedChanges::kOverruled) ++refusedRows;
  }
  // With 10 rows restored and three refusals, one of them overruled, two rows are subtracted and
  // the message says 8. The lower bound keeps the number from going negative.
  const int restored = std::max(0, report.restored - refusedRows);
  QStringList parts{QString::number(restored) + l(cax::recordsRestored)};
  // When at least as many rows wait as were restored, one sentence says that all of them wait.
  // With 3 of 8 waiting, the number is given instead.
  if (report.waiting > 0)
    parts << (report.waiting >= restored
                  ? l(cax::restoreAllWaiting)
                  : l.plural(report.waiting, cax::restoreOneWaiting, cax::restoreManyWaiting).arg(report.waiting));
  if (!refused.isEmpty()) parts << l(cax::notRestored) + refused.join(QStringLiteral(", "));
  using Club = ClubRestoreReport::Club;
  if (report.club == Club::waiting) parts << l(cax::clubSettingsWaiting);
  if (report.club == Club::refused) parts << l(cax::clubSettingsRefused) + report.clubError;
  if (report.nameKept) parts << l(cax::clubNameKept).arg(*report.nameKept);
  // Left out as the server wants it: said, and no failure.
  if (report.invitationsLeftOut > 0)
    parts << l.plural(report.invitationsLeftOut, cax::invitationsLeftOutOne, cax::invitationsLeftOutMany)
                 .arg(report.invitationsLeftOut);
  // Success means that nothing waits, nothing was refused and the club's settings and name came
  // through. An overruled field is listed among the refusals and so counts against it, although
  // its row was restored. Invitations left out do not.
  const bool whole = report.waiting == 0 && refused.isEmpty() && report.club != Club::waiting &&
                     report.club != Club::refused && !report.nameKept;
  return {parts.join(QLatin1Char(' ')), whole};
}

QString activeFeaturesSummary(int active, int total, const AppLocalizations& l) {
  // No blanks are added, so the two texts have to bring those around the numbers.
  return QString::number(active) + l(cax::featuresOf) + QString::number(total) + l(cax::featuresActive);
}

// Acceptance is asked first, so an accepted invitation stays accepted after its end date. The
// comparison is strict: at the very moment of expiresAt it is still pending.
InvitationStatus invitationStatus(const db::OrganizationInvitation& inv, const QDateTime& now) {
  if (inv.acceptedAt) return InvitationStatus::accepted;
  if (inv.expiresAt.isBefore(Timestamp::fromQDateTime(now))) return InvitationStatus::expired;
  return InvitationStatus::pending;
}

// Gives "kugelix-backup-2025-07-01.json" for that prefix, 1 July 2025 and "json". With the year
// first, files sort by date.
QString datedFileName(const QString& prefix, const QDate& day, const QString& extension) {
  return prefix + day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('.') + extension;
}

// Sets either document or refusal, and callers tell the cases apart by document.
BackupFileCheck checkBackupFile(const QByteArray& bytes, const QString& organizationId, const AppLocalizations& l) {
  BackupFileCheck out;
  // The last argument switches exceptions off; broken text gives a discarded value, which the next
  // line catches. The shape is tested in order, so isBackupDocument() is asked about objects only.
  Json doc = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !OrgBackupService::isBackupDocument(doc)) {
    out.refusal = l(cax::notABackup);
    return out;
  }
  const auto org = OrgBackupService::backupOrganizationId(doc);
  // A backup that names no club is refused just like that of another club, since its rows could
  // not be matched to this one.
  if (!org || *org != organizationId) {
    out.refusal = l(cax::otherClubBackup);
    return out;
  }
  out.document = std::move(doc);
  return out;
}

// ---- collapsible section ----

CollapsibleSection::CollapsibleSection(char32_t icon, const QString& title, QWidget* parent) : QWidget(parent) {
  const auto& theme = currentAppTheme();
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
  col->setSpacing(Spacing::s);
  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("SectionHeader"));
  header_->setCursor(Qt::PointingHandCursor);
  // A plain widget has no click signal, so eventFilter() watches the header for clicks, and for
  // resizes as well.
  header_->installEventFilter(this);
  auto* h = new QHBoxLayout(header_);
  h->setContentsMargins(0, Spacing::s, 0, Spacing::s);
  h->setSpacing(Spacing::m);
  h->addWidget(iconLabel(icon, 24, &ColorScheme::primary, theme, header_), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* t = styledLabel(title, theme.text.titleMedium, theme, &ColorScheme::onSurface, header_);
  t->setObjectName(QStringLiteral("SectionTitle"));
  QFont f = t->font();
  f.setBold(true);
  t->setFont(f);
  texts->addWidget(t);
  summary_ = styledLabel(QString(), theme.text.bodySmall, theme, onSurfaceVariantOf, header_);
  summary_->setObjectName(QStringLiteral("SectionSummary"));
  summary_->setWordWrap(true);
  texts->addWidget(summary_);
  h->addLayout(texts, 1);
  chevron_ = iconLabel(kit::icons::expandMore, 24, onSurfaceVariantOf, theme, header_);
  h->addWidget(chevron_, 0, Qt::AlignVCenter);
  col->addWidget(header_);
  bodyBox_ = new QVBoxLayout;
  bodyBox_->setContentsMargins(0, 0, 0, Spacing::s);
  col->addLayout(bodyBox_);
  refresh();
}

void CollapsibleSection::setSummary(const QString& summary) {
  // The full text is kept because the label holds a shortened one. Each change of width shortens
  // anew from here.
  summaryText_ = summary;
  refresh();
}

// Takes over the new body and disposes of the old one. Null just leaves the section without a
// body.
void CollapsibleSection::setBody(QWidget* body) {
  if (body_) {
    // Out of the tree at once (a signal of one of its children may still run).
    body_->hide();
    body_->setParent(nullptr);
    body_->deleteLater();
  }
  body_ = body;
  if (body_) {
    // A widget is hidden when it gets a new parent, so the refresh() below is needed to show it
    // again in an open section.
    body_->setParent(this);
    bodyBox_->addWidget(body_);
  }
  refresh();
}

void CollapsibleSection::setExpanded(bool on) {
  expanded_ = on;
  refresh();
}

void CollapsibleSection::refresh() {
  const auto& theme = currentAppTheme();
  // At most two lines while closed; none while open.
  const QFontMetrics fm(summary_->font());
  // Before the first layout the label may have hardly any width. The lower bound keeps the summary
  // from being cut to almost nothing then.
  const int width = std::max(120, summary_->width());
  // With a width of 300 and an average character of 7, the text may take 600 - 14 = 586 pixels.
  // The two characters held back make up for room lost where the first line wraps.
  summary_->setText(fm.elidedText(summaryText_, Qt::ElideRight, width * 2 - fm.averageCharWidth() * 2));
  summary_->setVisible(!expanded_ && !summaryText_.isEmpty());
  setIconLabel(chevron_, expanded_ ? kit::icons::expandLess : kit::icons::expandMore, 24, onSurfaceVariantOf, theme);
  if (body_) body_->setVisible(expanded_);
}

void CollapsibleSection::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radii::card, Radii::card);
  p.fillPath(path, currentAppTheme().scheme.surfaceContainer);
}

bool CollapsibleSection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header_ && event->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(event);
    // The release must lie inside the header, so pressing and then dragging away does not toggle
    // the section.
    if (me->button() == Qt::LeftButton && header_->rect().contains(me->position().toPoint())) setExpanded(!expanded_);
  }
  // The allowed length of the summary depends on the width, which is known only after layout and
  // changes with the window.
  if (watched == header_ && event->type() == QEvent::Resize) refresh();
  // The event is not swallowed; the header still handles it as usual.
  return QWidget::eventFilter(watched, event);
}

// ---- the tab ----

OrganizationTab::OrganizationTab(MasterdataContext ctx, QWidget* parent) : QWidget(parent), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("OrganizationTab"));
  auto& c = ctx_.c();
  watch_ = new ProviderWatch(this, [this] { refresh(); });
  org_ = watch_->hold(c.currentOrganizationProvider());
  // The role decides which view and which cards there are, so a change of permissions goes through
  // refresh() just like a new row.
  watch_->listen(&c.permissionsProvider());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  states_ = new QStackedWidget(this);
  outer->addWidget(states_);
  refresh();
}

OrganizationTab::~OrganizationTab() = default;

// In the order shown, with the header card first.
QStringList OrganizationTab::cardNames() const {
  QStringList out;
  for (const auto& [w, update] : cards_) out << w->objectName();
  return out;
}

CollapsibleSection* OrganizationTab::card(const QString& objectName) const {
  // The header is in the list as well, but it is no CollapsibleSection, so asking for it by name
  // gives null.
  for (const auto& [w, update] : cards_)
    if (w->objectName() == objectName) return qobject_cast<CollapsibleSection*>(w);
  return nullptr;
}

// Decides in a fixed order: role, state of loading, whether there is a club, and finally the
// cards. The role comes first, so a user without access sees no loading or error state. Every path
// ends by emitting rebuilt().
void OrganizationTab::refresh() {
  auto& c = ctx_.c();
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  auto show = [this](View v, QWidget* w) {
    view_ = v;
    // Leaves the stack with just the new widget. Removing a widget from the stack does not delete
    // it, so the old one is disposed of here, and with the scroll area go all the cards in it.
    while (states_->count() > 0) {
      QWidget* old = states_->widget(0);
      states_->removeWidget(old);
      if (old != w) old->deleteLater();
    }
    states_->addWidget(w);
    states_->setCurrentWidget(w);
  };
  // Forgets the cards without deleting them; show() does that. The entries of cards_ hold bare
  // pointers to the widgets, so they have to be cleared before these go.
  auto clearCards = [this] {
    cards_.clear();
    scroll_ = nullptr;
    pull_ = nullptr;
    column_ = nullptr;
    builtRole_.reset();
    builtOrg_.clear();
  };
  const auto role = effectiveRole(c);
  if (!isManagerRole(role)) {
    // Skipped when the view is already up, so repeated provider changes do not make it flicker.
    if (view_ != View::noAccess) {
      clearCards();
      show(View::noAccess,
           new EmptyState(kit::icons::lock, l(cax::noAccessTitle), l(cax::noAccessMessage), nullptr, theme));
    }
    emit rebuilt();
    return;
  }
  const auto& value = org_->value();
  if (!value.hasData()) {
    clearCards();
    if (value.isError()) show(View::error, new ErrorState(theme, l));
    else {
      auto* loading = new QLabel(QStringLiteral("…"));
      loading->setAlignment(Qt::AlignCenter);
      show(View::loading, loading);
    }
    emit rebuilt();
    return;
  }
  const auto& row = *value.data;
  // Loaded, but there is no row: the user has no current club.
  if (!row) {
    clearCards();
    show(View::noClub, new EmptyState(kit::icons::groups, l(cax::noClubTitle), l(cax::noClubMessage), nullptr, theme));
    emit rebuilt();
    return;
  }
  // New cards only for another view, role or club. In the usual case, a changed row of the same
  // club, the cards stay and keep what lives in them: open or closed, a running save, the draft
  // and the chosen filter.
  if (view_ != View::cards || builtRole_ != role || builtOrg_ != row->id) {
    clearCards();
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    column_ = new QWidget;
    column_->setObjectName(QStringLiteral("OrganizationCards"));
    column_->setMaximumWidth(760);
    auto* col = new QVBoxLayout(column_);
    col->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
    col->setSpacing(16);
    auto* header = new OrgHeaderCard(column_);
    cards_.emplace_back(header, [header](const db::Organization& o) { header->setOrganization(o); });
    // A manager who is no administrator gets the header, the read-only settings and the logo
    // without its buttons.
    const bool admin = isAdminRole(role);
    std::vector<OrgCard*> list{new SettingsCard(ctx_, admin, column_), new LogoCard(ctx_, admin, column_)};
    if (admin) {
      list.push_back(new JoinCodeCard(ctx_, column_));
      list.push_back(new InvitationsCard(ctx_, column_));
      list.push_back(new BackupCard(ctx_, column_));
    }
    if (role == 3) list.push_back(new DemoDataCard(ctx_, column_));
    for (auto* card : list) cards_.emplace_back(card, [card](const db::Organization& o) { card->setOrganization(o); });
    for (const auto& [w, update] : cards_) col->addWidget(w);
    col->addStretch(1);
    auto* centre = new QWidget;
    auto* h = new QHBoxLayout(centre);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch(1);
    // The column takes nearly all the width up to its maximum of 760, and the stretches share the
    // rest. In an area 1000 wide that leaves 120 on each side.
    h->addWidget(column_, 100);
    h->addStretch(1);
    scroll_->setWidget(centre);
    // A pull refreshes a short page too, which does not scroll.
    pull_ = installPullToRefresh(scroll_, [this] { reread(); });
    // Remembered together with the view, as the next refresh() compares all three to decide
    // whether the cards can stay.
    builtRole_ = role;
    builtOrg_ = row->id;
    show(View::cards, scroll_);
  }
  // Runs for new cards too: they are created without a row and get their first content here.
  for (const auto& [w, update] : cards_) update(*row);
  emit rebuilt();
}

// Starts reading again and does not redraw by itself. What has changed comes back through the
// providers that refresh() and the cards watch.
void OrganizationTab::reread() {
  auto& c = ctx_.c();
  providers::rereadWithSource(*c.currentOrganizationProvider());
  providers::rereadWithSource(*providers::masterDataProviders(c).currentOrgInvitationsProvider());
  providers::rereadWithSource(*providers::masterDataProviders(c).playersStreamProvider());
  providers::rereadWithSource(*providers::tournamentProviders(c).tournamentsStreamProvider());
}

// ---- the screen ----

OrganizationScreen::OrganizationScreen(MasterdataContext ctx, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OrganizationScreen"));
  const auto& theme = currentAppTheme();
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("AppBar"));
  auto* h = new QHBoxLayout(bar);
  h->setContentsMargins(Spacing::s, Spacing::s, Spacing::l, Spacing::s);
  auto* back = kit::makeIconButton(kit::icons::back, mdL10n()(cax::back),
                                   {.parent = bar, .size = 24, .look = kit::IconButtonLook::text});
  back->setObjectName(QStringLiteral("BackButton"));
  connect(back, &QToolButton::clicked, this, [this] {
    // Leaving the page is up to the platform; without that hook the button does nothing.
    if (masterdataPlatform().popPage) masterdataPlatform().popPage(this);
  });
  h->addWidget(back);
  auto* title = styledLabel(mdL10n()(cax::orgTitle), theme.text.titleLarge, theme, &ColorScheme::onSurface, bar);
  title->setObjectName(QStringLiteral("ScreenTitle"));
  h->addWidget(title, 1);
  // Has to come before ctx is moved into the tab below, after which its accountButton may be
  // empty.
  if (ctx.accountButton) h->addWidget(ctx.accountButton(bar));
  col->addWidget(bar);
  tab_ = new OrganizationTab(std::move(ctx), this);
  col->addWidget(tab_, 1);
}

}  // namespace kx::masterdata

#include "moc_organization_screen.cpp"
