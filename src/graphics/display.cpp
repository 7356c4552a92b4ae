// The display: an SDL2 window that shows the frame buffer scaled to the screen, on the X
// server or Wayland compositor the session names (or on the driver the user chose through
// SDL's own SDL_VIDEODRIVER). SDL and its drivers may raise floating-point flags on
// purpose, so every call runs with the program's floating-point traps masked; what they
// write on standard error while they start or end is not the user's to read.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "graphics/screen.h"
#include "recio/traps_masked.h"

#ifdef VARN_HAVE_SDL2
#include <SDL.h>
#endif

namespace graphics::detail {

#ifdef VARN_HAVE_SDL2

namespace {

constexpr const char* WINDOW_TITLE = "VARN level plot";
// The title while the program waits for the user's Enter.
constexpr const char* WAITING_TITLE = "VARN level plot - press Enter to go on";
// The share of the usable desktop that the window may take at most when it is first shown.
constexpr int DESKTOP_SHARE_PERCENT = 90;

// While one lives, standard error goes to the null device: the display libraries' own
// messages as they start or end (a display that cannot be reached, a missing run-time
// folder) are not the program's. Nothing of the program writes meanwhile, and its
// floating-point traps are masked.
class ErrorStreamSilenced {
public:
    ErrorStreamSilenced() : saved_(::dup(STDERR_FILENO)) {
        const int null_device = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null_device >= 0) ::dup2(null_device, STDERR_FILENO);
        if (null_device >= 0) ::close(null_device);
    }
    ~ErrorStreamSilenced() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    ErrorStreamSilenced(const ErrorStreamSilenced&) = delete;
    ErrorStreamSilenced& operator=(const ErrorStreamSilenced&) = delete;

private:
    int saved_;
};

// SDL's log messages go nowhere.
void no_log(void*, int, SDL_LogPriority, const char*) {}

// The drivers that show a window to the user, each with the variable that names its
// display: the X server of DISPLAY, the Wayland compositor of WAYLAND_DISPLAY. SDL's other
// drivers (off-screen, dummy, the console's) would draw where nobody sees it.
struct VisibleDriver {
    const char* name;
    const char* display_variable;
};
constexpr VisibleDriver VISIBLE_DRIVERS[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};

bool is_set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

SDL_Window* window = nullptr;
SDL_Surface* frame = nullptr;  // the frame buffer in the window's colours, unscaled

// The largest whole scale at which the best mode fits the usable desktop (at least 1).
int window_scale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    int scale = 1;
    while ((scale + 1) * SCREEN_WIDTH * 100 <= usable.w * DESKTOP_SHARE_PERCENT &&
           (scale + 1) * SCREEN_HEIGHT * 100 <= usable.h * DESKTOP_SHARE_PERCENT) {
        ++scale;
    }
    return scale;
}

void close_window() {
    if (frame) SDL_FreeSurface(frame);
    if (window) SDL_DestroyWindow(window);
    frame = nullptr;
    window = nullptr;
    SDL_Quit();
}

void show(const std::array<std::uint8_t, PIXEL_COUNT>& pixels) {
    if (!window || !frame) return;
    SDL_LockSurface(frame);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * frame->pitch);
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const Rgb& c = PALETTE[pixels[static_cast<std::size_t>(y) * SCREEN_WIDTH +
                                          static_cast<std::size_t>(x)] & (COLOR_COUNT - 1)];
            row[x] = SDL_MapRGB(frame->format, c.red, c.green, c.blue);
        }
    }
    SDL_UnlockSurface(frame);
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    SDL_BlitScaled(frame, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window);
}

}  // namespace

namespace {

// SDL's video with the driver the user chose through SDL_VIDEODRIVER, or else with the first
// of the visible drivers whose display the session names. False when none starts.
bool start_video() {
    if (is_set(SDL_HINT_VIDEODRIVER)) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    for (const VisibleDriver& driver : VISIBLE_DRIVERS) {
        if (!is_set(driver.display_variable)) continue;
        // Over a variable set but empty, which SDL would read as its own choice.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.name, SDL_HINT_OVERRIDE);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!started) continue;
        const char* current = SDL_GetCurrentVideoDriver();
        if (current != nullptr && std::strcmp(current, driver.name) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return false;
}

}  // namespace

bool display_open() {
    recio::TrapsMasked masked;
    ErrorStreamSilenced silenced;
    SDL_LogSetOutputFunction(no_log, nullptr);
    // The program's own handling of interrupts stays in force.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The frame buffer goes to the window's own surface, not through a renderer: a renderer
    // would replace the window with a new one at the first showing, and a close request
    // sent to the first one would be lost.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!start_video()) {
        SDL_Quit();
        return false;
    }
    const int scale = window_scale();
    window = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
    if (window) {
        frame = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_PIXELFORMAT_RGB888);
    }
    if (!window || !frame) {
        close_window();
        return false;
    }
    return true;
}

void display_close() {
    recio::TrapsMasked masked;
    ErrorStreamSilenced silenced;
    close_window();
}

void display_show(const std::array<std::uint8_t, PIXEL_COUNT>& pixels) {
    recio::TrapsMasked masked;
    show(pixels);
}

DisplayRequests display_poll() {
    recio::TrapsMasked masked;
    DisplayRequests asked{false, false};
    bool repaint = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) asked.close = true;
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
            (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
            asked.enter = true;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) asked.close = true;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                repaint = true;
            }
        }
    }
    if (repaint) show(screen().pixels);
    return asked;
}

void display_show_waiting(bool waiting) {
    recio::TrapsMasked masked;
    if (window) SDL_SetWindowTitle(window, waiting ? WAITING_TITLE : WINDOW_TITLE);
}

#else  // built without SDL2: no window can be opened

bool display_open() { return false; }
void display_close() {}
void display_show(const std::array<std::uint8_t, PIXEL_COUNT>&) {}
DisplayRequests display_poll() { return {false, false}; }
void display_show_waiting(bool) {}

#endif

}  // namespace graphics::detail
