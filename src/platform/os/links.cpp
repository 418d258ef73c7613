/*
 * Passes a link to the installed opener, or to SDL when there is none, copying the opener under
 * the lock and calling it after release.
 */
#include "platform/os/links.hpp"

#include <SDL.h>

#include <mutex>

namespace engine::os {

namespace {
std::mutex mutex_;
LinkOpener opener_;
} // namespace

bool openLink(const std::string& url) {
    LinkOpener opener;
    {
        std::lock_guard lock(mutex_);
        opener = opener_;
    }
    if (opener) return opener(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

void setLinkOpener(LinkOpener opener) {
    std::lock_guard lock(mutex_);
    opener_ = std::move(opener);
}

} // namespace engine::os
