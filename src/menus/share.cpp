/*
 * Completes the share text on awake, then on a click runs a sequence that hands it over. A Copied
 * outcome shows the notice and schedules HideNotice to take it away.
 */
#include "menus/share.hpp"

#include "menus/store_links.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/text_table.hpp"
#include "platform/os/share_sheet.hpp"

ENGINE_BEHAVIOUR(Share);

void Share::reflect(engine::Reflect<Share>& r) {
    r.field("subject", &Share::subject)
        .field("body", &Share::body)
        .field("copiedNotice", &Share::copiedNotice)
        .field("noticeSeconds", &Share::noticeSeconds)
        .method("OnAndroidTextSharingClick", &Share::OnAndroidTextSharingClick)
        .method("HideNotice", &Share::HideNotice);
}

void Share::awake() {
    // Text set in the scene is kept as it is, with no link added.
    if (body.empty()) body = engine::texts(engine()).get(kBodyLead) + StoreLinks::load(engine()).gameWeb;
}

void Share::OnAndroidTextSharingClick() {
    startSequence(ShareAndroidText());
}

engine::Sequence Share::ShareAndroidText() {
    co_await engine::waitEndOfFrame();
    engine::os::ShareRequest request{subject, "TITLE", body, engine::texts(engine()).get("share.chooser")};
    if (engine::os::shareText(request) == engine::os::ShareOutcome::Copied && copiedNotice) {
        copiedNotice->setActive(true);
        // Drops the hide left from an earlier click: with 2.5 seconds, a second click at 2 would
        // lose its notice after 0.5.
        cancelInvoke("HideNotice");
        invoke("HideNotice", noticeSeconds);
    }
}

void Share::HideNotice() {
    if (copiedNotice) copiedNotice->setActive(false);
}
