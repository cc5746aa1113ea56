/*
 * Wraps each file opened from another directory in an InterruptibleFile, which owns it and passes
 * the calls on. Only read_at() does more: it first asks for a pending signal and throws
 * GameInterrupted in place of reading when there is one.
 */
#include "hosts/terminal/interruptible_directory.hpp"

#include <exception>

#include "hosts/terminal/terminal_host.hpp"

namespace nuerata {

namespace {

class InterruptibleFile : public ByteFile {
  public:
    InterruptibleFile(std::unique_ptr<ByteFile> file, std::function<int()> pending_signal)
        : file_(std::move(file)), pending_signal_(std::move(pending_signal)) {}

    std::optional<uint64_t> size() override { return file_->size(); }
    std::optional<std::size_t> read_at(uint64_t offset, char* buffer, std::size_t length) override {
        // Never while an exception is already on its way: the file is then being closed.
        if (const int signal_number = pending_signal_();
            signal_number != 0 && std::uncaught_exceptions() == 0) {
            // Thrown before the inner read starts, so the caller's buffer is untouched by this
            // call.
            throw GameInterrupted(signal_number);
        }
        return file_->read_at(offset, buffer, length);
    }
    bool write_at(uint64_t offset, const char* bytes, std::size_t length) override {
        return file_->write_at(offset, bytes, length);
    }
    bool truncate(uint64_t size) override { return file_->truncate(size); }
    bool sync() override { return file_->sync(); }
    bool close() override { return file_->close(); }

  private:
    std::unique_ptr<ByteFile> file_;
    std::function<int()> pending_signal_;
};

}  // namespace

std::unique_ptr<ByteFile> InterruptibleDirectory::open(std::string_view name, FileAccess access) {
    std::unique_ptr<ByteFile> file = directory_.open(name, access);
    // A failed open stays a null pointer, so a wrapper always holds a file and its methods use
    // file_ without a test.
    if (!file) {
        return nullptr;
    }
    // The callback is copied into each file, since the directory needs its own for later opens.
    return std::make_unique<InterruptibleFile>(std::move(file), pending_signal_);
}

}  // namespace nuerata
