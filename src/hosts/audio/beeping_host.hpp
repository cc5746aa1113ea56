// Gives a host the beeper's sound: every other call goes to the host as it is.
#pragma once

#include "hosts/audio/beeper.hpp"
#include "platform/host.hpp"

namespace nuerata {

class BeepingHost : public Host {
  public:
    BeepingHost(Host& host, Beeper& beeper) : host_(host), beeper_(beeper) {}

    void wait_for_keystroke() override { host_.wait_for_keystroke(); }
    void poll_keystrokes() override { host_.poll_keystrokes(); }
    void delay(int ms) override { host_.delay(ms); }
    void tone_on(int hertz) override {
        beeper_.tone_on(hertz);
        host_.tone_on(hertz);
    }
    void tone_off() override {
        beeper_.tone_off();
        host_.tone_off();
    }
    DateTime local_time() override { return host_.local_time(); }
    int64_t calendar_seconds() override { return host_.calendar_seconds(); }

  private:
    Host& host_;
    Beeper& beeper_;
};

}  // namespace nuerata
