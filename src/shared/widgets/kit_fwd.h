#pragma once
// The kit's classes by name, for headers that only hold pointers to them.

namespace kx::kit {
class ColumnPage;
class DropdownField;
class LabeledField;
class LazyColumn;
class Page;
class PasswordField;
class PillButton;
class RebuildScheduler;
class ScrollPage;
class SwitchTile;
class ToggleSwitch;
}  // namespace kx::kit
