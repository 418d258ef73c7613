#pragma once
// Parameters of a scene template: a template file {"parameters": {...}, "objects": [...]} whose
// strings may name a parameter. A string that is only "$name" (or "${name}") takes the value
// itself, with its type; "$name" or "${name}" inside a longer string takes its text (whole numbers
// without a decimal point). "parameters" gives each parameter's default; null means the user must
// give it.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class TemplateParameters {
  public:
    // Replaces the parameters in `objects` by `values` (falling back to the defaults). Throws
    // SceneFileError naming `file` and the place for a value that is missing, a name the template
    // doesn't declare, or a parameter used but not declared.
    static nlohmann::json apply(const nlohmann::json& declared, const nlohmann::json& values,
                                const nlohmann::json& objects, const std::string& file,
                                const std::string& valuesLabel);
    static std::string text(const nlohmann::json& value);
};

} // namespace engine
