/*
 * Lists the system's languages from SDL and falls back to the environment when SDL gives none.
 */
#include "platform/os/system_locales.hpp"

#include <cstdlib>

#include <SDL.h>

namespace engine::os {

std::vector<std::string> preferredLocales() {
    std::vector<std::string> out;
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // An entry with a null language ends the list.
        for (const SDL_Locale* l = list; l->language; ++l)
            out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
        SDL_free(list);
    }
#endif
    if (out.empty())
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* v = std::getenv(name); v && *v) {
                // Passed on unchanged, so an encoding suffix such as in "es_MX.UTF-8" stays for
                // the caller to handle.
                out.emplace_back(v);
                break; // the first one set is the one the system uses
            }
    return out;
}

} // namespace engine::os
