#include "platform/engine/Settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/engine/JsonParsing.h"
#include "platform/engine/TextClip.h"

namespace engine {

namespace {

// Keeps empty parts so that keyProblem() can refuse them: "a..b" gives "a", "" and "b". There is
// at least one part even for an empty key, which set() relies on when it calls back().
std::vector<std::string> partsOf(const std::string& key) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto dot = key.find('.', start);
    parts.push_back(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

std::string withArticle(std::string_view noun) {
  const bool vowel =
      !noun.empty() && std::string_view("aeiou").find(noun.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(noun);
}

// Bytes from 0x80 up pass, so UTF-8 names beyond ASCII are accepted. Without the cast they would
// be negative where char is signed.
bool isNameCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '-';
}

// Objects on both sides merge key by key; anything else, arrays included, is replaced whole.
// {"ads":{"b":3}} over {"ads":{"a":1,"b":2}} gives {"ads":{"a":1,"b":3}}.
void mergeInto(nlohmann::json& into, const nlohmann::json& from) {
  for (const auto& [key, value] : from.items()) {
    if (value.is_object() && into.contains(key) && into[key].is_object()) {
      mergeInto(into[key], value);
    } else {
      into[key] = value;
    }
  }
}

}  // namespace

bool Settings::mergeFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;
  std::error_code folder;
  // Opening a folder as a stream can succeed on Linux, with only the reading failing, so it needs
  // a check of its own.
  if (std::filesystem::is_directory(file, folder)) {
    if (error) *error = file.string() + ": is a folder, not a settings file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return mergeText(text.str(), file.string(), error);
}

bool Settings::mergeText(const std::string& text, const std::string& source, std::string* error) {
  std::string problem;
  const auto parsed = parseJson<nlohmann::json>(text, problem, {.comments = true});
  if (!parsed) {
    if (error) *error = source + ": " + problem;
    return false;
  }
  if (!parsed->is_object()) {
    if (error) *error = source + ": settings must be a JSON object";
    return false;
  }
  mergeInto(root_, *parsed);
  return true;
}

std::string Settings::keyProblem(const std::string& key) {
  const std::string shown = "'" + clipped(key) + "'";
  if (key.empty()) return "a settings key cannot be empty";
  for (const std::string& part : partsOf(key)) {
    if (part.empty())
      return "settings key " + shown + " has an empty part (two dots, or a dot at an end)";
    if (!std::all_of(part.begin(), part.end(), isNameCharacter)) {
      return "settings key " + shown +
             " may hold only letters, digits, '_' and '-' between its dots";
    }
  }
  return {};
}

bool Settings::set(const std::string& key, nlohmann::json value, std::string* error) {
  const auto refuse = [&](std::string problem) {
    if (error) *error = std::move(problem);
    return false;
  };
  if (std::string problem = keyProblem(key); !problem.empty()) return refuse(problem);
  const std::vector<std::string> parts = partsOf(key);
  nlohmann::json* group = &root_;
  std::string walked;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    walked += (i ? "." : "") + parts[i];
    // operator[] adds a missing key as null, which the next line turns into a group. Below a new
    // group everything is new too, so a refusal can only come before anything has changed.
    nlohmann::json& next = (*group)[parts[i]];
    if (next.is_null()) next = nlohmann::json::object();
    if (!next.is_object()) {
      return refuse("settings key '" + clipped(key) + "': " + walked + " holds " +
                    withArticle(next.type_name()) + ", not a group of settings");
    }
    group = &next;
  }
  (*group)[parts.back()] = std::move(value);
  return true;
}

// A stored null comes back as a JSON null, distinct from the nullopt of a missing key.
std::optional<nlohmann::json> Settings::find(const std::string& key) const {
  if (!keyProblem(key).empty()) return std::nullopt;
  const nlohmann::json* at = &root_;
  for (const std::string& part : partsOf(key)) {
    if (!at->is_object()) return std::nullopt;
    const auto found = at->find(part);
    if (found == at->end()) return std::nullopt;
    at = &*found;
  }
  return *at;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  const auto value = find(key);
  return value && value->is_string() ? value->get<std::string>() : fallback;
}

double Settings::getNumber(const std::string& key, double fallback) const {
  const auto value = find(key);
  return value && value->is_number() ? value->get<double>() : fallback;
}

// The parser stores non-negative integers as unsigned, so each kind gets its own range check.
// 3000000000 does not fit a 32-bit int and gives the fallback, as does 3.0, which is a float.
int Settings::getInt(const std::string& key, int fallback) const {
  const auto value = find(key);
  if (!value || !value->is_number_integer()) return fallback;
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    return std::in_range<int>(number) ? static_cast<int>(number) : fallback;
  }
  const auto number = value->get<std::int64_t>();
  return std::in_range<int>(number) ? static_cast<int>(number) : fallback;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  const auto value = find(key);
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}

bool Settings::isSecret(const std::string& key) const {
  const auto secrets = find("secrets");
  if (!secrets || !secrets->is_array()) return false;
  for (const auto& secret : *secrets) {
    if (secret.is_string() && secret.get<std::string>() == key) return true;
  }
  return false;
}

std::string Settings::describe(const std::string& key) const {
  // Checked before the lookup, so a secret is masked whether or not it is set.
  if (isSecret(key)) return "(secret)";
  const auto value = find(key);
  // A --set value is any text the shell passed, not always UTF-8.
  return value ? value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "(unset)";
}

}  // namespace engine
