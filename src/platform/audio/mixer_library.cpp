#include "platform/audio/mixer_library.hpp"

#include <mutex>
#include <thread>

#include "platform/compat/threads.hpp"

// The build says which (src/CMakeLists.txt): opened at run time where it isn't linked.
#ifdef BRINDLECOVE_MIXER_AT_RUN_TIME
#include <dlfcn.h>
#endif

namespace engine {

namespace {

std::once_flag loadOnce;
MixerLibrary library;
const MixerLibrary* loaded = nullptr;
// Never destroyed: a game that ends early (a bad option) may end while the loading thread is
// still in the loader and about to say why it failed.
std::string& failure = *new std::string;

#ifdef BRINDLECOVE_MIXER_AT_RUN_TIME
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <class F> bool find(void* handle, F& slot, const char* name) {
    slot = reinterpret_cast<F>(dlsym(handle, name));
    if (!slot) failure = std::string(kLibraryName) + " has no " + name;
    return slot != nullptr;
}

void load() {
    // Never closed: the audio thread runs its code until the program ends.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        failure = why ? why : std::string("can't open ") + kLibraryName;
        return;
    }
    MixerLibrary& l = library;
    if (find(handle, l.openAudio, "Mix_OpenAudio") && find(handle, l.closeAudio, "Mix_CloseAudio") &&
        find(handle, l.allocateChannels, "Mix_AllocateChannels") &&
        find(handle, l.reserveChannels, "Mix_ReserveChannels") && find(handle, l.loadWav, "Mix_LoadWAV") &&
        find(handle, l.freeChunk, "Mix_FreeChunk") && find(handle, l.playChannel, "Mix_PlayChannel") &&
        find(handle, l.haltChannel, "Mix_HaltChannel") && find(handle, l.volume, "Mix_Volume") &&
        find(handle, l.setPanning, "Mix_SetPanning") && find(handle, l.playing, "Mix_Playing"))
        loaded = &library;
}
#else
void load() {
    library = {&Mix_OpenAudio, &Mix_CloseAudio, &Mix_AllocateChannels, &Mix_ReserveChannels, &Mix_LoadWAV,
               &Mix_FreeChunk, &Mix_PlayChannel, &Mix_HaltChannel, &Mix_Volume, &Mix_SetPanning, &Mix_Playing};
    loaded = &library;
}
#endif

} // namespace

const MixerLibrary* MixerLibrary::get() {
    std::call_once(loadOnce, load);
    return loaded;
}

const std::string& MixerLibrary::loadError() {
    get();
    return failure;
}

void MixerLibrary::loadAhead() {
#ifdef BRINDLECOVE_MIXER_AT_RUN_TIME
    if constexpr (kHasThreads) std::thread([] { get(); }).detach();
#endif
}

} // namespace engine
