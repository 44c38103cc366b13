// Images: cropping picture files, the save panel and the compression folder.
#include "bridge/ExportGuard.h"
#include "helpers/ImageHelper.h"
#include "core/Logger.h"
#include "widgets/SavePanel.h"
#include "core/Paths.h"
#include "core/MainThread.h"
#include "helpers/ImageCropping.h"
#include "core/UnsafeHelper.h"
#include "boundary/VbaBool.h"

#include <zuvo/addin.h>

#include <QFileInfo>

#include <cmath>

using namespace zuvo;

namespace {

// Blanks and tabs only: a path may end in a line break of its own.
QString TrimBlanksAndTabs(const QString& text)
{
    // Scans in from both ends; for example, a leading blank and a trailing tab around a.png leave
    // a.png.
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    // The trimmed text is used only to test for blank input; the exports use the untrimmed path.
    return text.mid(start, end - start);
}

bool IsPercentage(float value)
{
    // Accepts the range above 0 up to 100: 0 and negative values fail, while 100 passes.
    return value > 0 && value <= 100; // NaN fails both
}

} // namespace

extern "C" {

::VbaBool CropImage(const ZuvoChar* imgPath, float imgWidthPerc, float imgHeightPerc)
{
    return GuardedExport("CropImage(imgPathPtr:imgWidthPerc:imgHeightPerc:)", ::VbaBool(0), [&] {
        if (imgPath == nullptr)
            return ::VbaBool(0);
        const QString path = UnsafeHelper::GetNullTerminatedUTF16String(imgPath);
        // The file must exist under the path exactly as given, surrounding blanks included.
        if (TrimBlanksAndTabs(path).isEmpty() || !IsPercentage(imgWidthPerc) || !IsPercentage(imgHeightPerc)
            || !QFileInfo::exists(path))
            return ::VbaBool(0);
        return ToVbaBool(StaticHelper::cropImage(path, imgWidthPerc, imgHeightPerc));
    });
}

::VbaBool cropImageFromTo(const ZuvoChar* imgPath, float leftmost, float topmost, float width, float height)
{
    return GuardedExport("cropImageFromTo(imgPathPtr:leftmost:topmost:width:height:)", ::VbaBool(0), [&] {
        if (imgPath == nullptr)
            return ::VbaBool(0);
        const QString path = UnsafeHelper::GetNullTerminatedUTF16String(imgPath);
        // Unlike CropImage, the rectangle values are passed on unchecked.
        if (TrimBlanksAndTabs(path).isEmpty() || !QFileInfo::exists(path))
            return ::VbaBool(0);
        return ToVbaBool(StaticHelper::cropImageFromTo(path, leftmost, topmost, width, height));
    });
}

// Returns -1 on bad input, on Abort, or when the path doesn't fit. It returns 0 on success and on
// any other response or an empty path, in which case outputPtr is left as it was.
int32_t OpenSaveDialog(const ZuvoChar* dirPtr, const ZuvoChar* namePtr, const ZuvoChar* extensionPtr,
                       ZuvoChar* outputPtr, int32_t bufferSize)
{
    // Static so that the same text serves both the guard and the error entry below.
    static const char* function = "OpenSaveDialog(dirPtr:namePtr:extensionPtr:outputPtr:bufferSize:)";
    return GuardedExport(function, int32_t(-1), [&] {
        if (bufferSize <= 0 || dirPtr == nullptr || namePtr == nullptr || extensionPtr == nullptr
            || outputPtr == nullptr)
            return int32_t(-1);
        SavePanel::Options options;
        options.directory = UnsafeHelper::GetNullTerminatedUTF16String(dirPtr);
        options.fileName = UnsafeHelper::GetNullTerminatedUTF16String(namePtr);
        // The extension is read separately because it sets the panel's file type rather than an
        // option field.
        const QString extension = UnsafeHelper::GetNullTerminatedUTF16String(extensionPtr);
        // An extension that names no file type leaves the panel unrestricted.
        if (!TrimBlanksAndTabs(extension).isEmpty())
            options.type = UTType::ForExtension(extension);

        const SavePanel::Result result = SavePanel::Run(options);
        if (result.response == SavePanel::Response::Abort)
            return int32_t(-1);
        if (result.response == SavePanel::Response::OK && !result.path.isEmpty()) {
            // The path must be shorter than bufferSize: with bufferSize 10, a 9-unit path is
            // written and a 10-unit path is refused.
            if (result.path.size() >= bufferSize) {
                Logger::Error(QStringLiteral("File Path Longer Than Buffer"), false, QString::fromLatin1(function));
                return int32_t(-1);
            }
            UnsafeHelper::WriteStringToPtr(result.path, outputPtr);
        }
        return int32_t(0);
    });
}

// Compresses the images in the Compress folder under the user data path, with the work handed to
// ForceInvokeOnMainThread.
void compressImages(void)
{
    GuardedExport("compressImages()", [] {
        StaticHelper::ForceInvokeOnMainThread(true, [] {
            ImageHelper::CompressImagesInFolder(StaticHelper::UserDataPath() + QStringLiteral("/Compress"));
        });
    });
}

} // extern "C"
