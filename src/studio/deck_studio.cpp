#include "studio/deck_studio.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/headless/memory_directory.hpp"
#include "tables/tables.hpp"
#include "tools/deck_check.hpp"
#include "tools/deck_import.hpp"

namespace nuerata {

namespace {

// The name the deck has on the machine that deals it: one the file list shows.
constexpr const char* DEALT_DECK_NAME = "studio.dat";

// `text` as a JSON string: quoted, with quotes, backslashes and control characters escaped.
std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string json_of(const std::vector<Finding>& findings) {
    std::string out = "[";
    for (const Finding& finding : findings) {
        if (out.size() > 1) {
            out += ",";
        }
        out += "{\"line\":" + std::to_string(finding.line) +
               ",\"column\":" + std::to_string(finding.column) + ",\"severity\":\"" +
               (finding.severity == Severity::error ? "error" : "warning") +
               "\",\"message\":" + json_string(finding.message) + "}";
    }
    return out + "]";
}

// The game's tables as a game waiting for the player holds them, set aside while the checker
// loads a deck into the same tables, and put back after: the page checks the decks the player
// adds while its game waits for a key.  The text pool goes aside too, so that the checker
// neither frees it nor writes into it.
class TablesSetAside {
  public:
    TablesSetAside() : kept_(std::make_unique<Kept>()) {
        Kept& kept = *kept_;
        kept.pool = TextPool;
        kept.deck = Deck;
        kept.connectors = ConnectorList;
        std::copy(std::begin(DealSlot), std::end(DealSlot), std::begin(kept.slots));
        std::copy(std::begin(WorkEntry), std::end(WorkEntry), std::begin(kept.entries));
        kept.settings = GameSettings;
        kept.work_text = WorkText;
        kept.saved_works = SavedWorks;
        TextPool = TextPoolBlock{};
    }
    ~TablesSetAside() {
        reset_tables();
        const Kept& kept = *kept_;
        TextPool = kept.pool;
        Deck = kept.deck;
        ConnectorList = kept.connectors;
        std::copy(std::begin(kept.slots), std::end(kept.slots), std::begin(DealSlot));
        std::copy(std::begin(kept.entries), std::end(kept.entries), std::begin(WorkEntry));
        GameSettings = kept.settings;
        WorkText = kept.work_text;
        SavedWorks = kept.saved_works;
    }
    TablesSetAside(const TablesSetAside&) = delete;
    TablesSetAside& operator=(const TablesSetAside&) = delete;

  private:
    struct Kept {
        TextPoolBlock pool;
        DeckTable deck;
        ConnectorTable connectors;
        DealSlotRecord slots[SLOT_COUNT];
        WorkEntryRecord entries[ENTRY_COUNT];
        GameSettingsTable settings;
        WorkTextBuffer work_text;
        SavedWorksState saved_works;
    };
    std::unique_ptr<Kept> kept_;  // some 10 kB: off the stack
};

}  // namespace

std::string findings_json(std::string_view name, std::string_view deck, Language language) {
    const TablesSetAside game_tables;
    MemoryDirectory directory;
    const std::string file_name(name);
    directory.put(file_name, std::string(deck));
    const std::optional<std::vector<Finding>> findings =
        check_card_file(directory, file_name, language);
    return json_of(findings.value_or(std::vector<Finding>{}));
}

StudioImport import_json(std::string_view source, Language language) {
    ImportedDeck deck = import_deck(source, language);
    return {std::move(deck.card_file), json_of(deck.errors)};
}

std::optional<StudioDeal> first_deal(std::string_view deck, uint16_t seed) {
    std::optional<StudioDeal> dealt;
    {
        HeadlessMachine m;
        m.directory.put(DEALT_DECK_NAME, std::string(deck));
        m.host.type(return_key());  // the file list's first file: the only one
        m.host.check([&] {
            if (GameSettings.deal_size > 0 && DealSlot[0].phrase_count > 0) {
                // The rounds after this one, as the game deals them.
                int rounds = 1;
                for (int left = Deck.deck_count; left >= cards_for_a_round();
                     left -= GameSettings.deal_size) {
                    ++rounds;
                }
                dealt = StudioDeal{m.screen(), rounds};
            }
        });
        try {
            run_game(seed);
        } catch (const ScriptEnded&) {
            // The round waits for the player: the deal is on the screen.
        }
    }
    reset_tables();
    return dealt;
}

}  // namespace nuerata
