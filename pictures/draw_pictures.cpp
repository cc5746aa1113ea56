// draw_pictures: draws pictures the build needs (pictures/build_pictures.hpp lists them) with the
// pixel display and writes them as PNG files, at build time.
//
// Usage: draw_pictures DECK_FOLDER OUT_FOLDER NAME...
//   DECK_FOLDER  the sample decks (*.dat) the pictured games find
//   OUT_FOLDER   receives each named picture as the file of that name
// The games' moves, dealing and clock are fixed and the files hold no time: the pictures are the
// same on every build, byte for byte.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "build_pictures.hpp"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

void write_bytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The folder's card data files, in the order of their names.
std::vector<nuerata::DeckFile> read_decks(const fs::path& folder) {
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".dat") {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<nuerata::DeckFile> decks;
    for (const fs::path& path : paths) {
        decks.push_back({path.filename().string(), read_bytes(path)});
    }
    return decks;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: draw_pictures DECK_FOLDER OUT_FOLDER NAME...\n", stderr);
        return 2;
    }
    try {
        const nuerata::PictureSources sources{read_decks(argv[1])};
        const fs::path out = argv[2];
        fs::create_directories(out);
        for (int i = 3; i < argc; ++i) {
            const nuerata::PictureFile* file = nuerata::find_picture_file(argv[i]);
            if (file == nullptr) {
                throw std::runtime_error(std::string("no picture is called ") + argv[i]);
            }
            const auto bytes = nuerata::picture_file_bytes(*file, sources);
            if (!bytes) {
                throw std::runtime_error(std::string(argv[i]) + " cannot be encoded as PNG");
            }
            write_bytes(out / file->name, *bytes);
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "draw_pictures: %s\n", error.what());
        return 1;
    }
}
