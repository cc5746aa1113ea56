// The terminal's files: a signal that ends the game stops a long read, never a write.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>

#include "carddata/card_loader.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/terminal/interruptible_directory.hpp"
#include "hosts/terminal/terminal_host.hpp"
#include "savefile/saved_works.hpp"
#include "tables/tables.hpp"

namespace nuerata {
namespace {

class InterruptibleDirectoryTest : public ::testing::Test {
  protected:
    InterruptibleDirectoryTest() { reset_tables(); }
    ~InterruptibleDirectoryTest() override { reset_tables(); }

    HeadlessMachine m;
    int reads = 0;
    int signal_after = -1;  // the read after which SIGTERM is pending; -1 for never
    InterruptibleDirectory files{
        m.directory, [this] { return signal_after >= 0 && reads++ >= signal_after ? SIGTERM : 0; }};
    Machine machine{m.console, m.host, m.host.sound(), files};
    MachineScope scope{machine};
};

TEST_F(InterruptibleDirectoryTest, TerminatingSignalEndsALongLoad) {
    // Long, and all its cards at the end.
    std::string deck;
    while (deck.size() < 500'000) {
        deck += "a line outside any section\r\n";
    }
    deck += "card\r\na,b\r\n";
    m.directory.put("long.dat", deck);
    std::unique_ptr<TextFile> file = open_text_file("long.dat", TextMode::read);
    ASSERT_NE(file, nullptr);
    signal_after = 3;
    char* cursor = obtain_text_pool();
    try {
        load_card_data(cursor, *file, LoadMode::full);
        FAIL() << "the load ran to its end";
    } catch (const GameInterrupted& interruption) {
        EXPECT_EQ(interruption.signal, SIGTERM);
    }
    EXPECT_EQ(Deck.deck_count, 0) << "the load stopped early";
}

TEST_F(InterruptibleDirectoryTest, SaveStillLandsWhole) {
    signal_after = 0;
    std::strcpy(WorkText.text, "work");
    WorkText.work_text_length = 4;
    EXPECT_TRUE(append_work());
    EXPECT_EQ(m.directory.bytes("rata.txt"), "work\r\n");
}

}  // namespace
}  // namespace nuerata
