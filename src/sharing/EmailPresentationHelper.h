#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace zuvo::EmailPresentationHelper {

// The send and export flow. The chooser itself (ShowEmailPresentationUI) is
// in sharing/ui/SendPresentationUIView.h. Main thread only.

// The macro code's file-creation callback: file type (0 PowerPoint, 1 PDF),
// slide choice (2 entire presentation, 3 selected slides), mail program (0
// "Mail App", 1 "Outlook") and the export-only flag.
using CreateFile = void (*)(int32_t type, int32_t slides, int32_t app, int32_t exportOnly);
// The size check's answer: 1 small enough to mail, 0 too large.
using Proceed = void (*)(int32_t proceed);

// The number the macro code receives for a choice: "ppt" 0, "pdf" 1,
// "selectedSlidesFalse" 2, "selectedSlidesTrue" 3.
std::optional<int32_t> FileTypeValue(const QString& key);

// What every opening of the chooser does first: the user data folder's
// "send" folder deleted with its contents, and createFile stored in place of
// the last one.
void BeginOpening(CreateFile createFile);

// Calls the stored callback with the numbers of the choice, on the main
// thread, and returns when it has returned. Nothing without a stored
// callback or for a key outside the table.
void SendFile(const QString& type, const QString& selectedSlides, int app, bool exportModeOnly);

// The size question: the answer for Proceed, or the error's text.
struct FileSizeAnswer {
    std::optional<int32_t> proceed;
    QString error;
};
// Whole mebibytes at most 25 go on (a file under 27,262,976 bytes). A
// symbolic link is followed; a folder or other non-regular item is an error
// ("Is a directory").
FileSizeAnswer CheckFileSize(const QString& path);
inline constexpr std::uintmax_t MaxWholeMebibytes = 25;

// checkFileSize: reads the zero-terminated path, answers through proceed, or
// hands note "Error retrieving file size: " and the error's text and calls
// nothing. A null path or callback does nothing.
void checkFileSizeNative(const char16_t* fileName, Proceed proceed, const std::function<void(const QString&)>& note);

} // namespace zuvo::EmailPresentationHelper
