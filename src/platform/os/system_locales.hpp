#pragma once
// The languages the player's system asks for, most wanted first, as "es_MX" or "es": SDL's
// preferred locales where it has them (the desktop's LANGUAGE, LC_ALL, LC_MESSAGES and LANG; the
// browser's navigator.languages), else the environment's LC_ALL, LC_MESSAGES and LANG.
#include <string>
#include <vector>

namespace engine::os {

std::vector<std::string> preferredLocales();

} // namespace engine::os
