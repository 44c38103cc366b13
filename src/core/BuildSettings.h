#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zuvo {

// The server environment the add-in talks to, fixed when it is built.
enum class ServerType : int32_t { Production = 0, Staging = 1, Development = 2 };

// Settings fixed at build time. Only a Development build lets the process
// environment replace the network addresses, which is how the tests and the
// demo reach the loopback back end.
class BuildSettings {
public:
    BuildSettings() = delete;

    static ServerType Server();
    // The program folder: window images, version file, uninstaller.
    static QString AddinPath();
    // The two connectivity test addresses (IPv4 only, IPv6 only).
    static QStringList ConnectivityUrls();
    // The value of an environment variable in a Development build; nothing in
    // any other build or when the variable is unset or empty.
    static std::optional<QString> DevelopmentOverride(const char* variable);
};

} // namespace zuvo
