#include "menus/secrets_mark.hpp"

#include "data/secrets_record.hpp"
#include "platform/core/scene_object.hpp"

ENGINE_BEHAVIOUR(SecretsMark);

void SecretsMark::reflect(engine::Reflect<SecretsMark>& r) {
    r.field("levelNumber", &SecretsMark::levelNumber);
}

// The map is built afresh each time it is shown, so reading once is enough.
void SecretsMark::start() {
    object().setActive(SecretsRecord::kept(levelNumber).allFound());
}
