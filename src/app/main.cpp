#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kugelix"));
  QApplication::setOrganizationName(QStringLiteral("Kugelix"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kugelix"));
  window.resize(1100, 720);
  window.show();
  return app.exec();
}
