#pragma once
// One player's master data, created or edited on a full page: photo and
// number, the person, contact and status fields, the linked user account,
// guardians, notification settings and internal notes; the statistics card,
// contact actions and deletion in edit mode. Closes with the new player's id
// after creating, with none otherwise.
#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/providers/masterdata_providers.h"
#include "core/db/tables/players.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/widgets/kit_fwd.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QCompleter;

namespace kx {
class PlayerInitialsAvatar;
class UnsavedChangesGuard;
class SaveShortcut;
class OrgHeaderRow;
}  // namespace kx

namespace kx::masterdata {

class LinkedAccountSection;
class PlayerStatsCard;

// The first matching player of `players` (not `selfId`): same first and last
// name (both given), or the same e-mail, each trimmed and compared in lower case.
std::optional<db::Player> findDuplicatePlayer(const std::vector<db::Player>& players, const QString& firstName,
                                              const QString& lastName, const QString& email,
                                              const std::optional<QString>& selfId);
// A mailto: or tel: address with the text as its path; query and fragment
// characters stay part of the path.
QUrl contactUrl(const QString& scheme, const QString& text);

class PlayerEditScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWideWidth = 480;

  // `player` none: a new player. `ownProfile`: opened from the profile for the
  // signed-in member's own player, which stays editable without write access.
  PlayerEditScreen(MasterdataContext ctx, std::optional<db::Player> player, bool ownProfile = false,
                   QWidget* parent = nullptr);
  ~PlayerEditScreen() override;

  bool isEditMode() const { return row_.has_value(); }
  bool hasUnsavedChanges() const;
  // Closes the page; `result` is the new id after creating.
  std::function<void(std::optional<QString> result)> onClose;

  // ---- for tests ----
  QLineEdit* field(const QString& name) const;  // firstName, lastName, nickname, birthYear, homeTown, license,
                                                // email, phone, username
  QPlainTextEdit* availabilityField() const { return availability_; }
  QPlainTextEdit* notesField() const { return notes_; }
  QString fieldError(const QString& name) const;
  QPushButton* saveButton() const { return save_; }
  QToolButton* deleteButton() const { return delete_; }
  QPushButton* genderButton(const QString& code) const { return code == QLatin1String("m") ? male_ : female_; }
  QComboBox* classBox() const { return class_; }
  QCheckBox* switchBox(const QString& name) const;  // guest, active, trainer, voice, createAccount
  QWidget* duplicateHint() const { return dupHint_; }
  QLabel* duplicateHintLabel() const { return dupHintText_; }
  QWidget* returnDateRow() const { return returnRow_; }
  QLabel* returnHintLabel() const { return returnHint_; }
  QWidget* numberBadge() const { return numberBox_; }
  QPushButton* assignNumberButton() const { return assign_; }
  QPushButton* choosePhotoButton() const { return choosePhoto_; }
  QPushButton* removePhotoButton() const { return removePhoto_; }
  PlayerInitialsAvatar* avatar() const { return avatar_; }
  QWidget* guardiansBox() const { return guardiansBox_; }
  QPushButton* addGuardianButton() const { return addGuardian_; }
  LinkedAccountSection* linkedAccount() const { return linked_; }
  PlayerStatsCard* statsCard() const { return stats_; }
  QWidget* emailActions() const { return emailActions_; }
  QWidget* phoneActions() const { return phoneActions_; }
  const std::optional<QStringList>& guardianIds() const { return guardianIds_; }
  std::optional<QString> photoData() const { return photoData_; }
  bool photoBusy() const { return photoBusy_; }
  std::optional<int64_t> playerNumber() const { return playerNumber_; }
  std::optional<QDate> returnDate() const { return returnDate_; }

  void save();
  void applyPhotoBytes(const QByteArray& bytes);
  void pickPhoto();
  void removePhoto();
  void assignNumber();
  void setReturnDate(std::optional<QDate> d);
  void addGuardian();
  void removeGuardian(const QString& id);
  void confirmDelete();
  void launch(const QUrl& url);
  // The back button: closes at once while nothing is unsaved, else asks.
  void back();

 signals:
  void refreshed();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  // Escape (and Alt+Left, a shortcut) leave as the back button does.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void buildForm();
  void buildBar();
  QWidget* form() const;
  // A labelled line field on the form; an edit marks the form unsaved.
  kit::LabeledField* makeField(const QString& label, const QString& value, const char* name);
  // A titled section at the end of the form; its rows go into the returned layout.
  QVBoxLayout* addSection(const QString& title, char32_t icon);
  void buildPhotoAndNumber();
  void buildPersonSection();
  QWidget* buildGenderChoice();
  void buildContactSection();
  QWidget* contactRow(kit::LabeledField* f, const QString& scheme, char32_t icon, const QString& openTip,
                      QWidget** actionsOut);
  void buildStatusSection();
  QWidget* buildReturnDateRow();
  QWidget* buildAccountPart();
  void buildGuardiansSection();
  void buildNotificationsSection();
  void buildInternalSection();
  void disableEditing();
  void markUnsaved();
  void refresh();
  void refreshDuplicateHint();
  void refreshGuardians();
  void refreshVisibility();
  void refreshHomeTownSuggestions();
  bool validate();
  // Focuses the first refused field and scrolls it into view.
  void revealFirstError();
  void close(std::optional<QString> result);
  bool mayWrite() const;
  // The own profile of a member who does not write master data: only the
  // personal fields; notes, guest and trainer marks and guardians are the board's.
  bool personalOnly() const;
  bool saveOffered() const;
  QString orgForWrites() const;

  MasterdataContext ctx_;
  std::optional<db::Player> row_;
  bool ownProfile_;
  ProviderWatch* watch_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<std::vector<db::PlayerGuardian>> guardians_;
  providers::DerivedPtr<std::vector<db::Hometown>> towns_;
  UnsavedChangesGuard* guard_;
  SaveShortcut* saveShortcut_;
  bool saving_ = false;
  bool closed_ = false;

  std::optional<QString> gender_;
  std::optional<QDate> returnDate_;
  std::optional<int64_t> playerNumber_;
  std::optional<QString> photoData_, photoPath_, photoStoragePath_;
  bool photoChanged_ = false;
  bool photoBusy_ = false;
  bool assigning_ = false;
  std::optional<QStringList> guardianIds_;
  bool guardiansLoaded_ = false;

  kit::Page* page_;
  QVBoxLayout* formColumn_ = nullptr;
  QPushButton* save_;
  QToolButton* delete_ = nullptr;
  PlayerInitialsAvatar* avatar_ = nullptr;
  QWidget* avatarBox_;
  QPushButton* choosePhoto_;
  QPushButton* removePhoto_;
  QWidget* photoSpinner_;
  QWidget* numberBox_;
  QLabel* numberValue_;
  QPushButton* assign_ = nullptr;
  OrgHeaderRow* org_;
  PlayerStatsCard* stats_ = nullptr;
  QWidget* dupHint_;
  QLabel* dupHintText_;
  kit::LabeledField *first_, *last_, *nick_, *birth_, *town_, *license_, *email_, *phone_;
  kit::LabeledField* username_ = nullptr;
  QPushButton *male_, *female_;
  QWidget* classRow_;
  QComboBox* class_;
  QCompleter* townCompleter_;
  QWidget* emailActions_ = nullptr;
  QWidget* phoneActions_ = nullptr;
  QPlainTextEdit* availability_;
  QPlainTextEdit* notes_;
  QCheckBox *guest_, *active_, *trainer_, *voice_, *createAccount_ = nullptr;
  QWidget *activeRow_, *trainerRow_, *voiceRow_, *accountSection_, *createAccountRow_ = nullptr;
  QWidget* returnRow_;
  QLabel* returnValue_;
  QLabel* returnHint_;
  QToolButton* clearReturn_;
  LinkedAccountSection* linked_ = nullptr;
  QWidget* guardiansBox_;
  QVBoxLayout* guardiansList_;
  QPushButton* addGuardian_;
};

// The linked user account of a player (edit mode, not a guest): the account
// with a reset link and "Konto verwalten", or for administrators the invite.
class LinkedAccountSection : public QWidget {
  Q_OBJECT
 public:
  LinkedAccountSection(MasterdataContext ctx, db::Player player, QWidget* parent = nullptr);
  QLineEdit* usernameField() const { return username_; }
  QPushButton* inviteButton() const { return invite_; }
  QPushButton* resetButton() const { return reset_; }
  QPushButton* manageButton() const { return manage_; }
  QLabel* noteLabel() const { return note_; }
  bool busy() const { return busy_; }
  void createInvite();
  void sendReset();
  void reload();

 private:
  void rebuild();
  void setBusy(bool on);
  MasterdataContext ctx_;
  db::Player player_;
  ProviderWatch* watch_;
  std::shared_ptr<providers::FutureValue<std::optional<db::User>>> user_;
  bool busy_ = false;
  bool sendingReset_ = false;  // the reset link, not an account, is under way
  QVBoxLayout* col_;
  QLineEdit* username_;
  QPushButton* invite_ = nullptr;
  QPushButton* reset_ = nullptr;
  QPushButton* manage_ = nullptr;
  QLabel* note_ = nullptr;
  QWidget* body_ = nullptr;
};

// The player's games, wins, running tournaments and last game; nothing while
// loading, on failure, or without games and running tournaments.
class PlayerStatsCard : public QWidget {
  Q_OBJECT
 public:
  PlayerStatsCard(providers::ProviderContainer& c, const QString& playerId, QWidget* parent = nullptr);
  QStringList chipTexts() const { return texts_; }

 private:
  void rebuild();
  std::shared_ptr<providers::FutureValue<PlayerActivity>> activity_;
  QStringList texts_;
  QWidget* body_ = nullptr;
};

// The signed-in member's own player from the profile: pushed over the root
// navigator, editable whatever the masterdata level.
void openOwnPlayerEditor(providers::ProviderContainer& c, const QString& playerId);

// Pushes the editor over `from`; `closed` hears its result.
void pushPlayerEditor(QWidget* from, const MasterdataContext& ctx, std::optional<db::Player> player,
                      std::function<void(std::optional<QString>)> closed, bool ownProfile = false);

}  // namespace kx::masterdata
