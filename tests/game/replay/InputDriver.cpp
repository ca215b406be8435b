/*
 * Turns replay steps into input injected through the platform. Each action is dispatched by Give:
 * a key through its virtual key, a move or a click at a GUI point mapped to client pixels and then
 * to screen coordinates. Type sends a character's key edges with its text between them.
 */
#include "tests/game/replay/InputDriver.h"

#include <cmath>
#include <cwctype>

#include "engine/kernel/Window_WinOS.h"
#include "platform/WinUser.h"

namespace replay {

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;

}  // namespace

Vantor::Vector2 InputDriver::ClientPixelOf(const Vantor::Vector2& point) {
    const Vantor::Window& window = *Vantor::Window::Instance();
    const float width = static_cast<float>(window.GetWidth());
    const float height = static_cast<float>(window.GetHeight());
    // GUI y is up and client y is down. In a 1024 x 768 window, the point (400, 300) maps to x =
    // 400 * 1024 / 800 = 512 and y = 768 - 300 * 768 / 600 = 384.
    Vantor::Vector2 pixel{point.x * width / kScreenWidth, height - point.y * height / kScreenHeight};
    if (!window.IsFullScreen()) return pixel;
    // The controls map the full screen's pixels into the 4:3 play area; this is the way back.
    const float ratio = window.GetDesktopAspect() / (4.0f / 3.0f);
    if (window.IsWideDesktop()) pixel.x = (pixel.x + (ratio - 1.0f) * width / 2.0f) / ratio;
    if (window.IsTallDesktop()) pixel.y = (pixel.y + (1.0f - ratio) * height / 2.0f) / (2.0f - ratio);
    return pixel;
}

void InputDriver::MovePointer(const Vantor::Vector2& point) {
    const auto& window = static_cast<const Vantor::Window_WinOS&>(*Vantor::Window::Instance());
    const Vantor::Vector2 client = ClientPixelOf(point);
    // Injection takes screen coordinates, so the rounded client pixel is converted through the
    // window's handle.
    POINT pixel{static_cast<LONG>(std::lround(client.x)), static_cast<LONG>(std::lround(client.y))};
    ClientToScreen(window.GetWindowHandle(), &pixel);
    platform::seam::InjectMouseMove(pixel.x, pixel.y);
}

void InputDriver::Click(const Vantor::Vector2& point, platform::seam::MouseButton button) {
    MovePointer(point);
    // Both edges are injected at once, so the press and the release reach the engine at the same
    // next frame.
    platform::seam::InjectMouseButton(button, true);
    platform::seam::InjectMouseButton(button, false);
}

unsigned InputDriver::VirtualKeyOf(const std::string& name) {
    if (name == "SPACE") return VK_SPACE;
    if (name == "ENTER") return VK_RETURN;
    if (name == "ESCAPE") return VK_ESCAPE;
    if (name == "LSHIFT") return VK_LSHIFT;
    if (name == "~") return VK_OEM_3;
    // "F" is followed only by digits. "F5" gives VK_F1 + 4, while "F13" falls through and returns
    // 0.
    if (name.size() >= 2 && name[0] == 'F' && name.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int number = std::stoi(name.substr(1));
        if (number >= 1 && number <= 12) return VK_F1 + static_cast<unsigned>(number - 1);
    }
    const bool letterOrDigit = name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'));
    // The virtual keys of 'A' to 'Z' and '0' to '9' equal their character codes. Lowercase names
    // give 0.
    return letterOrDigit ? static_cast<unsigned>(name[0]) : 0;
}

bool InputDriver::PressKey(const std::string& name) {
    const unsigned key = VirtualKeyOf(name);
    if (key == 0) return false;
    platform::seam::InjectKeyDown(key);
    platform::seam::InjectKeyUp(key);
    return true;
}

bool InputDriver::Type(wchar_t character) {
    // The check below 128 keeps this to ASCII letters and digits.
    const bool letterOrDigit = character < 128 && std::iswalnum(static_cast<wint_t>(character));
    if (!letterOrDigit && character != L' ' && character != L'_') return false;
    // A letter's virtual key is its uppercase code: 'a' gives 65.
    unsigned key = static_cast<unsigned>(std::towupper(static_cast<wint_t>(character)));
    if (character == L' ') key = VK_SPACE;
    // The minus key with shift held, the text naming the underscore.
    if (character == L'_') key = VK_OEM_MINUS;
    platform::seam::InjectKeyDown(key);
    // The text carries the character itself, so case and the underscore come from it, not from the
    // key.
    platform::seam::InjectText(std::wstring(1, character));
    platform::seam::InjectKeyUp(key);
    return true;
}

bool InputDriver::Give(const ReplayStep& step, const Vantor::Vector2& point) {
    using Action = ReplayStep::Action;
    switch (step.action) {
    case Action::Key: return PressKey(step.key);
    case Action::Move: MovePointer(point); return true;
    case Action::Click: Click(point); return true;
    case Action::RightClick: Click(point, platform::seam::MouseButton::Right); return true;
    }
    // This is reached only for an action value outside the cases.
    return false;
}

}  // namespace replay
