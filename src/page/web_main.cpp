// nuerata_web: the game in a web page.  The page (web/src/host.js) loads this program once; it
// plays one game after another, each on a fresh machine, with the files the page keeps.
#include <exception>

#include "game/game_driver.hpp"
#include "hosts/browser/browser_host.hpp"
#include "hosts/browser/js_page.hpp"
#include "hosts/browser/stored_directory.hpp"

namespace {

int play_one_game(nuerata::JsPage& page, nuerata::Directory& directory) {
    nuerata::JsSound sound;
    return nuerata::run_browser(page, directory, sound, [] {
        nuerata::run_game();
        return 0;
    });
}

}  // namespace

int main() {
    nuerata::JsPage page;
    nuerata::StoredDirectory directory(page);
    try {
        for (;;) {
            try {
                play_one_game(page, directory);
            } catch (const nuerata::GameRestart&) {
                continue;
            }
            page.wait_for_new_game();
        }
    } catch (const std::exception& error) {
        page.report_failure(error.what());
    }
    return 1;
}
