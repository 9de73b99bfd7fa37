/*
 * Works out which optional areas are shown and writable. One derived value gathers the
 * organisation, the permissions and the current player and passes them to featureVisibility; most
 * single switches then read one field of that result. The opt-outs come straight from the player's
 * row, and weather, venues and chat straight from the organisation.
 */
#include "core/providers/feature_providers.h"

#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_helpers.h"

namespace kx::providers {

FeatureProviders& featureProviders(ProviderContainer& c) { return c.area<FeatureProviders>(); }

FeatureProviders::FeatureProviders(ProviderContainer& c) : c_(c) {
  masterDataProviders(c_);  // built first, so it outlives these values
  // The single switches made by featureFlag read this value, so a rule changed in
  // featureVisibility reaches them all.
  features_ = Single<Derived<FeatureVisibility>>([this] {
    return std::make_shared<Derived<FeatureVisibility>>([this](Scope& s) {
      FeatureInputs in{s.watch(c_.currentOrganizationProvider()).value().data.value_or(std::nullopt),
                       *s.watch(&c_.permissionsProvider()).value().data, std::nullopt};
      // Players are watched only when there is an id. If no row has that id, currentPlayer stays
      // empty, the same as without a player.
      if (const auto id = s.watch(&c_.currentPlayerIdProvider()).value().data.value_or(std::nullopt)) {
        for (const auto& p : s.watch(masterDataProviders(c_).playersStreamProvider()).value().valueOr({}))
          if (p.id == *id) in.currentPlayer = p;
      }
      return dataValue(featureVisibility(in));
    });
  });
  helpersEnabled_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::helpersEnabled); });
  eventsEnabled_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::eventsEnabled); });
  challengesEnabled_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::challengesEnabled); });
  eventsTab_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::eventsTabVisible); });
  challengesTab_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::challengesTabVisible); });
  helpersWritable_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::helpersWritable); });
  eventsWritable_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::eventsWritable); });
  challengesWritable_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::challengesWritable); });
  // Takes the field as a member pointer so both opt-outs share one lookup. It is a local of the
  // constructor, so the builders below capture it by copy; a reference would dangle by the time
  // they run.
  auto optOut = [this](std::optional<bool> db::Player::*field) {
    return std::make_shared<Derived<bool>>([this, field](Scope& s) {
      const auto id = s.watch(&c_.currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      if (!id) return dataValue(false);
      // An unset opt-out counts as false, and so does a player who is not in the list: only a
      // stored true opts the member out.
      for (const auto& p : s.watch(masterDataProviders(c_).playersStreamProvider()).value().valueOr({}))
        if (p.id == *id) return dataValue((p.*field).value_or(false));
      return dataValue(false);
    });
  };
  eventsOptOut_ = Single<Derived<bool>>([optOut] { return optOut(&db::Player::eventsOptOut); });
  challengeOptOut_ = Single<Derived<bool>>([optOut] { return optOut(&db::Player::challengeOptOut); });

  // The last argument applies only without an organisation: weather and chat are then on and
  // venues off. With one, its own switch decides.
  weatherEnabled_ = Single<Derived<bool>>([this] { return orgSwitch(db::OrganizationSwitches::weather, true); });
  venuesEnabled_ = Single<Derived<bool>>([this] { return orgSwitch(db::OrganizationSwitches::venues, false); });
  chatEnabled_ = Single<Derived<bool>>([this] { return orgSwitch(db::OrganizationSwitches::chat, true); });
}

std::shared_ptr<Derived<bool>> FeatureProviders::featureFlag(bool FeatureVisibility::*field) {
  // Dereferenced without a check because the combined value above returns data on its only path.
  // If it ever returned a loading or error state, this line would have to handle it.
  return std::make_shared<Derived<bool>>(
      [this, field](Scope& s) { return dataValue((*s.watch(featureVisibilityProvider()).value().data).*field); });
}

std::shared_ptr<Derived<bool>> FeatureProviders::orgSwitch(std::function<bool(const db::Organization&)> f,
                                                           bool absent) {
  return std::make_shared<Derived<bool>>([this, f, absent](Scope& s) {
    // An organisation that is still loading gives nullopt as well, so the absent value also stands
    // until it has arrived.
    const auto org = s.watch(c_.currentOrganizationProvider()).value().data.value_or(std::nullopt);
    return dataValue(org ? f(*org) : absent);
  });
}

}  // namespace kx::providers
