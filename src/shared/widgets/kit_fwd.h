#pragma once
// The kit's classes by name, for headers that only hold pointers to them
// or name them in declarations.

namespace kx::kit {
struct ConfirmSpec;
class DropdownField;
class LabeledField;
class LazyColumn;
class Page;
class PasswordField;
class PillButton;
class RebuildScheduler;
class SavingNote;
class ScrollPage;
class SwitchTile;
class ToggleSwitch;
}  // namespace kx::kit
