/*
 * Plays one round as a state machine driven by held keys. An entry of the work grows from a phrase
 * to a connector and, with Shift, a symbol; confirming moves forward through these states and ESC
 * moves back. Round holds the state and the cursor positions, while the picks go into the shared
 * WorkEntry and DealSlot tables, and compose_work follows each pick or take-back. The cards must
 * already be dealt, since the phrases come from DealSlot.
 */
#include "game/round.hpp"

#include "game/work_composition.hpp"
#include "pc98/machine.hpp"
#include "savefile/saved_works.hpp"
#include "screen/card_boxes.hpp"
#include "screen/connector_panel.hpp"
#include "screen/frames.hpp"
#include "screen/quit_confirmation.hpp"
#include "tables/tables.hpp"

namespace nuerata {

namespace {

using enum RoundState;

// The connector stays inside the panel's window: top <= connector <= top + CONNECTOR_WINDOW_ROWS -
// 1. The paging functions rely on this when they move both by the same amount.
struct Round {
    RoundState state = PICK_PHRASE;
    int16_t card = 0;    // the card whose box is highlighted while picking a phrase
    int16_t phrase = 0;  // the selected phrase of that card
    int16_t connector = 0;
    int16_t top = 0;  // the connector shown on the panel's first row
    int16_t symbol = 0;
    int16_t entries = 0;  // completed entries; also the entry being built
    bool quit = false;

    // Valid only while entries is below ENTRY_COUNT; when the work is full, confirm_phrase returns
    // before it gets here.
    WorkEntryRecord& entry() { return WorkEntry[entries]; }
};

int16_t connector_count() {
    return ConnectorList.connector_count;
}

// Brings a stepped index back into 0 to count - 1. The added count is needed because % keeps the
// sign: with a count of 5, -1 gives (-1 + 5) % 5 = 4, and 5 gives 0. An empty list gives 0.
int16_t wrap(int16_t value, int16_t count) {
    if (count <= 0) {
        return 0;
    }
    return static_cast<int16_t>((value % count + count) % count);
}

void show_current_card(const Round& r) {
    draw_card_box(r.card, BoxMode::current);
    draw_card_phrases(r.card, r.phrase);
}

// How long the recording banner stays (three clicks of 20 ms, each followed by 80 ms, then
// 200 ms) and how long the warning sounds (two clicks, each followed by 60 ms).
constexpr int BANNER_MS = 3 * (20 + 80) + 200;
constexpr int WARNING_MS = 2 * (20 + 60);

// Two clicks, each followed by a pause, so that they sound as two.
void warn() {
    for (int i = 0; i < 2; ++i) {
        click();
        delay_ms(60);
    }
}

// The work did not reach the file.  Where the original showed nothing, the player hears the
// warning and sees a message in the banner's place for as long as the banner would stay; then
// the work box is as it was, cell for cell.
void report_failed_save() {
    ScreenRegion work_box;
    save_region(1, WORK_BOX_TOP_ROW, SCREEN_COLUMNS, WORK_BOX_BOTTOM_ROW, work_box);
    draw_save_failed_banner();
    warn();
    // The warning has already taken 160 of the banner's 500 ms, so 340 ms remain.
    delay_ms(BANNER_MS - WARNING_MS);
    restore_region(work_box);
}

void save_work() {
    if (!append_work()) {
        report_failed_save();
        return;
    }
    draw_recording_banner();
    for (int i = 0; i < 3; ++i) {
        click();
        delay_ms(80);
    }
    delay_ms(200);
    // Composing again puts the work back where the banner stood.
    compose_work();
}

// Leaves neither the panel nor the symbol row with a selection, because the next round starts at
// picking a phrase and draws neither of them itself.
void end_round(const Round& r) {
    click();
    draw_connector_panel(NO_SELECTION, r.top);
    draw_symbol_row(NO_SELECTION);
}

// Takes the selected phrase and marks its card used, so that a card gives at most one phrase until
// it is taken back. On a used card, or when all entries are filled, the key does nothing, not even
// click.
void confirm_phrase(Round& r) {
    DealSlotRecord& slot = DealSlot[r.card];
    if (slot.used != SLOT_FREE || r.entries >= ENTRY_COUNT) {
        return;
    }
    click();
    r.entry().phrase = slot.phrases[r.phrase];
    compose_work();
    slot.used = SLOT_USED;
    r.entry().card = r.card;
    draw_card_box(r.card, BoxMode::normal);
    draw_card_phrases(r.card, NO_SELECTION);
    draw_connector_panel(r.connector, r.top);
    r.state = PICK_CONNECTOR;
}

// Must run after the entry's last pick is stored: once entries is raised, entry() means the next
// one. The count may reach ENTRY_COUNT here, which confirm_phrase checks for.
void complete_entry(Round& r) {
    show_current_card(r);
    r.state = PICK_PHRASE;
    ++r.entries;
}

void confirm_connector(Round& r, uint8_t shift) {
    click();
    // With no connectors in the file there is nothing to refer to: the entry stays without one.
    r.entry().connector =
        connector_count() > 0 ? ConnectorList.connector_texts[r.connector] : nullptr;
    compose_work();
    // The next connector pick starts at the top of the list, also when this entry is reopened. The
    // symbol position, in contrast, is kept for the rest of the round.
    r.connector = 0;
    r.top = 0;
    draw_connector_panel(NO_SELECTION, 0);
    if ((shift & SHIFT_BIT) != 0 && GameSettings.symbols_enabled == 1) {
        r.state = PICK_SYMBOL;
        draw_symbol_row(r.symbol);
    } else {
        complete_entry(r);
    }
}

void confirm_symbol(Round& r) {
    click();
    r.entry().symbol = SymbolTable.insert_texts[r.symbol];
    compose_work();
    draw_symbol_row(NO_SELECTION);
    complete_entry(r);
}

void confirm(Round& r, uint8_t shift) {
    switch (r.state) {
        case PICK_PHRASE:
            confirm_phrase(r);
            break;
        case PICK_CONNECTOR:
            confirm_connector(r, shift);
            break;
        case PICK_SYMBOL:
            confirm_symbol(r);
            break;
    }
}

// Reopens the last completed entry at its connector; it keeps its phrase and its card.
void reopen_last_entry(Round& r) {
    warn();
    draw_symbol_row(NO_SELECTION);
    WorkEntryRecord& last = WorkEntry[r.entries - 1];
    last.connector = nullptr;
    last.symbol = nullptr;
    // From here entry() is the reopened entry again, so another ESC takes back its phrase through
    // take_back_phrase.
    --r.entries;
    compose_work();
    draw_card_box(r.card, BoxMode::normal);
    draw_card_phrases(r.card, NO_SELECTION);
    draw_connector_panel(r.connector, r.top);
    r.state = PICK_CONNECTOR;
}

void take_back_phrase(Round& r) {
    warn();
    WorkEntryRecord& entry = r.entry();
    entry.phrase = nullptr;
    DealSlot[entry.card].used = SLOT_FREE;
    compose_work();
    draw_connector_panel(NO_SELECTION, r.top);
    // The entry's card can differ from the highlighted one, since the cursor may have moved on
    // before the entry was reopened. When they are the same card, show_current_card must come last
    // or the highlight would be lost.
    draw_card_box(entry.card, BoxMode::normal);
    draw_card_phrases(entry.card, NO_SELECTION);
    show_current_card(r);
    r.state = PICK_PHRASE;
}

// The entry has no symbol to clear at this point, because confirm_symbol stores one only as it
// completes the entry.
void take_back_connector(Round& r) {
    warn();
    r.entry().connector = nullptr;
    compose_work();
    draw_symbol_row(NO_SELECTION);
    draw_connector_panel(r.connector, r.top);
    r.state = PICK_CONNECTOR;
}

void take_back(Round& r) {
    switch (r.state) {
        case PICK_PHRASE:
            // Between entries ESC reopens the last one; only with no completed entry left does it
            // ask about quitting.
            if (r.entries == 0) {
                r.quit = confirm_quit();
            } else {
                reopen_last_entry(r);
            }
            break;
        case PICK_CONNECTOR:
            take_back_phrase(r);
            break;
        case PICK_SYMBOL:
            take_back_connector(r);
            break;
    }
}

// Moves the selection within the current card, wrapping at both ends. A used card or one with a
// single phrase has nothing to choose, so the key is ignored.
void step_phrase(Round& r, int16_t step) {
    const DealSlotRecord& slot = DealSlot[r.card];
    if (slot.used != SLOT_FREE || slot.phrase_count <= 1) {
        return;
    }
    click();
    r.phrase = wrap(static_cast<int16_t>(r.phrase + step), slot.phrase_count);
    draw_card_phrases(r.card, NO_SELECTION);
    draw_card_phrases(r.card, r.phrase);
}

// Used cards are not skipped: the cursor can rest on them, and confirm_phrase turns them down.
void step_card(Round& r, int16_t step) {
    click();
    draw_card_box(r.card, BoxMode::normal);
    draw_card_phrases(r.card, NO_SELECTION);
    r.phrase = 0;
    r.card = wrap(static_cast<int16_t>(r.card + step), GameSettings.deal_size);
    draw_card_box(r.card, BoxMode::current);
    draw_card_phrases(r.card, 0);
}

void connector_up(Round& r) {
    if (r.connector > 0) {
        --r.connector;
        click();
    }
    if (r.connector < r.top) {
        r.top = r.connector;
    }
    draw_connector_panel(r.connector, r.top);
}

void connector_down(Round& r) {
    if (r.connector < connector_count() - 1) {
        ++r.connector;
        click();
    }
    // Scrolls just far enough to keep the connector on the last row. The test already holds when
    // the connector is on that row, but top then gets the value it had.
    if (r.top + CONNECTOR_WINDOW_ROWS - 2 < r.connector) {
        r.top = static_cast<int16_t>(r.connector - (CONNECTOR_WINDOW_ROWS - 1));
    }
    draw_connector_panel(r.connector, r.top);
}

void connector_page_up(Round& r) {
    // Moves by a whole page while one fits above, then by single rows, and at the top of the list
    // moves only the selection. The selected row stays in place in the first two cases.
    if (r.top >= CONNECTOR_WINDOW_ROWS) {
        click();
        r.top = static_cast<int16_t>(r.top - CONNECTOR_WINDOW_ROWS);
        r.connector = static_cast<int16_t>(r.connector - CONNECTOR_WINDOW_ROWS);
    } else if (r.top > 0) {
        click();
        --r.top;
        --r.connector;
    } else if (r.connector > 0) {
        click();
        --r.connector;
    }
    draw_connector_panel(r.connector, r.top);
}

void connector_page_down(Round& r) {
    const int16_t count = connector_count();
    // A whole page is taken only if the window stays full afterwards. Were the window 10 rows and
    // the list 25 long, top 5 would go to 15 and show 15 to 24, while top 6 would go to 7.
    if (r.top <= count - 2 * CONNECTOR_WINDOW_ROWS) {
        click();
        r.top = static_cast<int16_t>(r.top + CONNECTOR_WINDOW_ROWS);
        r.connector = static_cast<int16_t>(r.connector + CONNECTOR_WINDOW_ROWS);
    } else if (r.top < count - CONNECTOR_WINDOW_ROWS) {
        click();
        ++r.top;
        ++r.connector;
    } else if (r.connector < count - 1) {
        click();
        ++r.connector;
    }
    draw_connector_panel(r.connector, r.top);
}

void step_symbol(Round& r, int16_t step) {
    click();
    draw_symbol_row(NO_SELECTION);
    r.symbol = wrap(static_cast<int16_t>(r.symbol + step), SymbolTable.count);
    draw_symbol_row(r.symbol);
}

// The four keys are tested separately, so several held at once all act in one pass. Up and down do
// nothing while a symbol is being picked.
void cursor_keys(Round& r) {
    if (key_held(KEY_UP)) {
        if (r.state == PICK_PHRASE) {
            step_phrase(r, -1);
        } else if (r.state == PICK_CONNECTOR) {
            connector_up(r);
        }
    }
    if (key_held(KEY_DOWN)) {
        if (r.state == PICK_PHRASE) {
            step_phrase(r, +1);
        } else if (r.state == PICK_CONNECTOR) {
            connector_down(r);
        }
    }
    if (key_held(KEY_LEFT)) {
        switch (r.state) {
            case PICK_PHRASE:
                step_card(r, -1);
                break;
            case PICK_CONNECTOR:
                connector_page_up(r);
                break;
            case PICK_SYMBOL:
                step_symbol(r, -1);
                break;
        }
    }
    if (key_held(KEY_RIGHT)) {
        switch (r.state) {
            case PICK_PHRASE:
                step_card(r, +1);
                break;
            case PICK_CONNECTOR:
                connector_page_down(r);
                break;
            case PICK_SYMBOL:
                step_symbol(r, +1);
                break;
        }
    }
}

}  // namespace

bool play_round() {
    // The card field needs no reset, because confirm_phrase sets it before take_back_phrase can
    // read it.
    for (WorkEntryRecord& entry : WorkEntry) {
        entry.phrase = nullptr;
        entry.connector = nullptr;
        entry.symbol = nullptr;
    }
    Round r;
    show_current_card(r);
    while (!r.quit) {
        wait_key();
        if (key_held(KEY_S)) {
            save_work();
        }
        // Tested after S, so holding both saves the work before the round ends. The false result
        // lets the game deal another round.
        if (key_held(KEY_Z)) {
            end_round(r);
            return false;
        }
        // Read before confirm runs, because confirm_connector clicks and draws before it looks at
        // Shift.
        const uint8_t shift = shift_state();
        if (key_held(KEY_SPACE) || key_held(KEY_RETURN)) {
            confirm(r, shift);
        }
        if (key_held(KEY_ESC)) {
            take_back(r);
        }
        cursor_keys(r);
    }
    // The loop ends only after a confirmed quit, so this gives true.
    return r.quit;
}

}  // namespace nuerata
