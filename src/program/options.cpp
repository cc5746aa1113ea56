/*
 * Reads a command line with getopt_long, and finds the likeliest name for a mistyped one. The
 * rules are turned into getopt's long and short tables; each result is led back to its rule and
 * stored under the long name, so -h and --help look alike to callers. The first problem ends the
 * reading: the options before it stay, and no operands are filled in. getopt keeps its place in
 * global variables, so two threads must not parse at once.
 */
#include "program/options.hpp"

#include <getopt.h>

#include <algorithm>
#include <string_view>

namespace nuerata {

namespace {

// The long options whose names start with what `argument` ("--sin=x") gives.
std::vector<const OptionRule*> matches_of(std::string_view argument,
                                          const std::vector<OptionRule>& rules) {
    std::string_view given = argument.substr(2);
    given = given.substr(0, given.find('='));
    std::vector<const OptionRule*> found;
    for (const OptionRule& rule : rules) {
        const std::string_view name = rule.name;
        // An exact name wins alone, even when it also starts a longer one.
        if (name == given) {
            return {&rule};
        }
        if (name.starts_with(given)) {
            found.push_back(&rule);
        }
    }
    return found;
}

// The rule a failed option is: by its short name, or its long name in `argument`.
const OptionRule* rule_of(int short_name, std::string_view argument,
                          const std::vector<OptionRule>& rules) {
    // A start that fits several options gives null, as does one that fits none; the caller tells
    // them apart by counting the matches.
    if (argument.starts_with("--")) {
        const std::vector<const OptionRule*> found = matches_of(argument, rules);
        return found.size() == 1 ? found[0] : nullptr;
    }
    for (const OptionRule& rule : rules) {
        if (rule.short_name != 0 && rule.short_name == short_name) {
            return &rule;
        }
    }
    return nullptr;
}

// Optimal string alignment distance: insertions, deletions, changes and swaps of neighbours.
std::size_t distance(std::string_view a, std::string_view b) {
    // d[i][j] is the cost of turning the first i letters of `a` into the first j of `b`.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // "mtue" against "mute": at i = 3, j = 3 the pair "tu" meets "ut", so the cost is
            // d[1][1] + 1 = 1 instead of 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

bool ParsedOptions::has(const std::string& name) const {
    return std::any_of(options.begin(), options.end(),
                       [&name](const auto& given) { return given.first == name; });
}

// An option given an empty value looks like one not given; `has` tells them apart.
std::string ParsedOptions::value(const std::string& name) const {
    std::string found;
    for (const auto& [given, value] : options) {
        if (given == name) {
            found = value;
        }
    }
    return found;
}

ParsedOptions parse_options(int argc, char** argv, const std::vector<OptionRule>& rules) {
    // getopt_long names each option by its index plus a base above every short name.
    constexpr int LONG_BASE = 256;
    std::vector<option> longs;
    std::string shorts = ":";  // a missing value returns ':', and getopt prints nothing
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // The option at index 2 returns 258, and 258 - 256 leads back to rules[2].
        longs.push_back({rules[i].name, rules[i].takes_value ? required_argument : no_argument,
                         nullptr, LONG_BASE + static_cast<int>(i)});
        if (rules[i].short_name != 0) {
            shorts += rules[i].short_name;
            shorts += rules[i].takes_value ? ":" : "";
        }
    }
    // getopt_long knows the end of the table by this entry of zeros.
    longs.push_back({nullptr, 0, nullptr, 0});

    ParsedOptions parsed;
    opterr = 0;
    optind = 0;  // starts getopt afresh, for each command line read
    for (;;) {
        const int previous = optind == 0 ? 1 : optind;
        const int got = ::getopt_long(argc, argv, shorts.c_str(), longs.data(), nullptr);
        if (got == -1) {
            break;
        }
        const std::string argument = previous < argc ? argv[previous] : "";
        if (got == '?' || got == ':') {
            // For a long option getopt has already stepped past the failed argument, so it is the
            // one before optind.
            const std::string given = optind - 1 < argc && optind > 0 ? argv[optind - 1] : argument;
            // A short option is named by optopt, since several can share one argument: in "-hq"
            // the failure is "-q".
            const std::string failed = given.starts_with("--") || optopt == 0
                                           ? given
                                           : "-" + std::string(1, static_cast<char>(optopt));
            const OptionRule* rule = rule_of(optopt, failed, rules);
            parsed.argument = failed;
            // The order matters: an option that was found and has '=' was refused for its value,
            // while an unknown "--foo=x" has no rule and falls through to `unrecognized`.
            if (got == ':') {
                parsed.problem = OptionProblem::missing_value;
            } else if (rule != nullptr && failed.find('=') != std::string::npos) {
                parsed.problem = OptionProblem::value_not_taken;
            } else if (failed.starts_with("--") && matches_of(failed, rules).size() > 1) {
                parsed.problem = OptionProblem::ambiguous;
            } else {
                parsed.problem = OptionProblem::unrecognized;
            }
            if (rule != nullptr) {
                parsed.option = std::string("--") + rule->name;
            }
            return parsed;
        }
        const OptionRule* rule = nullptr;
        if (got >= LONG_BASE) {
            rule = &rules[static_cast<std::size_t>(got - LONG_BASE)];
        } else {
            // The empty argument makes rule_of search by short name. It finds one, as `shorts` was
            // built from the same rules.
            rule = rule_of(got, "", rules);
        }
        parsed.options.emplace_back(rule->name,
                                    rule->takes_value && optarg != nullptr ? optarg : "");
    }
    // GNU getopt moves operands behind the options as it goes, so what is left from optind on is
    // operands.
    for (int i = optind; i < argc; ++i) {
        parsed.operands.emplace_back(argv[i]);
    }
    return parsed;
}

std::string nearest_name(const std::string& given, const std::vector<std::string>& names) {
    std::string best;
    std::size_t best_distance = 3;
    for (const std::string& name : names) {
        const std::size_t d = distance(given, name);
        // A tie keeps the earlier name. "mute" allows one slip: 1 * 2 < 4 holds, 2 * 2 < 4 does
        // not.
        if (d < best_distance && d * 2 < name.size()) {
            best = name;
            best_distance = d;
        }
    }
    return best;
}

}  // namespace nuerata
