// The scripted driver over the real main scene and package, down to a PNG
// drawn by the software renderer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/driver/ScriptRunner.h"
#include "support/GameHarness.h"

namespace {

// Both sizes stay zero when the file is not a PNG.
struct PngHeader {
  std::uint32_t width = 0, height = 0;
};

// A PNG starts with an 8-byte signature, then the first chunk's length and type at 4 bytes each,
// so width sits at offset 16 and height at 20. 24 bytes are therefore enough.
PngHeader readPngHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(24, '\0');
  in.read(bytes.data(), 24);
  const auto be32 = [&](int at) {
    // PNG numbers are big-endian. The cast to an unsigned byte comes first because char may be
    // signed: in 720, stored as 00 00 02 D0, the D0 would otherwise widen to a negative number and
    // spoil the sum.
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint8_t(bytes[at + 3]);
  };
  // A missing or short file leaves zero bytes in the buffer, so it ends here too.
  if (bytes.compare(1, 3, "PNG") != 0) return {};
  return {be32(16), be32(20)};
}

TEST(DriverScreenshot, ScriptClicksAdvancesDumpsAndShootsTheMainPanel) {
  testing_support::GameHarness game;
  const auto shot = game.dir() / "main.png";
  std::istringstream script(
      "# the main panel as a player first sees it\n"
      "click ui_Game.f_ui_顶部.f_btn_设置\n"
      "advance 2\n"
      "dump ui_Game.f_ui_底部.f_btn_突破\n"
      "windows\n"
      "screenshot " +
      shot.string() + "\n");
  std::ostringstream out, err;
  ASSERT_EQ(app::runDriverScript(game.driver(), script, out, err), 0) << err.str();

  // Of the script's commands only dump and windows are expected to print, so the lines are read in
  // that order.
  std::istringstream lines(out.str());
  std::string dumped, windows;
  std::getline(lines, dumped);
  std::getline(lines, windows);
  const auto button = nlohmann::json::parse(dumped);
  EXPECT_EQ(button["kind"], "Button_text_PuTong");
  EXPECT_EQ(button["visible"], true);
  EXPECT_EQ(windows, "[\"窗口_设置\"]") << "the click before the first advance opened it";

  const auto header = readPngHeader(shot);
  EXPECT_EQ(header.width, 1280u);
  EXPECT_EQ(header.height, 720u);
  // The comparison returns a description of the mismatch, and an empty one means the images agree.
  const std::string difference = testing_support::ReferenceImage::compare(shot, "driver-main.png");
  EXPECT_TRUE(difference.empty()) << difference;
}

}  // namespace
