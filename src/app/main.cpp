#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "core/db/app_database.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kugelix"));
  QApplication::setOrganizationName(QStringLiteral("Kugelix"));

  kx::db::AppDatabase database(kx::db::AppDatabase::localOnly());
  try {
    database.open();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("Kugelix"), QString::fromUtf8(e.what()));
    return 1;
  }

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kugelix"));
  window.resize(1100, 720);
  window.setMinimumSize(800, 540);
  window.show();
  return app.exec();
}
