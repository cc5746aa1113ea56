#include "studio/deck_studio.hpp"

#include <cstdio>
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

std::string json_of(const std::vector<Finding>& findings, StudioLanguage language) {
    std::string out = "[";
    for (const Finding& finding : findings) {
        if (out.size() > 1) {
            out += ",";
        }
        out += "{\"line\":" + std::to_string(finding.line) +
               ",\"column\":" + std::to_string(finding.column) + ",\"severity\":\"" +
               (finding.severity == Severity::error ? "error" : "warning") + "\",\"message\":" +
               json_string(language == StudioLanguage::japanese ? finding.message_ja
                                                                : finding.message) +
               "}";
    }
    return out + "]";
}

}  // namespace

StudioLanguage studio_language(std::string_view tag) {
    return tag == "ja" || tag.starts_with("ja-") ? StudioLanguage::japanese
                                                 : StudioLanguage::english;
}

std::string findings_json(std::string_view name, std::string_view deck, StudioLanguage language) {
    MemoryDirectory directory;
    const std::string file_name(name);
    directory.put(file_name, std::string(deck));
    const std::optional<std::vector<Finding>> findings = check_card_file(directory, file_name);
    return json_of(findings.value_or(std::vector<Finding>{}), language);
}

StudioImport import_json(std::string_view source, StudioLanguage language) {
    ImportedDeck deck = import_deck(source);
    return {std::move(deck.card_file), json_of(deck.errors, language)};
}

std::optional<TextScreen> first_deal(std::string_view deck, uint16_t seed) {
    std::optional<TextScreen> dealt;
    {
        HeadlessMachine m;
        m.directory.put(DEALT_DECK_NAME, std::string(deck));
        m.host.type(return_key());  // the file list's first file: the only one
        m.host.check([&] {
            if (GameSettings.deal_size > 0 && DealSlot[0].phrase_count > 0) {
                dealt = m.screen();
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
