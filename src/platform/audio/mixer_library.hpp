#pragma once
// The sound library's functions, found when the game first asks for them. On the desktop the
// library is opened then, not when the program starts: it brings about twenty decoder libraries
// of its own (one builds tables of its own before anything runs), none of which the first frame
// needs, and a program that starts with them all spends milliseconds finding each symbol among
// them. The game asks for it ahead (loadAhead) on another thread while it loads its first scene.
// Builds without a dynamic loader (the browser's, phones) link it and get the same table.
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    int(SDLCALL* openAudio)(int frequency, Uint16 format, int channels, int chunksize);
    void(SDLCALL* closeAudio)();
    int(SDLCALL* allocateChannels)(int channels);
    int(SDLCALL* reserveChannels)(int channels);
    Mix_Chunk*(SDLCALL* loadWav)(const char* file);
    void(SDLCALL* freeChunk)(Mix_Chunk* chunk);
    int(SDLCALL* playChannel)(int channel, Mix_Chunk* chunk, int loops);
    int(SDLCALL* haltChannel)(int channel);
    int(SDLCALL* volume)(int channel, int volume);
    int(SDLCALL* setPanning)(int channel, Uint8 left, Uint8 right);
    int(SDLCALL* playing)(int channel);

    // The library, opened on the first call (from any thread; a second caller waits for the
    // first); nullptr when it isn't there or lacks one of the functions: why is in loadError().
    static const MixerLibrary* get();
    static const std::string& loadError();
    // Opens it on a thread of its own; get() then waits for that.
    static void loadAhead();
};

} // namespace engine
