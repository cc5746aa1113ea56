// The game on a scripted terminal: the test holds the master side of a pseudo-terminal, answers
// the game's start-up queries as a kitty-protocol terminal with wide ambiguous characters would,
// late, or with DA1 alone, types kitty key events with their releases, and draws what the game
// sends on a fake terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/deck_file.hpp"
#include "support/fake_terminal.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "support/pseudo_terminal.hpp"
#include "support/sjis_file.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::animals_deck;
using testing_support::FakeTerminal;
using testing_support::nuerata_program;
using testing_support::read_file;
using testing_support::sjis;
using testing_support::TemporaryFolder;
using testing_support::write_file;

// What a kitty-protocol terminal answers, in order, to the kitty query, the cursor position
// request after an ambiguous character drawn two columns wide, and DA1.
const std::string KITTY_WIDE_REPLIES = "\x1b[?0u\x1b[2;3R\x1b[?62;22c";
const std::string KITTY_NARROW_REPLIES = "\x1b[?0u\x1b[2;2R\x1b[?62;22c";
const std::string DA1 = "\x1b[?62;22c";
const std::string DOWN = "\x1b[B";
// What the game asks a terminal that did not answer the kitty query, after modifyOtherKeys:
// its level, the Tc and RGB capabilities, and DA1.
const std::string SECOND_ROUND = "\x1b[>4;2m\x1b[?4m\x1bP+q5463\x1b\\\x1bP+q524742\x1b\\\x1b[c";

// How often `piece` occurs in `text`.
int times_in(const std::string& text, const std::string& piece) {
    int times = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size())) {
        ++times;
    }
    return times;
}

std::string kitty_press(const std::string& key, const std::string& modifiers = "1") {
    return "\x1b[" + key + ";" + modifiers + "u";
}
std::string kitty_tap(const std::string& key) {
    return kitty_press(key) + "\x1b[" + key + ";1:3u";
}
const std::string DOWN_TAP = "\x1b[1;1B\x1b[1;1:3B";

class ScriptedTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
        write_file(folder_ / "animals.dat", animals_deck().bytes());
    }
    // Starts the game on a new pseudo-terminal of 80 x 25, with `environment` besides.
    void start(FakeTerminal::Ambiguous ambiguous, std::vector<std::string> environment = {}) {
        terminal_ = std::make_unique<FakeTerminal>(ambiguous, false);
        ASSERT_TRUE(pty_.opened());
        ASSERT_EQ(::tcgetattr(pty_.slave(), &settings_before_), 0);
        // A terminal that shows UTF-8, whatever the test runs in.
        environment.insert(environment.begin(), "LC_ALL=C.UTF-8");
        ASSERT_TRUE(pty_.start({nuerata_program()}, folder_, environment));
    }

    void send(const std::string& bytes) { ASSERT_TRUE(pty_.send(bytes)); }

    // Reads what the game sends for up to `timeout_ms`, or until something came; whether
    // something came.
    bool read_some(int timeout_ms) {
        const std::string got = pty_.read_some(timeout_ms);
        received_ += got;
        terminal_->feed(got);
        return !got.empty();
    }

    // Reads what the game sends until `ready` holds.  The limit only ends a test that would
    // hang: it is far above what a loaded machine takes.
    bool wait_for(const std::function<bool()>& ready) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!ready()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            read_some(20);
        }
        return true;
    }
    bool wait_for_output(const std::string& bytes) {
        return wait_for([&] { return received_.find(bytes) != std::string::npos; });
    }
    bool wait_for_text(int column, int row, const std::string& text) {
        return wait_for([&] { return terminal_->shows(column, row, text); });
    }

    // Waits for the game to end; the signal that ended it, or 0 with `status` set.
    int wait_for_exit(int* status) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::optional<int> ended;
        while (!(ended = pty_.ended())) {
            if (std::chrono::steady_clock::now() > end) {
                return -1;
            }
            read_some(20);
        }
        const int raw = *ended;
        // What the game sent before it ended is all there to read.
        for (std::size_t read_before = std::string::npos; read_before != received_.size();) {
            read_before = received_.size();
            read_some(0);
        }
        *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    }

    std::string saved_works() const { return read_file(folder_ / "rata.txt"); }

    TemporaryFolder temporary_{"nuerata-pty"};
    fs::path folder_ = temporary_.path();
    testing_support::PseudoTerminal pty_;
    termios settings_before_{};
    std::string received_;
    std::unique_ptr<FakeTerminal> terminal_;
};

TEST_F(ScriptedTerminal, KittyKeysWithReleasesInAWideTerminal) {
    start(FakeTerminal::Ambiguous::wide);
    // The first frame may come before the answers, drawn for narrow ambiguous characters.
    terminal_->allow_clipping();
    ASSERT_TRUE(wait_for_output("\x1b[6n"));
    send(KITTY_WIDE_REPLIES);
    ASSERT_TRUE(wait_for_text(15, 5, "ラタカードデータファイル")) << terminal_->dump();
    // The flags for releases and all keys were pushed on the alternate screen; modifyOtherKeys
    // and the capability queries, which kitty logs as parse errors, never sent to a terminal
    // that answered the kitty query.
    ASSERT_TRUE(wait_for_output("\x1b[>11u"));
    EXPECT_LT(received_.find("\x1b[?1049h"), received_.find("\x1b[>11u"));
    EXPECT_EQ(received_.find("\x1b[>4"), std::string::npos);
    EXPECT_EQ(received_.find("\x1bP"), std::string::npos);
    // Wide ambiguous characters are drawn as they are, without a second half, once measured.
    ASSERT_TRUE(wait_for_text(1, 1, "┌ヌエラタ ver 1.00  by Pelorin ─")) << terminal_->dump();
    EXPECT_TRUE(terminal_->shows(79, 1, "┐"));

    send(kitty_tap("13"));
    ASSERT_TRUE(wait_for_text(34, 2, "   1")) << terminal_->dump();
    const int second_phrase_of_card_2 = terminal_->times_drawn(43, 8);
    // RIGHT pressed and held while DOWN is pressed: that keystroke senses both, so the phrase
    // moves down on card 2 and the current card moves on to card 3 (its first phrase).
    send("\x1b[1;1C\x1b[1;1B\x1b[1;1:3B\x1b[1;1:3C" + kitty_tap("13"));
    ASSERT_TRUE(wait_for_text(9, 22, "ねこ")) << terminal_->dump();
    EXPECT_EQ(terminal_->style(11, 7).find(";7"), std::string::npos) << "card 1 is left";
    // The phrase's move on card 2 was never shown alone: the click between the two moves
    // presents nothing, and card 2 ends as it was.
    EXPECT_EQ(terminal_->times_drawn(43, 8), second_phrase_of_card_2);
    // SHIFT pressed on its own, RETURN while it is held, both released: the symbol row opens.
    send("\x1b[57441;2u" + kitty_press("13", "2") + "\x1b[13;2:3u\x1b[57441;1:3u");
    ASSERT_TRUE(wait_for_text(73, 20, "？！…、")) << terminal_->dump();
    send(kitty_tap("13"));
    ASSERT_TRUE(wait_for_text(9, 22, "ねこが？　")) << terminal_->dump();
    // The next card's phrase and a connector without SHIFT: SHIFT and RETURN were released, so
    // the entry completes without a symbol.
    send(DOWN_TAP + "\x1b[1;1C\x1b[1;1:3C" + kitty_tap("13"));
    ASSERT_TRUE(wait_for_text(9, 22, "ねこが？　ねこ")) << terminal_->dump();
    send(kitty_tap("13"));
    ASSERT_TRUE(wait_for_text(9, 22, "ねこが？　ねこが")) << terminal_->dump();
    EXPECT_TRUE(terminal_->shows(73, 20, "└───")) << terminal_->dump();
    send(kitty_tap("115"));  // s
    ASSERT_TRUE(wait_for(
        [&] { return saved_works().find(sjis("ねこが？　ねこが")) != std::string::npos; }));

    // Ctrl-C comes as a key under the kitty protocol; it ends the game as SIGINT does.
    send(kitty_press("99", "5"));
    int status = 0;
    EXPECT_EQ(wait_for_exit(&status), SIGINT);
    const std::string leaving = "\x1b[<1u\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
    EXPECT_EQ(received_.substr(received_.size() - std::min(received_.size(), leaving.size())),
              leaving);

    termios after{};
    ASSERT_EQ(::tcgetattr(pty_.slave(), &after), 0);
    EXPECT_EQ(after.c_lflag, settings_before_.c_lflag);
    EXPECT_EQ(after.c_iflag, settings_before_.c_iflag);
    EXPECT_EQ(after.c_oflag, settings_before_.c_oflag);
    EXPECT_EQ(after.c_cflag, settings_before_.c_cflag);
}

TEST_F(ScriptedTerminal, ATerminalAnsweringOnlyTheDeviceAttributesQuery) {
    start(FakeTerminal::Ambiguous::narrow);
    ASSERT_TRUE(wait_for_output("\x1b[c"));
    // The DA1 reply alone, and RETURN typed right after it: the game takes the defaults, and
    // the key chooses the file.
    send(DA1 + "\r");
    ASSERT_TRUE(wait_for_text(34, 2, "   1")) << terminal_->dump();
    EXPECT_EQ(received_.find("\x1b[>11u"), std::string::npos);
    EXPECT_TRUE(wait_for_text(1, 1, "┌─ヌエラタ")) << terminal_->dump();
    // No kitty answer: modifyOtherKeys is set, then its level and colours asked, and again only
    // DA1 comes.
    ASSERT_TRUE(wait_for_output(SECOND_ROUND));
    send(DA1);
    // SHIFT+RETURN cannot be told from RETURN here: the key help names Tab, which stands for it.
    ASSERT_TRUE(wait_for_text(1, 25,
                              " RET:決定  TAB:つなぎ決定後記号選択  ESC:戻る  S:作品保存  "
                              "Z:次を配る       "))
        << terminal_->dump();
    send(DOWN + "\r\t");
    ASSERT_TRUE(wait_for_text(73, 20, "？！… 、")) << terminal_->dump();
    // A RETURN with Shift, as tmux's extended keys send it, shows that this terminal tells it
    // from RETURN after all: the key help names it from then on.  It also chose the symbol.
    send("\x1b[13;2u");
    ASSERT_TRUE(wait_for_text(1, 25,
                              " RET:決定  SHIFT+RET:つなぎ決定後記号選択  ESC:戻る  S:作品保存  "
                              "Z:次を配る "))
        << terminal_->dump();
    EXPECT_TRUE(wait_for_text(73, 20, "└───")) << terminal_->dump();
    send("\x03");  // Ctrl-C
    int status = 0;
    EXPECT_EQ(wait_for_exit(&status), SIGINT);
    const std::string leaving = "\x1b[>4m\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
    EXPECT_EQ(received_.substr(received_.size() - std::min(received_.size(), leaving.size())),
              leaving);
}

// 24-bit colours where the environment, the kitty protocol or the terminal's answer to XTGETTCAP
// says so: the first frame comes in the 16 colours unless the environment (COLORTERM, or a TERM
// that always has them) said it, and then it is the only one; else the answer redraws it.
struct ColourCase {
    const char* name;
    std::vector<std::string> environment;  // besides an empty COLORTERM
    std::string first_round_replies;
    std::string second_round_replies;  // none when the first round settles it
    bool known_at_start;
};

class ScriptedColours : public ScriptedTerminal,
                        public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ScriptedColours, TwentyFourBitWhereTheTerminalHasThem) {
    const ColourCase& c = GetParam();
    std::vector<std::string> environment = {"COLORTERM="};
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());
    start(FakeTerminal::Ambiguous::narrow, environment);
    ASSERT_TRUE(wait_for_output("\x1b[6n\x1b[c"));
    send(c.first_round_replies);
    if (!c.second_round_replies.empty()) {
        ASSERT_TRUE(wait_for_output(SECOND_ROUND));
        send(c.second_round_replies);
    }
    const std::string white_on_black = "\x1b[0;38;2;255;255;255;48;2;0;0;0";
    ASSERT_TRUE(wait_for([&] {
        return terminal_->shows(1, 1, "┌─ヌエラタ") &&
               terminal_->style(3, 1).starts_with(white_on_black);
    })) << terminal_->dump();
    // Known from the start: drawn once, in 24-bit colour.  Else the first frame is in 16 colours
    // unless the answer came in before it, and the answer redraws it.
    if (c.known_at_start) {
        EXPECT_EQ(received_.find("\x1b[0;97;40m"), std::string::npos);
        EXPECT_EQ(times_in(received_, "\x1b[2J"), 1);
    } else {
        EXPECT_LE(times_in(received_, "\x1b[2J"), 2);
    }
    // Ctrl-C may come while the answers are still unread: the terminal drops them with it, and
    // the game, told there was input, must not wait for bytes that will never come.
    send("\x03");
    int status = 0;
    EXPECT_EQ(wait_for_exit(&status), SIGINT);
}

std::string colour_case_name(const ::testing::TestParamInfo<ColourCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ScriptedColours,
    ::testing::Values(
        ColourCase{"Colorterm", {"COLORTERM=truecolor"}, DA1, DA1, true},
        // kitty as ssh and sudo pass it on: its TERM, its answers, no COLORTERM.
        ColourCase{"KittyTerm", {"TERM=xterm-kitty"}, KITTY_NARROW_REPLIES, "", true},
        ColourCase{"KittyProtocol", {}, KITTY_NARROW_REPLIES, "", false},
        ColourCase{"Tc", {}, DA1, "\x1bP1+r5463\x1b\\" + DA1, false},
        ColourCase{"RgbAfterARefusal", {}, DA1, "\x1bP0+r\x1b\\\x1bP1+r524742\x1b\\" + DA1, false}),
    colour_case_name);

// NO_COLOR: not a colour is sent, not even where the environment and the terminal say it has
// 24-bit colour; the highlight stays in reverse video and a used phrase is underlined.
TEST_F(ScriptedTerminal, NoColorSendsNoColour) {
    start(FakeTerminal::Ambiguous::narrow, {"NO_COLOR=1", "COLORTERM=truecolor"});
    ASSERT_TRUE(wait_for_output("\x1b[6n"));
    send(KITTY_NARROW_REPLIES);
    ASSERT_TRUE(wait_for_text(15, 5, "ラタカードデータファイル")) << terminal_->dump();
    send(kitty_tap("13"));
    ASSERT_TRUE(wait_for_text(34, 2, "   1")) << terminal_->dump();
    send(kitty_tap("13"));  // the first card's first phrase
    ASSERT_TRUE(wait_for_text(9, 22, "ねこ")) << terminal_->dump();
    EXPECT_EQ(terminal_->style(11, 7), "\x1b[0;4m") << "the used card's phrase";
    EXPECT_EQ(terminal_->style(11, 8), "\x1b[0;4m");
    EXPECT_EQ(terminal_->style(75, 5), "\x1b[0;7m") << "the connector chosen";
    EXPECT_EQ(terminal_->style(1, 25), "\x1b[0m");
    send(kitty_press("99", "5"));  // Ctrl-C
    int status = 0;
    EXPECT_EQ(wait_for_exit(&status), SIGINT);
    EXPECT_FALSE(terminal_->colour_was_set());
}

TEST_F(ScriptedTerminal, ALateKittyAnswerStillSwitchesTheProtocolOn) {
    start(FakeTerminal::Ambiguous::narrow);
    ASSERT_TRUE(wait_for_output("\x1b[6n"));
    // Nothing answered: the game is drawn without waiting, and once the width has been waited
    // for long enough, drawn narrow.
    ASSERT_TRUE(wait_for_text(15, 5, "ラタカードデータファイル")) << terminal_->dump();
    ASSERT_TRUE(wait_for_text(1, 1, "┌─ヌエラタ")) << terminal_->dump();
    EXPECT_EQ(received_.find("\x1b[>4"), std::string::npos) << "nothing before the answers";
    // The answers come late, in front of a RETURN under the kitty protocol.  Had their ESC
    // been the Esc key, the game would have ended in the chooser.
    send(KITTY_NARROW_REPLIES + kitty_tap("13"));
    ASSERT_TRUE(wait_for_text(34, 2, "   1")) << terminal_->dump();
    EXPECT_NE(received_.find("\x1b[>11u"), std::string::npos);
    // SHIFT+RETURN on the first connector, as kitty reports it, opens the symbol row; the help
    // row keeps its SHIFT+RET.
    send(DOWN_TAP + kitty_tap("13"));
    ASSERT_TRUE(wait_for_text(9, 22, "いぬ")) << terminal_->dump();
    send("\x1b[57441;2u" + kitty_press("13", "2") + "\x1b[13;2:3u\x1b[57441;1:3u");
    ASSERT_TRUE(wait_for_text(73, 20, "？！… 、")) << terminal_->dump();
    EXPECT_TRUE(terminal_->shows(1, 25, " RET:決定  SHIFT+RET:")) << terminal_->dump();
    send(kitty_press("99", "5"));  // Ctrl-C
    int status = 0;
    EXPECT_EQ(wait_for_exit(&status), SIGINT);
    EXPECT_EQ(received_.find("\x1b[>4"), std::string::npos) << "no modifyOtherKeys for kitty";
    const std::string leaving = "\x1b[<1u\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
    EXPECT_EQ(received_.substr(received_.size() - std::min(received_.size(), leaving.size())),
              leaving);
}

}  // namespace
}  // namespace nuerata
