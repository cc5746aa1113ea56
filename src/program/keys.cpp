/*
 * Serves the key table, built in at compile time, read-only.
 */
#include "program/keys.hpp"

namespace nuerata {

namespace {

constexpr GameKey KEYS[] = {
#include "keys_table.inc"
};

}  // namespace

std::span<const GameKey> game_keys() {
    return KEYS;
}

}  // namespace nuerata
