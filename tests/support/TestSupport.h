#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zuvo::test {

using namespace std::chrono_literals;

// Runs the event loop for the given time.
void Pump(std::chrono::milliseconds duration = 0ms);
// Runs the event loop until pred holds or the time-out passes; returns pred().
bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 5s);

// The visible top-level window with that title, or nullptr.
QWidget* FindWindow(const QString& title);
std::vector<QWidget*> VisibleWindows();

// Runs action once, from the event loop, as soon as ready() holds: also inside
// a modal loop that an export is running. Gives up after the time-out.
void WhenReady(std::function<bool()> ready, std::function<void()> action, std::chrono::milliseconds timeout = 10s);
// Runs action on the window with that title as soon as it is shown.
void WhenWindowShown(const QString& title, std::function<void(QWidget*)> action,
                     std::chrono::milliseconds timeout = 10s);

// Simulated user input.
void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeText(QWidget* target, const QString& text);
void Click(QWidget* target, QPoint at = QPoint(-1, -1));
// A turn of the scroll wheel over target, as the platform delivers it: to the
// native window, which hands it to the widget under the mouse and on to its
// parents. A pixel delta or a scroll phase makes it a trackpad's.
void ScrollWheel(QWidget* target, QPoint angleDelta, QPoint pixelDelta = QPoint(),
                 Qt::ScrollPhase phase = Qt::NoScrollPhase, QPoint at = QPoint(-1, -1));

// The controls of the window whose text is cut off (too wide or too tall for
// the room it has, or past the window's edge), each as "Class: text"; empty
// when every text reads in full.
QStringList CutTexts(const QWidget* window);

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name;
    std::optional<std::string> previous;
};

// A caller's buffer of T with a guard area behind it, both filled with a
// sentinel byte, so that "writes nothing" and "no overflow" can be checked.
template <class T>
class GuardedBuffer {
public:
    static constexpr unsigned char Sentinel = 0xA5;
    static constexpr std::size_t GuardBytes = 64;

    explicit GuardedBuffer(std::size_t count)
        : count(count), bytes(count * sizeof(T) + GuardBytes, Sentinel)
    {
    }

    T* data() { return count == 0 ? reinterpret_cast<T*>(bytes.data()) : reinterpret_cast<T*>(bytes.data()); }
    T& operator[](std::size_t i) { return data()[i]; }
    std::size_t size() const { return count; }

    // True when no byte of the elements changed.
    bool untouched() const { return allSentinel(0, count * sizeof(T)); }
    // True when no byte behind the elements changed.
    bool guardIntact() const { return allSentinel(count * sizeof(T), bytes.size()); }
    // True when element i still holds the sentinel bytes.
    bool elementUntouched(std::size_t i) const { return allSentinel(i * sizeof(T), (i + 1) * sizeof(T)); }

private:
    bool allSentinel(std::size_t from, std::size_t to) const
    {
        for (std::size_t i = from; i < to; ++i) {
            if (bytes[i] != Sentinel)
                return false;
        }
        return true;
    }

    std::size_t count;
    std::vector<unsigned char> bytes;
};

// A zero-terminated UTF-16 string as the macro code passes it.
std::u16string Utf16(const QString& text);

} // namespace zuvo::test
