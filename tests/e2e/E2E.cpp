/*
 * Shared set-up for the add-in's end-to-end suites. It loads the built library, reads export names
 * from the public header and the library's dynamic symbol table, creates a temporary home that
 * becomes HOME, starts the loopback back end with the add-in's server and identity addresses
 * pointed at it, and runs the common start-up as a global test environment. Function-local statics
 * make each of these happen once per process. SetUp keeps a fixed order: home, then back end, then
 * InitializeAddin, because start-up reads HOME and both addresses.
 */
#include "E2E.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace zuvo::test {

AddinLibrary& Addin()
{
    // One library per process. A failed load throws with the loader's error text, and the next
    // call tries to load again because isLoaded stays false.
    static AddinLibrary library;
    if (!library.isLoaded() && !library.load(ZUVO_ADDIN_LIBRARY))
        throw std::runtime_error("cannot load " ZUVO_ADDIN_LIBRARY ": " + library.error());
    return library;
}

std::set<std::string> DeclaredExports()
{
    // The stream's open is not checked, so a missing header gives empty text and an empty set.
    std::ifstream header(ZUVO_ADDIN_HEADER);
    std::stringstream text;
    text << header.rdbuf();
    std::set<std::string> names;
    // Declarations start a line with the export marker: "ZUVO_API int32_t Name(".
    const std::regex declaration(R"(^ZUVO_API\s+[^;(]*?\b(\w+)\s*\()");
    std::string line;
    while (std::getline(text, line)) {
        std::smatch match;
        if (std::regex_search(line, match, declaration))
            names.insert(match[1].str());
    }
    return names;
}

std::set<std::string> DefinedDynamicSymbols()
{
    std::set<std::string> names;
    // The single quotes keep a path with spaces as one shell word. If popen fails, an empty set is
    // returned.
    const std::string command = "nm -D --defined-only '" + std::string(ZUVO_ADDIN_LIBRARY) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return names;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        // Absolute symbols (type A) are the linker's own section markers.
        // Local ones (b, d, r, t: a sanitizer build keeps some type
        // information there) cannot be looked up, so they are no exports.
        if (!(fields >> address >> type >> name) || type == "A")
            continue;
        if (type == "b" || type == "d" || type == "r" || type == "t")
            continue;
        names.insert(name);
    }
    pclose(pipe);
    return names;
}

TemporaryHome::TemporaryHome()
    : dir(QStringLiteral("/tmp/zuvo-home-XXXXXX"))
{
    // HOME changes as soon as the directory is made, so only code that reads HOME afterwards uses
    // it. The directory path has the random suffix filled in.
    qputenv("HOME", dir.path().toUtf8());
}

TemporaryHome& Home()
{
    // A static instance keeps one home per process, and QTemporaryDir removes it when the process
    // ends.
    static TemporaryHome home;
    return home;
}

QString TemporaryHome::userData() const
{
    return dir.path() + QStringLiteral("/Library/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo");
}

zuvo::backend::FakeBackend& StartedBackend()
{
    // The back end is allocated on the heap and never deleted, so it outlives every other static.
    // A start result of zero or less throws, and no address is set.
    static auto* backend = [] {
        auto* started = new zuvo::backend::FakeBackend();
        if (started->start() <= 0)
            throw std::runtime_error("the loopback back end did not start");
        qputenv("ZUVO_SERVER_API_URL", QByteArray::fromStdString(started->baseUrl()));
        qputenv("ZUVO_IDENTITY_URL", QByteArray::fromStdString(started->baseUrl()));
        return started;
    }();
    return *backend;
}

void AddinEnvironment::SetUp()
{
    ASSERT_TRUE(Home().isValid());
    if (options.backend)
        StartedBackend();
    if (options.beforeStart)
        options.beforeStart();
    // ZUVO_EXPORT_FN records a failure and returns null when the export is missing. The ASSERT
    // then ends SetUp before the null call.
    auto initialize = ZUVO_EXPORT_FN(InitializeAddin);
    ASSERT_NE(initialize, nullptr);
    ASSERT_EQ(initialize(), 0);
    // The empty DevMode file is written only after InitializeAddin, so this start-up does not run
    // in developer mode.
    if (options.devMode)
        WriteFile(Home().file(QStringLiteral("/DevMode")), {});
    if (options.afterStart)
        options.afterStart();
}

void RememberSignedInUser(const TemporaryHome& home)
{
    const QString path = home.file(QStringLiteral("/UserSettings.json"));
    // Parsing with exceptions off turns a missing or malformed file into a discarded value. That
    // value is not an object, so it is replaced by an empty one, while the keys of a valid file
    // are kept.
    nlohmann::json settings = nlohmann::json::parse(ReadFile(path).toStdString(), nullptr, false);
    if (!settings.is_object())
        settings = nlohmann::json::object();
    settings["ShortcutsEnabled"] = true;
    settings["Email"] = "ada@example.com";
    settings["LoggedUser"] = "Ada";
    WriteFile(path, QByteArray::fromStdString(settings.dump()));
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // An unreadable file reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& content)
{
    // Missing parent folders are created first. A failure to open the file is ignored.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

} // namespace zuvo::test
