#pragma once
// A sign in the first level that shows how to do a move: its `desktop` group (key caps) for
// keyboard and pad players, its `touch` group (the on-screen buttons' pictures) on a handheld
// device or once a finger has touched the screen. Either group may be absent (a picture that
// needs no key stays as it is).
//
// JSON: {"type": "TeachingSign", "desktop": "#keys", "touch": "#buttons"}
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class TeachingSign : public engine::Behaviour {
  public:
    engine::ObjectRef desktop;
    engine::ObjectRef touch;

    void update() override;
    static void reflect(engine::Reflect<TeachingSign>& r);
};
