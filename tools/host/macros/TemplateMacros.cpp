// The macro code of the template library: the three library windows from
// the ribbon, the host half of saving a slide or a snippet (a presentation
// and its picture into the library's folder), and the windowless template
// search, download and reset as script actions.
#include "../HostMacros.h"
#include "../HostWindow.h"

#include <zuvo/addin.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace {

// The add-in's user data folder under this process's home.
QString UserData()
{
    return QDir::homePath()
           + QStringLiteral("/Library/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo");
}

// A path as the host prints it: the user data folder named, not spelt out.
QString Shown(const QString& path)
{
    return path.startsWith(UserData()) ? QStringLiteral("<user data>") + path.mid(UserData().size()) : path;
}

// What the insert handler heard; the host would insert that file.
void Inserted(const ZuvoChar* path, int32_t length)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    if (length < 0) {
        context->report(QStringLiteral("host: insert handler: \"%1\", %2 (the download failed)")
                            .arg(QString::fromUtf16(path, 1))
                            .arg(length));
        return;
    }
    const QString text = QString::fromUtf16(path, length);
    const bool exists = QFile::exists(text);
    context->report(QStringLiteral("host: insert handler: %1, length %2 (%3)%4")
                        .arg(Shown(text))
                        .arg(length == text.size() ? QStringLiteral("the path's units") : QString::number(length))
                        .arg(exists ? QStringLiteral("file present") : QStringLiteral("no such file"))
                        .arg(QString()));
}

QString FolderListing(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names.isEmpty() ? QStringLiteral("(empty)") : names.join(QLatin1Char(' '));
}

// The host half of "Save slide" and "Save snippet": the item's presentation
// and a picture of it, under a name made from the slide.
void SaveItem(HostContext& context, const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    QFile pptx(folder + QLatin1Char('/') + name + QStringLiteral(".pptx"));
    if (!pptx.open(QIODevice::WriteOnly)) {
        context.report(QStringLiteral("host: cannot write %1").arg(Shown(pptx.fileName())));
        return;
    }
    pptx.write("PK saved by zuvo-host");
    pptx.close();
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(235, 240, 248));
    {
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 110, 190));
        painter.drawRect(40, 60, 240, 120);
    }
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".jpg"), "JPG");
    context.report(QStringLiteral("host: saved %1/%2.pptx and %2.jpg").arg(Shown(folder), name));
}

int saved = 0;

// The call waiting for its completion. Script mode waits while the
// program's window says it is busy, then prints the states.
QString pendingCall;

void Completed(VbaBool value)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    context->report(QStringLiteral("host: %1 completion %2; Templates: %3")
                        .arg(pendingCall)
                        .arg(value)
                        .arg(FolderListing(UserData() + QStringLiteral("/Templates"))));
    context->window.setProperty("zuvoBusy", false);
}

// Prints the call's result; with 0 the completion follows.
void Started(HostContext& context, const QString& call, int32_t result)
{
    pendingCall = call + QStringLiteral(" -> ") + QString::number(result) + QLatin1Char(';');
    if (result == 0) {
        context.window.setProperty("zuvoBusy", true);
        return;
    }
    context.report(QStringLiteral("host: %1 no completion; Templates: %2")
                       .arg(pendingCall, FolderListing(UserData() + QStringLiteral("/Templates"))));
}

} // namespace

ZUVO_HOST_MACRO("btnInsertTemplate", "InsertTemplate")
{
    auto show = ZUVO_RESOLVE(context.addin, ShowInsertTemplate);
    if (show == nullptr)
        return;
    context.report(QStringLiteral("host: ShowInsertTemplate -> %1").arg(show(&Inserted)));
}

ZUVO_HOST_MACRO("btnInsertSavedSlide", "InsertSavedSlide")
{
    auto show = ZUVO_RESOLVE(context.addin, ShowInsertSnippetOrSlide);
    if (show == nullptr)
        return;
    context.report(QStringLiteral("host: ShowInsertSnippetOrSlide(0) -> %1").arg(show(0, &Inserted)));
}

ZUVO_HOST_MACRO("btnInsertSavedSnippet", "InsertSavedSnippet")
{
    auto show = ZUVO_RESOLVE(context.addin, ShowInsertSnippetOrSlide);
    if (show == nullptr)
        return;
    context.report(QStringLiteral("host: ShowInsertSnippetOrSlide(-1) -> %1").arg(show(-1, &Inserted)));
}

ZUVO_HOST_MACRO("btnSaveSlide", "SaveSlide")
{
    SaveItem(context, UserData() + QStringLiteral("/SavedSlides"),
             QStringLiteral("Slide %1 (%2)").arg(context.window.deck().currentNumber()).arg(++saved));
}

ZUVO_HOST_MACRO("btnSaveSnippet", "SaveSnippet")
{
    SaveItem(context, UserData() + QStringLiteral("/SavedShapes"), QStringLiteral("Snippet %1").arg(++saved));
}

ZUVO_SCRIPT_ACTION("search-templates")
{
    auto search = ZUVO_RESOLVE(context.addin, SearchTemplates);
    if (search == nullptr)
        return false;
    const std::u16string word = Utf16(argument);
    const int32_t result = search(word.c_str(), &Completed);
    Started(context, QStringLiteral("SearchTemplates(\"%1\")").arg(argument), result);
    return true;
}

ZUVO_SCRIPT_ACTION("download-template")
{
    auto download = ZUVO_RESOLVE(context.addin, DownloadTemplate);
    bool ok = false;
    const qlonglong id = argument.trimmed().toLongLong(&ok);
    if (download == nullptr || !ok)
        return false;
    const int32_t result = download(id, &Completed);
    Started(context, QStringLiteral("DownloadTemplate(%1)").arg(id), result);
    return true;
}

ZUVO_SCRIPT_ACTION("delete-old-templates")
{
    auto reset = ZUVO_RESOLVE(context.addin, DeleteOldTemplates);
    if (reset == nullptr)
        return false;
    const int32_t result = reset();
    context.report(QStringLiteral("host: DeleteOldTemplates -> %1; Templates: %2")
                       .arg(result)
                       .arg(FolderListing(UserData() + QStringLiteral("/Templates"))));
    return true;
}
