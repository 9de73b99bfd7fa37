#pragma once
// Drives the club page in tests: opens it over a container, opens a card,
// reads the snack bar; and a plain picture to upload.
#include <QBuffer>
#include <QImage>
#include <QPushButton>

#include "features/masterdata/organization_screen.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "support/event_loop.h"

namespace kx::test {

// A plain picture as a PNG file's bytes.
inline QByteArray pngOf(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::darkGreen);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return png;
}

struct OrgPageDriver {
  QWidget& host;

  masterdata::OrganizationTab* open(providers::ProviderContainer& c, masterdata::OrganizationTab::View until =
                                                                         masterdata::OrganizationTab::View::loading) {
    auto* s = new masterdata::OrganizationScreen(kx::MasterdataContext{&c, {}}, &host);
    s->resize(host.size());
    s->show();
    waitUntil([s, until] {
      const auto v = s->tab()->view();
      return until == masterdata::OrganizationTab::View::loading ? v != until : v == until;
    });
    return s->tab();
  }
  static masterdata::CollapsibleSection* expanded(masterdata::OrganizationTab* tab, const QString& name) {
    auto* card = tab->card(name);
    if (card) card->setExpanded(true);
    drainEvents();
    return card;
  }
  QString snackText() const {
    auto* bar = KugelixSnackBar::current(&host);
    return bar ? bar->message() : QString();
  }
  static QPushButton* btn(QWidget* w, const QString& name) { return w->findChild<QPushButton*>(name); }
};

}  // namespace kx::test
