#include "core/BuildSettings.h"
#include "core/Json.h"
#include "core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <sys/utsname.h>

#include <cstring>

namespace zuvo {

// The members computed once are never destroyed: background log tasks may
// read them while the process exits.

QString StaticHelper::AddinPath()
{
    return BuildSettings::AddinPath();
}

QString StaticHelper::UIResources()
{
    static const QString* path = new QString(AddinPath() + QStringLiteral("/UIResources"));
    return *path;
}

// For a home of "/Users/ann/Library/Containers/x/Data", the result is "/Users/ann/Library".
// "/root" gives "/root/Library", and "/" gives "/Library". A relative home also gets a leading
// slash.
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
    static const QString* path = new QString(LibraryPathForHome(QDir::homePath()));
    return *path;
}

QString StaticHelper::UserDataPath()
{
    static const QString* path = new QString(
        LibraryPath() + QStringLiteral("/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo"));
    return *path;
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

namespace {

// Accepts one optional sign followed only by ASCII digits. A sign on its own, any other character
// or a value outside int32 range gives 0. For example, "-7" gives -7 and "12a" gives 0.
int32_t DecimalInt32(const QString& piece)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < piece.size() && (piece[i] == QLatin1Char('+') || piece[i] == QLatin1Char('-'))) {
        negative = piece[i] == QLatin1Char('-');
        ++i;
    }
    if (i == piece.size())
        return 0;
    int64_t value = 0;
    for (; i < piece.size(); ++i) {
        const char16_t unit = piece[i].unicode();
        if (unit < u'0' || unit > u'9')
            return 0;
        value = value * 10 + (unit - u'0');
        // The bound of INT32_MAX + 1 lets "-2147483648" through. The range check afterwards still
        // rejects "+2147483648".
        if (value > int64_t(INT32_MAX) + 1)
            return 0;
    }
    value = negative ? -value : value;
    return value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<int32_t>(value);
}

} // namespace

VersionStruct StaticHelper::VersionNumbers(const QString& versionText)
{
    // Only the first four pieces count, and missing ones stay 0. For example, "10.2.x" gives 10,
    // 2, 0, 0.
    const QStringList pieces = versionText.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    int32_t numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < pieces.size() && i < 4; ++i)
        numbers[i] = DecimalInt32(pieces[i]);
    return VersionStruct{numbers[0], numbers[1], numbers[2], numbers[3]};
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
    const std::optional<nlohmann::json> info = json::Parse(bytes);
    // The key is checked first because indexing a const document with a missing key is not
    // allowed.
    if (!info || !info->is_object() || !info->contains("CFBundleShortVersionString"))
        return QStringLiteral("99.99.99.99");
    const nlohmann::json& value = (*info)["CFBundleShortVersionString"];
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    return StaticHelper::NormalizeVersion(QString::fromStdString(text));
}

} // namespace

QString StaticHelper::CurrentVersion()
{
    // Read once per process, so changes to the version file are not seen until the next start.
    static const QString* version = new QString(ReadInstalledVersion());
    return *version;
}

bool StaticHelper::IsDevMode()
{
    // Checked on every call, so creating or deleting the DevMode file takes effect at once.
    return QFileInfo::exists(UserDataPath() + QStringLiteral("/DevMode"));
}

QString StaticHelper::ArchitectureForMachine(const QByteArray& machine)
{
    // The machine field arrives as a whole fixed-size buffer padded with zeros. The zero bytes are
    // dropped so that "arm64" compares equal.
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
    // Zeroing the structure keeps the fixed-size buffer defined before uname fills it.
    std::memset(&info, 0, sizeof info);
    if (uname(&info) != 0)
        return QStringLiteral("unknown");
    return ArchitectureForMachine(QByteArray(info.machine, sizeof info.machine));
}

QString StaticHelper::OSArchitecture()
{
    static const QString* architecture = new QString(getOSArchitecture());
    return *architecture;
}

} // namespace zuvo
