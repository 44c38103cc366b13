#include "core/Logger.h"

#include "core/AuthenticationManager.h"
#include "core/Paths.h"
#include "core/UrlSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace zuvo {

namespace {

// A problem of the logger itself: there is nowhere else to report it.
void PrintProblem(const QString& text)
{
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

struct Entry {
    Logger::LogLevel level;
    QString message;
    QString function;
    qint64 loggedAtMs; // when Log was called
    std::shared_ptr<std::binary_semaphore> done; // only when the caller waits
};

struct RemotePost {
    QByteArray body;
    std::shared_ptr<std::binary_semaphore> done;
};

void Release(const std::shared_ptr<std::binary_semaphore>& done)
{
    if (done)
        done->release();
}

// One background thread takes the entries in the order they were logged,
// writes the local file and hands the remote records to the URL session, with
// a few posts in flight at most. Both queues are capped: a back end that
// hangs costs dropped records, never a waiting caller or unbounded memory.
class LogWriter {
public:
    static constexpr std::size_t MaxQueuedEntries = 10000;
    static constexpr std::size_t MaxQueuedPosts = 1000;
    static constexpr int MaxPostsInFlight = 4;

    static LogWriter& instance()
    {
        // Never destroyed: the thread may still run while the process exits.
        static LogWriter* writer = new LogWriter();
        return *writer;
    }

    // False when the queue was full and the entry was dropped.
    bool enqueue(Entry entry)
    {
        {
            std::lock_guard lock(mutex);
            if (entries.size() >= MaxQueuedEntries) {
                ++droppedEntries;
                return false;
            }
            entries.push_back(std::move(entry));
        }
        wake.notify_one();
        return true;
    }

    bool onWriterThread() const { return std::this_thread::get_id() == threadId; }

private:
    LogWriter()
    {
        std::thread thread([this] { run(); });
        threadId = thread.get_id();
        thread.detach();
    }

    static bool NetworkUsable()
    {
        // Posts need the application's lifetime: the URL session's thread
        // is stopped when the application object goes.
        return QCoreApplication::instance() != nullptr && !QCoreApplication::closingDown();
    }

    bool canStartPost() const { return !posts.empty() && inFlight < MaxPostsInFlight && NetworkUsable(); }

    void run()
    {
        for (;;) {
            std::vector<RemotePost> starting;
            std::optional<Entry> entry;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return !entries.empty() || canStartPost(); });
                while (canStartPost()) {
                    starting.push_back(std::move(posts.front()));
                    posts.pop_front();
                    ++inFlight;
                }
                if (!entries.empty()) {
                    entry = std::move(entries.front());
                    entries.pop_front();
                }
            }
            reportDropped();
            for (RemotePost& post : starting)
                send(std::move(post));
            if (entry)
                write(*entry);
        }
    }

    // At most one line a second while entries are being dropped.
    void reportDropped()
    {
        unsigned long long dropped = 0;
        const auto now = std::chrono::steady_clock::now();
        {
            std::lock_guard lock(mutex);
            if (droppedEntries == 0 || now - lastDropReport < std::chrono::seconds(1))
                return;
            std::swap(dropped, droppedEntries);
            lastDropReport = now;
        }
        PrintProblem(QStringLiteral("Logger: %1 entries dropped, the log queue was full").arg(dropped));
    }

    void write(const Entry& entry)
    {
        // Developer mode is checked when the entry is written, so switching it
        // takes effect at once.
        if (StaticHelper::IsDevMode()) {
            const QDateTime when = QDateTime::fromMSecsSinceEpoch(entry.loggedAtMs);
            LogLocal(Logger::FormatEntry(entry.level, entry.message, entry.function, when));
        }
        if (entry.level == Logger::LogLevel::Debug) {
            Release(entry.done);
            return;
        }
        queuePost(Logger::CreateLogBody(entry.message, entry.function, entry.level), entry.done);
    }

    static void LogLocal(const QString& text)
    {
        static std::mutex* fileLock = new std::mutex();
        std::lock_guard lock(*fileLock);
        QFile file(Logger::logPath() + QLatin1Char('/') + Logger::GetLogFileName(QDate::currentDate()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            PrintProblem(file.errorString());
            return;
        }
        const QByteArray bytes = text.toUtf8();
        if (file.write(bytes) != bytes.size())
            PrintProblem(file.errorString());
    }

    void queuePost(const LogBody& record, std::shared_ptr<std::binary_semaphore> done)
    {
        const QUrl address(AuthenticationManager::LoggingAPI(), QUrl::StrictMode);
        if (!address.isValid() || address.scheme().isEmpty() || address.host().isEmpty()) {
            Release(done);
            return;
        }
        QByteArray body;
        try {
            body = QByteArray::fromStdString(record.ToJson().dump());
        } catch (const std::exception&) {
            // Sent without a body, as a record that cannot be encoded is.
        }
        {
            std::lock_guard lock(mutex);
            // A waiting caller must not wait for a post that cannot start.
            const bool hopeless = done && !NetworkUsable();
            if (!hopeless && posts.size() < MaxQueuedPosts) {
                posts.push_back(RemotePost{std::move(body), std::move(done)});
                return;
            }
        }
        Release(done);
    }

    void send(RemotePost post)
    {
        QNetworkRequest request{QUrl(AuthenticationManager::LoggingAPI())};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setTransferTimeout(60000);
        // No authorisation: the logging service takes records from anyone,
        // and a token must not travel with diagnostics.
        UrlSession::shared().dataTask(request, "POST", post.body, [this, done = std::move(post.done)](const UrlResponse&) {
            {
                std::lock_guard lock(mutex);
                --inFlight;
            }
            wake.notify_one();
            Release(done);
        });
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Entry> entries;
    std::deque<RemotePost> posts;
    int inFlight = 0;
    unsigned long long droppedEntries = 0;
    std::chrono::steady_clock::time_point lastDropReport;
    std::thread::id threadId;
};

} // namespace

std::optional<Logger::LogLevel> Logger::LevelFromRaw(int32_t raw)
{
    if (raw >= 1 && raw <= 4)
        return static_cast<LogLevel>(raw);
    return std::nullopt;
}

QString Logger::LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return QStringLiteral("Debug");
    case LogLevel::Info: return QStringLiteral("Info");
    case LogLevel::Error: return QStringLiteral("Error");
    case LogLevel::Fatal: return QStringLiteral("Fatal");
    }
    return QString();
}

QString Logger::FormatEntry(LogLevel level, const QString& message, const QString& function, const QDateTime& when)
{
    const QLocale c = QLocale::c();
    QString body = message;
    body.replace(QLatin1Char('\n'), QStringLiteral("\n\t"));
    return QStringLiteral("[") + LevelName(level) + QStringLiteral("] ") + c.toString(when, QStringLiteral("HH:mm:ss"))
        + QStringLiteral(" ") + c.toString(when, QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" :  [") + function
        + QStringLiteral("]: \n\t") + body + QStringLiteral("\n");
}

LogBody Logger::CreateLogBody(const QString& message, const QString& function, LogLevel level)
{
    LogBody body;
    body.level = static_cast<int32_t>(level);
    body.message = message;
    body.AppVersion = StaticHelper::CurrentVersion();
    body.licenseEnvirement = AuthenticationManager::ServerTypeName(AuthenticationManager::ServerToUse());
    const auto user = UserLicense::CurrentUser();
    body.Loggeduser = user ? user->Email : QString();
    body.TimeElappsed = -1;
    body.execfuntion = function;
    body.OS = LogBody::RunningOsText();
    return body;
}

QString Logger::logPath()
{
    // Never destroyed: the writer thread may still use it while the process exits.
    static const QString* path = new QString(StaticHelper::UserDataPath() + QStringLiteral("/Logs"));
    return *path;
}

QString Logger::GetLogFileName(const QDate& date)
{
    return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

QStringList Logger::RetainedLogFileNames(const QDate& today)
{
    QStringList names;
    for (int i = 0; i < LogToRetainDays; ++i)
        names << GetLogFileName(today.addDays(-i));
    return names;
}

void Logger::DeleteOldLogs(const QDate& today)
{
    const QDir folder(logPath());
    if (!folder.exists() || !folder.isReadable()) {
        PrintProblem(QStringLiteral("Error: the folder \"%1\" cannot be listed").arg(logPath()));
        return;
    }
    const QStringList keep = RetainedLogFileNames(today);
    const auto files = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        // The extension is compared exactly: "LOG" files are not ours.
        if (file.suffix() == QLatin1String("log") && !keep.contains(file.fileName()))
            QFile::remove(file.filePath());
    }
}

void Logger::Init()
{
    QDir().mkpath(logPath());
    DeleteOldLogs(QDate::currentDate());
}

void Logger::Log(LogLevel level, const QString& message, const QString& function, bool wait)
{
    LogWriter& writer = LogWriter::instance();
    auto done = wait ? std::make_shared<std::binary_semaphore>(0) : nullptr;
    if (!writer.enqueue(Entry{level, message, function, QDateTime::currentMSecsSinceEpoch(), done}))
        return;
    // The writer cannot wait for itself.
    if (done && !writer.onWriterThread())
        done->acquire();
}

void Logger::Error(const std::exception& error, const QString& function)
{
    Error(QString::fromUtf8(error.what()), false, function);
}

void Logger::logToTextFile(const QString& message, const QString& filename)
{
    QFile file(StaticHelper::UserDataPath() + QLatin1Char('/') + filename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        PrintProblem(QStringLiteral("Error writing to file: ") + file.errorString());
        return;
    }
    // One write per line, so that lines of concurrent writers do not mix.
    const QByteArray line = message.toUtf8() + '\n';
    if (file.write(line) != line.size())
        PrintProblem(QStringLiteral("Error writing to file: ") + file.errorString());
}

} // namespace zuvo
