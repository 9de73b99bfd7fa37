/*
 * Draws a page that measures a hosted backend's usage against the limits of a selectable plan. The
 * constructor builds the lasting frame: title bar, an empty report column, the sync service card
 * and the dashboard buttons. watch() then binds the metrics provider, and rebuild() fills the
 * report column with a spinner, an error card or the report from buildReport(). A refresh merely
 * invalidates the metrics; new figures arrive through the invalidation signal and watch(). Plan,
 * appearance and provider changes also end in rebuild(), which empties the column first, so no
 * pointer to a widget inside the report may be kept between calls.
 */
#include "features/admin/server_monitoring_screen.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "features/admin/admin_widgets.h"
#include "shared/masterdata/masterdata_host.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/admin_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/pull_to_refresh.h"
#include "shared/widgets/segmented_choice.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::admin {

namespace mx = texts::adminMonitor;
namespace yx = texts::adminSync;

namespace {

constexpr int kMonitorFormWidth = 760;

using kit::l10n;

// A rounded bar of `share` in `color` on a pale tint of it.
class Bar : public QWidget {
 public:
  // The share is fixed for the bar's lifetime, so a new figure means a new bar. It is also set as
  // a dynamic property, because the class offers no getter through which the value could be read
  // from outside.
  Bar(double share, QColor color, int height, bool rounded, QWidget* parent)
      : QWidget(parent), share_(share), color_(color), rounded_(rounded) {
    setFixedHeight(height);
    setObjectName(QStringLiteral("Bar"));
    setProperty("share", share);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Half the height as radius gives fully round ends: a bar 8 high gets a radius of 4, a square
    // one gets 0. Track and fill use the same radius, so their left ends coincide.
    const double r = rounded_ ? height() / 2.0 : 0;
    p.setBrush(withOpacity(color_, 0.18));
    p.drawRoundedRect(QRectF(rect()), r, r);
    p.setBrush(color_);
    // The fill is computed from the current width at each paint, so it follows a resize: at a
    // width of 300 a share of 0.25 fills 75. It must come after the track, which would otherwise
    // tint over it.
    p.drawRoundedRect(QRectF(0, 0, width() * share_, height()), r, r);
  }

 private:
  double share_;
  QColor color_;
  bool rounded_;
};

// The label wraps, so a long caption grows downwards instead of forcing its card wider.
QLabel* small(const QString& text, QWidget* parent, const QString& objectName = {}) {
  const auto& theme = currentAppTheme();
  auto* l = styledLabel(text, theme.text.bodySmall, theme, onSurfaceVariantOf, parent);
  if (!objectName.isEmpty()) l->setObjectName(objectName);
  l->setWordWrap(true);
  return l;
}

QWidget* gauge(char32_t icon, const QString& label, double value, double maximum, const QString& caption,
               QWidget* parent, const QString& objectName) {
  const auto& theme = currentAppTheme();
  const double share = gaugeShare(value, maximum);
  const QColor color = levelColor(levelOf(share));
  auto* w = new QWidget(parent);
  w->setObjectName(objectName);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
  col->setSpacing(Spacing::xs);
  auto* row = new QHBoxLayout;
  row->addWidget(iconLabel(icon, 20, onSurfaceVariantOf, theme, w));
  row->addWidget(styledLabel(label, theme.text.bodyMedium, theme, &ColorScheme::onSurface, w), 1);
  auto* pct = styledLabel(QString::number(qRound64(share * 100)) + QStringLiteral("%"),
                          theme.text.bodyMedium.withWeight(700), theme, color, w);
  pct->setObjectName(QStringLiteral("GaugePercent"));
  row->addWidget(pct);
  col->addLayout(row);
  col->addWidget(new Bar(share, color, 8, true, w));
  col->addWidget(small(caption, w, QStringLiteral("GaugeCaption")));
  return w;
}

}  // namespace

// Each address can be overridden by its own environment variable, independently of the other. The
// value is trimmed before the test, so a variable holding only spaces counts as unset and the
// default from DashboardLinks stays.
DashboardLinks dashboardLinks() {
  DashboardLinks links;
  const QString s = qEnvironmentVariable("KX_SUPABASE_DASHBOARD_URL").trimmed();
  const QString p = qEnvironmentVariable("KX_POWERSYNC_DASHBOARD_URL").trimmed();
  if (!s.isEmpty()) links.supabase = s;
  if (!p.isEmpty()) links.powerSync = p;
  return links;
}

ServerMonitoringScreen::ServerMonitoringScreen(providers::ProviderContainer& c, QWidget* parent)
    : kit::Page(QStringLiteral("ServerMonitoringScreen"), true, parent), c_(c) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  setTitle(l(mx::title));
  auto* refreshButton = kit::makeIconButton(kit::icons::refresh, l(yx::refresh),
                                            {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  refreshButton->setObjectName(QStringLiteral("Refresh"));
  connect(refreshButton, &QToolButton::clicked, this, &ServerMonitoringScreen::refresh);
  addAction(refreshButton);

  QWidget* form = addFormColumn(kMonitorFormWidth);
  auto* col = new QVBoxLayout(form);
  col->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::xl);
  col->setSpacing(Spacing::s);
  col->addWidget(sectionTitle(QStringLiteral("Supabase"), theme, form));
  auto* report = new QWidget(form);
  report->setObjectName(QStringLiteral("Report"));
  // The report gets a widget and a layout of its own, so rebuild() can empty it without touching
  // the headings and cards below. rebuild() also takes this widget, through parentWidget(), as the
  // parent of what it creates.
  reportCol_ = new QVBoxLayout(report);
  reportCol_->setContentsMargins(0, 0, 0, 0);
  reportCol_->setSpacing(Spacing::s);
  col->addWidget(report);
  col->addWidget(sectionTitle(l(yx::powerSync), theme, form));
  // infoCard() hands back the card and, through the pointer argument, the layout inside it.
  // Content goes into that layout, with the card as its parent widget.
  QFrame* ps = infoCard(theme, form, &powerCol_, QStringLiteral("PowerSyncCard"));
  col->addWidget(ps);
  // Without a PowerSync database there is no status to ask for, and the card holds a single
  // offline line. With one, the status itself may still be empty; the checks below then show it as
  // disconnected and idle instead of dereferencing it.
  if (!c_.powerSyncDatabaseProvider()) {
    powerCol_->addWidget(small(l(yx::offline), ps, QStringLiteral("PowerSyncOffline")));
  } else {
    const auto status = c_.powerSyncDatabaseProvider()->status();
    const bool connected = status && status->connected;
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(connected ? kit::icons::cloud : kit::icons::cloudOff, 20,
                             connected ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::error), theme,
                             ps));
    row->addWidget(
        styledLabel(connected ? l(yx::connected) : l(yx::disconnected), theme.text.bodyMedium.withWeight(700), theme,
                    connected ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::error), ps),
        1);
    row->addWidget(small(status && status->downloading ? l(yx::downloading) : l(yx::idle), ps));
    powerCol_->addLayout(row);
  }
  QVBoxLayout* links = nullptr;
  QFrame* linksCard = infoCard(theme, form, &links, QStringLiteral("DashboardLinks"));
  links->addWidget(small(l(mx::dashboardNote), linksCard));
  auto* buttons = new QHBoxLayout;
  // Opening a link is left to a platform hook that may not be set. The check makes a click without
  // the hook do nothing, where calling an empty function would throw.
  auto open = [](const QString& url) {
    if (kx::masterdataPlatform().openUrl) kx::masterdataPlatform().openUrl(QUrl(url));
  };
  auto* sb = kit::makeButton(kit::ButtonKind::text, l(mx::supabaseDashboard),
                             {.icon = kit::icons::openInNew, .parent = linksCard, .look = kit::ButtonLook::plain});
  sb->setObjectName(QStringLiteral("SupabaseDashboard"));
  // The address is looked up at the click, not when the button is made, so the lambda holds no
  // copy that could go stale.
  connect(sb, &QPushButton::clicked, this, [open] { open(dashboardLinks().supabase); });
  auto* pb = kit::makeButton(kit::ButtonKind::text, l(mx::powerSyncDashboard),
                             {.icon = kit::icons::openInNew, .parent = linksCard, .look = kit::ButtonLook::plain});
  pb->setObjectName(QStringLiteral("PowerSyncDashboard"));
  connect(pb, &QPushButton::clicked, this, [open] { open(dashboardLinks().powerSync); });
  buttons->addWidget(sb);
  buttons->addWidget(pb);
  buttons->addStretch(1);
  links->addLayout(buttons);
  col->addWidget(linksCard);
  col->addStretch(1);
  // The second callback tells the pull gesture whether a load is still running. It tests metrics_
  // first, because the gesture is installed before watch() has assigned the provider.
  if (auto* scroll = bodyWidget()->findChild<QScrollArea*>())
    installPullToRefresh(
        scroll, [this] { refresh(); }, [this] { return metrics_ && metrics_->value().isLoading(); });

  // An invalidation calls for watch() and not just rebuild(): the provider is fetched again from
  // adminProviders(), so the screen does not stay attached to the object it held before.
  connect(&providers::adminProviders(c_).invalidations(), &providers::AdminInvalidations::serverMetricsChanged, this,
          [this] { watch(); });
  // The report is built in the colours and texts of the moment: a switch builds it anew.
  followAppearance(this, [this] { rebuild(); });
  // This comes last because it runs rebuild(), which needs reportCol_ to exist. It also gives
  // metrics_ its first value, on which each later rebuild() relies without a null check.
  watch();
}

// The old connection is cut before the provider is replaced. Otherwise the earlier provider could
// still trigger rebuilds, and if the same object came back, each change would rebuild the report
// twice. The shared pointer keeps the current provider alive for as long as the screen shows its
// value.
void ServerMonitoringScreen::watch() {
  if (metrics_) disconnect(metrics_.get(), nullptr, this, nullptr);
  metrics_ = providers::adminProviders(c_).serverMetricsProvider();
  connect(metrics_.get(), &providers::Observable::changed, this, [this] { rebuild(); });
  rebuild();
}

// Nothing is drawn here. The invalidation raises serverMetricsChanged, whose handler runs watch()
// and with it the redraw, so other users of the same metrics are served by the same call.
void ServerMonitoringScreen::refresh() { providers::adminProviders(c_).invalidateServerMetrics(); }

// The metrics are not loaded again: the same figures are simply measured against the other plan's
// limits.
void ServerMonitoringScreen::setPlan(SupabasePlan plan) {
  plan_ = plan;
  rebuild();
}

// Loading is tested first, so a provider that is loading shows the spinner even if it still
// carries older data or an error. Each early return leaves exactly one card in the column.
void ServerMonitoringScreen::rebuild() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  clearLayout(reportCol_);
  QWidget* parent = reportCol_->parentWidget();
  const auto& v = metrics_->value();
  if (v.isLoading()) {
    QVBoxLayout* col = nullptr;
    QFrame* card = infoCard(theme, parent, &col, QStringLiteral("ReportLoading"));
    col->addWidget(spinnerBox(90, card));
    reportCol_->addWidget(card);
    return;
  }
  // A value that is neither loading nor an error but has no data is treated as a failure too. That
  // guarantees that the dereference below this block finds a report.
  if (v.isError() || !v.data) {
    QVBoxLayout* col = nullptr;
    QFrame* card = infoCard(theme, parent, &col, QStringLiteral("ReportError"));
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(kit::icons::error, 22, &ColorScheme::error, theme, card), 0, Qt::AlignTop);
    auto* t = styledLabel(l(mx::failed), theme.text.bodyMedium, theme, &ColorScheme::onSurface, card);
    t->setObjectName(QStringLiteral("ReportErrorText"));
    t->setWordWrap(true);
    row->addWidget(t, 1);
    col->addLayout(row);
    reportCol_->addWidget(card);
    return;
  }
  buildReport(*v.data, reportCol_, parent);
}

void ServerMonitoringScreen::buildReport(const ServerMetrics& m, QVBoxLayout* col, QWidget* parent) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  const auto limits = planLimits(plan_);

  auto* tierRow = new QHBoxLayout;
  tierRow->addWidget(
      styledLabel(l(mx::plan) + QStringLiteral(":  "), theme.text.bodyMedium, theme, &ColorScheme::onSurface, parent));
  // The control is created anew with every report, so the current plan is passed in as its
  // selection. The change is queued because setPlan() clears the layout that holds this very
  // control; a direct call would do so while the control is still running its own callback.
  auto* tier = new SegmentedChoice(
      {{QStringLiteral("Free"), int(SupabasePlan::free)}, {QStringLiteral("Pro"), int(SupabasePlan::pro)}}, int(plan_),
      [this](int v) {
        QMetaObject::invokeMethod(
            this, [this, v] { setPlan(SupabasePlan(v)); }, Qt::QueuedConnection);
      },
      theme, parent);
  tier->setObjectName(QStringLiteral("PlanChoice"));
  tierRow->addWidget(tier);
  tierRow->addStretch(1);
  col->addLayout(tierRow);

  // The recommendation.
  const double level = usageLevel(m, plan_);
  const Level lv = levelOf(level);
  const QColor color = levelColor(lv);
  auto* banner = new QFrame(parent);
  banner->setObjectName(QStringLiteral("Banner"));
  // The #Banner selector confines the background to this frame; a bare rule would cascade into the
  // labels inside. HexArgb keeps the alpha of the 0.14 tint, which the default colour name would
  // drop.
  banner->setStyleSheet(QStringLiteral("QFrame#Banner{background:%1;border-radius:%2px;}")
                            .arg(withOpacity(color, 0.14).name(QColor::HexArgb))
                            .arg(Radii::chip));
  auto* br = new QHBoxLayout(banner);
  br->setContentsMargins(Spacing::m, Spacing::m, Spacing::m, Spacing::m);
  br->addWidget(iconLabel(lv == Level::exceeded ? kit::icons::error
                          : lv == Level::near   ? kit::icons::warning
                                                : kit::icons::checkCircle,
                          24, color, banner),
                0, Qt::AlignTop);
  auto* bt = new QVBoxLayout;
  auto* head = styledLabel(bannerHeadline(l, level), theme.text.bodyLarge.withWeight(700), theme, color, banner);
  head->setObjectName(QStringLiteral("BannerHeadline"));
  bt->addWidget(head);
  auto* advice =
      styledLabel(bannerAdvice(l, level, plan_), theme.text.bodyMedium, theme, &ColorScheme::onSurface, banner);
  advice->setObjectName(QStringLiteral("BannerAdvice"));
  advice->setWordWrap(true);
  bt->addWidget(advice);
  br->addLayout(bt, 1);
  col->addWidget(banner);

  // The three gauges.
  QVBoxLayout* gc = nullptr;
  QFrame* gauges = infoCard(theme, parent, &gc, QStringLiteral("Gauges"));
  const QString sep = QStringLiteral("  ·  ");
  // The bar works on doubles, while the caption formats the original integers, so the conversion
  // does not affect the printed sizes.
  gc->addWidget(gauge(kit::icons::storage, l(mx::dbSize), double(m.dbSizeBytes), double(limits.dbBytes),
                      formatBytes(m.dbSizeBytes) + QStringLiteral(" / ") + formatBytes(limits.dbBytes), gauges,
                      QStringLiteral("GaugeDatabase")));
  gc->addWidget(divider(gauges));
  gc->addWidget(gauge(kit::icons::folder, l(mx::storage), double(m.storageBytes), double(limits.storageBytes),
                      formatBytes(m.storageBytes) + QStringLiteral(" / ") + formatBytes(limits.storageBytes) + sep +
                          l.countPlural(m.storageObjects, mx::objectOne, mx::objects),
                      gauges, QStringLiteral("GaugeStorage")));
  gc->addWidget(divider(gauges));
  // The bar compares the users active within 30 days with the monthly limit. The total and the new
  // users of 7 and 30 days appear in the caption alone and do not move the bar.
  gc->addWidget(gauge(
      kit::icons::groups, l(mx::activeUsers), double(m.authUsersActive30d), double(limits.monthlyActiveUsers),
      formatGrouped(m.authUsersActive30d) + QStringLiteral(" / ") + formatGrouped(limits.monthlyActiveUsers) + sep +
          QString::number(m.authUsersTotal) + l(mx::totalSuffix) + sep + QStringLiteral("+") +
          QString::number(m.authUsersNew7d) + l(mx::sevenDays) + QString::number(m.authUsersNew30d) + l(mx::thirtyDays),
      gauges, QStringLiteral("GaugeUsers")));
  col->addWidget(gauges);

  // Database activity.
  QVBoxLayout* ac = nullptr;
  QFrame* activity = infoCard(theme, parent, &ac, QStringLiteral("DbActivity"));
  ac->addWidget(sectionTitle(l(mx::dbActivity), theme, activity));
  // The connection figures are optional, and a maximum of 0 gives nothing to measure against. In
  // both cases the gauge and its divider are left out together, so the card does not open with a
  // stray line.
  if (m.dbConnections && m.dbConnections->max > 0) {
    const auto& cn = *m.dbConnections;
    ac->addWidget(gauge(kit::icons::sync, l(mx::connections), double(cn.total), double(cn.max),
                        QString::number(cn.total) + QStringLiteral(" / ") + QString::number(cn.max) + sep +
                            QString::number(cn.active) + l(mx::activeSuffix) + QString::number(cn.idle) +
                            l(mx::idleSuffix),
                        activity, QStringLiteral("GaugeConnections")));
    ac->addWidget(divider(activity));
  }
  // The ratio is already a percentage and is not multiplied here: 99.37 is shown as "99.4 %". A
  // missing ratio drops the row instead of showing a zero that would look like a bad result.
  if (m.cacheHitRatio) {
    auto* row = new QHBoxLayout;
    row->addWidget(styledLabel(l(mx::cacheHit), theme.text.bodyMedium, theme, &ColorScheme::onSurface, activity), 1);
    auto* ratio = styledLabel(QString::number(*m.cacheHitRatio, 'f', 1) + QStringLiteral(" %"),
                              theme.text.bodyMedium.withWeight(700), theme, cacheColor(*m.cacheHitRatio), activity);
    ratio->setObjectName(QStringLiteral("CacheRatio"));
    row->addWidget(ratio);
    ac->addLayout(row);
  }
  auto* commitsRow = new QHBoxLayout;
  commitsRow->addWidget(small(formatGrouped(m.dbCommits) + l(mx::commits) + formatGrouped(m.dbRollbacks) +
                                  l(mx::rollbacks) + l.countPlural(m.dbDeadlocks, mx::deadlockOne, mx::deadlocks),
                              activity, QStringLiteral("CommitsLine")),
                        1);
  // The count stands in the line in any case; the icon is added from the first deadlock on. It
  // borrows the colour of Level::near but plays no part in the banner's rating.
  if (m.dbDeadlocks > 0) {
    auto* warn = iconLabel(kit::icons::warning, 16, levelColor(Level::near), activity);
    warn->setObjectName(QStringLiteral("DeadlockWarning"));
    commitsRow->addWidget(warn);
  }
  ac->addLayout(commitsRow);
  col->addWidget(activity);

  // Storage per bucket.
  if (!m.storageBuckets.empty()) {
    QVBoxLayout* bc = nullptr;
    QFrame* buckets = infoCard(theme, parent, &bc, QStringLiteral("Buckets"));
    bc->addWidget(sectionTitle(l(mx::buckets), theme, buckets));
    for (const auto& b : m.storageBuckets) {
      auto* row = new QHBoxLayout;
      row->addWidget(iconLabel(kit::icons::folder, 18, onSurfaceVariantOf, theme, buckets));
      auto* name = styledLabel(b.name, theme.text.bodyMedium, theme, &ColorScheme::onSurface, buckets);
      name->setMinimumWidth(0);
      // Ignored makes the layout disregard the name's natural width, so a long bucket name cannot
      // widen the page or push out the size beside it. The stretch of 1 then gives it the space
      // left over.
      name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      row->addWidget(name, 1);
      row->addWidget(
          small(formatBytes(b.bytes) + QStringLiteral(" · ") + l.countPlural(b.objects, mx::objectOne, mx::objects),
                buckets));
      bc->addLayout(row);
    }
    col->addWidget(buckets);
  }

  // The largest tables.
  QVBoxLayout* tc = nullptr;
  QFrame* tables = infoCard(theme, parent, &tc, QStringLiteral("Tables"));
  // Unlike the buckets, whose card is omitted when there are none, this card stays and says that
  // there is no data.
  if (m.tables.empty()) {
    tc->addWidget(small(l(mx::noData), tables, QStringLiteral("NoTables")));
  } else {
    tc->addWidget(sectionTitle(l(mx::largestTables), theme, tables));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (size_t i = 0; i < m.tables.size(); ++i) {
      const auto& t = m.tables[i];
      auto* w = new QWidget(tables);
      w->setObjectName(QStringLiteral("TableRow"));
      auto* wc = new QVBoxLayout(w);
      wc->setContentsMargins(0, Spacing::xxs, 0, Spacing::xxs);
      wc->setSpacing(Spacing::xxs);
      auto* row = new QHBoxLayout;
      auto* name = new QLabel(t.name, w);
      name->setFont(mono);
      name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      row->addWidget(name, 1);
      // The hint is optional per table. Its text is found only in the tooltip, so the row keeps
      // its height whether or not a table has one.
      if (const auto hint = vacuumHint(l, t)) {
        auto* ic = iconLabel(kit::icons::cleaning, 16, levelColor(Level::near), w);
        ic->setObjectName(QStringLiteral("VacuumHint"));
        ic->setToolTip(*hint);
        row->addWidget(ic);
      }
      row->addWidget(
          small(formatBytes(t.totalBytes) + QStringLiteral(" · ") + QString::number(t.rowEstimate) + l(mx::rows), w));
      wc->addLayout(row);
      // tableBar() takes the whole report and the row's index, not just the table, so the index
      // must run over m.tables in its own order. The bar keeps the primary colour, since it
      // carries no warning level.
      wc->addWidget(new Bar(tableBar(m, i), theme.scheme.primary, 4, false, w));
      tc->addWidget(w);
    }
  }
  col->addWidget(tables);
  // Date and time are formatted separately, each by the language's own pattern, and joined by a
  // space. The moment is the one recorded in the report, not the time of drawing.
  col->addWidget(small(l(mx::asOf) + formatDate(u"yMd", l.language(), m.generatedAt) + QLatin1Char(' ') +
                           formatDate(u"Hm", l.language(), m.generatedAt),
                       parent, QStringLiteral("AsOf")));
}

}  // namespace kx::admin

#include "moc_server_monitoring_screen.cpp"
