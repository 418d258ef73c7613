/*
 * Ties each wizard name to its stored ownership key through one fixed table, whose row number is
 * the wizard's index. indexOf turns a name into that index, and key and setKey use it to pick the
 * accessor to call. No value is cached here, so each call goes through the data controller's
 * accessors.
 */
#include "store/wizard_ownership.hpp"

#include <array>

#include "data/data_controller.hpp"
#include "data/wizard_array.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/scene_object.hpp"

namespace wizard_ownership {

namespace {

// Both pointers are filled from the same overloaded accessor name; the member's type selects the
// reading or the writing overload.
struct Entry {
    std::string_view name;
    int (*read)();
    void (*write)(int);
};

// Row order matters: Rodwe must stay at 0 and Vodrom at 7 to match the header's constants. With
// fewer than Count rows this would still compile, leaving null accessors that key and setKey would
// call.
const std::array<Entry, Count>& entries() {
    static const std::array<Entry, Count> table{{
        {DataController::RODWE_WIZARD, &DataController::RODWEWIZARDCHECK, &DataController::RODWEWIZARDCHECK},
        {DataController::YOSTE_WIZARD, &DataController::YOSTEWIZARDCHECK, &DataController::YOSTEWIZARDCHECK},
        {DataController::WHILOT_WIZARD, &DataController::WHILOTWIZARDCHECK,
         &DataController::WHILOTWIZARDCHECK},
        {DataController::CROWNE_WIZARD, &DataController::CROWNEWIZARDCHECK,
         &DataController::CROWNEWIZARDCHECK},
        {DataController::MUBU_WIZARD, &DataController::MUBUWIZARDCHECK, &DataController::MUBUWIZARDCHECK},
        {DataController::TIMENE_WIZARD, &DataController::TIMENEWIZARDCHECK,
         &DataController::TIMENEWIZARDCHECK},
        {DataController::SCARTE_WIZARD, &DataController::SCARTEWIZARDCHECK,
         &DataController::SCARTEWIZARDCHECK},
        {DataController::VODROM_WIZARD, &DataController::VODROMWIZARDCHECK,
         &DataController::VODROMWIZARDCHECK},
    }};
    return table;
}

} // namespace

// The -1 for an unknown name can go straight into key, which then returns 0.
int indexOf(std::string_view name) {
    for (int i = 0; i < Count; ++i)
        if (entries()[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

int key(int index) {
    if (index < 0 || index >= Count) return 0;
    return entries()[static_cast<std::size_t>(index)].read();
}

// An index outside 0 to 7, such as the -1 from indexOf, stores nothing and raises no error.
void setKey(int index, int value) {
    if (index < 0 || index >= Count) return;
    entries()[static_cast<std::size_t>(index)].write(value);
}

// The data controller must exist before this call; the throw covers only a controller without a
// roster.
WizardArray& roster() {
    auto* r = DataController::instance->object().getBehaviour<WizardArray>();
    if (!r) throw engine::MissingReferenceError("no wizard roster on the data controller");
    return *r;
}

} // namespace wizard_ownership
