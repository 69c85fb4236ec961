/*
 * Turns SDL's keyboard and the first game pad that opens into flags in a vector indexed by the
 * game's own key and pad codes. Presses noted by the event pump are merged with SDL's current key
 * state when the keyboard is read, and are forgotten afterwards. The pad side works on shared
 * file-level state: acquiring starts the SDL subsystem, beginning a sample refreshes, closes or
 * finds the device, and reading copies the device's state into the flags. So a sample has to begin
 * before the pad is read. Nothing here locks, so the calls belong on one thread.
 */
#include "platform/input/sdl/SdlKeys.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <iterator>

#include "platform/input/KeyCodes.h"

namespace platform::input::sdl {

namespace {

struct ScancodeBinding {
    SDL_Scancode scancode;
    int code; // DirectInput key code
};

// The one place where SDL's key positions meet the DirectInput codes the game binds.
// Both name physical positions, so the table does not depend on the keyboard layout;
// the numeric pad keeps its codes whatever Num Lock says.
constexpr ScancodeBinding scancodeTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},   {SDL_SCANCODE_1, 0x02},          {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},        {SDL_SCANCODE_4, 0x05},          {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},        {SDL_SCANCODE_7, 0x08},          {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},        {SDL_SCANCODE_0, 0x0B},          {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},   {SDL_SCANCODE_BACKSPACE, 0x0E},  {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},        {SDL_SCANCODE_W, 0x11},          {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},        {SDL_SCANCODE_T, 0x14},          {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},        {SDL_SCANCODE_I, 0x17},          {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},        {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},   {SDL_SCANCODE_LCTRL, 0x1D},      {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},        {SDL_SCANCODE_D, 0x20},          {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},        {SDL_SCANCODE_H, 0x23},          {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},        {SDL_SCANCODE_L, 0x26},          {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29},    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C},         {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},        {SDL_SCANCODE_V, 0x2F},          {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},        {SDL_SCANCODE_M, 0x32},          {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},   {SDL_SCANCODE_SLASH, 0x35},      {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B},         {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},       {SDL_SCANCODE_F4, 0x3E},         {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},       {SDL_SCANCODE_F7, 0x41},         {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},       {SDL_SCANCODE_F10, 0x44},        {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},     {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},     {SDL_SCANCODE_KP_MINUS, 0x4A},   {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},     {SDL_SCANCODE_KP_6, 0x4D},       {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},     {SDL_SCANCODE_KP_2, 0x50},       {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},     {SDL_SCANCODE_KP_PERIOD, 0x53},  {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},      {SDL_SCANCODE_F12, 0x58},        {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},    {SDL_SCANCODE_KP_DIVIDE, 0xB5},  {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},     {SDL_SCANCODE_PAUSE, 0xC5},      {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},       {SDL_SCANCODE_PAGEUP, 0xC9},     {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},    {SDL_SCANCODE_END, 0xCF},        {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},     {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},     {SDL_SCANCODE_RGUI, 0xDC},       {SDL_SCANCODE_APPLICATION, 0xDD},
};
// Stops the build when a row is lost or added by accident; change the number together with the
// table.
static_assert(std::size(scancodeTable) == 105);

// A stick counts as pushed past half of its travel.
constexpr Sint16 axisThreshold = 16384;

// Pad buttons 1..6 as a game controller names them, so common pads put them where the
// player expects: the four face buttons, then the shoulders.
constexpr SDL_GameControllerButton controllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,            SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
};
static_assert(std::size(controllerButtons) == 6);

// Keys pressed since the keyboard was last read, by scancode.
std::bitset<SDL_NUM_SCANCODES> pressedSinceRead;

// Count of acquirers still to release; the subsystem starts with the first and ends with the last.
int users = 0;
bool subsystemOpened = false;
SDL_GameController* controller = nullptr;
// For a controller this pointer is borrowed from the controller, which owns the device.
SDL_Joystick* joystick = nullptr; // the open device, also when it is a controller
int knownDeviceCount = -1;        // device count at the last search; -1: search again

// Closes the device through one handle only: closing the controller also closes the joystick under
// it. With nothing open it just clears the pointers, so it can be called at any time.
void CloseDevice() {
    if (controller)
        SDL_GameControllerClose(controller);
    else if (joystick)
        SDL_JoystickClose(joystick);
    controller = nullptr;
    joystick = nullptr;
}

// Opens the first device that opens, as a controller where SDL knows a mapping for it.
void FindDevice() {
    int count = SDL_NumJoysticks();
    // An unchanged count means an earlier search already tried these devices, so a pad that does
    // not open is not retried on every sample.
    if (count == knownDeviceCount) return;
    knownDeviceCount = count;
    for (int i = 0; i < count && !joystick; ++i) {
        // When SDL has a mapping but the controller does not open, controller stays null and the
        // device is tried as a plain joystick instead.
        if (SDL_IsGameController(i) && (controller = SDL_GameControllerOpen(i)))
            joystick = SDL_GameControllerGetJoystick(controller);
        else
            joystick = SDL_JoystickOpen(i);
    }
}

// Writes all four directions whether true or false, so old values in held do not survive. SDL's y
// axis grows downwards: y = -20000 is at or below -16384 and holds Up, while y = 10000 holds
// neither Up nor Down. The digital pad and the stick are combined, so either one is enough.
void HoldDirections(std::vector<bool>& held, int x, int y, bool up, bool down, bool left, bool right) {
    held[joy::Up] = up || y <= -axisThreshold;
    held[joy::Down] = down || y >= axisThreshold;
    held[joy::Left] = left || x <= -axisThreshold;
    held[joy::Right] = right || x >= axisThreshold;
}

// Reads the left stick, the directional pad and the six mapped buttons; further entries of held
// are left as the caller set them.
void ReadController(std::vector<bool>& held) {
    auto button = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(controller, b) != 0; };
    HoldDirections(held, SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                   SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY),
                   button(SDL_CONTROLLER_BUTTON_DPAD_UP), button(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                   button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    // Pad buttons count from 1 and the array from 0, so button 5 reads entry 4, the left shoulder.
    for (int n = 1; n <= static_cast<int>(std::size(controllerButtons)); ++n)
        held[joy::Button(n)] = button(controllerButtons[n - 1]);
}

// Without a mapping, axes 0 and 1 are taken as x and y and hat 0 as the directional pad. A part
// the device lacks reads as centred.
void ReadRawJoystick(std::vector<bool>& held) {
    int x = SDL_JoystickNumAxes(joystick) > 0 ? SDL_JoystickGetAxis(joystick, 0) : 0;
    int y = SDL_JoystickNumAxes(joystick) > 1 ? SDL_JoystickGetAxis(joystick, 1) : 0;
    Uint8 hat = SDL_JoystickNumHats(joystick) > 0 ? SDL_JoystickGetHat(joystick, 0) : SDL_HAT_CENTERED;
    // The hat is a bit mask, so a diagonal sets two bits and holds two directions.
    HoldDirections(held, x, y, hat & SDL_HAT_UP, hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT);
    // The cap keeps a device with many buttons from writing past the last pad button code. A
    // negative count, SDL's error result, leaves the loop without a pass.
    int buttons = std::min(SDL_JoystickNumButtons(joystick), joy::MaxButtons);
    for (int i = 0; i < buttons; ++i) held[joy::Button(i + 1)] = SDL_JoystickGetButton(joystick, i) != 0;
}

} // namespace

// Searches the table from the top. No row uses code 0, so 0 can stand for no match, which is also
// the result for a negative or unknown scancode.
int DirectInputCodeOf(int scancode) {
    for (const ScancodeBinding& binding : scancodeTable)
        if (binding.scancode == scancode) return binding.code;
    return 0;
}

void BeginSample() {
    if (!subsystemOpened) return;
    // This also updates plain joysticks, since SDL's controller update runs the joystick update.
    SDL_GameControllerUpdate();
    // A pad pulled out is closed; a pad plugged in is found when the device count changes.
    if (joystick && !SDL_JoystickGetAttached(joystick)) {
        CloseDevice();
        // One pad pulled out and another plugged in can leave the count as it was; forgetting the
        // count forces the search below.
        knownDeviceCount = -1;
    }
    if (!joystick) FindDevice();
}

// Only sets flags and clears none, so the caller passes in a cleared vector. The highest code in
// the table is 0xDD, so held needs at least 222 entries.
void ReadKeyboard(std::vector<bool>& held) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (const ScancodeBinding& binding : scancodeTable) {
        // The array belongs to SDL and is not freed here; its length is checked before the
        // scancode is used as an index.
        const bool down = state && binding.scancode < count && state[binding.scancode];
        if (down || pressedSinceRead[binding.scancode]) held[binding.code] = true;
    }
    // Forgets presses of keys outside the table too. A second read before the next pump therefore
    // sees only the keys still down.
    pressedSinceRead.reset();
}

// The range check keeps the bitset's set from throwing on a scancode outside it.
void NoteKeyPressed(int scancode) {
    if (scancode >= 0 && scancode < SDL_NUM_SCANCODES) pressedSinceRead.set(scancode);
}

void QueueKeyEvent(int scancode, bool pressed) {
    // Zeroing leaves the repeat field at 0, so the window's pump takes a queued press for a new
    // one and passes it to NoteKeyPressed.
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    // The dialog window recognises Enter and Escape by key symbol, not by scancode, so the symbol
    // is filled in as well.
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    SDL_PushEvent(&event);
}

// Returns false and leaves held untouched when no device is open. It does not refresh the device;
// BeginSample has done that.
bool ReadJoystick(std::vector<bool>& held) {
    if (!joystick) return false;
    if (controller)
        ReadController(held);
    else
        ReadRawJoystick(held);
    return true;
}

// The use is counted even when SDL fails to start, so a matching release is still due. After such
// a failure BeginSample does nothing and no device is found.
void AcquireJoystick() {
    if (users++ > 0) return;
    subsystemOpened = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Devices from an earlier use were closed on release, so an equal count must not prevent a new
    // search.
    knownDeviceCount = -1;
}

void ReleaseJoystick() {
    // A release without an acquire is ignored, which keeps the count from going below zero.
    if (users == 0 || --users > 0) return;
    // The device has to be closed while the subsystem that owns it is still running.
    CloseDevice();
    if (subsystemOpened) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    subsystemOpened = false;
}

} // namespace platform::input::sdl
