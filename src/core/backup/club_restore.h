#pragma once
// A club backup restored and followed to the server: the rows go as any local
// change, the club's own settings the way the settings card changes them
// (the server admits no other writes of the club row by an administrator),
// and the report says what the server took, what it refused and what still
// waits for it.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/backup/org_backup_service.h"
#include "core/sync/refused_changes.h"

namespace kx {

class OrganizationsRepository;
namespace sync {
class SupabaseDirectSync;
}

struct ClubRestoreReport {
  enum class Club {
    none,       // the file holds no club row, or the club row went with the others
    unchanged,  // the server's settings are those of the file already
    restored,   // the server took the file's settings
    waiting,    // the server could not be asked: restore again once it answers
    refused,    // the server refused them (clubError)
  };
  int restored = 0;                          // rows restored on this device, the club's settings counted as one
  bool sent = false;                         // there is a server, and it was asked
  int waiting = 0;                           // restored rows not at the server yet
  std::vector<sync::RefusedChange> refused;  // the server's refusals since the restore began
  Club club = Club::none;
  QString clubError;
  // The file's club name, when it differs and the restorer may not rename the
  // club (only a superadmin does).
  std::optional<QString> nameKept;
  // Invitations of the file not restored: the server makes invitations only
  // through its own procedure (each with a new token), so a restore with a
  // server leaves them out, and says so.
  int invitationsLeftOut = 0;
};

class ClubRestore {
 public:
  // `settings` and `sync` are none without a backend.
  ClubRestore(db::AppDatabase& db, OrgBackupService& backup, OrganizationsRepository* settings,
              sync::SupabaseDirectSync* sync)
      : db_(db), backup_(backup), settings_(settings), sync_(sync) {}

  // Restores at once (the import's failures are thrown from here, nothing
  // written); `done` hears the report once the server has had its say, or at
  // once without a server.
  void run(const Json& document, const RestoringUser& restorer, std::function<void(ClubRestoreReport)> done);

 private:
  db::AppDatabase& db_;
  OrgBackupService& backup_;
  OrganizationsRepository* settings_;
  sync::SupabaseDirectSync* sync_;
};

}  // namespace kx
