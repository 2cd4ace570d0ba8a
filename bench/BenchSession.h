#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"

namespace bench {

// The whole game headless on a fresh save folder, with no time server to wait for.
inline std::unique_ptr<app::GameSession> openSession(const std::filesystem::path& folder,
                                                     std::uint64_t seed) {
  std::filesystem::remove_all(folder);
  app::LaunchOptions options;
  options.headless = true;
  options.seed = seed;
  options.dataDir = folder;
  options.settingAssignments = {"timeServer=\"\""};
  std::string error;
  auto session = app::GameSession::open(options, &error);
  if (!session) throw std::runtime_error(error);
  return session;
}

}  // namespace bench
