#pragma once
// Several user accounts at once: one row per account (nickname, first name,
// last name, e-mail); each gets a player of its own and an e-mail to set its
// password. Rows already made are never made again, also after a failure.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/providers/masterdata_providers.h"
#include "shared/masterdata/masterdata_host.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx {
class AppDialog;
namespace kit {
class SavingNote;
}
}  // namespace kx

namespace kx::masterdata {

// One row's trimmed texts and what they lack.
struct QuickUserEntry {
  QString nick, first, last, email;
  bool isEmpty() const { return nick.isEmpty() && first.isEmpty() && last.isEmpty() && email.isEmpty(); }
  bool nameMissing() const { return nick.isEmpty() && first.isEmpty(); }
  bool emailMissing() const { return email.isEmpty(); }
  bool emailInvalid() const;
  bool isValid() const { return !isEmpty() && !nameMissing() && !emailMissing() && !emailInvalid(); }
};

// The first of `base`, base2, base3, ... that `taken` does not report.
QString uniqueUsername(const QString& base, const std::function<bool(const QString&)>& taken);
// "1 Benutzer erstellt", "0 Benutzer erstellt · 2 fehlgeschlagen", ...
QString quickUsersSummary(int created, int failed, const AppLocalizations& l);

class QuickAddUsersDialog : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kInitialRows = 8;
  QuickAddUsersDialog(AppDialog& dialog, providers::ProviderContainer& c, QWidget* messenger);

  // ---- for tests ----
  int rowCount() const { return int(rows_.size()); }
  // Field 0 nickname, 1 first name, 2 last name, 3 e-mail.
  QLineEdit* rowField(int row, int field) const;
  QToolButton* rowDelete(int row) const;
  QString rowError(int row, int field) const;  // the text under the nickname (0) or e-mail (3) field
  bool rowDone(int row) const { return rows_[size_t(row)].playerId.has_value(); }
  QPushButton* createButton() const { return create_; }
  QPushButton* addRowButton() const { return addRow_; }
  bool busy() const { return busy_; }
  QuickUserEntry entry(int row) const;

  void addRow();
  void removeRow(int index);
  void submit();

 private:
  struct Row {
    QWidget* box;
    QLabel* number;
    QLineEdit* fields[4];
    QLabel* nameError;
    QLabel* emailError;
    QToolButton* remove;
    std::optional<QString> playerId;  // made with its account
  };
  void makeRow();
  void onChanged(int index);
  void refresh();
  void setBusy(bool on);
  void runRow(size_t index, QString org, int created, int failed);
  void finish(int created, int failed);

  AppDialog& dialog_;
  providers::ProviderContainer& c_;
  QPointer<QWidget> messenger_;
  std::vector<Row> rows_;
  bool busy_ = false;
  QVBoxLayout* rowsLayout_;
  QPushButton* addRow_;
  QPushButton* cancel_;
  QPushButton* create_;
  kit::SavingNote* saving_;  // the word while the server makes the accounts
};

// Opens the dialog over `context`; `done` runs when it has closed.
void showQuickAddUsersDialog(QWidget* context, providers::ProviderContainer& c, std::function<void()> done = {});

}  // namespace kx::masterdata
