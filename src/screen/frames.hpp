// The fixed frames and texts of the game screen, and where each card box goes.
//
// The screen is 80 x 25: a header on rows 1-3, the card boxes on rows 5-20 (columns 1-72), the
// connector panel at columns 73-80 of rows 4-20, the work box on rows 21-24 and the key help on
// row 25.  Every frame text is written plain.
#pragma once

namespace nuerata {

// Numeric fields of the header, written plain with "%4d" by the game driver and the loader.
inline constexpr int ROUND_FIELD_COLUMN = 34;
inline constexpr int CARDS_ALL_FIELD_COLUMN = 60;
inline constexpr int REST_FIELD_COLUMN = 73;
inline constexpr int HEADER_FIELD_ROW = 2;
// Columns of the header's genre field, at (15, 2); a longer genre runs over the frame.
inline constexpr int HEADER_GENRE_COLUMNS = 12;

// The work box: the work is written on rows 22 and 23 from column 9.
inline constexpr int WORK_BOX_TOP_ROW = 21;
inline constexpr int WORK_BOX_BOTTOM_ROW = 24;
inline constexpr int WORK_FIRST_ROW = 22;
inline constexpr int WORK_FIRST_COLUMN = 9;

// Writes `value` into a numeric field of the header, right-aligned in four columns.
void write_header_number(int column, int value);

// Rows 1-3: title, the fields' labels, the bottom line.
void draw_header_frame();
// The genre name at (15, 2).
void draw_genre();
// The empty work box on rows 21-24; drawing it clears the work.
void draw_work_frame();
// The work box with the "recording" banner, shown right after a work was saved.
void draw_recording_banner();
// The work box with the message that the work could not be saved, in the banner's place.
void draw_save_failed_banner();
// The connector panel's frame at columns 73-80 of rows 4-20.
void draw_connector_frame();
// The key help on row 25, the longer text when symbols are enabled.
void draw_help_line();
// Sets every DealSlot position for the deal size; a deal size outside 4-8 sets none.
void layout_slots();

}  // namespace nuerata
