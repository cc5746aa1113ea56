// The player's game folder: where it is, how it is made and filled once with the sample decks,
// that nothing in it is ever replaced, and that the game plays there only when the folder it
// was given holds no card data file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/posix/game_folder.hpp"
#include "support/deck_file.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "support/sample_decks.hpp"
#include "support/tmux.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::built_deck_folder;
using testing_support::built_decks;
using testing_support::DeckFile;
using testing_support::nuerata_program;
using testing_support::read_file;
using testing_support::TemporaryFolder;
using testing_support::Tmux;
using testing_support::write_file;

class GameFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(decks_);
        write_file(decks_ / "one.dat", "genr\r\none\r\n");
        write_file(decks_ / "two.dat", "genr\r\ntwo\r\n");
        write_file(decks_ / "notes.txt", "not a deck");
        fs::permissions(decks_ / "one.dat", fs::perms::owner_read | fs::perms::group_read);
    }
    void TearDown() override { tmux_.reset(); }

    // The game has ended with status 0 (the line may have scrolled off when the pane died).
    bool exited_with_0() {
        return testing_support::poll_until(
            [&] { return tmux_->history_contains("exit status 0"); });
    }

    TemporaryFolder folder_{"nuerata-folder"};
    fs::path work_ = folder_.path();
    fs::path decks_ = work_ / "decks";
    std::unique_ptr<Tmux> tmux_;
};

TEST_F(GameFolder, WhereItIs) {
    EXPECT_EQ(game_folder_path("/data", "/home/p"), fs::path("/data/nuerata"));
    EXPECT_EQ(game_folder_path("", "/home/p"), fs::path("/home/p/.local/share/nuerata"));
    // The XDG rules ignore a relative XDG_DATA_HOME.
    EXPECT_EQ(game_folder_path("data", "/home/p"), fs::path("/home/p/.local/share/nuerata"));
    EXPECT_EQ(game_folder_path("", ""), fs::path());
    EXPECT_EQ(game_folder_path("", "home"), fs::path());
}

TEST_F(GameFolder, MadeAndFilledOnceAndNeverReplaced) {
    const fs::path folder = work_ / "data" / "nuerata";
    EXPECT_FALSE(holds_card_data(folder));
    ASSERT_EQ(prepare_game_folder(folder, decks_), "");
    EXPECT_TRUE(holds_card_data(folder));
    EXPECT_EQ(read_file(folder / "one.dat"), "genr\r\none\r\n");
    EXPECT_EQ(read_file(folder / "two.dat"), "genr\r\ntwo\r\n");
    EXPECT_FALSE(fs::exists(folder / "notes.txt")) << "only card data files are copied";
    // A deck installed read-only can be edited in the game folder.
    EXPECT_NE(fs::status(folder / "one.dat").permissions() & fs::perms::owner_write,
              fs::perms::none);

    // The player edits one deck, removes another and saves works: all of it stays.
    write_file(folder / "one.dat", "genr\r\nmine\r\n");
    fs::remove(folder / "two.dat");
    write_file(folder / "rata.txt", "works\r\n");
    ASSERT_EQ(prepare_game_folder(folder, decks_), "");
    EXPECT_EQ(read_file(folder / "one.dat"), "genr\r\nmine\r\n");
    EXPECT_FALSE(fs::exists(folder / "two.dat"));
    EXPECT_EQ(read_file(folder / "rata.txt"), "works\r\n");
}

TEST_F(GameFolder, AFolderWithoutDecksIsFilledAroundWhatItHolds) {
    const fs::path folder = work_ / "nuerata";
    fs::create_directory(folder);
    write_file(folder / "rata.txt", "works\r\n");
    write_file(folder / "two.DAT.txt", "kept");
    ASSERT_EQ(prepare_game_folder(folder, decks_), "");
    EXPECT_EQ(read_file(folder / "rata.txt"), "works\r\n");
    EXPECT_EQ(read_file(folder / "two.dat"), "genr\r\ntwo\r\n");
    EXPECT_EQ(read_file(folder / "two.DAT.txt"), "kept");
}

// A folder holds card data only for a file the game lists: a regular file, or a link to one,
// named *.dat.  The search reads the folder a few entries at a time, and on to its end.
TEST_F(GameFolder, HoldsCardDataForTheFilesTheGameLists) {
    const fs::path folder = work_ / "many";
    fs::create_directory(folder);
    for (int i = 0; i < 2000; ++i) {
        write_file(folder / ("note" + std::to_string(i) + ".txt"), "");
    }
    fs::create_directory(folder / "folder.dat");
    fs::create_symlink("nowhere", folder / "broken.dat");
    ASSERT_EQ(::mkfifo((folder / "fifo.dat").c_str(), 0600), 0);
    write_file(work_ / "elsewhere.txt", "genr\r\nx\r\n");
    EXPECT_FALSE(holds_card_data(folder));
    fs::create_symlink(work_ / "elsewhere.txt", folder / "link.dat");
    EXPECT_TRUE(holds_card_data(folder));
    fs::remove(folder / "link.dat");
    write_file(folder / "deck.DAT", "");
    EXPECT_TRUE(holds_card_data(folder));
}

TEST_F(GameFolder, WhatCannotBeMadeIsSaid) {
    write_file(work_ / "file", "");
    EXPECT_NE(prepare_game_folder(work_ / "file" / "nuerata", decks_), "");
    // Without sample decks the folder is made, empty.
    EXPECT_EQ(prepare_game_folder(work_ / "bare", work_ / "no-decks"), "");
    EXPECT_TRUE(fs::is_directory(work_ / "bare"));
    EXPECT_FALSE(holds_card_data(work_ / "bare"));
}

// A copy cut short (a full disk, a file-size limit) leaves no deck that would play cut, and no
// folder that holds card data but misses the other decks: the next start fills it.
TEST_F(GameFolder, ACopyThatFailsLeavesTheFolderAsItWas) {
    write_file(decks_ / "zz.dat", "genr\r\n" + std::string(3000, 'z') + "\r\n");
    const fs::path folder = work_ / "nuerata";
    rlimit old_limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_limit;
    limit.rlim_cur = 2000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string problem = prepare_game_folder(folder, decks_);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    ::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(problem, "the sample deck zz.dat could not be copied: File too large");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder)) << "no copy and no temporary file is left";

    ASSERT_EQ(prepare_game_folder(folder, decks_), "");
    for (const char* name : {"one.dat", "two.dat", "zz.dat"}) {
        EXPECT_EQ(read_file(folder / name), read_file(decks_ / name)) << name;
    }
}

// The binary: an empty folder sends the game to the game folder, made from the sample decks
// the build made; a folder with a card data file keeps it, given as the current folder or by
// name.
TEST_F(GameFolder, TheGamePlaysThereOnlyWithoutACardFileWhereItStarts) {
    ASSERT_TRUE(testing_support::use_utf8_locale());
    const fs::path empty = work_ / "empty";
    const fs::path data = work_ / "data";
    fs::create_directory(empty);
    const std::string environment = "XDG_DATA_HOME=" + data.string() + " ";
    tmux_ = std::make_unique<Tmux>(empty,
                                   environment + nuerata_program() + "; echo \"exit status $?\"");
    ASSERT_TRUE(tmux_->started());
    ASSERT_TRUE(tmux_->wait_for_text(15, 5, "ラタカードデータファイル")) << tmux_->screen().dump();
    const std::vector<std::string> decks = built_decks();
    ASSERT_FALSE(decks.empty());
    EXPECT_TRUE(tmux_->screen().shows(20, 10, decks[0])) << tmux_->screen().dump();
    for (const std::string& deck : decks) {
        EXPECT_EQ(read_file(data / "nuerata" / deck), read_file(built_deck_folder() / deck));
    }
    // The game's header goes to the game folder's rata.txt, not to the empty folder.
    tmux_->keys({"Enter"});
    ASSERT_TRUE(tmux_->wait_for_text(34, 2, "   1")) << tmux_->screen().dump();
    EXPECT_TRUE(testing_support::poll_until(
        [&] { return !read_file(data / "nuerata" / "rata.txt").empty(); }));
    EXPECT_FALSE(fs::exists(empty / "rata.txt"));
    tmux_->keys({"Escape", "y"});
    ASSERT_TRUE(exited_with_0()) << tmux_->screen().dump();

    // A folder of the player's own, by name from the empty folder: played in, the game folder
    // left alone.
    const fs::path own = work_ / "own";
    fs::create_directory(own);
    DeckFile deck;
    deck.genre = "自分の";
    deck.cards = DeckFile::numbered_cards(10);
    write_file(own / "mine.dat", deck.bytes());
    fs::remove_all(data);
    tmux_ = std::make_unique<Tmux>(
        empty, environment + nuerata_program() + " " + own.string() + "; echo \"exit status $?\"");
    ASSERT_TRUE(tmux_->started());
    ASSERT_TRUE(tmux_->wait_for_text(38, 10, "自分の")) << tmux_->screen().dump();
    EXPECT_TRUE(tmux_->screen().shows(20, 10, "mine.dat"));
    EXPECT_TRUE(tmux_->screen().shows(20, 11, "          ")) << "only the folder's own deck\n"
                                                             << tmux_->screen().dump();
    tmux_->keys({"Escape"});
    ASSERT_TRUE(exited_with_0()) << tmux_->screen().dump();
    EXPECT_FALSE(fs::exists(data));
}

}  // namespace
}  // namespace nuerata
