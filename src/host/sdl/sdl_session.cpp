#include "host/sdl/sdl_session.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "host/headless/local_time.h"
#include "host/headless/png_file.h"
#include "host/sdl/display_connection.h"
#include "host/sdl/key_mapping.h"
#include "host/sdl/output_channel.h"
#include "platform/data_directory.h"
#include "platform/frame.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace sdlhost {

namespace {

constexpr int FrameIntervalMs = 16;
constexpr int WaitSliceMs = 100;
constexpr int PollDelayMs = 2;  // a program polling mouse and keys should not spin a core

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

pc::Adapter AdapterFromEnvironment() {
    const std::string name = Environment("VARDO_ADAPTER");
    if (name.empty() || name == "ega") return pc::Adapter::Ega;
    if (name == "cga") return pc::Adapter::Cga;
    if (name == "hercules") return pc::Adapter::Hercules;
    if (name == "none") return pc::Adapter::None;
    std::cerr << "VARDO_ADAPTER=" << name << " is not ega, cga or hercules; using ega\n";
    return pc::Adapter::Ega;
}

class SdlHost : public pc::Host {
public:
    SdlHost(SDL_Window* window, SDL_Renderer* renderer)
        : window_(window), renderer_(renderer),
          printer_(Environment("VARDO_PRINTER"), "PRINTER.PRN"),
          plotter_(Environment("VARDO_PLOTTER"), "PLOTTER.PLT") {}

    ~SdlHost() override {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    }

    void AwaitInput(pc::InputRequest request) override {
        if (Closed()) throw pc::ProgramEnd{0};
        const bool afterMouseRead = lastRequest_ == pc::InputRequest::MouseRead;
        lastRequest_ = request;
        Present(request == pc::InputRequest::KeyRead);
        SDL_Event event;
        if (request == pc::InputRequest::KeyRead) {
            // Nothing runs while the program waits for a key, so the picture
            // shown is current until the window needs repainting.
            while (!pc::KeyQueued()) {
                if (SDL_WaitEventTimeout(&event, WaitSliceMs)) Handle(event);
                if (Closed()) throw pc::ProgramEnd{0};
            }
            return;
        }
        // Each press and each release waits for a mouse read of its own, so
        // a quick click, its press and release queued together, is never
        // lost between polls. A key test right after a mouse read leaves
        // them to the next read; a program that only tests keys takes them.
        SDL_PumpEvents();
        while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            const bool button = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
            if (button && request == pc::InputRequest::KeyTest && afterMouseRead) break;
            SDL_PollEvent(&event);
            Handle(event);
            if (button) break;
        }
        if (Closed()) throw pc::ProgramEnd{0};
        SDL_Delay(PollDelayMs);
    }

    pc::DateTime Now() override { return headless::LocalTime(); }

    void PrinterByte(uint8_t byte) override { printer_.Put(byte); }
    bool PrinterReady() override { return printer_.Ready(); }
    void SerialByte(uint8_t byte) override { plotter_.Put(byte); }

    // Shows the current picture; at most once a frame interval unless forced.
    void Present(bool force) {
        if (DisplayLost()) return;
        const uint32_t now = SDL_GetTicks();
        if (!force && now - lastPresent_ < static_cast<uint32_t>(FrameIntervalMs)) return;
        lastPresent_ = now;
        pc::RenderFrame(frame_);
        if (texture_ == nullptr || textureWidth_ != frame_.width || textureHeight_ != frame_.height) {
            if (texture_ != nullptr) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, frame_.width,
                                         frame_.height);
            textureWidth_ = frame_.width;
            textureHeight_ = frame_.height;
        }
        if (texture_ == nullptr) return;
        SDL_UpdateTexture(texture_, nullptr, frame_.rgb.data(), frame_.width * 3);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        const SDL_Rect target = Letterbox(w, h);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
        SDL_RenderPresent(renderer_);
    }

    const pc::Frame& LastFrame() const { return frame_; }

private:
    // A display connection that broke ends the program as closing the window does.
    bool Closed() const { return closed_ || DisplayLost(); }

    // The monitors showed every mode as a 4:3 picture.
    static SDL_Rect Letterbox(int w, int h) {
        SDL_Rect r{0, 0, w, h};
        if (static_cast<long>(w) * 3 > static_cast<long>(h) * 4) {
            r.w = h * 4 / 3;
            r.x = (w - r.w) / 2;
        } else {
            r.h = w * 3 / 4;
            r.y = (h - r.h) / 2;
        }
        return r;
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                closed_ = true;
                return;
            case SDL_KEYDOWN: {
                const PcKey key = MapKeyDown(event.key.keysym);
                Push(key);
                return;
            }
            case SDL_TEXTINPUT:
                // Ctrl letters already came as key presses.
                if ((SDL_GetModState() & KMOD_CTRL) == 0) Push(MapText(event.text.text));
                return;
            case SDL_MOUSEMOTION:
                MoveMouse(event.motion.x, event.motion.y);
                return;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                if (event.button.button == SDL_BUTTON_LEFT) left_ = down;
                if (event.button.button == SDL_BUTTON_RIGHT) right_ = down;
                // Where the pointer is: only motion moves it, so a click
                // without moving picks where the program last put it.
                pc::SetMouseButtons(left_, right_);
                return;
            }
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Present(true);
                return;
            default:
                return;
        }
    }

    static void Push(const PcKey& key) {
        if (!key.valid) return;
        if (key.extended) pc::PushExtendedKey(key.code);
        else pc::PushKey(key.code);
    }

    // Window co-ordinates to a pixel of the picture.
    void MoveMouse(int windowX, int windowY) {
        if (frame_.width == 0) return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const SDL_Rect r = Letterbox(w, h);
        if (r.w <= 0 || r.h <= 0) return;
        int x = (windowX - r.x) * frame_.width / r.w;
        int y = (windowY - r.y) * frame_.height / r.h;
        x = x < 0 ? 0 : (x >= frame_.width ? frame_.width - 1 : x);
        y = y < 0 ? 0 : (y >= frame_.height ? frame_.height - 1 : y);
        pc::SetMouse(x, y, left_, right_);
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    uint32_t lastPresent_ = 0;
    pc::Frame frame_;
    OutputChannel printer_, plotter_;
    bool left_ = false, right_ = false;
    pc::InputRequest lastRequest_ = pc::InputRequest::KeyRead;
    bool closed_ = false;
};

std::string WithoutDisplay(const std::string& title) {
    return "To run " + title + " without a display, use vardo-run " + title + " (see vardo-run with no arguments).\n";
}

}  // namespace

int RunInWindow(const std::string& title, const std::function<int()>& program) {
    // A spooler that goes away must not take the program down with it
    // before the job files are closed.
    std::signal(SIGPIPE, SIG_IGN);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << title << ": cannot open a window: " << SDL_GetError() << "\n" << WithoutDisplay(title);
        return 1;
    }
    // SDL falls back to a driver that draws into memory when there is no
    // display; a program waiting for keys in a window nobody sees would hang.
    if (!DriverShowsWindows(SDL_GetCurrentVideoDriver())) {
        const char* driver = SDL_GetCurrentVideoDriver();
        std::cerr << title << ": cannot open a window: no display (video driver "
                  << (driver != nullptr ? driver : "none") << ")\n"
                  << WithoutDisplay(title);
        SDL_Quit();
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr) {
        std::cerr << title << ": cannot open a window: " << SDL_GetError() << "\n" << WithoutDisplay(title);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    WatchDisplayConnection(window);
    SDL_StartTextInput();
    int exitCode = 0;
    {
        SdlHost host(window, renderer);
        pc::MachineConfig config;
        config.adapter = AdapterFromEnvironment();
        std::error_code ec;
        config.startDirectory = std::filesystem::current_path(ec).string();
        config.dataDirectory = pc::DefaultDataDirectory();
        pc::PowerOn(host, config);
        try {
            exitCode = program();
        } catch (const pc::ProgramEnd& end) {
            exitCode = end.exitCode;
        }
        host.Present(true);
        const std::string shot = Environment("VARDO_SHOT");
        std::string error;
        if (!shot.empty() && !headless::WritePng(host.LastFrame(), shot, error)) std::cerr << error << "\n";
        pc::PowerOff();
    }
    // SDL's teardown waits for the display's answers, which a broken
    // connection never gives; the process ends without it.
    if (DisplayLost()) return exitCode;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}

}  // namespace sdlhost
