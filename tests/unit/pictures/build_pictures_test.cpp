// The pictures the build draws, as the files it writes read back by libpng: the icons are the
// window's icon grown by whole factors on black, the maskable one keeps its drawing inside the
// circle masks leave, the favicon is a well-formed ICO file, and no file carries a time.
#include "build_pictures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/png_reading.hpp"
#include "support/sample_decks.hpp"

namespace nuerata {
namespace {

namespace ts = testing_support;

// Pairs each built deck's name with its file's bytes, so the decks must have been built before the
// tests that draw screens run. With no decks the list is empty, which the screens' test rules out
// first.
PictureSources sample_sources() {
    PictureSources sources;
    for (const std::string& name : ts::built_decks()) {
        sources.decks.push_back({name, ts::read_file(ts::built_deck_folder() / name)});
    }
    return sources;
}

// An unknown name fails the test here and gives no bytes. ADD_FAILURE is used because googletest's
// fatal assertions need a function that returns void. The icons are asked for with the default,
// empty sources; the screens are given decks.
std::vector<uint8_t> file_bytes(std::string_view name, const PictureSources& sources = {}) {
    const PictureFile* file = find_picture_file(name);
    if (file == nullptr) {
        ADD_FAILURE() << "no picture file " << name;
        return {};
    }
    // A picture that could not be made becomes an empty vector without a failure of its own, so it
    // is the caller's checks on size or content that notice it.
    return picture_file_bytes(*file, sources).value_or(std::vector<uint8_t>{});
}

// The PNG's pixels, as libpng reads them back from a file.
Picture read_back(const std::vector<uint8_t>& png) {
    const ts::TemporaryFolder folder("build-pictures");
    ts::write_file(folder.path() / "picture.png", std::string(png.begin(), png.end()));
    // A file that cannot be read gives a default Picture, so tests that index pixels assert the
    // width and height first.
    return ts::read_png(folder.path() / "picture.png").value_or(Picture{});
}

// Packs a pixel as 0xRRGGBBAA, from rows of four bytes a pixel. In a picture 48 wide, (1, 2)
// starts at byte (2 * 48 + 1) * 4 = 388. Nothing checks the range: x and y must lie inside the
// picture.
uint32_t pixel(const Picture& picture, int x, int y) {
    const uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Opaque black in the order pixel() packs, so a comparison with it checks the alpha too.
constexpr uint32_t BLACK = 0x000000FF;

// Shifts the alpha out first; otherwise opaque black, 0x000000FF, would count as lit.
bool lit(uint32_t rgba) {
    return (rgba >> 8) != 0;
}

// Needs four bytes from `at` on. The top byte is widened before its shift, so a value of 128 or
// more does not run into an int's sign bit.
uint32_t u32_le(const std::vector<uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

struct IconCase {
    std::string_view name;
    int size;
    int factor;
};

TEST(BuildPictures, IconsAreTheWindowsIconGrownByWholeFactorsOnBlack) {
    const Picture icon = icon_picture();
    for (const IconCase& c :
         {IconCase{"icon-192.png", 192, 4}, IconCase{"icon-512.png", 512, 10}}) {
        SCOPED_TRACE(std::string(c.name));
        const Picture picture = read_back(file_bytes(c.name));
        ASSERT_EQ(picture.width, c.size);
        ASSERT_EQ(picture.height, c.size);
        // What is left over is split evenly: 48 * 4 fills 192 with no margin, while 48 * 10 = 480
        // leaves 16 on each side of 512.
        const int margin = (c.size - icon.width * c.factor) / 2;
        int wrong = 0;
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                const int ix = (x - margin) / c.factor;
                const int iy = (y - margin) / c.factor;
                // The comparisons with the margin are needed because division rounds towards zero:
                // with a margin of 16 and a factor of 10, x = 15 gives -1 / 10 = 0, which would
                // pass for the icon's first column.
                const bool inside =
                    x >= margin && y >= margin && ix < icon.width && iy < icon.height;
                const uint32_t expected = inside ? pixel(icon, ix, iy) : BLACK;
                // Mismatches are counted and checked once, so a wrong picture gives one failure
                // and not one for each pixel.
                wrong += pixel(picture, x, y) != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// How far from the centre of the square its farthest lit pixel's corner lies.
double lit_reach(const Picture& picture) {
    const double centre = picture.width / 2.0;
    double reach = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (lit(pixel(picture, x, y))) {
                // A pixel covers x to x + 1, so the edge farther from the centre counts. In a
                // picture 512 wide, columns 0 and 511 both give 256, which keeps the measure the
                // same on either side.
                const double dx = std::max(std::abs(x - centre), std::abs(x + 1 - centre));
                const double dy = std::max(std::abs(y - centre), std::abs(y + 1 - centre));
                reach = std::max(reach, std::hypot(dx, dy));
            }
        }
    }
    return reach;
}

int lit_pixels(const Picture& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            count += lit(pixel(picture, x, y)) ? 1 : 0;
        }
    }
    return count;
}

TEST(BuildPictures, MaskableIconFillsTheCircleMasksKeepAndNoMore) {
    const Picture picture = read_back(file_bytes("icon-maskable.png"));
    ASSERT_EQ(picture.width, 512);
    ASSERT_EQ(picture.height, 512);
    // Maskable icons keep what matters within a circle whose radius is 40% of the width, here
    // 204.8 pixels.
    const double safe_radius = 0.4 * 512;
    EXPECT_LE(lit_reach(picture), safe_radius);
    // Grown by a whole factor, and the next one would reach past the circle.
    const Picture icon = icon_picture();
    // Growing by a factor f turns each lit pixel into f * f of them, so the root of the ratio of
    // the counts is f: 64 times as many means a factor of 8. A fraction means the icon was not
    // grown by a whole factor.
    const double factor = std::sqrt(lit_pixels(picture) / static_cast<double>(lit_pixels(icon)));
    ASSERT_EQ(factor, std::floor(factor));
    EXPECT_GT(lit_reach(centred(enlarged(icon, static_cast<int>(factor) + 1), 512)), safe_radius);
}

TEST(BuildPictures, FaviconIsAnIcoFileHoldingTheIconAsPng) {
    const std::vector<uint8_t> ico = file_bytes("favicon.ico");
    // The 6-byte header and one 16-byte entry make 22 bytes. This has to be fatal, as the reads
    // below index that far and take the rest as the image.
    ASSERT_GT(ico.size(), 22u);
    // Reserved, an icon, one image; its entry: 48 x 48, no palette, one plane of 32 bits.
    EXPECT_EQ(std::vector<uint8_t>(ico.begin(), ico.begin() + 14),
              (std::vector<uint8_t>{0, 0, 1, 0, 1, 0, 48, 48, 0, 0, 1, 0, 32, 0}));
    EXPECT_EQ(u32_le(ico, 14), ico.size() - 22);  // the image's length
    EXPECT_EQ(u32_le(ico, 18), 22u);              // where it starts
    const Picture picture = read_back(std::vector<uint8_t>(ico.begin() + 22, ico.end()));
    const Picture icon = icon_picture();
    EXPECT_EQ(picture.width, icon.width);
    EXPECT_EQ(picture.height, icon.height);
    EXPECT_EQ(picture.rgba, icon.rgba);
}

TEST(BuildPictures, IcoEntryNamesA256PixelImageByZero) {
    // Width and height have one byte each in the entry, so 256 does not fit and is written as 0.
    // The three bytes need not be a real PNG: they are only carried along, for 22 + 3 = 25 bytes
    // in all.
    const std::vector<uint8_t> ico = ico_holding_png({1, 2, 3}, 256);
    EXPECT_EQ(ico[6], 0);
    EXPECT_EQ(ico[7], 0);
    EXPECT_EQ(ico.size(), 25u);
}

TEST(BuildPictures, ScreensAreTheGamesPixelsTwiceTheirSize) {
    const PictureSources sources = sample_sources();
    ASSERT_FALSE(sources.decks.empty());
    const Picture round = read_back(file_bytes("round.png", sources));
    const Picture preview = read_back(file_bytes("og-image.png", sources));
    for (const Picture* picture : {&round, &preview}) {
        ASSERT_EQ(picture->width, 1280);
        ASSERT_EQ(picture->height, 800);
        int blended = 0;  // each PC-98 pixel a square of 2 x 2, never mixed with its neighbours
        // Steps from block to block and compares the other three pixels with the top left one.
        // Both sizes are even, so x + 1 and y + 1 stay inside the picture.
        for (int y = 0; y < 800; y += 2) {
            for (int x = 0; x < 1280; x += 2) {
                const uint32_t p = pixel(*picture, x, y);
                blended += pixel(*picture, x + 1, y) != p || pixel(*picture, x, y + 1) != p ||
                                   pixel(*picture, x + 1, y + 1) != p
                               ? 1
                               : 0;
            }
        }
        EXPECT_EQ(blended, 0);
        // A picture of one flat colour would also have no blended blocks, so something must be lit
        // as well.
        EXPECT_GT(lit_pixels(*picture), 0);
    }
    // The screenshot is a round under way, not the chooser the preview shows.
    EXPECT_NE(round.rgba, preview.rgba);
}

// A PNG's chunk types in order.
std::vector<std::string> chunk_types(const std::vector<uint8_t>& png) {
    std::vector<std::string> types;
    // Starts after the 8-byte signature. The condition keeps the length and type readable; the
    // data itself is not touched, so a length that runs past the end just ends the walk.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const uint32_t length = static_cast<uint32_t>(png[at]) << 24 | png[at + 1] << 16 |
                                png[at + 2] << 8 | png[at + 3];
        types.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                           png.begin() + static_cast<std::ptrdiff_t>(at) + 8);
        // Length, type and checksum take 4 bytes each besides the data: IHDR, with 13 bytes of
        // data at offset 8, puts the next chunk at 33.
        at += 12 + length;
    }
    return types;
}

TEST(BuildPictures, EveryFileIsTheSameOnEveryBuildAndCarriesNoTime) {
    const PictureSources sources = sample_sources();
    for (const PictureFile& file : picture_files()) {
        SCOPED_TRACE(std::string(file.name));
        const std::vector<uint8_t> bytes = file_bytes(file.name, sources);
        ASSERT_FALSE(bytes.empty());
        // Draws the file a second time from the same sources; every byte must match.
        EXPECT_EQ(file_bytes(file.name, sources), bytes);
        // An icon file has its PNG after the 22 bytes of header and entry, which are skipped so
        // that the chunks can be walked.
        const std::vector<uint8_t> png(bytes.begin() + (file.as_icon_file ? 22 : 0), bytes.end());
        const std::vector<std::string> types = chunk_types(png);
        ASSERT_FALSE(types.empty());
        EXPECT_EQ(types.front(), "IHDR");
        EXPECT_EQ(types.back(), "IEND");
        for (const std::string& type : types) {
            EXPECT_NE(type, "tIME");
            EXPECT_NE(type, "tEXt");
        }
    }
    // A name not in the list gives null, the case file_bytes turns into a failure.
    EXPECT_EQ(find_picture_file("screenshot.png"), nullptr);
}

}  // namespace
}  // namespace nuerata
