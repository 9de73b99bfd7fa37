#pragma once
// An update of a player that writes every field back unchanged, for the
// dialogs that change one or two of them.
#include "core/repositories/players_repository.h"

namespace kx {

inline PlayerUpdate playerUpdateKeeping(const db::Player& p) {
  PlayerUpdate u;
  u.id = p.id;
  u.firstName = p.firstName;
  u.lastName = p.lastName;
  u.active = p.active;
  u.nickname = p.nickname;
  u.email = p.email;
  u.phone = p.phone;
  u.availability = p.availability;
  u.notes = p.notes;
  return u;
}

}  // namespace kx
