#pragma once
// The registration data of one player, kept by the screens that create a
// team tournament until the tournament exists.
#include <QString>
#include <optional>

#include "core/repositories/turnier_repository.h"
#include "core/util/clock.h"
#include "core/util/timestamp.h"

namespace kx {

struct RegistrationDraft {
  RegistrationDraft() = default;
  explicit RegistrationDraft(QString id) : playerId(std::move(id)), registeredAt(Clock::instance().nowLocal()) {}

  QString playerId;
  Timestamp registeredAt;  // local time of creation
  std::optional<QString> registeredTeam;
  std::optional<QString> registeredBy;
  std::optional<QString> note;
  std::optional<bool> present;  // none counts as not present
  bool waitlisted = false;

  // The record the store keeps with the registration.
  RegistrationMetadata metadata() const {
    RegistrationMetadata m;
    m.note = note;
    m.present = present;
    m.registeredAt = registeredAt;
    m.registeredBy = registeredBy;
    m.registeredTeam = registeredTeam;
    m.waitlisted = waitlisted;
    return m;
  }
};

}  // namespace kx
