#include "cli/subcommands.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/command_lines.hpp"
#include "cli/standard_output.hpp"
#include "cli/tool_input.hpp"
#include "cli/work_share.hpp"
#include "pc98/files.hpp"
#include "program/options.hpp"
#include "program/texts.hpp"
#include "services/paths/utf8_path.hpp"
#ifdef _WIN32
#include "services/windows/whole_file.hpp"
#include "services/windows/windows_directory.hpp"
#else
#include "services/posix/posix_directory.hpp"
#include "services/posix/whole_file.hpp"
#endif
#include "text/shown_path.hpp"
#include "tools/deck_check.hpp"
#include "tools/deck_import.hpp"
#include "tools/terminal_text.hpp"
#include "tools/works_listing.hpp"
#include "words/catalogue.hpp"

namespace nuerata {

namespace {

namespace fs = std::filesystem;

// Bytes of a rata.txt that `works` reads at most: a game of ten works takes about a kilobyte,
// so this holds a million games, centuries of play; it is read a piece at a time.
constexpr uint64_t WORKS_READ_LIMIT = uint64_t{1} << 30;
// Sharing holds the file to pick one work: 64 MiB is some hundred thousand games.
constexpr std::size_t SHARE_READ_LIMIT = std::size_t{1} << 26;

// One subcommand's command line and messages, in the player's language.
class Subcommand {
  public:
    Subcommand(std::string_view name, CatalogueKey<0> help, Language language)
        : command_("nuerata " + std::string(name)),
          options_(option_rules(subcommand_named(name))),
          help_(help),
          language_(language) {}

    template <std::convertible_to<std::string_view>... Values>
    std::string words(CatalogueKey<sizeof...(Values)> key, const Values&... values) const {
        return nuerata::words(language_, key, values...);
    }

    // `problem` is worded, with what it quotes of the command line shown as a path is
    // (quoted_argument): the game's own errors of usage are told the same way.
    int usage_error(const std::string& problem) const {
        std::fputs(usage_error_text(language_, command_, problem).c_str(), stderr);
        return 2;
    }
    // "nuerata check: FILE: MESSAGE"; both are shown as a path is.
    void failure(const std::string& file, const std::string& message) const {
        std::fprintf(stderr, "%s: %s: %s\n", command_.c_str(), shown_path(file).c_str(),
                     shown_path(message).c_str());
    }
    int print_help() const {
        print_out(nuerata::words(language_, help_));
        return finish(0);
    }
    // `status`, or 1 when what was printed could not all be written, which is told.
    int finish(int status) const { return finish_standard_output(language_, command_, status); }

    // Reads the arguments after the subcommand's name, by its options of command_lines.hpp;
    // nothing after a usage error, whose status is then in `status`.
    std::optional<ParsedOptions> parse(int argc, char** argv, int& status) const {
        ParsedOptions parsed = parse_options(argc - 1, argv + 1, options_);
        if (parsed.problem == OptionProblem::none) {
            return parsed;
        }
        status = usage_error(option_problem_text(language_, parsed));
        return std::nullopt;
    }

  private:
    std::string command_;
    std::vector<OptionRule> options_;
    CatalogueKey<0> help_;
    Language language_;
};

// The findings of `file`, a line each.
std::string findings_text(const std::string& file, const std::vector<Finding>& findings,
                          Language language) {
    std::string text;
    for (const Finding& finding : findings) {
        text += format_finding(shown_path(file), finding, language) + "\n";
    }
    return text;
}

// The card data file at `path`, checked in its folder as the game would read it there.
std::optional<std::vector<Finding>> check_path(const std::string& path, Language language) {
    const fs::path file = path_from_utf8(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    SystemDirectory directory(utf8_from_path(folder));
    return check_card_file(directory, utf8_from_path(file.filename()), language);
}

int run_check(int argc, char** argv, Language language) {
    const Subcommand command("check", "help.check", language);
    int status = 0;
    const std::optional<ParsedOptions> line = command.parse(argc, argv, status);
    if (!line) {
        return status;
    }
    if (line->has("help")) {
        return command.print_help();
    }
    if (line->operands.empty()) {
        return command.usage_error(command.words("usage.missing_operand"));
    }
    for (const std::string& path : line->operands) {
        std::string error;
        if (!open_input(path, language, error)) {
            command.failure(path, error);
            status = 1;
            continue;
        }
        const std::optional<std::vector<Finding>> findings = check_path(path, language);
        if (!findings) {
            command.failure(path, command.words("tools.cannot_be_read"));
            status = 1;
        } else if (!findings->empty()) {
            print_out(findings_text(path, *findings, language));
            status = 1;
        }
    }
    return command.finish(status);
}

int run_import(int argc, char** argv, Language language) {
    const Subcommand command("import", "help.import", language);
    int status = 0;
    const std::optional<ParsedOptions> line = command.parse(argc, argv, status);
    if (!line) {
        return status;
    }
    if (line->has("help")) {
        return command.print_help();
    }
    if (line->operands.empty()) {
        return command.usage_error(command.words("usage.missing_operand"));
    }
    if (line->operands.size() < 2) {
        return command.usage_error(
            command.words("usage.missing_operand_after", quoted_argument(line->operands[0])));
    }
    if (line->operands.size() > 2) {
        return command.usage_error(
            usage_problem_text(language, UsageProblem::extra_operand, line->operands[2]));
    }
    const std::string& source = line->operands[0];
    const std::string& output = line->operands[1];
    if (!has_data_extension(utf8_from_path(path_from_utf8(output).filename()))) {
        return command.usage_error(
            command.words("import.not_a_card_data_file_name", quoted_argument(output)));
    }
    std::error_code ignored;
    if (fs::exists(path_from_utf8(output)) &&
        fs::equivalent(path_from_utf8(source), path_from_utf8(output), ignored)) {
        return command.usage_error(
            command.words("import.same_file", quoted_argument(source), quoted_argument(output)));
    }
    std::string error;
    const std::optional<FilePrefix> bytes = read_input(source, CHECK_READ_LIMIT, language, error);
    if (!bytes) {
        command.failure(source, error);
        return 1;
    }
    if (bytes->cut) {
        command.failure(source, command.words("import.source_too_large", grouped(CHECK_READ_LIMIT),
                                              grouped(DATA_READ_LIMIT)));
        return 1;
    }
    const ImportedDeck deck = import_deck(bytes->bytes, language);
    if (!deck.errors.empty()) {
        std::fputs(findings_text(source, deck.errors, language).c_str(), stderr);
        command.failure(source, command.words("import.not_converted"));
        return 1;
    }
    if (const std::error_code written = replace_file(path_from_utf8(output), deck.card_file)) {
        command.failure(output, written.message());
        return 1;
    }
    const std::optional<std::vector<Finding>> findings = check_path(output, language);
    if (!findings) {
        command.failure(output, command.words("tools.cannot_be_read"));
        return 1;
    }
    std::fputs(findings_text(output, *findings, language).c_str(), stderr);
    return findings->empty() ? 0 : 1;
}

// Lists the works of `file` on the standard output as it reads it, WORKS_READ_LIMIT bytes at
// most; 1, with `error` saying where reading stopped, when that is short of the end.
int list_works(ByteFile& file, std::optional<Date> since, const Subcommand& command,
               std::string& error) {
    WorksLister lister(since, print_out);
    std::vector<char> buffer(std::size_t{1} << 16);
    uint64_t offset = 0;
    for (;;) {
        const std::size_t wanted = static_cast<std::size_t>(
            std::min<uint64_t>(buffer.size(), WORKS_READ_LIMIT + 1 - offset));
        const std::optional<std::size_t> got = file.read_at(offset, buffer.data(), wanted);
        if (!got) {
            lister.finish();
            error = command.words("tools.read_error", std::strerror(EIO), grouped(offset));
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
            error = command.words("works.reading_stopped", grouped(WORKS_READ_LIMIT));
            return 1;
        }
    }
    lister.finish();
    return 0;
}

// The whole of `file`, SHARE_READ_LIMIT bytes at most, for picking one work of it; false, with
// `error` saying why, when it cannot be read or is larger.
bool read_for_sharing(ByteFile& file, const Subcommand& command, std::string& bytes,
                      std::string& error) {
    std::vector<char> buffer(std::size_t{1} << 16);
    for (;;) {
        const std::optional<std::size_t> got =
            file.read_at(bytes.size(), buffer.data(), buffer.size());
        if (!got) {
            error = command.words("tools.read_error", std::strerror(EIO), grouped(bytes.size()));
            return false;
        }
        if (*got == 0) {
            return true;
        }
        if (bytes.size() + *got > SHARE_READ_LIMIT) {
            error = command.words("works.too_large_to_share", grouped(SHARE_READ_LIMIT));
            return false;
        }
        bytes.append(buffer.data(), *got);
    }
}

int run_works(int argc, char** argv, Language language) {
    const Subcommand command("works", "help.works", language);
    int status = 0;
    const std::optional<ParsedOptions> line = command.parse(argc, argv, status);
    if (!line) {
        return status;
    }
    if (line->has("help")) {
        return command.print_help();
    }
    if (line->operands.size() > 1) {
        return command.usage_error(
            usage_problem_text(language, UsageProblem::extra_operand, line->operands[1]));
    }
    const bool sharing = line->has("image") || line->has("text") || line->has("index");
    if (sharing && line->has("since")) {
        return command.usage_error(command.words("works.since_with_sharing"));
    }
    std::optional<Date> since;
    if (line->has("since")) {
        since = parse_date(line->value("since"));
        if (!since) {
            return command.usage_error(
                command.words("works.invalid_date", quoted_argument(line->value("since"))));
        }
    }
    const std::string path = line->operands.empty() ? "rata.txt" : line->operands[0];
    std::string error;
    const std::unique_ptr<ByteFile> file = open_input(path, language, error);
    if (!file) {
        command.failure(path, error);
        return 1;
    }
    if (sharing) {
        std::string bytes;
        if (!read_for_sharing(*file, command, bytes, error)) {
            command.failure(path, error);
            return 1;
        }
        const WorkShareRequest request{
            line->has("image") ? std::optional(line->value("image")) : std::nullopt,
            line->has("text"), line->value("index")};
        return command.finish(share_saved_work(
            request, path, bytes, language,
            {[&](const std::string& problem) { return command.usage_error(problem); },
             [&](const std::string& name, const std::string& message) {
                 command.failure(name, message);
             }}));
    }
    status = list_works(*file, since, command, error);
    if (status != 0) {
        command.failure(path, error);
    }
    return command.finish(status);
}

struct SubcommandEntry {
    const char* name;
    int (*run)(int argc, char** argv, Language language);
};
constexpr SubcommandEntry SUBCOMMANDS[] = {
    {"check", run_check}, {"import", run_import}, {"works", run_works}};

}  // namespace

std::optional<int> run_subcommand(int argc, char** argv, Language language) {
    for (const SubcommandEntry& entry : SUBCOMMANDS) {
        if (argc >= 2 && argv[1] == std::string_view(entry.name)) {
#ifndef _WIN32  // Windows has no file-size limit of a process
            // A write past the file-size limit (ulimit -f) fails as one on a full disk does, so
            // that it is said and the temporary file removed, instead of ending the program
            // halfway.
            std::signal(SIGXFSZ, SIG_IGN);
#endif
            return entry.run(argc, argv, language);
        }
    }
    return std::nullopt;
}

}  // namespace nuerata
