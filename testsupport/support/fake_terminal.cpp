/*
 * Turns each fault the terminal model reports into a GoogleTest failure without stopping the test.
 */
#include "support/fake_terminal.hpp"

#include <gtest/gtest.h>

namespace nuerata::testing_support {

FakeTerminal::FakeTerminal(Ambiguous ambiguous, bool strict)
    : TerminalModel(ambiguous, strict, [](const std::string& fault) { ADD_FAILURE() << fault; }) {}

}  // namespace nuerata::testing_support
