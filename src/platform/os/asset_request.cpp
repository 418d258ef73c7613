/*
 * Reads a whole file inside the constructor, so a request is already done when the constructor
 * returns. The content or the error is stored before finish() sets done_ under the mutex and wakes
 * the waiters.
 */
#include "platform/os/asset_request.hpp"

#include <SDL.h>

namespace engine {

AssetRequest::AssetRequest(std::string path, std::size_t maxSize) : path_(std::move(path)) {
    SDL_RWops* rw = SDL_RWFromFile(path_.c_str(), "rb");
    if (!rw) {
        error_ = "can't open " + path_ + ": " + SDL_GetError();
        finish();
        return;
    }
    Sint64 size = SDL_RWsize(rw);
    if (size < 0 || static_cast<std::uint64_t>(size) > maxSize) {
        error_ = size < 0 ? "can't tell the size of " + path_ : path_ + " is too large";
    } else {
        bytes_.resize(static_cast<std::size_t>(size));
        std::size_t got = 0;
        // A read may deliver less than was asked, so it goes on until the buffer is full or
        // nothing more comes.
        while (got < bytes_.size()) {
            std::size_t n = SDL_RWread(rw, bytes_.data() + got, 1, bytes_.size() - got);
            if (n == 0) break;
            got += n;
        }
        if (got != bytes_.size()) {
            error_ = "can't read " + path_;
            bytes_.clear();
        }
    }
    SDL_RWclose(rw);
    finish();
}

void AssetRequest::finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    doneChanged_.notify_all();
}

bool AssetRequest::isDone() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

void AssetRequest::wait() const {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition returns at once for a finished request and guards against spurious wake-ups.
    doneChanged_.wait(lock, [this] { return done_; });
}

} // namespace engine
