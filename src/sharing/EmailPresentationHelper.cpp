/*
 * Connects the send-and-export chooser to the macro code. BeginOpening clears the temporary "send"
 * folder and stores the file-creation callback. SendFile later turns the chosen keys into numbers
 * and calls that callback on the main thread. The size check decides whether a made file may be
 * mailed.
 */
#include "sharing/EmailPresentationHelper.h"

#include "core/MainThread.h"
#include "core/TempFiles.h"

#include <QByteArray>

#include <filesystem>
#include <system_error>

namespace zuvo::EmailPresentationHelper {

namespace {

// Replaced by every opening and never cleared; read only by SendFile.
CreateFile storedCreateFile = nullptr;

} // namespace

std::optional<int32_t> FileTypeValue(const QString& key)
{
    if (key == QLatin1String("ppt"))
        return 0;
    if (key == QLatin1String("pdf"))
        return 1;
    if (key == QLatin1String("selectedSlidesFalse"))
        return 2;
    if (key == QLatin1String("selectedSlidesTrue"))
        return 3;
    return std::nullopt;
}

void BeginOpening(CreateFile createFile)
{
    StaticHelper::DeleteTempDir(QStringLiteral("send"));
    storedCreateFile = createFile;
}

void SendFile(const QString& type, const QString& selectedSlides, int app, bool exportModeOnly)
{
    const int32_t flag = exportModeOnly ? 1 : 0;
    // The call runs on the main thread and is waited for, so capturing the arguments by reference
    // stays within their lifetime. Example: type "pdf" and slides "selectedSlidesTrue" give
    // createFile(1, 3, app, flag).
    StaticHelper::ForceInvokeOnMainThread(true, [&] {
        const CreateFile createFile = storedCreateFile;
        const std::optional<int32_t> typeValue = FileTypeValue(type);
        const std::optional<int32_t> slidesValue = FileTypeValue(selectedSlides);
        if (createFile == nullptr || !typeValue || !slidesValue)
            return;
        createFile(*typeValue, *slidesValue, static_cast<int32_t>(app), flag);
    });
}

FileSizeAnswer CheckFileSize(const QString& path)
{
    const std::filesystem::path file(path.toUtf8().toStdString());
    std::error_code error;
    // status() follows a link; file_size() of a folder fails by itself, but
    // a device or a pipe would answer whatever the system makes of it.
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // A folder is reported as a folder; any other non-regular item, such as a device or a pipe,
    // gets the invalid-argument error.
    if (!error && std::filesystem::is_directory(status))
        error = std::make_error_code(std::errc::is_a_directory);
    else if (!error && !std::filesystem::is_regular_file(status))
        error = std::make_error_code(std::errc::invalid_argument);
    std::uintmax_t bytes = 0;
    if (!error)
        bytes = std::filesystem::file_size(file, error);
    if (error)
        return {std::nullopt, QString::fromStdString(error.message())};
    // Integer division drops the remainder. 26,214,400 bytes (25 MiB) gives 25 and may go;
    // 27,262,976 bytes gives 26 and may not.
    return {bytes / 1048576 <= MaxWholeMebibytes ? 1 : 0, QString()};
}

void checkFileSizeNative(const char16_t* fileName, Proceed proceed, const std::function<void(const QString&)>& note)
{
    if (fileName == nullptr || proceed == nullptr)
        return;
    const FileSizeAnswer answer = CheckFileSize(QString::fromUtf16(fileName));
    // No answer means the error text is set; the caller sees it only through note, if one was
    // given.
    if (!answer.proceed) {
        if (note)
            note(QStringLiteral("Error retrieving file size: ") + answer.error);
        return;
    }
    proceed(*answer.proceed);
}

} // namespace zuvo::EmailPresentationHelper
