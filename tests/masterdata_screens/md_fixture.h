#pragma once
// The master-data screens over a provider container on a fresh database: a
// signed-in user of a chosen role, players of our club and of another one on
// the same device, and the platform hooks replaced.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QListView>
#include <QTest>
#include <QWheelEvent>

#include "core/db/tables/players.h"
#include "core/settings/app_theme.h"
#include "core/util/timestamp.h"
#include "shared/masterdata/masterdata_host.h"
#include "support/session_gate_auth.h"
#include "home/shell_fixture.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "support/event_loop.h"
#include "core/providers/masterdata_providers.h"

namespace kx::test {

inline const QString kOurOrg = QStringLiteral("00000000-0000-0000-0000-000000000001");
inline const QString kOtherOrg = QStringLiteral("00000000-0000-0000-0000-0000000000ff");

struct MdFixture : ShellFixture {
  int64_t seq = 0;

  static void SetUpTestSuite() {
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  }

  void SetUp() override {
    ShellFixture::SetUp();
    kx::resetMasterdataPlatform();
    const QString now = Timestamp::utc(0).toStorageText();
    db().execute(QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)"),
                 {kOtherOrg, QStringLiteral("Nachbarclub"), now, now});
  }

  void TearDown() override {
    // Dialogs left open by a failing test must not leak into the next one.
    while (auto* d = AppDialog::current()) {
      d->reject();
      drainEvents();
      if (AppDialog::current() == d) break;
    }
    drainEvents();
  }

  // A player row written directly; `edit` may set more fields.
  QString player(const QString& first, const QString& last, std::function<void(db::Player&)> edit = {},
                 const QString& org = kOurOrg) {
    db::Player p;
    p.id = QStringLiteral("p%1").arg(++seq, 3, 10, QLatin1Char('0'));
    p.organizationId = org;
    p.firstName = first;
    p.lastName = last;
    p.active = true;
    p.createdAt = p.updatedAt = Timestamp::utc(seq * 1000000);
    if (edit) edit(p);
    db().insertRow(p);
    return p.id;
  }

  // A played game of tournament `t` (added when missing).
  void addGame(const QString& id, const QString& challenger, const QString& opponent) {
    if (db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM tournaments WHERE id = 't1'")).scalar()) == 0)
      addTournament(QStringLiteral("t1"), 0);
    db().execute(QStringLiteral("INSERT INTO games (id, tournament_id, played_at, challenger_id, opponent_id, "
                                "score_challenger, score_opponent, winner_id, pos_challenger_before, "
                                "pos_opponent_before, pos_challenger_after, pos_opponent_after, created_at, "
                                "updated_at) VALUES (?, 't1', '2026-01-01T00:00:00.000Z', ?, ?, 13, 7, ?, 2, 1, 1, 2, "
                                "'2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')"),
                 {id, challenger, opponent, challenger});
  }

  std::vector<db::Player> ourPlayers() {
    std::vector<db::Player> out;
    for (auto& p : masterDataProviders(c).playersRepositoryProvider().all())
      if (p.organizationId == kOurOrg) out.push_back(p);
    return out;
  }

  static AppDialog* openDialog(int timeoutMs = 3000) {
    waitUntil([] { return AppDialog::current() && AppDialog::current()->isVisible(); }, timeoutMs);
    return AppDialog::current();
  }

  template <class W>
  static W* contentOf(AppDialog* d) {
    return d ? d->findChild<W*>() : nullptr;
  }

  // A write through a second connection to the same file, which the
  // watched queries of this one do not notice.
  void writeBehindTheWatches(const QString& sql, const db::SqlArgs& args = {}) {
    db::AppDatabase other(db().options());
    other.execute(sql, args);
  }

  // Turns the wheel up past the top of `area`, as far as a pull needs.
  static void pullDown(QAbstractScrollArea* area) {
    QWidget* vp = area->viewport();
    const QPointF at(vp->width() / 2.0, 10);
    for (int i = 0; i < 2; ++i) {
      QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
      QCoreApplication::sendEvent(vp, &e);
    }
  }

  static void clickRow(QListView* list, int row) {
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  }
};

}  // namespace kx::test
