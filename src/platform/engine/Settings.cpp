#include "platform/engine/Settings.h"

#include <cstdlib>
#include <fstream>

namespace engine {

namespace {

nlohmann::json::json_pointer pointerFor(const std::string& key) {
  std::string path;
  std::size_t start = 0;
  while (start <= key.size()) {
    const auto dot = key.find('.', start);
    const auto part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    path += "/" + part;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return nlohmann::json::json_pointer(path);
}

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
  std::ifstream in(file);
  if (!in) return true;
  try {
    const auto parsed = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
    if (!parsed.is_object()) {
      if (error) *error = file.string() + ": settings must be a JSON object";
      return false;
    }
    mergeInto(root_, parsed);
    return true;
  } catch (const nlohmann::json::parse_error& failure) {
    if (error) *error = file.string() + ": " + failure.what();
    return false;
  }
}

bool Settings::mergeAssignment(const std::string& assignment, std::string* error) {
  const auto equals = assignment.find('=');
  if (equals == std::string::npos || equals == 0) {
    if (error) *error = "expected key=value, got '" + assignment + "'";
    return false;
  }
  const std::string key = assignment.substr(0, equals);
  const std::string text = assignment.substr(equals + 1);
  auto value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  set(key, value.is_discarded() ? nlohmann::json(text) : value);
  return true;
}

void Settings::set(const std::string& key, nlohmann::json value) {
  root_[pointerFor(key)] = std::move(value);
}

std::optional<nlohmann::json> Settings::find(const std::string& key) const {
  const auto pointer = pointerFor(key);
  if (!root_.contains(pointer)) return std::nullopt;
  return root_.at(pointer);
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  const auto value = find(key);
  return value && value->is_string() ? value->get<std::string>() : fallback;
}

double Settings::getNumber(const std::string& key, double fallback) const {
  const auto value = find(key);
  return value && value->is_number() ? value->get<double>() : fallback;
}

int Settings::getInt(const std::string& key, int fallback) const {
  const auto value = find(key);
  return value && value->is_number_integer() ? value->get<int>() : fallback;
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
  if (isSecret(key)) return "(secret)";
  const auto value = find(key);
  return value ? value->dump() : "(unset)";
}

std::filesystem::path Settings::playerFile() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    return std::filesystem::path(config) / "xiantu" / "settings.json";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".config" / "xiantu" / "settings.json";
}

}  // namespace engine
