/*
 * Fills a template's parameters into a copy of its objects. The given values are first checked
 * against the declared names and merged with the defaults; the merged set is then put in place of
 * the "$" names in one walk over the JSON tree. The walk carries a path such as "/objects/0/name",
 * which an error reports as the place of the fault.
 */
#include "platform/core/template_parameters.hpp"

#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/core/errors.hpp"

namespace engine {

namespace {

using nlohmann::json;

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The parameter a whole string names ("$name" or "${name}"), or "".
std::string wholeName(const std::string& s) {
    if (s.size() < 2 || s[0] != '$') return "";
    if (s[1] == '{') return s.back() == '}' && s.size() > 3 ? s.substr(2, s.size() - 3) : "";
    // One character outside a name, as in "$n-1", makes this a longer text, and the caller then
    // replaces piece by piece.
    for (std::size_t i = 1; i < s.size(); ++i)
        if (!isNameChar(s[i])) return "";
    return s.substr(1);
}

// Holds references, so the merged values and the file name must outlive it; apply() uses it within
// a single expression.
struct Substitution {
    const json& values;
    const std::string& file;

    const json& value(const std::string& name, const std::string& pointer) const {
        if (!values.contains(name))
            throw SceneFileError(file, pointer, "no parameter \"" + name + "\" is declared");
        return values.at(name);
    }

    // Builds a new tree and leaves the template as it was. Keys are copied unchanged, and an
    // inserted value isn't walked again, so a "$" inside a value stays as text.
    json walk(const json& j, const std::string& pointer) const {
        if (j.is_object()) {
            json out = json::object();
            for (auto it = j.begin(); it != j.end(); ++it)
                out[it.key()] = walk(it.value(), pointer + "/" + it.key());
            return out;
        }
        if (j.is_array()) {
            json out = json::array();
            for (std::size_t i = 0; i < j.size(); ++i)
                out.push_back(walk(j[i], pointer + "/" + std::to_string(i)));
            return out;
        }
        if (!j.is_string()) return j;
        const std::string& s = j.get_ref<const std::string&>();
        if (s.find('$') == std::string::npos) return j;
        if (std::string name = wholeName(s); !name.empty()) return value(name, pointer);
        std::string out;
        for (std::size_t i = 0; i < s.size();) {
            if (s[i] != '$') {
                out += s[i++];
                continue;
            }
            std::size_t start = i + 1, end;
            if (start < s.size() && s[start] == '{') {
                end = s.find('}', start);
                if (end == std::string::npos)
                    throw SceneFileError(file, pointer, "expected \"}\" after \"${\"");
                out += TemplateParameters::text(value(s.substr(start + 1, end - start - 1), pointer));
                i = end + 1;
            } else {
                // The name takes as many name characters as follow: "$ab" asks for "ab", while
                // "${a}b" asks for "a" and then adds "b". With n = 3.0, "Coin_$n!" becomes
                // "Coin_3!".
                end = start;
                while (end < s.size() && isNameChar(s[end]))
                    ++end;
                if (end == start)
                    throw SceneFileError(file, pointer, "expected a parameter name after \"$\"");
                out += TemplateParameters::text(value(s.substr(start, end - start), pointer));
                i = end;
            }
        }
        return out;
    }
};

} // namespace

std::string TemplateParameters::text(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 3.0 gives "3" and 0.5 goes on to the stream. The limit keeps the cast within the range
        // of long long.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
        std::ostringstream o;
        o.precision(9);
        o << d;
        return o.str();
    }
    // Integers, booleans, null, lists and objects appear as their JSON text, so true gives "true".
    return value.dump();
}

json TemplateParameters::apply(const json& declared, const json& values, const json& objects,
                               const std::string& file, const std::string& valuesLabel) {
    if (!declared.is_object())
        throw SceneFileError(file, "/parameters", "expected {\"name\": default or null, ...}");
    json merged = json::object();
    // Unknown names are refused before anything is merged, so a misspelt parameter is reported
    // instead of silently leaving the default in place.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!declared.contains(it.key()))
            throw SceneFileError(valuesLabel, it.key(), "\"" + it.key() + "\" is not a parameter of " + file);
    for (auto it = declared.begin(); it != declared.end(); ++it) {
        // A value that is given wins even when it is null; a null default means "required" just
        // when no value is given.
        if (values.contains(it.key()))
            merged[it.key()] = values.at(it.key());
        else if (it.value().is_null())
            throw SceneFileError(valuesLabel, it.key(),
                                 "expected a value for \"" + it.key() + "\" (needed by " + file + ")");
        else
            merged[it.key()] = it.value();
    }
    return Substitution{merged, file}.walk(objects, "/objects");
}

} // namespace engine
