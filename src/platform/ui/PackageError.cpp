/*
 * Joins the problems into one newline-separated what() text, which the base class takes before the
 * vector is moved into problems_.
 */
#include "platform/ui/PackageError.h"

namespace ui {

namespace {
std::string joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& problem : problems) {
    if (!text.empty()) text += '\n';
    text += problem;
  }
  return text;
}
}  // namespace

PackageError::PackageError(std::vector<std::string> problems)
    : std::runtime_error(joined(problems)), problems_(std::move(problems)) {}

}  // namespace ui
