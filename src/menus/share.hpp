#pragma once
// The share button: after the frame ends, hands the recommendation text to the system's share
// sheet (subject, title "TITLE", the text, chooser "Share Via"). The desktop has no sheet: the text
// goes to the clipboard and `copiedNotice` shows for `noticeSeconds`.
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/sequence.hpp"

class Share : public engine::Behaviour {
  public:
    static constexpr const char* kBodyLead = "share.body"; // the text's key: the store link follows it

    std::string subject;
    std::string body; // empty in the scene: the lead text followed by the game's store web link
    engine::ObjectRef copiedNotice;
    float noticeSeconds = 2.5f;

    void awake() override;
    void OnAndroidTextSharingClick();
    engine::Sequence ShareAndroidText();
    void HideNotice();

    static void reflect(engine::Reflect<Share>& r);
};
