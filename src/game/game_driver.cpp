#include "game/game_driver.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "carddata/card_loader.hpp"
#include "carddata/data_file.hpp"
#include "carddata/data_file_chooser.hpp"
#include "carddata/data_lines.hpp"
#include "game/dealing.hpp"
#include "game/round.hpp"
#include "pc98/machine.hpp"
#include "savefile/saved_works.hpp"
#include "screen/card_boxes.hpp"
#include "screen/connector_panel.hpp"
#include "screen/frames.hpp"
#include "tables/tables.hpp"
#include "text/sjis.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {

namespace {

// Rounds are dealt while the deck holds at least this many cards.
constexpr int16_t MIN_DECK_FOR_ROUND = 6;
// Characters taken of each part of the mixed genre list: the first genre, "＋" and the second
// file's genre line.  No part holds more than 19 bytes, so none is cut, and the list's 50 bytes
// hold all three with the copy's zero fill and the terminator.
constexpr uint16_t GENRE_LIST_PART_CHARS = 20;

void start_up(std::optional<uint16_t> seed) {
    reset_tables();
    set_function_row_visible(false);
    set_cursor_visible(false);
    seed_random(seed ? *seed : static_cast<uint16_t>(calendar_seconds() & 0xFFFF));
    clear_screen();
    draw_header_frame();
    draw_work_frame();
    draw_connector_frame();
    move_to(1, 1);
}

// Reads the first two lines of the second file of a mixed game and adds the second, its genre,
// to the genre list.  A file of fewer lines adds no genre.
void append_second_genre(TextFile& file) {
    DataLineReader lines(file);
    char line[GENRE_LINE_SIZE];
    if (lines.read_line(line, GENRE_LINE_SIZE) && lines.read_line(line, GENRE_LINE_SIZE)) {
        append_chars(GameSettings.mixed_genre_list, line, GENRE_LIST_PART_CHARS);
    }
}

// The mixed game's genre list: the first genre without its newline, "＋", then the second
// file's genre line.  The game's genre becomes "混合".
void start_mixed_genre_list() {
    char* list = GameSettings.mixed_genre_list;
    copy_chars(list, GameSettings.genre_name, GENRE_LIST_PART_CHARS);
    list[MIXED_GENRE_LIST_SIZE - 1] = '\0';
    if (next_token(list, "\n") == nullptr) {
        list[0] = '\0';  // the genre was empty or only a newline
    }
    append_chars(list, "＋"_sjis, GENRE_LIST_PART_CHARS);
    const char* mixed = "混合"_sjis;
    std::memcpy(GameSettings.genre_name, mixed, std::strlen(mixed) + 1);
}

// Chooses and loads the game's data; false when the player left with ESC.  A file that cannot
// be opened adds nothing.
bool choose_and_load(char*& cursor) {
    std::string name;
    if (!choose_data_file(name)) {
        return false;
    }
    if (std::unique_ptr<TextFile> file = open_data_file(name)) {
        cursor = load_card_data(cursor, *file, LoadMode::full);
        file->close();
    }
    if (GameSettings.mixed_mode == 1) {
        start_mixed_genre_list();
        if (!choose_data_file(name)) {
            return false;
        }
        if (std::unique_ptr<TextFile> file = open_data_file(name)) {
            append_second_genre(*file);
            cursor = load_card_data(cursor, *file, LoadMode::cards_only);
            file->close();
        }
    }
    return true;
}

bool deck_holds_a_round() {
    return Deck.deck_count >= cards_for_a_round();
}

// Deals and plays one round; true when the player quit.
bool play_one_round(int round_number) {
    draw_work_frame();
    write_header_number(ROUND_FIELD_COLUMN, round_number);
    deal_round();
    for (int16_t slot = 0; slot < GameSettings.deal_size; ++slot) {
        draw_card_box(slot, BoxMode::normal);
        draw_card_phrases(slot, NO_SELECTION);
    }
    write_header_number(REST_FIELD_COLUMN, Deck.deck_count);
    return play_round();
}

void shut_down() {
    release_text_pool();
    set_function_row_visible(true);
    clear_screen();
    set_cursor_visible(true);
    move_to(1, SCREEN_ROWS);
}

}  // namespace

int16_t cards_for_a_round() {
    return std::max(MIN_DECK_FOR_ROUND, GameSettings.deal_size);
}

GameEnd run_game(std::optional<uint16_t> seed) {
    start_up(seed);
    char* cursor = obtain_text_pool();
    bool quit = !choose_and_load(cursor);
    if (!quit) {
        draw_connector_panel(NO_SELECTION, 0);
        draw_genre();
        write_game_header();
        draw_help_line();
    }
    layout_slots();
    if (!quit) {
        write_header_number(CARDS_ALL_FIELD_COLUMN, Deck.deck_count);
    }
    for (int round_number = 1; !quit && deck_holds_a_round(); ++round_number) {
        quit = play_one_round(round_number);
    }
    shut_down();
    return quit ? GameEnd::quit : GameEnd::deck_ran_out;
}

}  // namespace nuerata
