// The terminal model for GoogleTest: whatever a real terminal would not show as text fails the
// test that fed it.
#pragma once

#include "support/terminal_model.hpp"

namespace nuerata::testing_support {

class FakeTerminal : public TerminalModel {
  public:
    explicit FakeTerminal(Ambiguous ambiguous, bool strict = true);
};

}  // namespace nuerata::testing_support
