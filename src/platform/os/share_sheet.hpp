#pragma once
// The system's share sheet for a text. On a phone it is the text-share intent with a chooser:
// subject, title and text as the intent's extras, the chooser's title above the apps. On the
// desktop there is no sheet: the text goes to the clipboard, and the game tells the player so.
// Tests put their own sheet in place.
#include <functional>
#include <string>

namespace engine::os {

struct ShareRequest {
    std::string subject;
    std::string title;
    std::string text;
    std::string chooserTitle;
};

enum class ShareOutcome { Failed, SheetShown, Copied };

using ShareSheet = std::function<ShareOutcome(const ShareRequest&)>;

ShareOutcome shareText(const ShareRequest& request);
void setShareSheet(ShareSheet sheet); // nullptr goes back to the system's

} // namespace engine::os
