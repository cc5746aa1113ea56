// `nuerata works` over a long rata.txt, beside a plain converter of the same file: the time
// and the memory of `nuerata works FILE` and of `iconv -f CP932 -t UTF-8 FILE`, each writing to
// /dev/null, in rounds that take turns, their order changing every round (GNU time, of the
// package time, reads their memory).
//
//   works_harness [runs] [works]     (default: 15 runs, 1,000,000 works)
//
// The file is written as the game writes it: a header for each game of ten works (every fifth
// a mixed game), the works one a line in Shift-JIS with CR LF.  It prints the medians of the
// wall time, of the CPU time and of the largest resident memory, and the ratios to iconv.  Run
// it by hand on a quiet machine; it is not a test.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/process.hpp"
#include "support/sjis_file.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nuerata::testing_support::sjis;
using Clock = std::chrono::steady_clock;

// A rata.txt of `works` works.
std::string saved_works(int works) {
    const std::vector<std::string> phrases = {
        sjis("プリンが固い"),     sjis("麦茶を冷やす"), sjis("剣がぬれせんべい"),
        sjis("猫が笑う"),         sjis("雨の日に"),     sjis("勇者は眠る"),
        sjis("窓を開けて"),       sjis("ｶﾀｶﾅの看板"),   sjis("月が青い"),
        sjis("カレーを煮込む"),   sjis("宿題を忘れた"), sjis("ドラゴンと昼寝"),
        sjis("放課後の図書室で"),
    };
    const std::vector<std::string> connectors = {sjis("そして"), sjis("けれども"), sjis("だから"),
                                                 sjis("のに"), sjis("と")};
    const std::vector<std::string> marks = {sjis("？　"), sjis("！　"), sjis("。"), ""};
    const std::string normal_genre = sjis("  ジャンル：日々の暮らし") + "\r\n" + sjis("　");
    const std::string mixed_genre = sjis("  ジャンル：混合　日々の暮らし＋剣と魔法の旅") + "\r\n";
    std::string file;
    unsigned seed = 1;
    const auto pick = [&seed](const std::vector<std::string>& from) -> const std::string& {
        seed = seed * 1103515245 + 12345;
        return from[(seed >> 16) % from.size()];
    };
    for (int game = 0; game * 10 < works; ++game) {
        char date[48];
        std::snprintf(date, sizeof date, "\r\n%d-%d-%d %2d:%02d:%02d\r\n", 2026 + game / 4000,
                      1 + game / 300 % 12, 1 + game / 10 % 28, game % 24, game % 60, game * 7 % 60);
        file += date;
        file += game % 5 == 4 ? mixed_genre : normal_genre;
        for (int w = 0; w < 10 && game * 10 + w < works; ++w) {
            file += pick(phrases) + pick(connectors) + pick(phrases) + pick(marks) + "\r\n";
        }
    }
    return file;
}

struct Run {
    double wall_ms = 0;
    double cpu_ms = 0;
    double max_rss_kb = 0;
};

// Runs `arguments` under GNU time, which alone can tell the program's largest resident memory
// (a child's count starts from its parent's memory, and this process holds the file), with its
// standard output to /dev/null; what it took.
Run run(const std::vector<std::string>& arguments, const fs::path& memory_file) {
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", memory_file.string()};
    timed.insert(timed.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (const std::string& argument : timed) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const Clock::time_point end = Clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", arguments[0].c_str());
        std::exit(1);
    }
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            ms(usage.ru_utime) + ms(usage.ru_stime),
            std::atof(nuerata::testing_support::read_file(memory_file).c_str())};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int works = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000000;
    const nuerata::testing_support::TemporaryFolder folder("nuerata-works-harness");
    const fs::path file = folder.path() / "rata.txt";
    const std::string bytes = saved_works(works);
    nuerata::testing_support::write_file(file, bytes);

    struct Program {
        const char* name;
        std::vector<std::string> command;
    };
    const Program programs[] = {
        {"iconv -f CP932 -t UTF-8", {"iconv", "-f", "CP932", "-t", "UTF-8", file.string()}},
        {"nuerata works", {nuerata::testing_support::nuerata_program(), "works", file.string()}},
    };
    constexpr int count = sizeof programs / sizeof programs[0];
    std::vector<Run> taken[count];
    for (int round = 0; round < runs; ++round) {
        for (int turn = 0; turn < count; ++turn) {
            const int p = (round + turn) % count;
            taken[p].push_back(run(programs[p].command, folder.path() / "memory"));
        }
    }
    std::printf("%d works, %zu bytes; medians of %d runs taking turns, ratios to iconv\n", works,
                bytes.size(), runs);
    const auto median_of = [&taken](int p, double Run::*field) {
        std::vector<double> values;
        for (const Run& r : taken[p]) {
            values.push_back(r.*field);
        }
        return median(values);
    };
    for (int p = 0; p < count; ++p) {
        const double wall = median_of(p, &Run::wall_ms);
        const double cpu = median_of(p, &Run::cpu_ms);
        const double memory = median_of(p, &Run::max_rss_kb);
        std::printf("  %-24s %8.1f ms (x %.2f)  CPU %8.1f ms (x %.2f)  %7.0f KB\n",
                    programs[p].name, wall, wall / median_of(0, &Run::wall_ms), cpu,
                    cpu / median_of(0, &Run::cpu_ms), memory);
    }
    return 0;
}
