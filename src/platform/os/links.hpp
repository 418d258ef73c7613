#pragma once
// Hands a link to the operating system (its browser, or a phone's app store), through SDL's URL
// opener; the game keeps running behind it. Headless runs and tests put their own opener in place.
#include <functional>
#include <string>

namespace engine::os {

using LinkOpener = std::function<bool(const std::string& url)>;

// True when the system took the link.
bool openLink(const std::string& url);
// nullptr goes back to the system's opener.
void setLinkOpener(LinkOpener opener);

} // namespace engine::os
