#include "platform/os/share_sheet.hpp"

#include <SDL.h>

#include <mutex>

namespace engine::os {

namespace {
std::mutex mutex_;
ShareSheet sheet_;

// The desktop's side: the clipboard (needs SDL's video, which a window brings).
ShareOutcome clipboard(const ShareRequest& request) {
    return SDL_SetClipboardText(request.text.c_str()) == 0 ? ShareOutcome::Copied : ShareOutcome::Failed;
}
} // namespace

ShareOutcome shareText(const ShareRequest& request) {
    ShareSheet sheet;
    {
        std::lock_guard lock(mutex_);
        sheet = sheet_;
    }
    return sheet ? sheet(request) : clipboard(request);
}

void setShareSheet(ShareSheet sheet) {
    std::lock_guard lock(mutex_);
    sheet_ = std::move(sheet);
}

} // namespace engine::os
