#pragma once
// Common shape of the settings controllers: an observable object that keeps
// the current value in memory, writes every change to the preference store and
// then tells its listeners through changed().
#include <QObject>
#include <memory>

#include "core/settings/preference_store.h"

namespace kx {

class SettingsController : public QObject {
  Q_OBJECT
 public:
  PreferenceStore& store() const { return *store_; }
  const std::shared_ptr<PreferenceStore>& storePtr() const { return store_; }

 signals:
  void changed();

 protected:
  explicit SettingsController(std::shared_ptr<PreferenceStore> store, QObject* parent = nullptr)
      : QObject(parent), store_(std::move(store)) {}
  void notifyListeners() { emit changed(); }

  std::shared_ptr<PreferenceStore> store_;
};

}  // namespace kx
