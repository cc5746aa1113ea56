#include "carddata/data_file.hpp"

#include <optional>
#include <string>

#include "platform/machine.hpp"
#include "text/utf8_to_sjis.hpp"

namespace nuerata {

namespace {

// The text of a file that text mode reads, up to a Ctrl-Z mark; nothing when the file is larger
// than DATA_READ_LIMIT or cannot be read.
std::optional<std::string> text_of(ByteFile& file) {
    const std::optional<uint64_t> size = file.size();
    if (!size || *size > DATA_READ_LIMIT) {
        return std::nullopt;
    }
    std::optional<FilePrefix> prefix = read_prefix(file, DATA_READ_LIMIT);
    if (!prefix || prefix->cut) {
        return std::nullopt;
    }
    prefix->bytes.resize(before_end_mark(prefix->bytes).size());
    return std::move(prefix->bytes);
}

}  // namespace

std::unique_ptr<TextFile> open_data_file(std::string_view name, DataFileEncoding* encoding) {
    if (encoding != nullptr) {
        *encoding = DataFileEncoding::shift_jis;
    }
    if (!is_plain_file_name(name)) {
        return nullptr;
    }
    std::unique_ptr<ByteFile> file = machine().directory.open(name, FileAccess::read);
    if (!file) {
        return nullptr;
    }
    const std::optional<std::string> text = text_of(*file);
    if (!text || !is_utf8_text(*text)) {
        return TextFile::over(std::move(file), TextMode::read);
    }
    file->close();
    if (encoding != nullptr) {
        *encoding = DataFileEncoding::utf8;
    }
    return TextFile::over(read_only_bytes_file(sjis_from_utf8(*text)), TextMode::read);
}

}  // namespace nuerata
