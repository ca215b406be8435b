/*
 * Runs the engine's Win32 window, either top-level (framed, or a full-screen popup) or as a child
 * filling a given host window. Construction registers the class, creates the window and its device
 * context, and points the file-wide receiver at the object, so the class procedure ForwardMessage
 * hands every message to its WindowProc; ReleaseSystemObjects undoes these steps in reverse order.
 * Update drains the message queue, and the key, size, power and system-command messages it
 * dispatches change the object's state there.
 */
#include "engine/kernel/Window_WinOS.h"

#include <algorithm>

#include "engine/kernel/Config.h"
#include "engine/kernel/MessageManager.h"

namespace Vantor {

namespace {

// The window that the class's procedure hands every message to.
Window_WinOS* receiver = nullptr;

// The message manager must exist whenever a window is built or destroyed, because its instance is
// used without a null check.
MessageManager& Log() { return *MessageManager::Instance(); }

}  // namespace

Window_WinOS::Window_WinOS(const std::wstring& title, HWND hostWindow, int iconId, uint32_t width, uint32_t height,
                           bool fullScreen, bool centre, const Vector2i& position, uint32_t restoreMessageId)
    : Window(title, width, height, fullScreen, centre, position), restoreMessageId_(restoreMessageId) {
    // Set before the class exists: creation already sends messages.
    receiver = this;
    hostWindow_ = hostWindow;
    // Whatever creation throws, the objects made so far are released, and the receiver is cleared
    // only if it still names this window.
    try {
        CreateTheWindow(iconId, fullScreen);
    } catch (...) {
        // Nothing may stay on the screen over the fatal error's message box.
        ReleaseSystemObjects();
        if (receiver == this) receiver = nullptr;
        throw;
    }
}

Window_WinOS::~Window_WinOS() {
    Log().PrintMessage("\nWindow destroying:");
    ReleaseSystemObjects();
    if (receiver == this) receiver = nullptr;
}

void Window_WinOS::CreateTheWindow(int iconId, bool fullScreenArgument) {
    Log().PrintMessage(" ");
    Log().PrintMessage("Window creation:");

    instance_ = GetModuleHandleW(nullptr);
    cursor_ = LoadCursorW(nullptr, IDC_ARROW);

    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &Window_WinOS::ForwardMessage;
    windowClass.hInstance = instance_;
    windowClass.hIcon = iconId != 0 ? LoadIconW(instance_, MAKEINTRESOURCEW(static_cast<WORD>(iconId)))
                                    : LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = cursor_;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = kClassName;
    Log().PrintMessage("...Registering the window class...");
    if (RegisterClassW(&windowClass) == 0) Log().PrintFatalError("Failed to register the window class");
    classRegistered_ = true;

    // A hosted window is never full screen. It takes the host's outer size, with negative extents
    // clamped to 0, and its corner stays at 0,0 inside the host.
    if (IsHosted()) fullScreen_ = false;
    const Styles styles = ChooseStyles(fullScreen_);
    POINT corner{0, 0};
    if (IsHosted()) {
        RECT hostRect{};
        GetWindowRect(hostWindow_, &hostRect);
        width_ = static_cast<uint32_t>(std::max<LONG>(0, hostRect.right - hostRect.left));
        height_ = static_cast<uint32_t>(std::max<LONG>(0, hostRect.bottom - hostRect.top));
    } else {
        corner = ChooseCorner(fullScreen_);
    }
    StoreOuterRect(corner, styles);

    window_ = CreateWindowExW(styles.exStyle, kClassName, title_.c_str(), styles.style, outerRect_.left,
                              outerRect_.top, outerRect_.width, outerRect_.height, hostWindow_, nullptr, instance_,
                              nullptr);
    if (!window_) Log().PrintFatalError("Failed to create window");
    // The topmost layer follows the constructor's argument, not fullScreen_, which is cleared for
    // a hosted window.
    SetWindowPos(window_, fullScreenArgument ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    Log().PrintMessage("...Creating a device context...");
    deviceContext_ = GetDC(window_);
    if (!deviceContext_) Log().PrintFatalError("Failed to create a device context");

    if (IsHosted()) ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    // Only a hosted window is shown here, and only a top-level window takes the keyboard focus.
    if (!IsHosted()) SetFocus(window_);

    keyTyped_ = false;
    if (IsHosted())
        for (HWND ancestor = GetParent(window_); ancestor; ancestor = GetParent(ancestor))
            hostAncestors_.push_back(ancestor);

    ReadDesktopShape();
}

// Each object is released only when it is held, and its handle is then cleared, so a second call
// does nothing. The device context goes before its window, and the class goes last, once none of
// its windows remains.
void Window_WinOS::ReleaseSystemObjects() {
    if (deviceContext_) {
        Log().PrintMessage("...Releasing device context...");
        ReleaseDC(window_, deviceContext_);
        deviceContext_ = nullptr;
    }
    if (window_) {
        Log().PrintMessage("...Releasing window...");
        DestroyWindow(window_);
        window_ = nullptr;
    }
    if (classRegistered_) {
        Log().PrintMessage("...Unregistering class...");
        UnregisterClassW(kClassName, instance_);
        classRegistered_ = false;
    }
}

Window_WinOS::Styles Window_WinOS::ChooseStyles(bool fullScreen) const {
    constexpr DWORD kClipping = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // All three style sets clip siblings and children; the full-screen popup has no caption or
    // frame.
    if (IsHosted()) return {WS_EX_TOOLWINDOW, WS_CHILD | kClipping};
    if (fullScreen) return {WS_EX_APPWINDOW, WS_POPUP | WS_SYSMENU | kClipping};
    return {WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | kClipping};
}

POINT Window_WinOS::ChooseCorner(bool fullScreen) const {
    if (fullScreen) return {0, 0};
    if (!centre_) return {position_.x, position_.y};
    // For example, a work area at 0,0 of 1920 by 1040 and an 800 by 600 window give the corner
    // 560,220.
    Vector2i origin, size;
    GetWorkArea(origin, size);
    // Signed halves: a window larger than the work area starts before its edge.
    return {origin.x + ((size.x - static_cast<int32_t>(width_)) >> 1),
            origin.y + ((size.y - static_cast<int32_t>(height_)) >> 1)};
}

void Window_WinOS::StoreOuterRect(const POINT& corner, const Styles& styles) {
    // The rectangle starts as the client area; AdjustWindowRectEx grows it by the frame the styles
    // draw, and outerRect_ keeps its corner, width and height.
    RECT rect{corner.x, corner.y, corner.x + static_cast<LONG>(width_), corner.y + static_cast<LONG>(height_)};
    AdjustWindowRectEx(&rect, styles.style, FALSE, styles.exStyle);
    outerRect_ = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void Window_WinOS::ReadDesktopShape() {
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    // The registry settings give the stored desktop mode, not a mode changed for the running
    // program.
    if (EnumDisplaySettingsW(nullptr, ENUM_REGISTRY_SETTINGS, &mode))
        SetDesktopSize(static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight));
}

void Window_WinOS::GetWorkArea(Vector2i& origin, Vector2i& size) {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    origin = {area.left, area.top};
    size = {area.right - area.left, area.bottom - area.top};
}

bool Window_WinOS::FitsSomeDisplayMode(uint32_t width, uint32_t height) {
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    DWORD index = 0;
    for (; EnumDisplaySettingsW(nullptr, index, &mode); ++index)
        if (mode.dmPelsWidth >= width && mode.dmPelsHeight >= height) return true;
    // With no display mode listed at all, the size counts as fitting; otherwise no listed mode was
    // large enough.
    return index == 0;
}

void Window_WinOS::Update() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (!IsHosted()) {
        Window::Update();
    } else if (!IsWindow(hostWindow_)) {
        ExecuteExit();
    }
}

void Window_WinOS::SetTitle(const std::wstring& title) {
    Window::SetTitle(title);
    SetWindowTextW(window_, title_.c_str());
}

void Window_WinOS::SetCursor(int resourceId) {
    auto cached = cursorCache_.find(resourceId);
    if (cached == cursorCache_.end()) {
        // A failed load is kept as well: the resource is not asked for again.
        const bool validNumber = resourceId > 0 && resourceId <= 0xFFFF;
        HCURSOR loaded = validNumber ? LoadCursorW(instance_, MAKEINTRESOURCEW(static_cast<WORD>(resourceId))) : nullptr;
        cached = cursorCache_.emplace(resourceId, loaded).first;
    }
    cursor_ = cached->second;
    ::SetCursor(cursor_);
}

void Window_WinOS::Minimize() {
    Window::Minimize();
    // The command is posted, so SystemCommand acts on it during a later Update.
    PostMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void Window_WinOS::Restore() {
    PostMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
    PostMessageW(window_, WM_SETFOCUS, 0, 0);
}

void Window_WinOS::ChangeMode(uint32_t width, uint32_t height, bool fullScreen) {
    if (IsHosted()) return;
    Window::ChangeMode(width, height, fullScreen);
    const Styles styles = ChooseStyles(fullScreen);
    StoreOuterRect(ChooseCorner(fullScreen), styles);
    // The outer rectangle is recomputed for the new styles and corner first; the frame only takes
    // on the new styles through SWP_FRAMECHANGED.
    SetWindowLongW(window_, GWL_EXSTYLE, static_cast<LONG>(styles.exStyle));
    SetWindowLongW(window_, GWL_STYLE, static_cast<LONG>(styles.style));
    SetWindowPos(window_, fullScreen ? HWND_TOPMOST : HWND_NOTOPMOST, outerRect_.left, outerRect_.top,
                 outerRect_.width, outerRect_.height, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    SetForegroundWindow(window_);
    PostMessageW(window_, WM_SETFOCUS, 0, 0);
    // Leaving full screen returns the display to its registry mode.
    if (!fullScreen) ChangeDisplaySettingsW(nullptr, 0);
    SetTitle(std::wstring(title_));
    minimized_ = false;
}

bool Window_WinOS::HasFocus() const {
    const HWND focus = GetFocus();
    // A hosted window counts as focused when the focus is on one of the ancestors gathered at
    // creation.
    if (!IsHosted()) return focus != nullptr && focus == window_;
    return focus != nullptr && std::find(hostAncestors_.begin(), hostAncestors_.end(), focus) != hostAncestors_.end();
}

LRESULT CALLBACK Window_WinOS::ForwardMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!receiver) return DefWindowProcW(window, message, wParam, lParam);
    return receiver->WindowProc(window, message, wParam, lParam);
}

LRESULT Window_WinOS::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // When restoreMessageId_ is nonzero and that message is addressed to this window, the window
    // is restored and brought to the front, and the message is not passed on.
    if (restoreMessageId_ != 0 && message == restoreMessageId_ && window == window_) {
        Restore();
        SetForegroundWindow(window_);
        return 0;
    }
    switch (message) {
    case WM_SIZE:
        // WM_SIZE also arrives during CreateWindowExW, before window_ is set; those messages are
        // ignored.
        if (window_) OnSize(wParam);
        return 0;
    case WM_CLOSE:
    // Closing runs the exit command instead of the default handling, which would destroy the
    // window.
    case WM_QUIT:
        ExecuteExit();
        return 0;
    case WM_SETCURSOR:
        ::SetCursor(cursor_);
        return 1;
    case WM_WINDOWPOSCHANGING:
        OnPositionChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
        // The last key message wins: after TranslateMessage, a key that makes a character is
        // followed by WM_CHAR. For example, A gives key code 0x41 and then 'a' (0x61) with
        // typedCharacter_ set.
        keyTyped_ = true;
        typedKey_ = LOWORD(wParam);
        typedCharacter_ = message == WM_CHAR;
        break;
    case WM_SYSKEYUP:
        // Under the default handling, releasing Alt would open the system menu.
        return 0;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMSUSPEND) {
            suspended_ = true;
            return 1;
        }
        if (wParam == PBT_APMRESUMESUSPEND || wParam == PBT_APMRESUMEAUTOMATIC) {
            suspended_ = false;
            return 1;
        }
        break;
    case WM_SYSCOMMAND:
        return SystemCommand(window, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Commands are compared as they come, low bits included.
LRESULT Window_WinOS::SystemCommand(HWND window, WPARAM command, LPARAM lParam) {
    switch (command) {
    case SC_SIZE:
        return 0;
    case SC_MINIMIZE:
        if (IsHosted()) return 0;
        // A first minimise is recorded and carried out by the default handling. A second minimise
        // while minimised falls through to the maximise case, which clears the flag and passes the
        // command on unchanged.
        if (!minimized_) {
            minimized_ = true;
            break;
        }
        [[fallthrough]];
    case SC_MAXIMIZE:
        if (IsHosted()) return 0;
        // A maximise while minimised only clears the flag and lets the default handling maximise;
        // the resulting WM_SIZE then requests full screen through OnSize.
        if (minimized_) {
            minimized_ = false;
            break;
        }
        // Maximising means full screen, through the framework's mode change.
        if (!Config::Instance()->values.fullscreen) RequestFullScreenSetting(true);
        return 0;
    case SC_CLOSE:
        ExecuteExit();
        return 0;
    case SC_RESTORE:
        minimized_ = false;
        break;
    case SC_TASKLIST:
    case SC_SCREENSAVE:
    case SC_HOTKEY:
    case SC_MONITORPOWER:
        // The screen saver and the monitor's power-off never start while the game runs.
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, WM_SYSCOMMAND, command, lParam);
}

void Window_WinOS::OnSize(WPARAM sizeType) {
    // minimized_ follows each size report, and a maximise from the frame requests full screen just
    // as SC_MAXIMIZE does.
    minimized_ = sizeType == SIZE_MINIMIZED;
    if (sizeType == SIZE_MAXIMIZED && !Config::Instance()->values.fullscreen) RequestFullScreenSetting(true);
}

// The window keeps the size and place it was given: dragging cannot resize it.
void Window_WinOS::OnPositionChanging(WINDOWPOS* position) const {
    if (!position) return;
    // A move at the stored size passes; any other size is put back to the stored rectangle,
    // position included.
    if (position->cx == outerRect_.width && position->cy == outerRect_.height) return;
    position->x = outerRect_.left;
    position->y = outerRect_.top;
    position->cx = outerRect_.width;
    position->cy = outerRect_.height;
}

void Window_WinOS::ExecuteExit() { Config::Instance()->ExecuteLine("exit"); }

}  // namespace Vantor
