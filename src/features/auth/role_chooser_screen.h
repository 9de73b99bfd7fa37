#pragma once
// Choosing the session role; the gate shows the chosen role's screen.
#include <QWidget>
#include <functional>

#include "features/auth/account_deps.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::authui {

class RoleChooserScreen : public QWidget {
  Q_OBJECT
 public:
  // `hour` answers the local hour (the clock's by default).
  explicit RoleChooserScreen(AccountDeps deps, std::function<int()> hour = {}, QWidget* parent = nullptr);

  // The offered roles in card order, as shown.
  const std::vector<int>& roles() const { return roles_; }
  QString greetingText() const;
  QPushButton* skipButton() const { return skip_; }
  void choose(int role);
  void skip();
  void showRoleInfo(int role);

 private:
  void rebuild();

  AccountDeps deps_;
  AppThemeData theme_;
  std::function<int()> hour_;
  kit::Page* page_;
  QWidget* body_ = nullptr;
  QLabel* greeting_ = nullptr;
  QPushButton* skip_ = nullptr;
  std::vector<int> roles_;
};

}  // namespace kx::authui
