// The Debian package: dpkg-buildpackage makes it from a copy of the sources as debian/ says,
// lintian finds nothing to warn of, dpkg-deb unpacks it into a fresh root, its bash completion
// completes, and the game installed there, in /usr/games, starts in a terminal, finds its sample
// decks in /usr/share/games/nuerata and plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/process.hpp"
#include "support/sample_decks.hpp"
#include "support/tmux.hpp"
#include "version.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::built_deck_folder;
using testing_support::built_decks;
using testing_support::read_file;
using testing_support::run;
using testing_support::TemporaryFolder;
using testing_support::Tmux;

// Each test gets its own temporary folder, and make_package, the unpacked root and the game all
// work inside it. make_package hands back a path for the test to unpack; the test then starts the
// game in tmux_ and exited_with_0 waits for its end.
class DebianPackage : public ::testing::Test {
  protected:
    // A failed assertion here makes GoogleTest skip the test body, so the screen texts in Japanese
    // are never compared under a locale that cannot show them.
    void SetUp() override { ASSERT_TRUE(testing_support::use_utf8_locale()); }
    void TearDown() override { tmux_.reset(); }

    // Builds the package from the sources as they are now (committed or not) in the work
    // folder; its path, or empty.
    fs::path make_package() {
        // The sources go one level below work_ because dpkg-buildpackage leaves its products in
        // the parent of the source tree, which is where the loop below looks. NUERATA_VERSION must
        // be a string literal to join the one before it.
        const fs::path sources = work_ / ("nuerata-" NUERATA_VERSION);
        fs::create_directories(sources);
        // The two paths are passed as $0 and $1, so spaces in them need no quoting. git lists
        // tracked files and untracked ones that are not ignored, NUL-terminated so that odd names
        // survive. As tar is told not to recurse, a listed directory does not bring in contents
        // git left out.
        const auto copied = run({"bash", "-c",
                                 "cd \"$0\" && git ls-files -z -co --exclude-standard | "
                                 "tar --null --no-recursion --ignore-failed-read -cf - -T - | "
                                 "tar -xf - -C \"$1\"",
                                 testing_support::source_folder().string(), sources.string()});
        // These checks are EXPECT because ASSERT cannot be used in a function that returns a
        // value. After a failure the method goes on, and the caller stops on an empty path.
        EXPECT_EQ(copied.status, 0) << copied.output << copied.errors;
        testing_support::RunOptions options;
        options.environment = testing_support::environment_with({"DEB_BUILD_OPTIONS=parallel=4"});
        // -us and -uc leave the results unsigned, so no signing key is needed, and -b builds
        // binary packages only.
        const auto built = run(
            {"bash", "-c", "cd \"$0\" && dpkg-buildpackage -us -uc -b", sources.string()}, options);
        EXPECT_EQ(built.status, 0) << built.output << built.errors;
        // The underscore in the prefix matters: a debug symbol package would be named
        // nuerata-dbgsym_ and so on, and does not match. The extension leaves out the .changes and
        // .buildinfo files that share the prefix.
        for (const auto& entry : fs::directory_iterator(work_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("nuerata_") && entry.path().extension() == ".deb") {
                return entry.path();
            }
        }
        return {};
    }

    // Asked for a single field, dpkg-deb prints its bare value and a newline, hence the "\n" in
    // the comparisons.
    std::string field(const fs::path& package, const std::string& name) {
        return run({"dpkg-deb", "-f", package.string(), name}).output;
    }

    // The game has ended with status 0 (the line may have scrolled off when the pane died).
    bool exited_with_0() {
        return testing_support::poll_until(
            [&] { return tmux_->history_contains("exit status 0"); });
    }

    TemporaryFolder folder_{"nuerata-package"};
    fs::path work_ = folder_.path();
    std::unique_ptr<Tmux> tmux_;
};

TEST_F(DebianPackage, PassesLintianUnpacksIntoARootAndTheGameStarts) {
    const fs::path package = make_package();
    ASSERT_FALSE(package.empty());
    const auto lintian = run({"lintian", "--fail-on", "error,warning", package.string()});
    EXPECT_EQ(lintian.status, 0) << lintian.output << lintian.errors;
    EXPECT_EQ(lintian.output, "");

    EXPECT_EQ(field(package, "Package"), "nuerata\n");
    EXPECT_EQ(field(package, "Version"), std::string(NUERATA_VERSION) + "\n");
    EXPECT_EQ(field(package, "Section"), "games\n");
    const std::string depends = field(package, "Depends");
    for (const char* library : {"libsdl2", "libasound2", "libpng16-16", "libc6"}) {
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    }

    const fs::path root = work_ / "root";
    ASSERT_EQ(run({"dpkg-deb", "-x", package.string(), root.string()}).status, 0);
    const fs::path usr = root / "usr";
    for (const char* file :
         {"games/nuerata", "share/man/man6/nuerata.6.gz", "share/man/ja/man6/nuerata.6.gz",
          "share/doc/nuerata/copyright", "share/doc/nuerata/changelog.Debian.gz",
          "share/applications/nuerata.desktop", "share/icons/hicolor/48x48/apps/nuerata.png",
          "share/icons/hicolor/scalable/apps/nuerata.svg",
          "share/metainfo/io.github.nuerata.nuerata.metainfo.xml",
          "share/bash-completion/completions/nuerata", "share/zsh/vendor-completions/_nuerata",
          "share/fish/vendor_completions.d/nuerata.fish"}) {
        EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
    }
    for (const char* page : {"share/man/man6/nuerata.6.gz", "share/man/ja/man6/nuerata.6.gz"}) {
        EXPECT_NE(run({"zcat", (usr / page).string()})
                      .output.find(".I /usr/share/games/nuerata/decks/\n"),
                  std::string::npos)
            << page;
    }
    EXPECT_NE(read_file(usr / "share/doc/nuerata/copyright").find("License: Expat"),
              std::string::npos);
    const std::vector<std::string> decks = built_decks();
    ASSERT_FALSE(decks.empty());
    for (const std::string& deck : decks) {
        EXPECT_EQ(read_file(usr / "share/games/nuerata/decks" / deck),
                  read_file(built_deck_folder() / deck))
            << deck;
    }

    // The bash completion, which bash-completion loads by the command's name, completes it.
    const auto completed = run({"bash", "-c",
                                "source \"$0\" && COMP_WORDS=(nuerata ch) && COMP_CWORD=1 && "
                                "_nuerata && echo \"${COMPREPLY[*]}\"",
                                (usr / "share/bash-completion/completions/nuerata").string()});
    EXPECT_EQ(completed.output, "check\n") << completed.errors;

    const std::string game = (usr / "games/nuerata").string();
    EXPECT_EQ(run({game, "--version"}).output.rfind("nuerata " NUERATA_VERSION "\n", 0), 0u);

    // In an empty folder the installed game makes the game folder from the packaged decks.
    const fs::path empty = work_ / "empty";
    fs::create_directory(empty);
    const fs::path data = work_ / "data";
    tmux_ = std::make_unique<Tmux>(
        empty, "XDG_DATA_HOME=" + data.string() + " " + game + "; echo \"exit status $?\"");
    ASSERT_TRUE(tmux_->started());
    ASSERT_TRUE(tmux_->wait_for_text(15, 5, "ラタカードデータファイル")) << tmux_->screen().dump();
    EXPECT_TRUE(tmux_->screen().shows(20, 10, decks[0])) << tmux_->screen().dump();
    for (const std::string& deck : decks) {
        EXPECT_EQ(read_file(data / "nuerata" / deck), read_file(built_deck_folder() / deck))
            << deck;
    }
    tmux_->keys({"Escape"});
    EXPECT_TRUE(exited_with_0()) << tmux_->screen().dump();
}

}  // namespace
}  // namespace nuerata
