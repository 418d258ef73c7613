#pragma once
// The code library named in the save file's library record. Readers ignore it; the standard
// serializer needs it to find the two classes, and earlier saves of the game carry this one.
inline constexpr const char* kSaveLibraryName =
    "Brindlecove.Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
