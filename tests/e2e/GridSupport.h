#pragma once

// Shape records as the macro code builds them, a home folder of the test's
// own, and a look at what the add-in logged.
#include "E2E.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zuvo::test {

inline ShapeModelStruct Rec(int32_t id, float left, float top, float width, float height)
{
    ShapeModelStruct r{};
    r.Id = id;
    r.Left = left;
    r.Top = top;
    r.Width = width;
    r.Height = height;
    r.Type = 1;          // an auto shape
    r.AutoShapeType = 1; // a rectangle
    return r;
}

inline ShapeModelStruct GroupRec(int32_t id, float left, float top, float width, float height)
{
    ShapeModelStruct r = Rec(id, left, top, width, height);
    r.IsGroup = -1;
    r.Type = 6;
    r.AutoShapeType = -2;
    return r;
}

inline ShapeModelStruct MemberRec(int32_t id, int32_t parentId, float left, float top, float width, float height)
{
    ShapeModelStruct r = Rec(id, left, top, width, height);
    r.IsGroupItem = -1;
    r.ParentId = parentId;
    return r;
}

// The caller's array, holding the records it sends.
inline GuardedBuffer<ShapeModelStruct> HostArray(const std::vector<ShapeModelStruct>& records)
{
    GuardedBuffer<ShapeModelStruct> buffer(records.size());
    if (!records.empty())
        std::memcpy(buffer.data(), records.data(), records.size() * sizeof(ShapeModelStruct));
    return buffer;
}

// True when the first records.size() records of the array still hold exactly
// what the caller put there.
inline bool Holds(GuardedBuffer<ShapeModelStruct>& buffer, const std::vector<ShapeModelStruct>& records,
                  std::size_t from = 0)
{
    return std::memcmp(buffer.data() + from, records.data() + from,
                       (records.size() - from) * sizeof(ShapeModelStruct)) == 0;
}

inline std::vector<int32_t> IdsOf(GuardedBuffer<ShapeModelStruct>& buffer, std::size_t count)
{
    std::vector<int32_t> ids;
    for (std::size_t i = 0; i < count; ++i)
        ids.push_back(buffer[i].Id);
    return ids;
}

// A start in developer mode (local logs), optionally over a settings file,
// as the macro code starts the add-in.
inline AddinEnvironment* AddinHome(std::string settingsJson = {})
{
    return new AddinEnvironment({.backend = false, .devMode = true, .beforeStart = [settingsJson] {
        if (!settingsJson.empty())
            WriteFile(Home().file(QStringLiteral("/UserSettings.json")), QByteArray::fromStdString(settingsJson));
    }});
}

// What the add-in logs while the object lives, from standard error and from
// the developer-mode log files, whichever the logger writes.
class LogWatch {
public:
    LogWatch()
    {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        capture = std::tmpfile();
        if (capture != nullptr)
            dup2(fileno(capture), STDERR_FILENO);
    }
    ~LogWatch()
    {
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
        if (capture != nullptr)
            std::fclose(capture);
    }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    // Waits until a log entry holds both texts.
    bool Saw(const QString& message, const QString& function)
    {
        return PumpUntil([&] {
            const QString text = Text();
            return text.contains(message) && text.contains(function);
        });
    }

private:
    QString Text()
    {
        std::fflush(stderr);
        QString text;
        if (capture != nullptr) {
            std::string bytes;
            std::rewind(capture);
            char chunk[4096];
            std::size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, capture)) > 0)
                bytes.append(chunk, n);
            std::fseek(capture, 0, SEEK_END);
            text += QString::fromStdString(bytes);
        }
        QDirIterator logs(Home().file(QStringLiteral("/Logs")), QDir::Files);
        while (logs.hasNext()) {
            QFile file(logs.next());
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text;
    }

    int saved = -1;
    std::FILE* capture = nullptr;
};

} // namespace zuvo::test
