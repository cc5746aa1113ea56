// F12's picture in the game folder, in a window on SDL's offscreen video driver: a new file under
// a name no file holds, so that nothing there is replaced and nothing planted there, a link
// above all, leads the picture elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "hosts/window/window_share.hpp"
#include "support/files.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;

constexpr DateTime NOW{2026, 12, 20, 9, 5, 1};
const std::string SAVED_TITLE = "ヌエラタ - 保存しました: ";

class WindowShare : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ::setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    static void TearDownTestSuite() { ::unsetenv("SDL_VIDEODRIVER"); }

    std::string share() { return share_from_window(window_, std::nullopt, folder_, NOW); }

    testing_support::TemporaryFolder scratch_{"nuerata-window-share"};
    fs::path folder_ = scratch_.path() / "game";
    fs::path outside_ = scratch_.path() / "outside";
    Window window_;
};

bool is_png(const fs::path& file) {
    return read_file(file).starts_with("\x89PNG\r\n\x1a\n");
}

TEST_F(WindowShare, SavesANewFileNamedForTheTime) {
    fs::create_directory(folder_);
    const fs::path first = folder_ / "nuerata-2026-12-20-090501.png";
    EXPECT_EQ(share(), SAVED_TITLE + first.string());
    EXPECT_TRUE(is_png(first));
    // The same second again: the next number, the first picture kept.
    const std::string kept = read_file(first);
    EXPECT_EQ(share(), SAVED_TITLE + (folder_ / "nuerata-2026-12-20-090501-2.png").string());
    EXPECT_EQ(read_file(first), kept);
}

// A link planted under the picture's name, leading out of the folder to a file or to nothing yet,
// is passed over as a file there is.
TEST_F(WindowShare, NeverWritesThroughALinkPlantedInTheFolder) {
    fs::create_directory(folder_);
    fs::create_directory(outside_);
    testing_support::write_file(outside_ / "victim.txt", "precious");
    fs::create_symlink(outside_ / "created.png", folder_ / "nuerata-2026-12-20-090501.png");
    fs::create_symlink(outside_ / "victim.txt", folder_ / "nuerata-2026-12-20-090501-2.png");

    const fs::path saved = folder_ / "nuerata-2026-12-20-090501-3.png";
    EXPECT_EQ(share(), SAVED_TITLE + saved.string());
    EXPECT_TRUE(is_png(saved));
    EXPECT_FALSE(fs::exists(outside_ / "created.png"));
    EXPECT_EQ(read_file(outside_ / "victim.txt"), "precious");
    EXPECT_TRUE(fs::is_symlink(folder_ / "nuerata-2026-12-20-090501.png"));
}

TEST_F(WindowShare, SaysWhyNothingWasSaved) {
    const fs::path file = folder_ / "nuerata-2026-12-20-090501.png";
    EXPECT_EQ(share(),
              "ヌエラタ - 保存できません: " + file.string() + ": No such file or directory");
    EXPECT_FALSE(fs::exists(folder_));
}

}  // namespace
}  // namespace nuerata
