// The update check and the installer download of the loopback back end.
#include "FakeBackend.h"

#include <httplib.h>

namespace zuvo::backend {

void FakeBackend::setUpdateCheckStatus(int status)
{
    std::lock_guard lock(mutex);
    updateStatus = status;
}

void FakeBackend::setInstaller(const std::string& bytes, int status)
{
    std::lock_guard lock(mutex);
    installerBytes = bytes;
    installerStatus = status;
}

void FakeBackend::setInstallerCutShort(bool cutShort)
{
    std::lock_guard lock(mutex);
    installerCutShort = cutShort;
}

std::string FakeBackend::installerUrl() const
{
    return baseUrl() + "/macos/zuvoInstaller.pkg";
}

void FakeBackend::addUpdateRoutes()
{
    http->Get("/ReleaseNotes/CheckForUpdate", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(mutex);
        res.status = updateStatus;
        if (updateStatus == 200)
            res.set_content(R"({"version":"99.0.0.0"})", "application/json");
    });
    http->Get("/macos/zuvoInstaller.pkg", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(mutex);
        res.status = installerStatus;
        if (installerCutShort) {
            // The full length is promised, half is sent, then the provider
            // fails, which closes the connection.
            const std::string bytes = installerBytes;
            res.set_content_provider(bytes.size(), "application/octet-stream",
                                     [bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset == 0)
                                             sink.write(bytes.data(), bytes.size() / 2);
                                         return offset == 0;
                                     });
            return;
        }
        res.set_content(installerBytes, installerStatus == 200 ? "application/octet-stream" : "text/plain");
    });
}

} // namespace zuvo::backend
