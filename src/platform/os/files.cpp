/*
 * Small POSIX file operations that report failures as a Status or a message instead of throwing.
 * Content is replaced through writeAtomic, which fills a temporary file beside the target and
 * renames it into place; copy is read followed by writeAtomic, and removeLeftovers deletes
 * temporaries that a killed run left behind. Names for files put aside come from freeName, so
 * earlier ones survive. Successful renames, removals, second names and atomic writes end in
 * persistDataFolder, which lets a browser page store the changed folder.
 */
#include "platform/os/files.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/web_page.hpp"

namespace engine::files {
namespace {

// What marks the temporary files of writeAtomic beside their target, "game.dat.Ab12Cd.writing":
// a name the player's own files don't have, so the clean-up takes nothing of theirs.
constexpr const char* kTemporarySuffix = ".writing";

// Reads errno, so it has to be called before anything else, such as a close, can change it.
std::string why(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// A failure with errno's words kept apart for the player.
Status failed(const char* what, const std::string& path) {
    // errno's text is copied first, before the string building below could disturb errno.
    std::string reason = std::strerror(errno);
    return Status::failure(std::string(what) + " " + path + ": " + reason, reason);
}

// "saves/game.dat" gives "saves", "/game.dat" gives "/" and "game.dat" gives ".", so the result
// can always be opened as a folder.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take fewer bytes than asked, so the loop advances by what was taken until nothing is
// left. A signal that interrupts it (EINTR) is a retry; on false, errno still tells the cause.
bool writeAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

} // namespace

// stat follows links, so a link to a regular file counts too.
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// lstat looks at the link itself, so even a link that points nowhere counts as taken; freeName
// depends on that.
bool present(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string freeName(const std::string& base) {
    if (!present(base)) return base;
    for (int n = 2;; ++n)
        if (std::string name = base + "." + std::to_string(n); !present(name)) return name;
}

Status setAside(const std::string& path, const std::string& suffix) {
    return rename(path, freeName(path + suffix));
}

// The second name refers to the same file, not to a copy. When writeAtomic later renames a new
// file over the path, the old bytes stay reachable under the aside name. Writing into the file in
// place would change both.
Status keepAside(const std::string& path, const std::string& suffix) {
    std::string aside = freeName(path + suffix);
    if (::link(path.c_str(), aside.c_str()) == 0) {
        web_page::persistDataFolder();
        return {};
    }
    return rename(path, aside);
}

void removeLeftovers(const std::string& path) {
    std::string folder = folderOf(path);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name. For "saves/game.dat" the prefix is "game.dat." and a match has 9 + 6 + 8 = 23
    // characters.
    std::string prefix = path.substr(path.find_last_of('/') + 1) + ".";
    const std::string suffix = kTemporarySuffix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        // Only the names writeAtomic makes: six letters and digits between the name and the suffix.
        if (name.size() != prefix.size() + 6 + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(prefix.size() + 6, suffix.size(), suffix) != 0)
            continue;
        auto random = name.begin() + static_cast<std::ptrdiff_t>(prefix.size());
        if (!std::all_of(random, random + 6, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        // And only a plain file: never a link (nor what it points at) or a folder.
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(dir);
}

Status remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) {
        web_page::persistDataFolder();
        return {};
    }
    // Already gone is the state the caller asked for.
    if (errno == ENOENT) return {};
    return Status::failure(why("can't remove", path));
}

Status rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        web_page::persistDataFolder();
        return {};
    }
    Status s = failed("can't rename", from);
    // Only the full message gains the target; the reason stays the system's bare words.
    s.error += " to " + to;
    return s;
}

std::optional<std::vector<std::uint8_t>> read(const std::string& path, std::size_t maxSize,
                                              std::string* error) {
    auto failed = [&](std::string message) -> std::optional<std::vector<std::uint8_t>> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // Without blocking: opening a named pipe would wait for a writer for ever. What isn't a plain
    // file is refused below (reads of a plain file never block, the flag changes nothing for it).
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failed(why("can't open", path));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed("not a regular file: " + path);
    }
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        return failed(path + " is larger than " + std::to_string(maxSize) + " bytes");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One read may return less than asked, so it continues at the offset reached. The buffer keeps
    // the size seen by fstat: bytes appended to the file meanwhile are not read.
    while (got < bytes.size()) {
        ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            // The message is built before the close, which may overwrite errno.
            std::string message = why("can't read", path);
            ::close(fd);
            return failed(message);
        }
        if (r == 0) break; // shrank while reading: keep what is there
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

Status writeAtomic(const std::string& path, std::span<const std::uint8_t> bytes, bool sync, bool keepMode) {
    // mkstemps replaces the six X with random characters and must be told how long the fixed
    // suffix after them is. The file lies in the target's folder because a rename can't cross file
    // systems.
    std::string temp = path + ".XXXXXX" + kTemporarySuffix;
    int fd = ::mkstemps(temp.data(), static_cast<int>(std::strlen(kTemporarySuffix)));
    if (fd < 0) return failed("can't create a temporary file beside", path);
    // mkstemps creates the file with mode 0600, so the mode is set explicitly: the target's
    // permission bits if it exists and they are to be kept, otherwise 0644.
    struct stat old;
    ::fchmod(fd, keepMode && ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    // The data is flushed before the rename, so that after a power cut the new name can't stand
    // for content that never reached the device.
    if (ok && sync) ok = ::fsync(fd) == 0;
    // The failure is recorded here because the close and unlink below may change errno.
    Status failure = ok ? Status{} : failed("can't write", temp);
    // Some file systems report a failed write only on close; an earlier failure keeps its own
    // message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = failed("can't write", temp);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = failed("can't replace", path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failure;
    }
    if (sync) {
        // The rename itself lives in the folder.
        int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    web_page::persistDataFolder();
    return {};
}

// Holds the whole file in memory. The copy takes its permissions from the file it replaces or the
// default, not from the source.
Status copy(const std::string& from, const std::string& to, bool sync, std::size_t maxSize) {
    std::string error;
    auto bytes = read(from, maxSize, &error);
    if (!bytes) return Status::failure(error);
    return writeAtomic(to, *bytes, sync);
}

// O_EXCL makes the check and the creation one step, so two callers can't both get the same name.
// The caller must close the descriptor.
int createNew(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Creates each prefix in turn: "a/b" makes "a", then "a/b". The empty prefix before a leading
// slash is skipped.
Status makeFolders(const std::string& path) {
    if (path.empty()) return {};
    std::string partial;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        partial = path.substr(0, slash);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return Status::failure(why("can't make folder", partial));
        start = slash + 1;
    }
    // EEXIST above is also what mkdir gives when a plain file has the name, so the end result is
    // checked to be a folder.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Status::failure("not a folder: " + path);
    return {};
}

} // namespace engine::files
