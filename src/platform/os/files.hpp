#pragma once
// Plain file operations on the device's own storage. Writes are atomic: the bytes go to a
// temporary file in the same folder, which is flushed and renamed over the target, so the
// target holds either its old or its new content at any moment, whatever happens meanwhile.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::files {

// The outcome of an operation that can fail; `error` says why (with the path).
struct Status {
    bool ok = true;
    std::string error;
    std::string reason; // the system's own words ("No space left on device"), when it gave any
    explicit operator bool() const { return ok; }
    static Status failure(std::string why, std::string reason = "") {
        return {false, std::move(why), std::move(reason)};
    }
};

bool exists(const std::string& path); // a regular file
bool present(const std::string& path); // anything at all: a file, a folder, a link
// Moves whatever is at `path` to `path + suffix`, or to `path + suffix + ".2"`, ".3", ... when
// that is taken, so that nothing set aside earlier is replaced.
Status setAside(const std::string& path, const std::string& suffix);
// The same, but a file stays at `path` too (a second name for it) until something replaces it, so
// that a kill before then finds it where it was; what can't have a second name (a folder) moves.
Status keepAside(const std::string& path, const std::string& suffix);
// The first of those names that is free.
std::string freeName(const std::string& base);
// Removes the temporary files that writeAtomic leaves beside `path` when killed mid-write
// ("<file>.XXXXXX.writing", plain files only).
void removeLeftovers(const std::string& path);
// Removing a file that is not there counts as done.
Status remove(const std::string& path);
Status rename(const std::string& from, const std::string& to);

// The whole file, refused when larger than maxSize (checked before reading).
std::optional<std::vector<std::uint8_t>> read(const std::string& path, std::size_t maxSize,
                                              std::string* error = nullptr);

// The file keeps the permissions of the one it replaces (unless `keepMode` is false: a damaged
// file's are no model); a new one is readable by everyone (rw-r--r--), as a plainly created file
// would be. `sync` also asks the device to put the data and the rename on stable storage before
// returning (fsync of the file and the folder): it survives a power cut, at a cost measured in bench/.
Status writeAtomic(const std::string& path, std::span<const std::uint8_t> bytes, bool sync, bool keepMode = true);
Status copy(const std::string& from, const std::string& to, bool sync, std::size_t maxSize = 64u << 20);

// Opens a new file for writing (rw-r--r--): never an existing one, never through a link; -1 with
// errno set otherwise (EEXIST when the name is taken, by a link too).
int createNew(const std::string& path);

// Joins a folder and a file name with one separator.
std::string join(const std::string& folder, const std::string& name);
// Makes the folder and its parents if missing.
Status makeFolders(const std::string& path);

} // namespace engine::files
