#pragma once
// The eight wizards by name and their ownership keys, read and written through the data
// controller's stored-settings accessors. Shared by the card construction and the card buttons.
#include <string_view>

class WizardArray;

namespace wizard_ownership {

inline constexpr int Rodwe = 0;
inline constexpr int Vodrom = 7; // obtained by a watched advertisement, not for coins
inline constexpr int Count = 8;

// The roster index of a wizard name (exact spelling), or -1 for any other name.
int indexOf(std::string_view name);
// The value of wizard i's ownership key (0 when missing or i is outside the roster).
int key(int index);
void setKey(int index, int value);
// The roster on the persistent data controller's object (the store scene has none of its own).
WizardArray& roster();

} // namespace wizard_ownership
