/*
 * Picks the card data files out of a directory's names, and wraps a string of bytes as a file that
 * refuses writes. Both searches start from the directory's own list: data_file_names drops each
 * name that fails either name test, and find_data_files sorts what is left.
 */
#include "pc98/files.hpp"

#include <algorithm>

#include "text/ascii_case.hpp"

namespace nuerata {

namespace {

class ReadOnlyBytesFile : public ByteFile {
  public:
    explicit ReadOnlyBytesFile(std::string bytes) : bytes_(std::move(bytes)) {}

    std::optional<uint64_t> size() override { return bytes_.size(); }
    std::optional<std::size_t> read_at(uint64_t offset, char* buffer, std::size_t length) override {
        if (offset >= bytes_.size()) {
            return 0;
        }
        // The offset is below the size here, so copy() cannot throw, and it stops at the end of
        // the bytes: with 10 bytes, a read of 5 at offset 8 gives 2.
        return bytes_.copy(buffer, length, static_cast<std::size_t>(offset));
    }
    bool write_at(uint64_t, const char*, std::size_t) override { return false; }
    bool truncate(uint64_t) override { return false; }
    bool sync() override { return true; }
    bool close() override { return true; }

  private:
    std::string bytes_;
};

}  // namespace

std::unique_ptr<ByteFile> read_only_bytes_file(std::string bytes) {
    return std::make_unique<ReadOnlyBytesFile>(std::move(bytes));
}

// One pass over the name: a folder of thousands of files asks it of every name.
bool is_plain_file_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

bool has_data_extension(std::string_view name) {
    // The strict > refuses a bare ".dat", whose 4 bytes are not more than 4.
    return name.size() > DATA_EXTENSION.size() && ends_with_ascii_folded(name, DATA_EXTENSION);
}

std::vector<std::string> data_file_names(Directory& directory) {
    std::vector<std::string> names = directory.file_names();
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& name) {
                                   return !has_data_extension(name) || !is_plain_file_name(name);
                               }),
                names.end());
    return names;
}

std::vector<std::string> find_data_files(Directory& directory) {
    std::vector<std::string> names = data_file_names(directory);
    // The order is by byte value, so "B.dat" comes before "a.dat".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace nuerata
