#include "BuildSettings.h"
#include "StaticHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <sys/utsname.h>

#include <cstring>

namespace zuvo {

QString StaticHelper::AddinPath()
{
    return BuildSettings::AddinPath();
}

QString StaticHelper::UIResources()
{
    static const QString path = AddinPath() + QStringLiteral("/UIResources");
    return path;
}

QString StaticHelper::LibraryPathForHome(const QString& home)
{
    // The first two folders below the root name the user's own home, also
    // when the platform reports a container folder deeper inside it.
    const QStringList parts = QDir::cleanPath(home).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return (parts.isEmpty() ? QString() : QLatin1Char('/') + parts.join(QLatin1Char('/'))) + QStringLiteral("/Library");
    return QLatin1Char('/') + parts[0] + QLatin1Char('/') + parts[1] + QStringLiteral("/Library");
}

QString StaticHelper::LibraryPath()
{
    static const QString path = LibraryPathForHome(QDir::homePath());
    return path;
}

QString StaticHelper::UserDataPath()
{
    static const QString path =
        LibraryPath() + QStringLiteral("/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo");
    return path;
}

QString StaticHelper::NormalizeVersion(const QString& versionText)
{
    QStringList parts = versionText.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (parts.size() > 4)
        parts.removeLast();
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.join(QLatin1Char('.'));
}

QString StaticHelper::VersionFilePath()
{
    // The stand-in for the application bundle's information dictionary.
    return AddinPath() + QStringLiteral("/zuvoAddinMac.app/Info.json");
}

namespace {

QString ReadInstalledVersion()
{
    QFile file(StaticHelper::VersionFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("99.99.99.99");
    const QByteArray bytes = file.readAll();
    const nlohmann::json info = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (!info.is_object() || !info.contains("CFBundleShortVersionString"))
        return QStringLiteral("99.99.99.99");
    const nlohmann::json& value = info["CFBundleShortVersionString"];
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    return StaticHelper::NormalizeVersion(QString::fromStdString(text));
}

} // namespace

QString StaticHelper::CurrentVersion()
{
    static const QString version = ReadInstalledVersion();
    return version;
}

bool StaticHelper::IsDevMode()
{
    return QFileInfo::exists(UserDataPath() + QStringLiteral("/DevMode"));
}

QString StaticHelper::ArchitectureForMachine(const QByteArray& machine)
{
    QByteArray text;
    for (char c : machine) {
        if (c != 0)
            text.append(c);
    }
    if (text == "i386" || text == "x86_64")
        return QStringLiteral("x64");
    if (text == "arm64")
        return QStringLiteral("arm64");
    return QStringLiteral("unknown");
}

QString StaticHelper::getOSArchitecture()
{
    struct utsname info;
    std::memset(&info, 0, sizeof info);
    if (uname(&info) != 0)
        return QStringLiteral("unknown");
    return ArchitectureForMachine(QByteArray(info.machine, sizeof info.machine));
}

QString StaticHelper::OSArchitecture()
{
    static const QString architecture = getOSArchitecture();
    return architecture;
}

} // namespace zuvo
