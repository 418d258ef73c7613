#pragma once
// Shows the loading panel. The first one to start stays registered; later ones neither replace it
// nor remove themselves.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class LoadingController : public engine::Behaviour {
public:
    static engine::Ref<LoadingController> instance;
    engine::ObjectRef panelLoading;

    void start() override;
    void ShowLoading();
    static void reflect(engine::Reflect<LoadingController>& r);
};
