/*
 * Turns a string of bytes into a queue of keystrokes, disk changes and checks on a headless
 * machine, then runs the game against it. Everything is queued before run_game starts, so the
 * lambdas run later, at their place between the keys. The tables are reset before and after, so
 * one game's state does not reach the next.
 */
#include "support/scripted_game.hpp"

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "screen/frames.hpp"
#include "tables/tables.hpp"

namespace nuerata::testing_support {

namespace {

Keystroke keystroke_for(char key) {
    switch (key) {
        case 'n':
            return return_key();
        case 'N':
            return return_key(true);
        case ' ':
            return space_key();
        case '_':
            return space_key(true);
        case 'e':
            return esc_key();
        case 'u':
            return up_key();
        case 'd':
            return down_key();
        case 'l':
            return left_key();
        case 'r':
            return right_key();
        case 's':
            return s_key();
        case 'z':
            return z_key();
        case 'y':
        case 'Y':
            return char_key(static_cast<uint16_t>(key));
        default:
            return char_key('q');
    }
}

// Every byte as a key or a change of the disk.
char key_of_byte(char byte) {
    static constexpr char keys[] = "nN _eudlrszyYq!#";
    for (const char key : std::string_view(keys)) {
        if (byte == key) {
            return byte;
        }
    }
    return keys[static_cast<unsigned char>(byte) % (sizeof keys - 1)];
}

}  // namespace

void play_headless_game(const GameScript& script, std::size_t max_keys,
                        const std::function<void(const GameMoment&)>& after_each_key) {
    reset_tables();
    HeadlessMachine m;
    for (const auto& [name, bytes] : script.files) {
        m.directory.put(name, bytes);
    }
    std::string saved_works;
    auto check = [&](char key) {
        // key is captured by value because check has returned by the time this runs; the rest are
        // references to objects that outlive run_game.
        m.host.check([&m, &saved_works, &after_each_key, key] {
            saved_works = m.directory.bytes("rata.txt");
            after_each_key(GameMoment{m.screen(), saved_works, key});
        });
    };
    check(0);
    std::size_t taken = 0;
    for (const char byte : script.keys) {
        if (taken == max_keys) {
            break;
        }
        const char key = key_of_byte(byte);
        if (key == '!') {
            // The test is whether a limit is set, not its size, so a limit of 0 counts as set and
            // the next '!' removes it. Disk changes skip the count of taken keys.
            m.host.check([&m] {
                m.directory.free_bytes =
                    m.directory.free_bytes ? std::nullopt : std::optional<uint64_t>(0);
            });
            continue;
        }
        if (key == '#') {
            m.host.check([&m] { m.directory.fail_sync = !m.directory.fail_sync; });
            continue;
        }
        m.host.type(keystroke_for(key));
        check(key);
        ++taken;
    }
    try {
        run_game();
    } catch (const ScriptEnded&) {
        // The keys ran out before the game ended.
    }
    reset_tables();
}

TextScreen fresh_frames() {
    HeadlessMachine m;
    draw_header_frame();
    draw_connector_frame();
    return m.screen();
}

void on_headless_machine(Directory& directory, const std::function<void()>& body) {
    Console console;
    HeadlessHost host(console);
    // Machine refers to the objects declared above it, and the scope, declared last, ends first.
    Machine machine{console, host, host.sound(), directory};
    MachineScope scope{machine};
    body();
}

}  // namespace nuerata::testing_support
