/*
 * Runs the command-line tools that check, convert and list the game's data files, picked by the
 * first argument. Each tool parses its arguments through one shared helper, which settles the
 * wording of usage errors and their status, answers --help before it looks at operands, and then
 * opens its input. Importing writes its output and passes it through the same check as the check
 * tool. Listing works streams the file piece by piece, while sharing one work loads the file whole
 * under a smaller limit. The exit status is 0 for success, 1 for a failure or a finding, 2 for
 * misuse.
 */
#include "tools/subcommands.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "program/options.hpp"
#include "services/paths/utf8_path.hpp"
#ifdef _WIN32
#include "services/windows/whole_file.hpp"
#include "services/windows/windows_directory.hpp"
#else
#include "services/posix/posix_directory.hpp"
#endif
#include "text/shown_path.hpp"
#include "tools/deck_check.hpp"
#include "tools/deck_import.hpp"
#include "tools/terminal_text.hpp"
#include "tools/tool_input.hpp"
#include "tools/work_share.hpp"
#include "tools/works_listing.hpp"

namespace nuerata {

namespace {

namespace fs = std::filesystem;

// Bytes of a rata.txt that `works` reads at most: a game of ten works takes about a kilobyte,
// so this holds a million games, centuries of play; it is read a piece at a time.
constexpr uint64_t WORKS_READ_LIMIT = uint64_t{1} << 30;
// Sharing holds the file to pick one work: 64 MiB is some hundred thousand games.
constexpr std::size_t SHARE_READ_LIMIT = std::size_t{1} << 26;

// Printed with fputs, not as a format, so a percent sign needs no doubling. The exit statuses
// promised here are kept by run_check and must change with it.
constexpr const char* CHECK_HELP =
    "Usage: nuerata check FILE...\n"
    "Read each card data file as the game reads it and report, in the manner of a\n"
    "compiler (FILE:LINE: error: ...), all that the game would cut, drop or show\n"
    "otherwise than written.  A clean file prints nothing.  Files in UTF-8 are read\n"
    "as the game reads them, converted to Shift-JIS.\n"
    "\n"
    "  -h, --help     display this help and exit\n"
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
    "  -h, --help     display this help and exit\n"
    "\n"
    "Exit status: 0 when the file is written and clean, 1 when it cannot be written\n"
    "or the check finds something, 2 on a usage error.\n";

constexpr const char* WORKS_HELP =
    "Usage: nuerata works [OPTION]... [FILE]\n"
    "Print the saved works of FILE (rata.txt of the current folder, where the game\n"
    "writes them, by default) in UTF-8: each game with its date, time and genre,\n"
    "then its works, one a line.  A damaged byte shows as 〓.\n"
    "With --image or --text, share one work instead: the last, or the Nth with\n"
    "--index (the file's first work is 1).\n"
    "\n"
    "      --since=DATE  only the games from DATE (YYYY-MM-DD) on\n"
    "      --image=FILE  write the work as the game shows it, as a PNG picture\n"
    "      --text        print the work as text to share: 「WORK」（GENRE）\n"
    "      --index=N     the work to share, counted from the file's first\n"
    "  -h, --help        display this help and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when the file cannot be read, 2 on a usage error.\n";

// The name and help text of one subcommand, with the messages built from them, so that errors of
// all three tools look alike. Errors go to stderr and leave stdout to results.
class Subcommand {
  public:
    Subcommand(std::string_view name, const char* help) : name_(name), help_(help) {}

    // `message` may name what the command line holds: it is shown as a path is.
    int usage_error(const std::string& message) const {
        // The name is a view with no promised terminator, so its length goes along as the
        // precision. The message passes through shown_path because it may quote arguments as
        // typed.
        std::fprintf(stderr, "nuerata %.*s: %s\n", static_cast<int>(name_.size()), name_.data(),
                     shown_path(message).c_str());
        std::fprintf(stderr, "Try 'nuerata %.*s --help' for more information.\n",
                     static_cast<int>(name_.size()), name_.data());
        // Returned so that a caller can write "return command.usage_error(...)"; failure() returns
        // nothing because run_check goes on to the next file after it.
        return 2;
    }
    void failure(const std::string& file, const std::string& message) const {
        std::fprintf(stderr, "nuerata %.*s: %s: %s\n", static_cast<int>(name_.size()), name_.data(),
                     shown_path(file).c_str(), shown_path(message).c_str());
    }
    int print_help() const {
        std::fputs(help_, stdout);
        // Output is buffered, so a full disk or closed pipe may show only at the flush; the status
        // is then 1.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    // Reads the arguments after the subcommand's name, with --help (-h) besides `options`;
    // nothing after a usage error, whose status is then in `status`.
    std::optional<ParsedOptions> parse(int argc, char** argv, std::vector<OptionRule> options,
                                       int& status) const {
        // `options` is taken by value so that help can be added here without touching the caller's
        // list.
        options.push_back({"help", false, 'h'});
        // Shifted by one, so that the subcommand's name stands where parse_options would otherwise
        // get the program's name.
        ParsedOptions parsed = parse_options(argc - 1, argv + 1, options);
        switch (parsed.problem) {
            case OptionProblem::none:
                return parsed;
            case OptionProblem::unrecognized:
                // A long option is quoted whole; a short one loses its dash, so "-x" reads:
                // invalid option -- 'x'.
                status = usage_error(parsed.argument.starts_with("--")
                                         ? "unrecognized option '" + parsed.argument + "'"
                                         : "invalid option -- '" + parsed.argument.substr(1) + "'");
                break;
            case OptionProblem::ambiguous:
                status = usage_error("ambiguous option '" + parsed.argument + "'");
                break;
            case OptionProblem::missing_value:
                status = usage_error("option '" + parsed.option + "' requires an argument");
                break;
            case OptionProblem::value_not_taken:
                status = usage_error("option '" + parsed.option + "' doesn't allow an argument");
                break;
        }
        // Reached after the four problem cases, each of which has set `status` to 2; on success
        // `status` is left as it was.
        return std::nullopt;
    }

  private:
    // Neither the name nor the help text is copied, so both must outlive the object; the literals
    // and constants passed in this code do.
    std::string_view name_;
    const char* help_;
};

// Returns true when there was nothing to print, which callers take as a clean file. The stream is
// a parameter because findings are the result of a check, but diagnostics of an import.
bool print_findings(std::FILE* stream, const std::string& file,
                    const std::vector<Finding>& findings) {
    for (const Finding& finding : findings) {
        std::fprintf(stream, "%s\n", format_finding(shown_path(file), finding).c_str());
    }
    return findings.empty();
}

// The card data file at `path`, checked in its folder as the game would read it there.
std::optional<std::vector<Finding>> check_path(const std::string& path) {
    const fs::path file = path_from_utf8(path);
    // A bare name has an empty parent path, so it is looked up in the current folder:
    // "cards/a.dat" gives "cards" and "a.dat", "a.dat" gives "." and "a.dat".
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    SystemDirectory directory(utf8_from_path(folder));
    return check_card_file(directory, utf8_from_path(file.filename()));
}

int run_check(int argc, char** argv) {
    const Subcommand command("check", CHECK_HELP);
    int status = 0;
    const std::optional<ParsedOptions> line = command.parse(argc, argv, {}, status);
    if (!line) {
        return status;
    }
    if (line->has("help")) {
        return command.print_help();
    }
    if (line->operands.empty()) {
        return command.usage_error("missing operand");
    }
    // One bad file doesn't stop the run: `status` turns to 1 and stays there while the remaining
    // files are still checked.
    for (const std::string& path : line->operands) {
        std::string error;
        // Opened just to get a precise reason when that fails; the handle is dropped at once and
        // check_path reads the file anew.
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
    std::string extension = utf8_from_path(path_from_utf8(path).extension());
    for (char& c : extension) {
        // Lowers ASCII letters alone, whatever the locale, so "DECK.DAT" passes. A file named just
        // ".dat" has no extension for std::filesystem and is refused.
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return extension == ".dat";
}

#ifdef _WIN32
// Writes the file at `path` whole or not at all (services/windows/whole_file.hpp).
bool write_file(const std::string& path, const std::string& bytes, std::string& error) {
    error = write_whole_file(path_from_utf8(path), bytes);
    return error.empty();
}
#else
// Writes `bytes` to `descriptor`, makes them durable and closes it; false with errno set when
// any of it failed.
bool write_and_close(int descriptor, const std::string& bytes) {
    // The mask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // mkostemp makes the file readable by its owner alone; this gives it the mode a plainly
    // created file would have, such as 0644 under a mask of 022.
    bool done = ::fchmod(descriptor, 0666 & ~mask) == 0;
    for (std::size_t at = 0; done && at < bytes.size();) {
        const ssize_t put = ::write(descriptor, bytes.data() + at, bytes.size() - at);
        // An interrupted write leaves `done` true and `at` unmoved, so the loop tries the same
        // bytes again.
        if (put < 0 && errno != EINTR) {
            done = false;
        }
        // write may take fewer bytes than asked; the next round goes on from there.
        at += put > 0 ? static_cast<std::size_t>(put) : 0;
    }
    // Must come before the rename in write_file, or a crash could leave the new name on a file
    // whose contents never reached the disk.
    done = done && ::fsync(descriptor) == 0;
    // close may overwrite errno, so the first failure's value is kept and restored below. When all
    // before it went well, a failing close sets errno itself.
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
    // "cards/a.dat" gives "cards/.a.dat.XXXXXX". Being in the same folder keeps the rename within
    // one file system, where it replaces the target in one step.
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    // Fills in the X's in place, so `temporary` must be writable and holds the real name
    // afterwards.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!write_and_close(descriptor, bytes) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // Taken before unlink, which may change errno.
        error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
#endif

// The order matters: names are checked before reading, and the source is read and converted in
// full before the output is touched, so an error up to there leaves an existing output as it was.
int run_import(int argc, char** argv) {
    const Subcommand command("import", IMPORT_HELP);
    int status = 0;
    const std::optional<ParsedOptions> line = command.parse(argc, argv, {}, status);
    if (!line) {
        return status;
    }
    if (line->has("help")) {
        return command.print_help();
    }
    if (line->operands.size() < 2) {
        return command.usage_error(line->operands.empty()
                                       ? "missing operand"
                                       : "missing operand after '" + line->operands[0] + "'");
    }
    if (line->operands.size() > 2) {
        return command.usage_error("extra operand '" + line->operands[2] + "'");
    }
    const std::string& source = line->operands[0];
    const std::string& output = line->operands[1];
    if (!has_data_extension(output)) {
        return command.usage_error(
            "'" + output + "' is no card data file name: the game lists files ending in .dat");
    }
    std::error_code ignored;
    // Compares the files themselves, so another spelling of the path or a link to the source is
    // caught too. An error counts as not the same: a missing source is then reported by the read
    // below.
    if (fs::exists(output) && fs::equivalent(source, output, ignored)) {
        return command.usage_error("'" + source + "' and '" + output + "' are the same file");
    }
    std::string error;
    const std::optional<FilePrefix> bytes = read_input(source, CHECK_READ_LIMIT, error);
    if (!bytes) {
        command.failure(source, error);
        return 1;
    }
    // A source read in part is refused, since converting it would write a deck that silently lacks
    // its end.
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
    // The file just written is read back and checked. Findings make the status 1 but leave the
    // file in place.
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
        // Asks for one byte past the limit to tell a file that ends there from a longer one. At
        // offset 1,073,741,824 it asks for 1 byte: getting none means the end, getting one means
        // too large. `offset` never exceeds the limit here, so the subtraction can't wrap.
        const std::size_t wanted = static_cast<std::size_t>(
            std::min<uint64_t>(buffer.size(), WORKS_READ_LIMIT + 1 - offset));
        const std::optional<std::size_t> got = file.read_at(offset, buffer.data(), wanted);
        if (!got) {
            // The lister holds back its latest work until it knows what follows, so finish() is
            // called on each way out; without it the last work read would be missing.
            lister.finish();
            error = std::string(std::strerror(EIO)) + " after " + grouped(offset) + " bytes";
            return 1;
        }
        if (*got == 0) {
            break;
        }
        // Drops the byte beyond the limit, so the lister gets at most WORKS_READ_LIMIT bytes.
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

// The whole of `file`, SHARE_READ_LIMIT bytes at most, for picking one work of it; false, with
// `error` saying why, when it cannot be read or is larger.
bool read_for_sharing(ByteFile& file, std::string& bytes, std::string& error) {
    std::vector<char> buffer(std::size_t{1} << 16);
    for (;;) {
        // The size of `bytes` doubles as the read offset, so the caller must pass it empty.
        const std::optional<std::size_t> got =
            file.read_at(bytes.size(), buffer.data(), buffer.size());
        if (!got) {
            error = std::string(std::strerror(EIO)) + " after " + grouped(bytes.size()) + " bytes";
            return false;
        }
        if (*got == 0) {
            return true;
        }
        // Tested before appending, so `bytes` never outgrows the limit; a file of exactly
        // 67,108,864 bytes is still accepted.
        if (bytes.size() + *got > SHARE_READ_LIMIT) {
            error = "larger than " + grouped(SHARE_READ_LIMIT) +
                    " bytes: too large to pick a work from";
            return false;
        }
        bytes.append(buffer.data(), *got);
    }
}

int run_works(int argc, char** argv) {
    const Subcommand command("works", WORKS_HELP);
    int status = 0;
    const std::optional<ParsedOptions> line = command.parse(
        argc, argv, {{"since", true}, {"image", true}, {"text", false}, {"index", true}}, status);
    if (!line) {
        return status;
    }
    if (line->has("help")) {
        return command.print_help();
    }
    if (line->operands.size() > 1) {
        return command.usage_error("extra operand '" + line->operands[1] + "'");
    }
    // --index alone also means sharing, so the request can reach share_saved_work with neither an
    // image nor text asked for.
    const bool sharing = line->has("image") || line->has("text") || line->has("index");
    if (sharing && line->has("since")) {
        return command.usage_error("--since lists works; it shares none");
    }
    std::optional<Date> since;
    if (line->has("since")) {
        since = parse_date(line->value("since"));
        if (!since) {
            return command.usage_error("invalid date '" + line->value("since") +
                                       "' (give it as YYYY-MM-DD)");
        }
    }
    const std::string path = line->operands.empty() ? "rata.txt" : line->operands[0];
    std::string error;
    const std::unique_ptr<ByteFile> file = open_input(path, error);
    if (!file) {
        command.failure(path, error);
        return 1;
    }
    if (sharing) {
        std::string bytes;
        if (!read_for_sharing(*file, bytes, error)) {
            command.failure(path, error);
            return 1;
        }
        // An absent --image becomes nullopt, which keeps it apart from one given with an empty
        // value. The index goes on as typed, not yet read as a number.
        const WorkShareRequest request{
            line->has("image") ? std::optional(line->value("image")) : std::nullopt,
            line->has("text"), line->value("index")};
        // The callbacks lend this subcommand's name to messages made elsewhere; the first also
        // hands back the usage status, 2.
        return share_saved_work(
            request, path, bytes,
            {[&](const std::string& message) { return command.usage_error(message); },
             [&](const std::string& name, const std::string& message) {
                 command.failure(name, message);
             }});
    }
    status = list_works(*file, since, error);
    if (status != 0) {
        command.failure(path, error);
    }
    // The lister's sink ignores what fwrite returns, so ferror catches a write that failed
    // earlier, which the final flush alone might not report.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? status : 1;
}

}  // namespace

// These names must match the comparisons in run_subcommand: a new subcommand needs an entry in
// both.
std::vector<std::string> subcommand_names() {
    return {"check", "import", "works"};
}

// Nothing means that the first argument names no subcommand, or that there is none, and nothing
// was printed; otherwise the value is the exit status. Names match whole and in lower case.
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
