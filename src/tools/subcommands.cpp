#include "tools/subcommands.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "services/posix/posix_directory.hpp"
#include "text/shown_path.hpp"
#include "tools/deck_check.hpp"
#include "tools/deck_import.hpp"
#include "tools/terminal_text.hpp"
#include "tools/tool_input.hpp"
#include "tools/works_listing.hpp"

namespace nuerata {

namespace {

namespace fs = std::filesystem;

// Bytes of a rata.txt that `works` reads at most: a game of ten works takes about a kilobyte,
// so this holds a million games, centuries of play; it is read a piece at a time.
constexpr uint64_t WORKS_READ_LIMIT = uint64_t{1} << 30;

constexpr const char* CHECK_HELP =
    "Usage: nuerata check FILE...\n"
    "Read each card data file as the game reads it and report, in the manner of a\n"
    "compiler (FILE:LINE: error: ...), all that the game would cut, drop or show\n"
    "otherwise than written.  A clean file prints nothing.  Files in UTF-8 are read\n"
    "as the game reads them, converted to Shift-JIS.\n"
    "\n"
    "      --help     display this help and exit\n"
    "\n"
    "Exit status: 0 when every file is clean, 1 on a finding or a file that cannot\n"
    "be read, 2 on a usage error.\n";

constexpr const char* IMPORT_HELP =
    "Usage: nuerata import SOURCE OUTPUT.dat\n"
    "Convert a deck source written in UTF-8 (LF or CR LF line ends) into a card data\n"
    "file in Shift-JIS with CR LF line ends, then check it as 'nuerata check' does.\n"
    "A character that has no Shift-JIS code is named by its line and column, and\n"
    "then nothing is written.\n"
    "\n"
    "      --help     display this help and exit\n"
    "\n"
    "Exit status: 0 when the file is written and clean, 1 when it cannot be written\n"
    "or the check finds something, 2 on a usage error.\n";

constexpr const char* WORKS_HELP =
    "Usage: nuerata works [OPTION]... [FILE]\n"
    "Print the saved works of FILE (rata.txt of the current folder, where the game\n"
    "writes them, by default) in UTF-8: each game with its date, time and genre,\n"
    "then its works, one a line.  A damaged byte shows as 〓.\n"
    "\n"
    "      --since=DATE  only the games from DATE (YYYY-MM-DD) on\n"
    "      --help        display this help and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when the file cannot be read, 2 on a usage error.\n";

struct Option {
    std::string_view name;  // "--since"
    bool takes_value;
};

// A subcommand's command line, read in the GNU manner: long options, whole or shortened to a
// unique start, with their values as "--name=VALUE" or in the next argument; "--" ends them.
struct CommandLine {
    std::vector<std::string> operands;
    std::vector<std::pair<std::string_view, std::string>> options;  // name, value
    bool help = false;

    bool has(std::string_view name) const {
        for (const auto& option : options) {
            if (option.first == name) {
                return true;
            }
        }
        return false;
    }
    std::string value(std::string_view name) const {
        std::string found;
        for (const auto& option : options) {
            if (option.first == name) {
                found = option.second;
            }
        }
        return found;
    }
};

class Subcommand {
  public:
    Subcommand(std::string_view name, const char* help) : name_(name), help_(help) {}

    // `message` may name what the command line holds: it is shown as a path is.
    int usage_error(const std::string& message) const {
        std::fprintf(stderr, "nuerata %.*s: %s\n", static_cast<int>(name_.size()), name_.data(),
                     shown_path(message).c_str());
        std::fprintf(stderr, "Try 'nuerata %.*s --help' for more information.\n",
                     static_cast<int>(name_.size()), name_.data());
        return 2;
    }
    void failure(const std::string& file, const std::string& message) const {
        std::fprintf(stderr, "nuerata %.*s: %s: %s\n", static_cast<int>(name_.size()), name_.data(),
                     shown_path(file).c_str(), shown_path(message).c_str());
    }
    int print_help() const {
        std::fputs(help_, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    // Reads the arguments after the subcommand's name; false after a usage error, whose
    // status is then in `status`.
    bool parse(int argc, char** argv, std::vector<Option> options, CommandLine& line,
               int& status) const {
        options.push_back({"--help", false});
        bool options_ended = false;
        for (int i = 2; i < argc; ++i) {
            const std::string_view argument = argv[i];
            if (options_ended || argument.size() < 2 || argument[0] != '-') {
                line.operands.emplace_back(argument);
                continue;
            }
            if (argument == "--") {
                options_ended = true;
                continue;
            }
            if (!argument.starts_with("--")) {
                status =
                    usage_error("invalid option -- '" + std::string(argument.substr(1, 1)) + "'");
                return false;
            }
            const std::size_t equals = argument.find('=');
            const std::string_view given = argument.substr(0, equals);
            const Option* match = nullptr;
            int matches = 0;
            for (const Option& option : options) {
                if (option.name == given) {
                    match = &option;
                    matches = 1;
                    break;
                }
                if (option.name.starts_with(given)) {
                    match = &option;
                    ++matches;
                }
            }
            if (matches != 1) {
                status = usage_error(std::string(matches == 0 ? "unrecognized" : "ambiguous") +
                                     " option '" + std::string(argument) + "'");
                return false;
            }
            if (!match->takes_value && equals != std::string_view::npos) {
                status = usage_error("option '" + std::string(match->name) +
                                     "' doesn't allow an argument");
                return false;
            }
            if (match->name == "--help") {
                line.help = true;
                continue;
            }
            std::string value;
            if (match->takes_value) {
                if (equals != std::string_view::npos) {
                    value = argument.substr(equals + 1);
                } else if (i + 1 < argc) {
                    value = argv[++i];
                } else {
                    status = usage_error("option '" + std::string(match->name) +
                                         "' requires an argument");
                    return false;
                }
            }
            line.options.emplace_back(match->name, value);
        }
        return true;
    }

  private:
    std::string_view name_;
    const char* help_;
};

bool print_findings(std::FILE* stream, const std::string& file,
                    const std::vector<Finding>& findings) {
    for (const Finding& finding : findings) {
        std::fprintf(stream, "%s\n", format_finding(shown_path(file), finding).c_str());
    }
    return findings.empty();
}

// The card data file at `path`, checked in its folder as the game would read it there.
std::optional<std::vector<Finding>> check_path(const std::string& path) {
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    PosixDirectory directory(folder.string());
    return check_card_file(directory, file.filename().string());
}

int run_check(int argc, char** argv) {
    const Subcommand command("check", CHECK_HELP);
    CommandLine line;
    int status = 0;
    if (!command.parse(argc, argv, {}, line, status)) {
        return status;
    }
    if (line.help) {
        return command.print_help();
    }
    if (line.operands.empty()) {
        return command.usage_error("missing operand");
    }
    for (const std::string& path : line.operands) {
        std::string error;
        if (!open_input(path, error)) {
            command.failure(path, error);
            status = 1;
            continue;
        }
        const std::optional<std::vector<Finding>> findings = check_path(path);
        if (!findings) {
            command.failure(path, "cannot be read");
            status = 1;
        } else if (!print_findings(stdout, path, *findings)) {
            status = 1;
        }
    }
    return std::fflush(stdout) == 0 ? status : 1;
}

bool has_data_extension(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    for (char& c : extension) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return extension == ".dat";
}

// Writes `bytes` to `descriptor`, makes them durable and closes it; false with errno set when
// any of it failed.
bool write_and_close(int descriptor, const std::string& bytes) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool done = ::fchmod(descriptor, 0666 & ~mask) == 0;
    for (std::size_t at = 0; done && at < bytes.size();) {
        const ssize_t put = ::write(descriptor, bytes.data() + at, bytes.size() - at);
        if (put < 0 && errno != EINTR) {
            done = false;
        }
        at += put > 0 ? static_cast<std::size_t>(put) : 0;
    }
    done = done && ::fsync(descriptor) == 0;
    const int error = errno;
    const bool closed = ::close(descriptor) == 0;
    if (done) {
        return closed;
    }
    errno = error;
    return false;
}

// Writes the file at `path` whole or not at all: through a temporary file of its folder that
// this call alone made (so nothing planted there, a link or a file, is written through or
// destroyed), renamed to `path` once it is on the disk.
bool write_file(const std::string& path, const std::string& bytes, std::string& error) {
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!write_and_close(descriptor, bytes) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

int run_import(int argc, char** argv) {
    const Subcommand command("import", IMPORT_HELP);
    CommandLine line;
    int status = 0;
    if (!command.parse(argc, argv, {}, line, status)) {
        return status;
    }
    if (line.help) {
        return command.print_help();
    }
    if (line.operands.size() < 2) {
        return command.usage_error(line.operands.empty()
                                       ? "missing operand"
                                       : "missing operand after '" + line.operands[0] + "'");
    }
    if (line.operands.size() > 2) {
        return command.usage_error("extra operand '" + line.operands[2] + "'");
    }
    const std::string& source = line.operands[0];
    const std::string& output = line.operands[1];
    if (!has_data_extension(output)) {
        return command.usage_error(
            "'" + output + "' is no card data file name: the game lists files ending in .dat");
    }
    std::error_code ignored;
    if (fs::exists(output) && fs::equivalent(source, output, ignored)) {
        return command.usage_error("'" + source + "' and '" + output + "' are the same file");
    }
    std::string error;
    const std::optional<FilePrefix> bytes = read_input(source, CHECK_READ_LIMIT, error);
    if (!bytes) {
        command.failure(source, error);
        return 1;
    }
    if (bytes->cut) {
        command.failure(source, "reading stopped after " + grouped(CHECK_READ_LIMIT) +
                                    " bytes: the game reads " + grouped(DATA_READ_LIMIT) +
                                    " bytes of a card data file, and this source is larger");
        return 1;
    }
    const ImportedDeck deck = import_deck(bytes->bytes);
    if (!deck.errors.empty()) {
        print_findings(stderr, source, deck.errors);
        command.failure(source, "not converted");
        return 1;
    }
    if (!write_file(output, deck.card_file, error)) {
        command.failure(output, error);
        return 1;
    }
    const std::optional<std::vector<Finding>> findings = check_path(output);
    if (!findings) {
        command.failure(output, "cannot be read");
        return 1;
    }
    return print_findings(stderr, output, *findings) ? 0 : 1;
}

// Lists the works of `file` on the standard output as it reads it, WORKS_READ_LIMIT bytes at
// most; 1, with `error` saying where reading stopped, when that is short of the end.
int list_works(ByteFile& file, std::optional<Date> since, std::string& error) {
    WorksLister lister(
        since, [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); });
    std::vector<char> buffer(std::size_t{1} << 16);
    uint64_t offset = 0;
    for (;;) {
        const std::size_t wanted = static_cast<std::size_t>(
            std::min<uint64_t>(buffer.size(), WORKS_READ_LIMIT + 1 - offset));
        const std::optional<std::size_t> got = file.read_at(offset, buffer.data(), wanted);
        if (!got) {
            lister.finish();
            error = std::string(std::strerror(EIO)) + " after " + grouped(offset) + " bytes";
            return 1;
        }
        if (*got == 0) {
            break;
        }
        const std::size_t kept =
            static_cast<std::size_t>(std::min<uint64_t>(*got, WORKS_READ_LIMIT - offset));
        lister.add(std::string_view(buffer.data(), kept));
        offset += *got;
        if (offset > WORKS_READ_LIMIT) {
            lister.finish();
            error = "reading stopped after " + grouped(WORKS_READ_LIMIT) +
                    " bytes: the works after them are not listed";
            return 1;
        }
    }
    lister.finish();
    return 0;
}

int run_works(int argc, char** argv) {
    const Subcommand command("works", WORKS_HELP);
    CommandLine line;
    int status = 0;
    if (!command.parse(argc, argv, {{"--since", true}}, line, status)) {
        return status;
    }
    if (line.help) {
        return command.print_help();
    }
    if (line.operands.size() > 1) {
        return command.usage_error("extra operand '" + line.operands[1] + "'");
    }
    std::optional<Date> since;
    if (line.has("--since")) {
        since = parse_date(line.value("--since"));
        if (!since) {
            return command.usage_error("invalid date '" + line.value("--since") +
                                       "' (give it as YYYY-MM-DD)");
        }
    }
    const std::string path = line.operands.empty() ? "rata.txt" : line.operands[0];
    std::string error;
    const std::unique_ptr<ByteFile> file = open_input(path, error);
    if (!file) {
        command.failure(path, error);
        return 1;
    }
    status = list_works(*file, since, error);
    if (status != 0) {
        command.failure(path, error);
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? status : 1;
}

}  // namespace

std::optional<int> run_subcommand(int argc, char** argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    const std::string_view name = argv[1];
    if (name == "check") {
        return run_check(argc, argv);
    }
    if (name == "import") {
        return run_import(argc, argv);
    }
    if (name == "works") {
        return run_works(argc, argv);
    }
    return std::nullopt;
}

}  // namespace nuerata
