// The game in a real terminal: tmux runs build/nuerata in an 80 x 25 pane, the tests type with
// send-keys, read the pane with capture-pane and check texts at their columns, the bytes of
// rata.txt and the terminal's state once the game has ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/deck_file.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "support/sjis_file.hpp"
#include "support/tmux.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::animals_deck;
using testing_support::DeckFile;
using testing_support::nuerata_program;
using testing_support::PaneScreen;
using testing_support::poll_until;
using testing_support::read_file;
using testing_support::run;
using testing_support::sjis;
using testing_support::TemporaryFolder;
using testing_support::Tmux;
using testing_support::write_file;

// A folder of card files and a pane that runs the game in it, from a script that records the
// terminal's settings before and after, and keeps the pane open afterwards.
class TerminalGame : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(run({"tmux", "-V"}).status, 0)
            << "tmux is missing: scripts/install-deps installs it";
    }

    void SetUp() override {
        ASSERT_TRUE(testing_support::use_utf8_locale());
        fs::create_directory(cards_);
    }
    void TearDown() override { tmux_.reset(); }

    void put_deck(const std::string& name, const DeckFile& deck) {
        write_file(cards_ / name, deck.bytes());
    }

    // Starts the game in the pane, through `launcher` ("prlimit ... --") when given, with the
    // tmux `options` (Tmux).  The outer shell traps SIGINT and SIGQUIT (a trap, unlike ignoring,
    // does not pass on to the game), so that it lives on when they end the game.
    void start_game(const std::string& launcher = "",
                    const std::vector<std::vector<std::string>>& options = {}) {
        const std::string work = base_.string();
        const std::string script = "trap : INT QUIT; stty -g > " + work +
                                   "/stty-before; echo 'before the game'; "
                                   "sh -c 'echo $$ > " +
                                   work + "/pid; exec " + launcher + nuerata_program() +
                                   "'; "
                                   "echo \"exit status $?\"; stty -g > " +
                                   work + "/stty-after; exec cat -v";
        tmux_ = std::make_unique<Tmux>(cards_, script, options);
        ASSERT_TRUE(tmux_->started());
    }
    Tmux& pane() { return *tmux_; }

    pid_t game_pid() {
        std::string text;
        const bool written = poll_until([&] {
            text = read_file(base_ / "pid");
            return !text.empty() && text.back() == '\n';
        });
        return written ? static_cast<pid_t>(std::stoi(text)) : 0;
    }

    std::string saved_works() const { return read_file(cards_ / "rata.txt"); }
    // Waits until rata.txt holds `count` lines.
    bool wait_for_saved_lines(int count) {
        return poll_until([&] {
            const std::string bytes = saved_works();
            return std::count(bytes.begin(), bytes.end(), '\n') >= count;
        });
    }

    // Starts the game with the animals deck and waits for its first round; `pid` is the game's.
    void start_a_round(pid_t& pid) {
        put_deck("animals.dat", animals_deck());
        start_game();
        choose({"Enter"});
        ASSERT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
        pid = game_pid();
        ASSERT_GT(pid, 0);
    }

    // Waits for the chooser with its files, then for the game screen after `keys`.
    void choose(const std::vector<std::string>& keys) {
        ASSERT_TRUE(pane().wait_for_text(15, 5, "ラタカードデータファイル"))
            << pane().screen().dump();
        pane().keys(keys);
    }

    // The game has ended: the shell printed its status (any but 0 for a negative `status`).
    void expect_exit_status(int status) {
        if (status < 0) {
            EXPECT_TRUE(pane().wait_for([](const PaneScreen& screen) {
                return screen.contains("exit status ") && !screen.contains("exit status 0");
            })) << pane().screen().dump();
            return;
        }
        EXPECT_TRUE(pane().wait_for_anywhere("exit status " + std::to_string(status)))
            << pane().screen().dump();
    }

    // The terminal is as it was before the game: the same termios settings, the normal screen
    // with what it showed, the cursor visible, and Shift+Enter no longer an extended key.
    void expect_terminal_restored() {
        ASSERT_TRUE(pane().wait_for_anywhere("exit status")) << pane().screen().dump();
        ASSERT_TRUE(pane().wait_for(
            [&](const PaneScreen&) { return !read_file(base_ / "stty-after").empty(); }));
        EXPECT_EQ(read_file(base_ / "stty-after"), read_file(base_ / "stty-before"));
        EXPECT_EQ(pane().format("#{alternate_on}"), "0");
        EXPECT_EQ(pane().format("#{cursor_flag}"), "1");
        // What the normal screen held (a sanitizer's report may have scrolled it up).
        EXPECT_TRUE(pane().history_contains("before the game")) << pane().screen().dump();
        pane().keys({"S-Enter", "x", "Enter"});
        ASSERT_TRUE(pane().wait_for_anywhere("x")) << pane().screen().dump();
        EXPECT_FALSE(pane().screen().contains("^[[")) << pane().screen().dump();
    }

    TemporaryFolder folder_{"nuerata-tmux"};
    fs::path base_ = folder_.path();
    fs::path cards_ = base_ / "cards";
    std::unique_ptr<Tmux> tmux_;
};

// The length of the empty line and date-and-time line that begin a game header
// ("\r\n2026-12-20  9:05:07\r\n"), or 0 when `bytes` does not begin with them.
std::size_t date_lines_length(const std::string& bytes) {
    if (bytes.rfind("\r\n", 0) != 0) {
        return 0;
    }
    const std::size_t end = bytes.find("\r\n", 2);
    if (end == std::string::npos) {
        return 0;
    }
    const std::string line = bytes.substr(2, end - 2);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    if (std::sscanf(line.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute,
                    &second, &used) != 6 ||
        used != static_cast<int>(line.size()) || line[line.size() - 3] != ':' ||
        line[line.size() - 6] != ':') {
        return 0;
    }
    return end + 2;
}

TEST_F(TerminalGame, PlaysAWorkWithASymbolAndSavesIt) {
    put_deck("animals.dat", animals_deck());
    start_game();
    ASSERT_TRUE(pane().wait_for_text(15, 5, "ラタカードデータファイル")) << pane().screen().dump();
    PaneScreen screen = pane().screen();
    EXPECT_TRUE(screen.shows(20, 10, "animals.dat")) << screen.dump();
    EXPECT_TRUE(screen.shows(38, 10, "動物"));
    EXPECT_TRUE(screen.reversed(20, 10)) << "the file is highlighted";
    // Box drawing in a narrow terminal: each character and the line leaving it, two columns.
    EXPECT_TRUE(screen.shows(1, 1, "┌─ヌエラタ ver 1.00  by Pelorin ──")) << screen.dump();
    EXPECT_TRUE(screen.shows(79, 1, "┐ "));
    EXPECT_TRUE(screen.shows(73, 4, "┌───────"));
    pane().keys({"Enter"});

    ASSERT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
    screen = pane().screen();
    EXPECT_TRUE(screen.shows(15, 2, "動物")) << screen.dump();
    EXPECT_TRUE(screen.shows(60, 2, "  10"));  // cards loaded
    EXPECT_TRUE(screen.shows(73, 2, "   6"));  // cards left
    // Slot 0 at (9, 5): its number, frame and phrases; the current card's frame is reversed.
    EXPECT_TRUE(screen.shows(11, 5, "１"));
    EXPECT_TRUE(screen.shows(9, 6, "┌─────────────────────┐ "));
    EXPECT_TRUE(screen.reversed(9, 6));
    EXPECT_TRUE(screen.shows(9, 7, "│ ねこ"));
    EXPECT_FALSE(screen.reversed(11, 7 + 1)) << "いぬ is not selected";
    EXPECT_TRUE(screen.reversed(11, 7)) << "ねこ is selected";
    EXPECT_TRUE(screen.shows(11, 8, "いぬ"));
    // tmux does not say it tells SHIFT+RETURN from RETURN (it answers no XTQMODKEYS): the key
    // help names the key that stands for it here, and closes up behind it.
    EXPECT_TRUE(pane().wait_for_text(1, 25, " RET:決定  TAB:つなぎ決定後記号選択  ESC:戻る"))
        << pane().screen().dump();
    EXPECT_EQ(screen.foreground(2, 25), 97);  // white

    // The second phrase, then the first connector with SHIFT, which opens the symbol row.
    pane().keys({"Down", "Enter"});
    ASSERT_TRUE(pane().wait_for_text(9, 22, "いぬ")) << pane().screen().dump();
    screen = pane().screen();
    EXPECT_EQ(screen.foreground(11, 8), 34) << "a used card's phrases are blue";
    EXPECT_TRUE(screen.reversed(75, 5)) << "the first connector is highlighted";
    pane().keys({"S-Enter"});
    ASSERT_TRUE(pane().wait_for_text(73, 20, "？！… 、")) << pane().screen().dump();
    screen = pane().screen();
    EXPECT_TRUE(screen.reversed(73, 20)) << "？ is highlighted";
    EXPECT_FALSE(screen.reversed(75, 20)) << "！ is not";
    EXPECT_TRUE(screen.shows(9, 22, "いぬが"));
    // send-keys types SHIFT+RETURN as CSI 13;2u to a program that asked for modifyOtherKeys:
    // the terminal has shown that it tells it from RETURN, and the key help says so.
    EXPECT_TRUE(pane().wait_for_text(1, 25, " RET:決定  SHIFT+RET:つなぎ決定後記号選択  ESC:戻る"))
        << pane().screen().dump();

    // ！, then saved; Z typed ahead during the recording banner deals the next round.
    pane().keys({"Right", "Enter"});
    ASSERT_TRUE(pane().wait_for_text(9, 22, "いぬが！　")) << pane().screen().dump();
    pane().keys({"s", "z"});
    ASSERT_TRUE(wait_for_saved_lines(4));
    EXPECT_TRUE(pane().wait_for_text(34, 2, "   2")) << pane().screen().dump();

    const std::string bytes = saved_works();
    const std::size_t date_lines = date_lines_length(bytes);
    ASSERT_GT(date_lines, 0u) << bytes;
    EXPECT_EQ(bytes.substr(date_lines),
              sjis("  ジャンル：動物") + "\r\n" + sjis("　いぬが！　") + "\r\n");

    // Round 2 leaves two cards: Z ends the game, which says what it saved, and where.
    pane().keys({"z"});
    expect_exit_status(0);
    EXPECT_TRUE(pane().history_contains("\nThe deck has run out. 1 work saved in " +
                                        (fs::canonical(cards_) / "rata.txt").string() +
                                        "\nexit status 0"))
        << pane().screen().dump();
}

// 80 x 24, the size most terminals open at (tmux does not grow when asked): the game plays,
// with the key help in place of the work box's bottom edge at first and whenever ? or F1 asks
// for it, and a hint in the edge otherwise.
TEST_F(TerminalGame, PlaysInTwentyFourRows) {
    put_deck("animals.dat", animals_deck());
    start_game();
    pane().resize(80, 24);
    choose({"Enter"});
    ASSERT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
    ASSERT_TRUE(pane().wait_for_text(1, 24, " RET:決定  TAB:つなぎ決定後記号選択  ESC:戻る"))
        << pane().screen().dump();
    EXPECT_TRUE(pane().screen().shows(1, 23, "│ 　　　")) << "the work box stays";
    // The first key hides the help; the edge then says where it is.
    pane().keys({"Down"});
    ASSERT_TRUE(pane().wait_for_text(1, 24, "└───")) << pane().screen().dump();
    EXPECT_TRUE(pane().screen().shows(65, 24, "── ?:ヘルプ ──┘")) << pane().screen().dump();
    pane().keys({"?"});
    ASSERT_TRUE(pane().wait_for_text(1, 24, " RET:決定  TAB:")) << pane().screen().dump();
    pane().keys({"F1"});
    ASSERT_TRUE(pane().wait_for_text(65, 24, "── ?:ヘルプ ──┘")) << pane().screen().dump();

    // A whole round: いぬ, the first connector with Tab for SHIFT+RETURN, ！, saved, the next
    // round dealt.
    pane().keys({"Enter"});
    ASSERT_TRUE(pane().wait_for_text(9, 22, "いぬ")) << pane().screen().dump();
    pane().keys({"Tab"});
    ASSERT_TRUE(pane().wait_for_text(73, 20, "？！… 、")) << pane().screen().dump();
    pane().keys({"Right", "Enter"});
    ASSERT_TRUE(pane().wait_for_text(9, 22, "いぬが！　")) << pane().screen().dump();
    pane().keys({"s", "z"});
    ASSERT_TRUE(wait_for_saved_lines(4));
    EXPECT_TRUE(pane().wait_for_text(34, 2, "   2")) << pane().screen().dump();
    EXPECT_NE(saved_works().find(sjis("　いぬが！　") + "\r\n"), std::string::npos);
    // Grown to 25 rows, the key help has its own row again.
    pane().resize(80, 25);
    ASSERT_TRUE(pane().wait_for_text(1, 25, " RET:決定  TAB:")) << pane().screen().dump();
    EXPECT_TRUE(pane().screen().shows(1, 24, "└───")) << pane().screen().dump();
}

// tmux with its extended keys on, set up as its documentation says (extended-keys, and the
// extkeys feature for the terminal it runs in), answers neither the kitty query nor XTQMODKEYS,
// yet passes SHIFT+RETURN on as CSI 13;2u.  The terminal here is another tmux: once the game's
// tmux has asked it for extended keys (CSI > 4;1 m), its send-keys types SHIFT+RETURN as
// CSI 13;2u, which reaches the game through the game's tmux, as from a user's terminal.  The key
// help names TAB until the first SHIFT+RETURN, SHIFT+RET from then on, and TAB still stands for
// it.
TEST_F(TerminalGame, ShiftReturnThroughExtendedKeysNamesShiftRet) {
    put_deck("animals.dat", animals_deck());
    start_game("", {{"-s", "extended-keys", "on"}, {"-as", "terminal-features", "*:extkeys"}});
    Tmux terminal(base_, pane().attach_command());
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for_text(15, 5, "ラタカードデータファイル"))
        << terminal.screen().dump();
    terminal.keys({"Enter"});
    ASSERT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
    ASSERT_TRUE(pane().wait_for_text(1, 25, " RET:決定  TAB:つなぎ決定後記号選択  ESC:戻る"))
        << pane().screen().dump();
    terminal.keys({"Down", "Enter"});
    ASSERT_TRUE(pane().wait_for_text(9, 22, "いぬ")) << pane().screen().dump();
    terminal.keys({"S-Enter"});
    ASSERT_TRUE(pane().wait_for_text(73, 20, "？！… 、")) << pane().screen().dump();
    const std::string help_row =
        " RET:決定  SHIFT+RET:つなぎ決定後記号選択  ESC:戻る  S:作品保存  Z:次を配る ";
    EXPECT_TRUE(pane().wait_for_text(1, 25, help_row)) << pane().screen().dump();
    // ESC takes the connector back; TAB confirms it with SHIFT again, and the row stays.
    terminal.keys({"Escape"});
    ASSERT_TRUE(pane().wait_for_text(73, 20, "└───")) << pane().screen().dump();
    terminal.keys({"Tab"});
    ASSERT_TRUE(pane().wait_for_text(73, 20, "？！… 、")) << pane().screen().dump();
    EXPECT_TRUE(pane().screen().shows(1, 25, help_row)) << pane().screen().dump();
    terminal.keys({"Enter", "z", "z"});
    expect_exit_status(0);
}

// A save that cannot be written says so where the recording banner would be, for as long, and
// then the work is back; the file stays as it was, and the game says no work was saved.
TEST_F(TerminalGame, AFailedSaveSaysSoAndLeavesTheFile) {
    put_deck("animals.dat", animals_deck());
    const std::string works = std::string(1022, 'x') + "\r\n";
    write_file(cards_ / "rata.txt", works);
    // The file may not grow: every write to it fails, as in a folder that cannot be written to
    // (which root could write to all the same).
    start_game("prlimit --fsize=" + std::to_string(works.size()) + " -- ");
    choose({"Enter"});
    ASSERT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
    pane().keys({"Enter"});
    ASSERT_TRUE(pane().wait_for_text(9, 22, "ねこ")) << pane().screen().dump();
    const std::string work_row = pane().screen().row(22);
    pane().keys({"s"});
    ASSERT_TRUE(pane().wait_for_text(27, 22, "＜＜＜ 保存できませんでした ＞＞＞"))
        << pane().screen().dump();
    ASSERT_TRUE(pane().wait_for([&](const PaneScreen& screen) {
        return screen.row(22) == work_row;
    })) << pane().screen().dump();
    EXPECT_EQ(saved_works(), works);

    pane().keys({"Escape"});  // the phrase taken back
    ASSERT_TRUE(pane().wait_for_text(9, 22, "　")) << pane().screen().dump();
    pane().keys({"Escape"});
    ASSERT_TRUE(pane().wait_for_text(29, 9, "もうやめる？")) << pane().screen().dump();
    pane().keys({"y"});
    expect_exit_status(0);
    EXPECT_FALSE(pane().history_contains("saved in")) << pane().screen().dump();
    EXPECT_EQ(saved_works(), works);
}

// The sound libraries write to standard error on their own.  PulseAudio, for one, complains of
// a runtime folder that is not the user's, as when the game is run as another user; nothing of
// it reaches the terminal.
TEST_F(TerminalGame, SoundLibrariesPrintNothingOnTheTerminal) {
    put_deck("animals.dat", animals_deck());
    fs::path runtime = "/";
    if (::geteuid() == 0) {
        runtime = base_ / "runtime";
        fs::create_directory(runtime);
        ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
    }
    start_game("env XDG_RUNTIME_DIR=" + runtime.string() + " ");
    choose({"Escape"});
    expect_exit_status(0);
    const std::string before_the_game = "before the game\n";
    EXPECT_TRUE(pane().history_contains(before_the_game + "exit status 0"))
        << pane().screen().dump();
}

TEST_F(TerminalGame, MixedGameWithTabForShift) {
    put_deck("animals.dat", animals_deck());
    DeckFile plants = animals_deck();
    plants.genre = "植物";
    plants.cards = std::vector<std::string>(10, "はな,き");
    put_deck("plants.dat", plants);
    start_game();
    // Tab stands for SHIFT+RETURN: a mixed game.
    choose({"Tab"});
    ASSERT_TRUE(pane().wait_for_text(15, 5, "混合モードです")) << pane().screen().dump();
    pane().keys({"Down", "Enter"});
    ASSERT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
    EXPECT_TRUE(pane().screen().shows(15, 2, "混合"));
    EXPECT_TRUE(pane().screen().shows(60, 2, "  20"));
    ASSERT_TRUE(wait_for_saved_lines(3));
    const std::string header = saved_works();
    const std::size_t date_lines = date_lines_length(header);
    ASSERT_GT(date_lines, 0u) << header;
    // The genre line: the mixed genre, then both genres in the order the files were chosen.
    const std::string genre_line = header.substr(date_lines);
    const std::string mixed = sjis("  ジャンル：混合　");
    ASSERT_EQ(genre_line.substr(0, mixed.size()), mixed) << genre_line;
    const std::string genres = genre_line.substr(mixed.size());
    EXPECT_TRUE(genres == sjis("動物＋植物") + "\r\n" || genres == sjis("植物＋動物") + "\r\n")
        << genres;

    // ESC at the start of a work asks; y quits.
    pane().keys({"Escape"});
    ASSERT_TRUE(pane().wait_for_text(29, 9, "もうやめる？")) << pane().screen().dump();
    pane().keys({"y"});
    expect_exit_status(0);
}

// Decks named in Japanese: 冒険.dat in UTF-8, as today's file systems name files (its text in
// UTF-8 too), and 札遊び.dat in Shift-JIS bytes, as on the PC-98.  Both are listed, in the order
// of their bytes, and a round is played and saved from each.
TEST_F(TerminalGame, PlaysDecksWithJapaneseNames) {
    DeckFile sjis_deck = animals_deck();
    sjis_deck.genre = "札遊び";
    put_deck(sjis("札遊び") + ".dat", sjis_deck);
    std::string utf8_text = "genr\n冒険\ndraw\n4\nconj\nが\ncard\n";
    for (int i = 0; i < 10; ++i) {
        utf8_text += "ねこ,いぬ\n";
    }
    write_file(cards_ / "冒険.dat", utf8_text);

    struct Round {
        int down;           // DOWN presses to the deck's row
        const char* genre;  // the genre the game shows, and saves
        int saved_lines;    // rata.txt's lines once the work is saved
    };
    for (const Round& round : {Round{0, "札遊び", 4}, Round{1, "冒険", 8}}) {
        start_game();
        ASSERT_TRUE(pane().wait_for_text(15, 5, "ラタカードデータファイル"))
            << pane().screen().dump();
        const PaneScreen screen = pane().screen();
        EXPECT_TRUE(screen.shows(20, 10, "札遊び.dat")) << screen.dump();
        EXPECT_TRUE(screen.shows(38, 10, "札遊び"));
        EXPECT_TRUE(screen.shows(20, 11, "冒険.dat")) << screen.dump();
        EXPECT_TRUE(screen.shows(38, 11, "冒険"));
        EXPECT_FALSE(screen.contains("名前を表示できない")) << "no file is left out";
        for (int i = 0; i < round.down; ++i) {
            pane().keys({"Down"});
        }
        pane().keys({"Enter"});
        ASSERT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
        EXPECT_TRUE(pane().screen().shows(15, 2, round.genre)) << pane().screen().dump();
        pane().keys({"Enter"});
        ASSERT_TRUE(pane().wait_for_text(9, 22, "ねこ")) << pane().screen().dump();
        pane().keys({"s"});
        ASSERT_TRUE(wait_for_saved_lines(round.saved_lines));
        EXPECT_NE(saved_works().find(sjis(std::string("  ジャンル：") + round.genre) + "\r\n" +
                                     sjis("　ねこ") + "\r\n"),
                  std::string::npos)
            << saved_works();
        pane().keys({"z"});
        ASSERT_TRUE(pane().wait_for_text(34, 2, "   2")) << pane().screen().dump();
        pane().keys({"z"});
        expect_exit_status(0);
    }
}

TEST_F(TerminalGame, CardTextCannotControlTheTerminal) {
    // Escape sequences that would clear the screen, home the cursor and set the title, and an
    // 8-bit CSI (0x9B, which Shift-JIS reads as a lead byte), put in for the '#'.
    DeckFile deck = animals_deck();
    deck.genre = "危険\x1b]2;owned\x07";
    deck.cards = std::vector<std::string>(10, "\x1b[2J\x1b[H\x1b]2;owned\x07#2Jねこ,いぬ");
    std::string bytes = deck.bytes();
    std::replace(bytes.begin(), bytes.end(), '#', '\x9b');
    write_file(cards_ / "hostile.dat", bytes);
    start_game();
    choose({"Enter"});
    ASSERT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
    const PaneScreen screen = pane().screen();
    EXPECT_NE(pane().format("#{pane_title}"), "owned");
    // The frames are whole and the texts in place: nothing cleared or moved them.
    EXPECT_TRUE(screen.shows(1, 1, "┌─ヌエラタ ver 1.00")) << screen.dump();
    EXPECT_TRUE(screen.shows(15, 2, "危険 ]2;owned ")) << screen.dump();
    EXPECT_TRUE(screen.shows(9, 6, "┌─"));
    EXPECT_TRUE(screen.shows(9, 7, "│  [2J [H ]2;owned ")) << screen.dump();
    EXPECT_TRUE(screen.shows(9, 8, "│ いぬ"));
}

TEST_F(TerminalGame, SmallTerminalShowsAMessageUntilResized) {
    put_deck("animals.dat", animals_deck());
    start_game();
    ASSERT_TRUE(pane().wait_for_text(15, 5, "ラタカードデータファイル"));
    pane().resize(60, 20);
    ASSERT_TRUE(pane().wait_for_text(1, 1, "端末を 80x24 以上に広げてください"))
        << pane().screen().dump();
    EXPECT_TRUE(pane().wait_for_text(1, 3, "(now 60x20)"));
    pane().resize(80, 25);
    EXPECT_TRUE(pane().wait_for_text(15, 5, "ラタカードデータファイル")) << pane().screen().dump();
    EXPECT_TRUE(pane().screen().shows(1, 1, "┌─ヌエラタ ver"));
    pane().keys({"Enter"});
    EXPECT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
}

// ESC or q ends the game from a terminal too small to show it, as its message says, and gives
// the terminal back; Ctrl-C is not the only way out.
TEST_F(TerminalGame, SmallTerminalEndsTheGameWithEscOrQ) {
    put_deck("animals.dat", animals_deck());
    for (const char* key : {"Escape", "q"}) {
        SCOPED_TRACE(key);
        tmux_.reset();
        fs::remove(base_ / "stty-after");
        start_game();
        ASSERT_TRUE(pane().wait_for_text(15, 5, "ラタカードデータファイル"));
        pane().resize(60, 20);
        ASSERT_TRUE(pane().wait_for_text(1, 5, "ESC or q quits")) << pane().screen().dump();
        pane().keys({key});
        expect_exit_status(0);
        expect_terminal_restored();
    }
}

TEST_F(TerminalGame, SuspendedAndResumedFromAShell) {
    put_deck("animals.dat", animals_deck());
    tmux_ = std::make_unique<Tmux>(cards_, "bash --norc --noprofile -i");
    ASSERT_TRUE(pane().started());
    pane().keys({"PS1='$ '; clear; echo 'before the game'; " + nuerata_program(), "Enter"});
    choose({"Down"});
    pane().keys({"C-z"});
    ASSERT_TRUE(pane().wait_for_anywhere("Stopped")) << pane().screen().dump();
    EXPECT_EQ(pane().format("#{alternate_on}"), "0");
    EXPECT_EQ(pane().format("#{cursor_flag}"), "1");
    EXPECT_TRUE(pane().screen().contains("before the game"));
    pane().keys({"fg", "Enter"});
    ASSERT_TRUE(pane().wait_for_text(15, 5, "ラタカードデータファイル")) << pane().screen().dump();
    EXPECT_EQ(pane().format("#{alternate_on}"), "1");
    pane().keys({"Enter"});
    EXPECT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
}

TEST_F(TerminalGame, SaveBeyondTheFileSizeLimitLeavesTheFileAsItWas) {
    // The limit lets the header in, not the work after it: the write stops at the limit, fails,
    // and the file gets back what it held.
    DeckFile deck = animals_deck();
    deck.cards = std::vector<std::string>(10, "あいうえおかきくけこさしすせそ");
    put_deck("long.dat", deck);
    write_file(cards_ / "rata.txt", std::string(8134, 'x') + "\r\n");
    start_game("prlimit --fsize=8192 -- ");
    choose({"Enter"});
    ASSERT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
    ASSERT_TRUE(wait_for_saved_lines(4));
    const std::string with_header = saved_works();
    pane().keys({"Enter", "s"});
    ASSERT_TRUE(pane().wait_for_text(9, 22, "あいうえお")) << pane().screen().dump();
    pane().keys({"Escape", "Escape"});
    ASSERT_TRUE(pane().wait_for_text(29, 9, "もうやめる？")) << pane().screen().dump();
    pane().keys({"y"});
    expect_exit_status(0);
    expect_terminal_restored();
    EXPECT_EQ(saved_works(), with_header);
}

TEST_F(TerminalGame, HugeDataFileIsListedAtOnce) {
    put_deck("animals.dat", animals_deck());
    ASSERT_EQ(run({"truncate", "-s", "1G", (cards_ / "huge.dat").string()}).status, 0);
    start_game();
    // Listed as no card data, not read to its end (how little of it is read is the file
    // list's unit test's, counted in bytes).
    ASSERT_TRUE(poll_until([&] {
        return pane().screen().shows(38, 11, "カードデータではありません");
    })) << pane().screen().dump();
    EXPECT_TRUE(pane().screen().shows(38, 10, "動物"));
    pane().keys({"C-c"});
    expect_exit_status(128 + SIGINT);
    expect_terminal_restored();
}

// The bytes the game process has written so far (to the terminal, nearly all of them).
long long bytes_written(pid_t pid) {
    const std::string io = read_file("/proc/" + std::to_string(pid) + "/io");
    const std::size_t at = io.find("wchar: ");
    return at == std::string::npos ? -1 : std::stoll(io.substr(at + 7));
}

TEST_F(TerminalGame, BurstOfResizesIsDrawnOnce) {
    put_deck("animals.dat", animals_deck());
    start_game();
    choose({});
    const pid_t pid = game_pid();
    ASSERT_GT(pid, 0);
    // One resize: the screen drawn whole once.
    long long before = bytes_written(pid);
    ASSERT_GE(before, 0);
    ASSERT_EQ(::kill(pid, SIGWINCH), 0);
    long long one_redraw = 0;
    ASSERT_TRUE(poll_until([&] {
        one_redraw = bytes_written(pid) - before;
        return one_redraw > 1000;
    })) << one_redraw;
    ::usleep(300'000);
    one_redraw = bytes_written(pid) - before;
    // Two thousand at once: drawn once or twice, not two thousand times.
    before = bytes_written(pid);
    for (int i = 0; i < 2000; ++i) {
        ::kill(pid, SIGWINCH);
    }
    ::usleep(500'000);
    // (The bytes the signal handler writes to its pipe count too.)
    EXPECT_LE(bytes_written(pid) - before, 3 * one_redraw) << "one redraw: " << one_redraw;
    EXPECT_TRUE(pane().screen().shows(15, 5, "ラタカードデータファイル")) << pane().screen().dump();
    pane().keys({"Escape"});
    expect_exit_status(0);
}

// libpng and zlib are for sharing a work's picture: a game that makes none never loads them.
TEST_F(TerminalGame, PlaysWithoutLoadingThePictureLibraries) {
    pid_t pid = 0;
    ASSERT_NO_FATAL_FAILURE(start_a_round(pid));
    const std::string maps = read_file("/proc/" + std::to_string(pid) + "/maps");
    ASSERT_NE(maps.find("libc.so"), std::string::npos) << maps;
    EXPECT_EQ(maps.find("libpng"), std::string::npos) << maps;
    EXPECT_EQ(maps.find("libz.so"), std::string::npos) << maps;
    pane().keys({"Escape", "y"});
    expect_exit_status(0);
}

TEST_F(TerminalGame, FileSizeSignalIsIgnored) {
    pid_t pid = 0;
    ASSERT_NO_FATAL_FAILURE(start_a_round(pid));
    ASSERT_EQ(::kill(pid, SIGXFSZ), 0);
    pane().keys({"z"});
    EXPECT_TRUE(pane().wait_for_text(34, 2, "   2")) << pane().screen().dump();
    pane().keys({"Escape", "y"});
    expect_exit_status(0);
    expect_terminal_restored();
}

// Every way out of the game leaves the terminal as it was.
struct WayOut {
    const char* name;
    int signal;                     // sent to the game, or 0
    std::vector<std::string> keys;  // typed in the game, when no signal
    bool in_a_round;                // first choose the file
    int status;                     // the shell's $? afterwards; -1 for any failure
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class TerminalRestore : public TerminalGame, public ::testing::WithParamInterface<WayOut> {};

TEST_P(TerminalRestore, LeavesTheTerminalAsItWas) {
    const WayOut& way = GetParam();
    put_deck("animals.dat", animals_deck());
    start_game();
    ASSERT_TRUE(pane().wait_for_text(15, 5, "ラタカードデータファイル")) << pane().screen().dump();
    ASSERT_EQ(pane().format("#{alternate_on}"), "1");
    if (way.in_a_round) {
        pane().keys({"Enter"});
        ASSERT_TRUE(pane().wait_for_text(34, 2, "   1")) << pane().screen().dump();
    }
    if (way.signal != 0) {
        const pid_t pid = game_pid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, way.signal), 0);
    } else {
        pane().keys(way.keys);
    }
    expect_exit_status(way.status);
    expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, TerminalRestore,
    ::testing::Values(WayOut{"SIGTERM", SIGTERM, {}, true, 128 + SIGTERM},
                      WayOut{"SIGINT", SIGINT, {}, false, 128 + SIGINT},
                      WayOut{"SIGHUP", SIGHUP, {}, true, 128 + SIGHUP},
                      WayOut{"SIGQUIT", SIGQUIT, {}, true, 128 + SIGQUIT},
                      WayOut{"CtrlC", 0, {"C-c"}, true, 128 + SIGINT},
                      // Every other signal whose default action ends the process.
                      WayOut{"SIGPIPE", SIGPIPE, {}, true, 128 + SIGPIPE},
                      WayOut{"SIGUSR1", SIGUSR1, {}, false, 128 + SIGUSR1},
                      WayOut{"SIGUSR2", SIGUSR2, {}, true, 128 + SIGUSR2},
                      WayOut{"SIGALRM", SIGALRM, {}, true, 128 + SIGALRM},
                      WayOut{"SIGXCPU", SIGXCPU, {}, true, 128 + SIGXCPU},
                      WayOut{"SIGVTALRM", SIGVTALRM, {}, true, 128 + SIGVTALRM},
                      WayOut{"SIGPROF", SIGPROF, {}, true, 128 + SIGPROF},
                      WayOut{"SIGRTMIN", SIGRTMIN, {}, true, 128 + SIGRTMIN},
                      // A crash: the terminal first, then the default action (or a
                      // sanitizer's report, which exits with its own status).
                      WayOut{"SIGSEGV", SIGSEGV, {}, true, -1},
                      WayOut{"SIGABRT", SIGABRT, {}, true, -1},
                      WayOut{"EscInTheChooser", 0, {"Escape"}, false, 0},
                      WayOut{"ConfirmedQuit", 0, {"Escape", "Y"}, true, 0}),
    [](const ::testing::TestParamInfo<WayOut>& way) { return std::string(way.param.name); });

}  // namespace
}  // namespace nuerata
