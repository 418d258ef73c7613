// Loaded into the game with LD_PRELOAD: kills the process (SIGKILL, as a phone ends an app) at its
// Nth file operation that changes something on disk, N from BRINDLECOVE_KILL_AT. A write that is
// hit puts half its bytes down first, as a kill in the middle of it would. Without the variable it
// does nothing. Tests run the game once for every N until a run ends by itself.
#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<long> operations{0};

long killAt() {
    static const long n = [] {
        const char* v = std::getenv("BRINDLECOVE_KILL_AT");
        return v ? std::atol(v) : 0L;
    }();
    return n;
}

// True when this operation is the one to be killed at.
bool hit() {
    return killAt() > 0 && ++operations == killAt();
}

[[noreturn]] void die() {
    ::raise(SIGKILL);
    for (;;) ::pause();
}

template <typename F> F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool regularFile(int fd) {
    struct stat st;
    return fd > 2 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool changes(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (regularFile(fd) && hit()) {
        real(fd, buf, n / 2);
        die();
    }
    return real(fd, buf, n);
}

int mkstemp(char* tmpl) {
    static auto real = next<int (*)(char*)>("mkstemp");
    if (hit()) die();
    return real(tmpl);
}

int mkstemps(char* tmpl, int suffixLength) {
    static auto real = next<int (*)(char*, int)>("mkstemps");
    if (hit()) die();
    return real(tmpl, suffixLength);
}

int mkostemp(char* tmpl, int flags) {
    static auto real = next<int (*)(char*, int)>("mkostemp");
    if (hit()) die();
    return real(tmpl, flags);
}

int open(const char* path, int flags, ...) {
    static auto real = next<int (*)(const char*, int, ...)>("open");
    va_list ap;
    va_start(ap, flags);
    mode_t mode = (flags & O_CREAT) ? va_arg(ap, mode_t) : 0;
    va_end(ap);
    if (changes(flags) && hit()) die();
    return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    static auto real = next<int (*)(int, const char*, int, ...)>("openat");
    va_list ap;
    va_start(ap, flags);
    mode_t mode = (flags & O_CREAT) ? va_arg(ap, mode_t) : 0;
    va_end(ap);
    if (changes(flags) && hit()) die();
    return real(dir, path, flags, mode);
}

int fsync(int fd) {
    static auto real = next<int (*)(int)>("fsync");
    if (hit()) die();
    return real(fd);
}

int rename(const char* from, const char* to) {
    static auto real = next<int (*)(const char*, const char*)>("rename");
    if (hit()) die();
    return real(from, to);
}

int link(const char* from, const char* to) {
    static auto real = next<int (*)(const char*, const char*)>("link");
    if (hit()) die();
    return real(from, to);
}

int unlink(const char* path) {
    static auto real = next<int (*)(const char*)>("unlink");
    if (hit()) die();
    return real(path);
}

int unlinkat(int dir, const char* path, int flags) {
    static auto real = next<int (*)(int, const char*, int)>("unlinkat");
    if (hit()) die();
    return real(dir, path, flags);
}

int fchmod(int fd, mode_t mode) {
    static auto real = next<int (*)(int, mode_t)>("fchmod");
    if (hit()) die();
    return real(fd, mode);
}

} // extern "C"
