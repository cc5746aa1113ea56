/*
 * Wraps the files of a memory folder so that chosen reads and writes fail. Opening goes to the
 * memory folder first, and a file it gives is wrapped with the faults set on the directory. Calls
 * without a fault pass straight through.
 */
#include "support/faulty_directory.hpp"

namespace nuerata::testing_support {

namespace {

class FaultyFile : public ByteFile {
  public:
    // The limit is held by reference, so later changes reach open files and the directory must
    // outlive them; the read fault is copied at opening.
    FaultyFile(std::unique_ptr<ByteFile> file, const std::optional<uint64_t>& write_limit,
               bool first_read_fails)
        : file_(std::move(file)), write_limit_(write_limit), read_fails_(first_read_fails) {}

    std::optional<uint64_t> size() override { return file_->size(); }
    std::optional<std::size_t> read_at(uint64_t offset, char* buffer, std::size_t length) override {
        if (read_fails_) {
            // Cleared before failing, so a retry gets the data.
            read_fails_ = false;
            return std::nullopt;
        }
        return file_->read_at(offset, buffer, length);
    }
    bool write_at(uint64_t offset, const char* bytes, std::size_t length) override {
        if (!write_limit_ || offset + length <= *write_limit_) {
            return file_->write_at(offset, bytes, length);
        }
        // With a limit of 10, 4 bytes at offset 8 leave 2 written and still report failure; from
        // offset 10 on nothing is written.
        if (offset < *write_limit_) {
            file_->write_at(offset, bytes, static_cast<std::size_t>(*write_limit_ - offset));
        }
        return false;
    }
    bool truncate(uint64_t size) override { return file_->truncate(size); }
    bool sync() override { return file_->sync(); }
    bool close() override { return file_->close(); }

  private:
    std::unique_ptr<ByteFile> file_;
    const std::optional<uint64_t>& write_limit_;
    bool read_fails_;
};

}  // namespace

std::unique_ptr<ByteFile> FaultyDirectory::open(std::string_view name, FileAccess access) {
    std::unique_ptr<ByteFile> file = memory.open(name, access);
    return file ? std::make_unique<FaultyFile>(std::move(file), write_limit, first_read_fails)
                : nullptr;
}

}  // namespace nuerata::testing_support
