#include "features/events/events_widgets.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "shared/navigation/navigator.h"
#include "core/design/tokens.h"
#include "features/masterdata/pick_player_dialog.h"
#include "features/menus/menu_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/events_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::events {

namespace tx = texts::events;

const AppLocalizations& eventsL10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

RebuildScheduler::RebuildScheduler(QObject* owner, std::function<void()> rebuild)
    : QObject(owner), rebuild_(std::move(rebuild)) {}

void RebuildScheduler::watch(std::initializer_list<QObject*> observables) {
  for (QObject* o : observables)
    connect(static_cast<providers::Observable*>(o), &providers::Observable::changed, this, &RebuildScheduler::schedule);
}

void RebuildScheduler::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    if (scheduled_) rebuildNow();
  });
}

void RebuildScheduler::rebuildNow() {
  scheduled_ = false;
  rebuild_();
}

EventColors eventColors(const AppThemeData& theme) { return EventColors::of(theme.scheme.brightness); }

EventsPage::EventsPage(const QString& objectName, bool backButton, QWidget* parent) : QWidget(parent) {
  const auto& theme = currentAppTheme();
  setObjectName(objectName);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("AppBar"));
  bar->setFixedHeight(EventMetrics::appBarHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(backButton ? Spacing::xs : Spacing::l, 0, Spacing::s, 0);
  row->setSpacing(Spacing::xs);
  if (backButton) {
    back_ = iconButton(0xE5C4 /* arrow_back */, QString(), bar);
    back_->setObjectName(QStringLiteral("BackButton"));
    connect(back_, &QToolButton::clicked, this, &EventsPage::close);
    row->addWidget(back_);
  }
  title_ = new QLabel(bar);
  title_->setObjectName(QStringLiteral("PageTitle"));
  title_->setFont(theme.text.titleLarge.toFont(theme.fontFamily));
  row->addWidget(title_, 1);
  actions_ = new QHBoxLayout;
  actions_->setSpacing(Spacing::xs);
  row->addLayout(actions_);
  col->addWidget(bar);
  bodyWidget_ = new QWidget(this);
  body_ = new QVBoxLayout(bodyWidget_);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(0);
  col->addWidget(bodyWidget_, 1);
}

void EventsPage::setTitle(const QString& title) { title_->setText(title); }

QWidget* EventsPage::addFormColumn(int maxWidth) {
  auto* scroll = new QScrollArea(bodyWidget_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* outer = new QWidget;
  auto* row = new QHBoxLayout(outer);
  auto* form = new QWidget(outer);
  form->setMaximumWidth(maxWidth);
  row->addWidget(form, 1);
  scroll->setWidget(outer);
  body_->addWidget(scroll, 1);
  return form;
}

LazyColumn* EventsPage::addLazyColumn(int maxWidth) {
  auto* column = new LazyColumn(bodyWidget_);
  if (maxWidth > 0) column->setMaxContentWidth(maxWidth);
  body_->addWidget(column, 1);
  return column;
}

QLabel* EventsPage::addEmptyText(const QString& objectName, const QString& text) {
  auto* label = new QLabel(text, bodyWidget_);
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  setLabelColor(label, onSurfaceVariantOf(currentAppTheme()));
  body_->addWidget(label, 1);
  return label;
}

void EventsPage::setTitleWidget(QWidget* w) {
  auto* row = static_cast<QHBoxLayout*>(title_->parentWidget()->layout());
  w->setParent(title_->parentWidget());
  row->insertWidget(row->indexOf(title_), w, 1);
  title_->hide();
}

QPushButton* filterChip(const QString& text, bool checked, const AppThemeData& theme, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setCheckable(true);
  b->setChecked(checked);
  b->setCursor(Qt::PointingHandCursor);
  const auto& sc = theme.scheme;
  b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: %2px; padding: %3px %4px; "
                                  "background: transparent; color: %5; }"
                                  "QPushButton:checked { background: %6; color: %7; border-color: %6; }")
                       .arg(sc.outlineVariant.name())
                       .arg(Radii::chip)
                       .arg(Spacing::sm)
                       .arg(Spacing::m)
                       .arg(sc.onSurface.name(), sc.secondaryContainer.name(), sc.onSecondaryContainer.name()));
  return b;
}

void EventsPage::addAction(QWidget* w) {
  w->setParent(this);
  actions_->addWidget(w, 0, Qt::AlignVCenter);
}

void EventsPage::clearActions() {
  while (auto* item = actions_->takeAt(0)) {
    // The account menu outlives the rebuilds of its page.
    if (item->widget() && !item->widget()->property("kxKeepAction").toBool()) discardLater(item->widget());
    delete item;
  }
}

// The page sits in its screen; closing pops the screen.
void EventsPage::close() {
  // A page is pushed itself or inside the screen that owns it: pop whichever is on top.
  QWidget* screen = this;
  if (auto* nav = nav::Navigator::of(this)) {
    for (QWidget* w = this; w; w = w->parentWidget())
      if (w == nav->topPage()) {
        screen = w;
        break;
      }
  } else if (parentWidget()) {
    screen = parentWidget();
  }
  menus::menuHost().popScreen(screen);
}

QToolButton* iconButton(char32_t icon, const QString& tooltip, QWidget* parent, int size) {
  auto* b = new QToolButton(parent);
  b->setText(materialIconText(icon));
  b->setFont(materialIconFont(size));
  b->setAutoRaise(true);
  b->setToolTip(tooltip);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
  return b;
}

PillButton::PillButton(const QString& text, char32_t icon, QColor color, QColor onColor, bool filled, QWidget* parent)
    : QPushButton(text, parent), icon_(icon), color_(color), onColor_(onColor), filled_(filled) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
}

QSize PillButton::sizeHint() const {
  const QFontMetrics fm(font());
  const int iconSide = icon_ ? 18 + Spacing::xs : 0;
  return {Spacing::m * 2 + iconSide + fm.horizontalAdvance(text()), Spacing::xs * 2 + std::max(fm.height(), 18) + 2};
}

void PillButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor fg = filled_ ? onColor_ : color_;
  QColor fill = filled_ ? color_ : QColor(Qt::transparent);
  if (isDown()) fill = filled_ ? color_.darker(115) : withOpacity(color_, 0.12);
  else if (underMouse()) fill = filled_ ? color_.lighter(110) : withOpacity(color_, 0.06);
  p.setPen(filled_ ? QPen(Qt::NoPen) : QPen(withOpacity(color_, 0.6), 1));
  p.setBrush(fill);
  p.drawRoundedRect(r, Radii::chip, Radii::chip);
  if (hasFocus()) {
    p.setPen(QPen(withOpacity(fg, 0.5), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), Radii::chip, Radii::chip);
  }
  p.setPen(isEnabled() ? fg : withOpacity(fg, 0.38));
  QRect content = rect().adjusted(Spacing::m, 0, -Spacing::m, 0);
  if (icon_) {
    p.setFont(materialIconFont(18));
    p.drawText(QRect(content.left(), 0, 18, height()), Qt::AlignCenter, materialIconText(icon_));
    content.setLeft(content.left() + 18 + Spacing::xs);
  }
  p.setFont(font());
  p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, text());
}

QPushButton* textButton(const QString& text, char32_t icon, QWidget* parent, QColor iconColor) {
  auto* b = new QPushButton(text, parent);
  b->setCursor(Qt::PointingHandCursor);
  if (icon) {
    // The glyph comes from the icon font, the words from the text font.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setFont(materialIconFont(18));
    p.setPen(iconColor.isValid() ? iconColor : b->palette().color(QPalette::ButtonText));
    p.drawText(pm.rect(), Qt::AlignCenter, materialIconText(icon));
    p.end();
    b->setIcon(QIcon(pm));
  }
  return b;
}

QLabel* headingLabel(const QString& text, const AppThemeData& theme, QWidget* parent, bool muted) {
  auto* l = new QLabel(text, parent);
  l->setFont(theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily));
  if (muted) setLabelColor(l, onSurfaceVariantOf(theme));
  return l;
}

LayerDialog makeLayerDialog(const QString& objectName) {
  auto* dlg = new AppDialog;
  dlg->setObjectName(objectName);
  auto* body = new QWidget;
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  dlg->setContent(body);
  return {dlg, col};
}

void askConfirm(QWidget* from, const QString& objectName, const QString& title, const QString& text,
                const QString& confirmLabel, bool destructive, std::function<void(bool)> done) {
  const auto& l = eventsL10n();
  auto* dlg = new AppDialog;
  dlg->setObjectName(objectName);
  dlg->setTitle(title);
  if (!text.isEmpty()) dlg->setMessage(text)->setObjectName(QStringLiteral("ConfirmText"));
  dlg->addButton(l(tx::cancel), AppDialog::Button::plain);
  dlg->addButton(confirmLabel, destructive ? AppDialog::Button::destructive : AppDialog::Button::primary)
      ->setObjectName(QStringLiteral("ConfirmButton"));
  menus::menuHost().showDialog(from, dlg, [done = std::move(done)](int r) {
    if (done) done(r == QDialog::Accepted);
  });
}

namespace {

EventPickers defaultPickers() {
  EventPickers p;
  p.pickDate = [](QWidget* from, QDate initial, QDate first, QDate last,
                  std::function<void(std::optional<QDate>)> done) {
    const LayerDialog layer = makeLayerDialog(QStringLiteral("DatePickerDialog"));
    AppDialog* dlg = layer.dialog;
    QVBoxLayout* col = layer.column;
    auto* cal = new QCalendarWidget(dlg);
    cal->setFirstDayOfWeek(Qt::Monday);
    cal->setDateRange(first, last);
    cal->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());
    col->addWidget(cal);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    QObject::connect(cal, &QCalendarWidget::activated, dlg, &QDialog::accept);
    col->addWidget(buttons);
    QPointer<QCalendarWidget> c(cal);
    menus::menuHost().showDialog(from, dlg, [c, done = std::move(done)](int r) {
      done(r == QDialog::Accepted && c ? std::optional<QDate>(c->selectedDate()) : std::nullopt);
    });
  };
  p.pickTime = [](QWidget* from, QTime initial, std::function<void(std::optional<QTime>)> done) {
    const LayerDialog layer = makeLayerDialog(QStringLiteral("TimePickerDialog"));
    AppDialog* dlg = layer.dialog;
    QVBoxLayout* col = layer.column;
    auto* edit = new QTimeEdit(initial, dlg);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    col->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    col->addWidget(buttons);
    QPointer<QTimeEdit> e(edit);
    menus::menuHost().showDialog(from, dlg, [e, done = std::move(done)](int r) {
      done(r == QDialog::Accepted && e ? std::optional<QTime>(e->time()) : std::nullopt);
    });
  };
  p.pickImage = [](QWidget* from, std::function<void(std::optional<QByteArray>)> done) {
    const QString path = QFileDialog::getOpenFileName(
        from, QString(), QString(), QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
    if (path.isEmpty()) return done(std::nullopt);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return done(std::nullopt);
    done(f.readAll());
  };
  p.pickPlayer = [](QWidget* from, providers::ProviderContainer& c, const QString& title,
                    std::function<bool(const db::Player&)> filter, std::function<void(std::optional<db::Player>)> done) {
    masterdata::showPickPlayerDialog(from, c, title, std::move(done), std::move(filter));
  };
  return p;
}

}  // namespace

EventPickers& eventPickers() {
  static EventPickers pickers = defaultPickers();
  return pickers;
}

void resetEventPickers() { eventPickers() = defaultPickers(); }

LazyColumn::LazyColumn(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* outer = new QWidget;
  auto* row = new QHBoxLayout(outer);
  row->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget(outer);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::l);
  column_->setSpacing(Spacing::s);
  row->addStretch(0);
  row->addWidget(content_, 1);
  row->addStretch(0);
  setWidget(outer);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (built_ < count_ && v >= verticalScrollBar()->maximum() - viewport()->height()) buildMore();
  });
}

void LazyColumn::setMaxContentWidth(int w) {
  maxWidth_ = w;
  content_->setMaximumWidth(w > 0 ? w : QWIDGETSIZE_MAX);
}

void LazyColumn::setRows(int count, std::function<QWidget*(int, QWidget*)> build, QWidget* header, int bottomSpace) {
  while (auto* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      if (recycle_ && recycle_(w))
        w->hide();
      else
        discardLater(w);
    }
    delete item;
  }
  count_ = count;
  built_ = 0;
  build_ = std::move(build);
  if (header) {
    header->setParent(content_);
    column_->addWidget(header);
  }
  spacer_ = new QWidget(content_);
  spacer_->setFixedHeight(bottomSpace);
  column_->addWidget(spacer_);
  column_->addStretch(1);
  buildMore();
}

void LazyColumn::buildMore() {
  // A page is at most kPage rows and about one and a half views high.
  const int target = std::max(viewport()->height(), EventMetrics::appBarHeight * 10) * 3 / 2;
  const int at = column_->indexOf(spacer_);
  int height = 0;
  for (int n = 0; built_ < count_ && n < kPage && (n == 0 || height < target); ++n, ++built_) {
    QWidget* row = build_(built_, content_);
    column_->insertWidget(at + n, row);
    if (row->isHidden()) row->show();
    height += row->sizeHint().height();
  }
}

void LazyColumn::buildAll() {
  while (built_ < count_) buildMore();
}

void LazyColumn::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  // A window taller than the built rows asks for the next page.
  if (built_ < count_ && content_->sizeHint().height() < viewport()->height() * 2) buildMore();
}

}  // namespace kx::events
