#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

// A package that cannot be used. what() holds every problem found, one a line, each
// naming the file, the item and the field:
//   assets/ui/Main/ui_玩家.json: item ui_玩家: children[3].kind: unknown kind 'lable'
class PackageError : public std::runtime_error {
 public:
  explicit PackageError(std::vector<std::string> problems);
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
};

}  // namespace ui
