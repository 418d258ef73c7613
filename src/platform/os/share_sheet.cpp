/*
 * Shares a text through a replaceable function or, when none is set, through the platform's own
 * way, chosen at compile time. On Android an intent is built over JNI and started as a chooser, in
 * the browser the page's script is asked, and elsewhere the text goes to the clipboard. The
 * outcome tells the game whether something was put in front of the player or the text was merely
 * copied. The replacement is shared between callers and guarded by a mutex.
 */
#include "platform/os/share_sheet.hpp"

#include <SDL.h>

#include <mutex>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension" // EM_ASM's $0 arguments
#endif

#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>
#endif

namespace engine::os {

namespace {
// Guards sheet_, which one thread may replace while another shares.
std::mutex mutex_;
ShareSheet sheet_;

#ifdef __ANDROID__
// The phone's side: a text-share intent in a chooser, started from the game's activity.
class Jni {
  public:
    // The environment belongs to the calling thread, so a Jni object must stay on the thread that
    // made it.
    Jni() : env_(static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) {}
    // Local references are deleted here rather than left to pile up until control returns to Java.
    // A pending exception is cleared so that it doesn't surface in later, unrelated JNI calls.
    ~Jni() {
        if (!env_) return;
        for (jobject o : locals_) env_->DeleteLocalRef(o);
        if (env_->ExceptionCheck()) env_->ExceptionClear();
    }
    bool ok() const { return env_ && !env_->ExceptionCheck(); }
    JNIEnv* operator->() const { return env_; }
    // Returns its argument with its type, so it can wrap a call in place; null is passed through
    // and not stored.
    template <class T> T keep(T o) {
        if (o) locals_.push_back(o);
        return o;
    }
    jstring text(const std::string& s) { return keep(env_->NewStringUTF(s.c_str())); }

  private:
    JNIEnv* env_;
    std::vector<jobject> locals_;
};

// Looks up the class and methods, fills a send intent, wraps it in a chooser and starts that from
// the activity. Each stage is checked before its results are used, and every early return releases
// what was kept so far.
ShareOutcome intent(const ShareRequest& request) {
    Jni jni;
    if (!jni.ok()) return ShareOutcome::Failed;
    jclass intentClass = jni.keep(jni->FindClass("android/content/Intent"));
    if (!jni.ok() || !intentClass) return ShareOutcome::Failed;
    // Reads the constant's value from the Intent class, so its text isn't repeated here; null when
    // the field is not found.
    auto field = [&](const char* name) {
        jfieldID id = jni->GetStaticFieldID(intentClass, name, "Ljava/lang/String;");
        return jni.ok() && id ? jni.keep(jni->GetStaticObjectField(intentClass, id)) : nullptr;
    };
    const char* kIntent = "Landroid/content/Intent;";
    jmethodID make = jni->GetMethodID(intentClass, "<init>", "()V");
    jmethodID setAction = jni->GetMethodID(intentClass, "setAction", (std::string("(Ljava/lang/String;)") + kIntent).c_str());
    jmethodID setType = jni->GetMethodID(intentClass, "setType", (std::string("(Ljava/lang/String;)") + kIntent).c_str());
    jmethodID putExtra = jni->GetMethodID(intentClass, "putExtra",
                                          (std::string("(Ljava/lang/String;Ljava/lang/String;)") + kIntent).c_str());
    jmethodID chooser = jni->GetStaticMethodID(
        intentClass, "createChooser", (std::string("(") + kIntent + "Ljava/lang/CharSequence;)" + kIntent).c_str());
    if (!jni.ok() || !make || !setAction || !setType || !putExtra || !chooser) return ShareOutcome::Failed;

    jobject send = jni.keep(jni->NewObject(intentClass, make));
    if (!jni.ok() || !send) return ShareOutcome::Failed;
    // These setters return the intent itself, which arrives as a new local reference each time,
    // hence the keep around results nobody uses.
    jni.keep(jni->CallObjectMethod(send, setAction, field("ACTION_SEND")));
    jni.keep(jni->CallObjectMethod(send, setType, jni.text("text/plain")));
    jni.keep(jni->CallObjectMethod(send, putExtra, field("EXTRA_SUBJECT"), jni.text(request.subject)));
    jni.keep(jni->CallObjectMethod(send, putExtra, field("EXTRA_TITLE"), jni.text(request.title)));
    jni.keep(jni->CallObjectMethod(send, putExtra, field("EXTRA_TEXT"), jni.text(request.text)));
    if (!jni.ok()) return ShareOutcome::Failed;
    // The chooser is a second intent that carries the first one inside.
    jobject sheet = jni.keep(jni->CallStaticObjectMethod(intentClass, chooser, send, jni.text(request.chooserTitle)));
    jobject activity = jni.keep(static_cast<jobject>(SDL_AndroidGetActivity()));
    if (!jni.ok() || !sheet || !activity) return ShareOutcome::Failed;
    jclass activityClass = jni.keep(jni->GetObjectClass(activity));
    jmethodID start = jni->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V");
    if (!jni.ok() || !start) return ShareOutcome::Failed;
    jni->CallVoidMethod(activity, start, sheet);
    // SheetShown means that the start raised no exception; whether the player went on to share is
    // not known.
    return jni.ok() ? ShareOutcome::SheetShown : ShareOutcome::Failed;
}
#endif

// The desktop's side: the clipboard (needs SDL's video, which a window brings).
ShareOutcome clipboard(const ShareRequest& request) {
    // SDL returns 0 on success. Only the text is copied; subject and titles have no place on a
    // clipboard.
    return SDL_SetClipboardText(request.text.c_str()) == 0 ? ShareOutcome::Copied : ShareOutcome::Failed;
}

#ifdef __EMSCRIPTEN__
// The browser's side: its share sheet where it has one, else its clipboard. Both answer later, so
// the page tells the player what happened; the game shows nothing of its own.
ShareOutcome browser(const ShareRequest& request) {
    // The script yields 1 once the page has been asked and 0 when it has no shareText, which
    // becomes Failed.
    int asked = EM_ASM_INT(
        {
            if (!Module.shareText) return 0;
            Module.shareText(UTF8ToString($0), UTF8ToString($1));
            return 1;
        },
        request.subject.c_str(), request.text.c_str());
    return asked ? ShareOutcome::SheetShown : ShareOutcome::Failed;
}
#endif

ShareOutcome systemSheet(const ShareRequest& request) {
#if defined(__ANDROID__)
    return intent(request);
#elif defined(__EMSCRIPTEN__)
    return browser(request);
#else
    return clipboard(request);
#endif
}
} // namespace

// The function is copied under the lock and called after it is released, so a sheet may itself
// call setShareSheet without deadlock and a slow one holds nobody up.
ShareOutcome shareText(const ShareRequest& request) {
    ShareSheet sheet;
    {
        std::lock_guard lock(mutex_);
        sheet = sheet_;
    }
    return sheet ? sheet(request) : systemSheet(request);
}

void setShareSheet(ShareSheet sheet) {
    std::lock_guard lock(mutex_);
    sheet_ = std::move(sheet);
}

} // namespace engine::os
