/*
 * Opens and closes the panel by switching its own object on and off; without a shown quit button,
 * Ask leaves everything as it is.
 */
#include "menus/quit_question.hpp"

#include "platform/core/engine.hpp"

ENGINE_BEHAVIOUR(QuitQuestion);

void QuitQuestion::reflect(engine::Reflect<QuitQuestion>& r) {
    r.field("quitButton", &QuitQuestion::quitButton)
        .method("Ask", &QuitQuestion::Ask)
        .method("Stay", &QuitQuestion::Stay);
}

void QuitQuestion::Ask() {
    if (quitButton && quitButton->activeInHierarchy()) object().setActive(true);
}

void QuitQuestion::Stay() {
    object().setActive(false);
}
