#include "game/game_driver.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "carddata/card_loader.hpp"
#include "carddata/data_lines.hpp"
#include "carddata/data_file_chooser.hpp"
#include "game/dealing.hpp"
#include "game/round.hpp"
#include "tables/tables.hpp"
#include "platform/machine.hpp"
#include "savefile/saved_works.hpp"
#include "screen/card_boxes.hpp"
#include "screen/connector_panel.hpp"
#include "screen/frames.hpp"
#include "text/sjis.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {

namespace {

// Rounds are dealt while the deck holds at least this many cards.
constexpr int16_t MIN_DECK_FOR_ROUND = 6;
// The second file of a mixed game: its first two lines are read with this limit (19 bytes
// and the terminator); the second is its genre.
constexpr int MIXED_LINE_SIZE = 20;

void start_up() {
    reset_tables();
    set_function_row_visible(false);
    set_cursor_visible(false);
    seed_random(static_cast<uint16_t>(calendar_seconds() & 0xFFFF));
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
    char line[MIXED_LINE_SIZE];
    if (lines.read_line(line, MIXED_LINE_SIZE) && lines.read_line(line, MIXED_LINE_SIZE)) {
        append_chars(GameSettings.mixed_genre_list, line, 20);
    }
}

// The mixed game's genre list: the first genre without its newline, "＋", then the second
// file's genre line.  The game's genre becomes "混合".
void start_mixed_genre_list() {
    char* list = GameSettings.mixed_genre_list;
    copy_chars(list, GameSettings.genre_name, 20);
    list[MIXED_GENRE_LIST_SIZE - 1] = '\0';
    if (next_token(list, "\n") == nullptr) {
        list[0] = '\0';  // the genre was empty or only a newline
    }
    append_chars(list, "＋"_sjis, 20);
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
    if (std::unique_ptr<TextFile> file = open_text_file(name, TextMode::read)) {
        cursor = load_card_data(cursor, *file, LOAD_FULL);
        file->close();
    }
    if (GameSettings.mixed_mode == 1) {
        start_mixed_genre_list();
        if (!choose_data_file(name)) {
            return false;
        }
        if (std::unique_ptr<TextFile> file = open_text_file(name, TextMode::read)) {
            append_second_genre(*file);
            cursor = load_card_data(cursor, *file, LOAD_CARDS_ONLY);
            file->close();
        }
    }
    // Whatever was loaded, the layout exists only for four to eight cards.
    GameSettings.deal_size = std::clamp(GameSettings.deal_size, MIN_DEAL_SIZE, MAX_DEAL_SIZE);
    return true;
}

bool deck_holds_a_round() {
    return Deck.deck_count >= std::max(MIN_DECK_FOR_ROUND, GameSettings.deal_size);
}

int16_t play_one_round(int round_number) {
    draw_work_frame();
    write_header_number(ROUND_FIELD_COLUMN, round_number);
    deal_round();
    for (int16_t slot = 0; slot < GameSettings.deal_size; ++slot) {
        draw_card_box(slot, BOX_NORMAL);
        draw_card_phrases(slot, NO_HIGHLIGHT);
    }
    write_header_number(REST_FIELD_COLUMN, Deck.deck_count);
    return play_round();
}

void shut_down() {
    release_text_pool();
    set_function_row_visible(true);
    clear_screen();
    set_cursor_visible(true);
    move_to(1, 25);
}

}  // namespace

int run_game() {
    start_up();
    char* cursor = obtain_text_pool();
    int16_t quit = choose_and_load(cursor) ? 0 : 1;
    if (quit == 0) {
        draw_connector_panel(NO_SELECTION, 0);
        draw_genre();
        write_game_header();
        draw_help_line();
    }
    layout_slots();
    if (quit == 0) {
        write_header_number(CARDS_ALL_FIELD_COLUMN, Deck.deck_count);
    }
    for (int round_number = 1; quit == 0 && deck_holds_a_round(); ++round_number) {
        quit = play_one_round(round_number);
    }
    shut_down();
    return 0;
}

}  // namespace nuerata
