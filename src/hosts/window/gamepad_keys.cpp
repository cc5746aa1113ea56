/*
 * Turns one controller button into the SDL key codes it stands for, through a single switch that
 * keeps no state between calls.
 */
#include "hosts/window/gamepad_keys.hpp"

namespace nuerata {

std::vector<SDL_Keycode> gamepad_keys(SDL_GameControllerButton button, bool asking) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return {SDLK_UP};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return {SDLK_DOWN};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return {SDLK_LEFT};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return {SDLK_RIGHT};
        case SDL_CONTROLLER_BUTTON_A:
            return {SDLK_RETURN};
        case SDL_CONTROLLER_BUTTON_B:
            return {SDLK_ESCAPE};
        case SDL_CONTROLLER_BUTTON_X:
            // Shift must come first: KeyMatrix::press copies the keys held at that moment into the
            // keystroke, so a RETURN pressed before it would go out unshifted. KeyMatrix also
            // tracks the two Shift keys apart, so releasing this right one leaves a held left
            // Shift in force.
            return {SDLK_RSHIFT, SDLK_RETURN};
        case SDL_CONTROLLER_BUTTON_Y:
            return {SDLK_s};
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return {SDLK_RSHIFT, SDLK_SPACE};
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return {SDLK_z};
        case SDL_CONTROLLER_BUTTON_START:
            // The only case that depends on `asking`.
            return {asking ? SDLK_y : SDLK_ESCAPE};
        default:
            return {};
    }
}

}  // namespace nuerata
