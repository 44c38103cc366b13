// Sending and exporting the deck, referring friends and the feedback form, as
// the macro code does them. The chooser's callback builds the file in the
// user data folder's "send" folder: the deck as "<title>.pptx" (its slides
// described, standing in for the file format) or a PDF with a page per
// slide; mailing asks checkFileSize first and hands the file to xdg-email,
// exporting asks where to save it.
#include "../HostMacros.h"
#include "../HostWindow.h"
#include "../Tour.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

namespace {

QString UserData()
{
    // The add-in's data folder under the home directory; the send and exports folders are made
    // inside it.
    return QDir::homePath()
           + QStringLiteral("/Library/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo");
}

QString Shown(const QString& path)
{
    // Reports shorten paths in this folder: UserData() + "/send/Deck.pdf" appears as "<user
    // data>/send/Deck.pdf"; any other path is shown unchanged.
    return path.startsWith(UserData()) ? QStringLiteral("<user data>") + path.mid(UserData().size()) : path;
}

// --pad-send-file MB: the built file is made that many mebibytes long, to
// try the size question's other answer.
qint64 PaddedBytes()
{
    // Mebibytes to bytes: 30 gives 31457280; an unset property converts to 0, which means no
    // padding.
    return qApp->property("zuvoPadSendFileMB").toLongLong() * 1048576;
}

// The slides the file holds: all, or the selected one (the current slide).
std::vector<int> SlidesFor(const Deck& deck, int32_t slides)
{
    std::vector<int> numbers;
    // Any other value of slides means all of them, 1 through slideCount().
    if (slides == ZUVO_SEND_SLIDES_SELECTED) {
        numbers.push_back(deck.currentNumber());
    } else {
        for (int number = 1; number <= deck.slideCount(); ++number)
            numbers.push_back(number);
    }
    return numbers;
}

// The file is text: a line with the title, then "slide N" for each slide, each shape's description
// below it indented by two spaces; false when the file cannot be opened or the write fails.
bool WritePresentation(const Deck& deck, const std::vector<int>& numbers, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QStringList lines{QStringLiteral("presentation: %1").arg(deck.title)};
    for (int number : numbers) {
        lines << QStringLiteral("slide %1").arg(number);
        for (const SlideShape& shape : deck.slide(number).shapes())
            lines << QStringLiteral("  ") + Deck::describeShape(shape);
    }
    return file.write(lines.join(QLatin1Char('\n')).toUtf8()) >= 0;
}

bool WritePdf(const Deck& deck, const std::vector<int>& numbers, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(deck.title);
    // A page the size of the slide in points, at 72 dots per inch, so one painter unit is one
    // point and shape frames draw at their own coordinates.
    writer.setPageSize(QPageSize(QSizeF(Slide::Width, Slide::Height), QPageSize::Point));
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    bool first = true;
    for (int number : numbers) {
        // The writer starts with one page, so a new page is added only between slides.
        if (!first)
            writer.newPage();
        first = false;
        for (const SlideShape& shape : deck.slide(number).shapes()) {
            // Each shape is drawn as its frame's outline with its runs' text joined and centred,
            // wrapped at word breaks, without fonts or colours.
            painter.drawRect(shape.frame);
            QString text;
            for (const TextRun& run : shape.runs)
                text += run.text;
            painter.drawText(shape.frame, Qt::AlignCenter | Qt::TextWordWrap, text);
        }
    }
    // The result of end() is what tells whether the PDF was written.
    return painter.end();
}

bool Pad(const QString& path)
{
    const qint64 bytes = PaddedBytes();
    // With no padding the file is left exactly as written, and that counts as success.
    if (bytes <= 0)
        return true;
    QFile file(path);
    // resize() sets the length to exactly this many bytes: a smaller file grows with zero bytes, a
    // larger one is cut short.
    return file.open(QIODevice::ReadWrite) && file.resize(bytes);
}

// -1 means checkFileSize gave no answer; SizeAnswered stores what its callback passes.
int32_t sizeAnswer = -1;
void SizeAnswered(int32_t proceed)
{
    sizeAnswer = proceed;
}

void Mail(HostContext& context, const QString& path, int32_t app)
{
    auto check = ZUVO_RESOLVE(context.addin, checkFileSize);
    if (check == nullptr) {
        context.report(QStringLiteral("host: missing export checkFileSize"));
        return;
    }
    // Reset before each check, so an answer left from an earlier mail cannot count; only a
    // callback made during check() changes it.
    sizeAnswer = -1;
    const std::u16string units = Utf16(path);
    check(reinterpret_cast<const ZuvoChar*>(units.c_str()), &SizeAnswered);
    context.report(QStringLiteral("host: checkFileSize(%1) -> %2")
                       .arg(Shown(path), sizeAnswer < 0 ? QStringLiteral("no answer") : QString::number(sizeAnswer)));
    // An answer of 0 is taken to mean the file is too large to mail.
    if (sizeAnswer == 0) {
        context.report(QStringLiteral("host: note: the file is larger than 25 MB and cannot be mailed"));
        return;
    }
    // Anything other than 1, no answer included, stops here after the report.
    if (sizeAnswer != 1)
        return;
    // Outlook has no stand-in here: both go to the desktop's mail program.
    const QStringList arguments{QStringLiteral("--subject"), context.window.deck().title, QStringLiteral("--attach"), path};
    QProcess mail;
    mail.start(QStringLiteral("xdg-email"), arguments);
    // Waits up to ten seconds; on a timeout or a crash the process's error text is reported in
    // place of the exit code.
    const bool finished = mail.waitForFinished(10000);
    QStringList shown = arguments;
    // The attachment is the last argument, so only the path is shortened in the report.
    shown.last() = Shown(path);
    context.report(QStringLiteral("host: xdg-email %1 (%2) -> %3")
                       .arg(shown.join(QLatin1Char(' ')), app == ZUVO_SEND_APP_OUTLOOK ? QStringLiteral("Outlook") : QStringLiteral("Mail App"),
                            finished && mail.exitStatus() == QProcess::NormalExit ? QString::number(mail.exitCode())
                                                                                  : mail.errorString()));
    const QString said = QString::fromUtf8(mail.readAllStandardOutput()).trimmed();
    if (!said.isEmpty())
        context.report(QStringLiteral("host: xdg-email said: %1").arg(said));
}

void Export(HostContext& context, const QString& path)
{
    const QString folder = UserData() + QStringLiteral("/exports");
    // The dialog opens in the exports folder, created first if it is missing, and suggests the
    // built file's name.
    QDir().mkpath(folder);
    QFileDialog dialog(&context.window, QStringLiteral("Export Slides"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QFileInfo(path).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        context.report(QStringLiteral("host: export cancelled"));
        return;
    }
    const QString target = dialog.selectedFiles().first();
    // The target is removed first, because QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    const bool copied = QFile::copy(path, target);
    context.report(QStringLiteral("host: exported %1 to %2").arg(QFileInfo(path).fileName(), copied ? Shown(target) : QStringLiteral("nowhere (copy failed)")));
}

// The chooser's callback: inside ShowEmailPresentation or
// ShowExportPresentation, the chooser already closed.
void CreateFile(int32_t type, int32_t slides, int32_t app, int32_t exportOnly)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    context->report(QStringLiteral("host: create-file callback: type %1 (%2), slides %3 (%4), app %5, export %6")
                        .arg(type)
                        .arg(type == ZUVO_SEND_FILE_PDF ? QStringLiteral("PDF") : QStringLiteral("PowerPoint"))
                        .arg(slides)
                        .arg(slides == ZUVO_SEND_SLIDES_SELECTED ? QStringLiteral("selected") : QStringLiteral("all"))
                        .arg(app)
                        .arg(exportOnly));
    const Deck& deck = context->window.deck();
    const QString folder = UserData() + QStringLiteral("/send");
    QDir().mkpath(folder);
    // The name is the deck's title plus the extension, so building the same deck again reuses one
    // path.
    const QString path = folder + QLatin1Char('/') + deck.title
                         + (type == ZUVO_SEND_FILE_PDF ? QStringLiteral(".pdf") : QStringLiteral(".pptx"));
    const std::vector<int> numbers = SlidesFor(deck, slides);
    // Pad runs only once the writer has succeeded, because && stops at the first false.
    const bool built = (type == ZUVO_SEND_FILE_PDF ? WritePdf(deck, numbers, path) : WritePresentation(deck, numbers, path))
                       && Pad(path);
    context->report(QStringLiteral("host: built %1 (%2 slides%3)")
                        .arg(built ? Shown(path) : QStringLiteral("nothing"))
                        .arg(numbers.size())
                        .arg(PaddedBytes() > 0 ? QStringLiteral(", padded to %1 MiB").arg(PaddedBytes() / 1048576) : QString()));
    if (!built)
        return;
    // A nonzero exportOnly asks where to save; zero goes to mailing.
    if (exportOnly != 0)
        Export(*context, path);
    else
        Mail(*context, path, app);
}

} // namespace

ZUVO_HOST_MACRO("btnSend", "Email Slides")
{
    if (auto show = ZUVO_RESOLVE(context.addin, ShowEmailPresentation)) {
        // The file is built and sent from inside this call, through CreateFile, so this report
        // comes after all of CreateFile's reports.
        show(&CreateFile);
        context.report(QStringLiteral("host: ShowEmailPresentation returned"));
    }
}

ZUVO_HOST_MACRO("btnExportSlides", "Export Slides")
{
    if (auto show = ZUVO_RESOLVE(context.addin, ShowExportPresentation)) {
        show(&CreateFile);
        context.report(QStringLiteral("host: ShowExportPresentation returned"));
    }
}

ZUVO_HOST_MACRO("btnReferAFriend", "Refer zuvo")
{
    if (auto show = ZUVO_RESOLVE(context.addin, showReferAFriend)) {
        show();
        context.report(QStringLiteral("host: showReferAFriend returned"));
    }
}

ZUVO_HOST_MACRO("btnUserFeedback", "Share Your Feedback")
{
    if (auto feedback = ZUVO_RESOLVE(context.addin, userFeedback)) {
        feedback();
        context.report(QStringLiteral("host: userFeedback returned"));
    }
}

// focus host: the user clicks into the program's own window.
ZUVO_SCRIPT_ACTION("focus")
{
    // Only the word "host", spaces aside, is accepted; anything else returns false.
    if (argument.trimmed() != QLatin1String("host"))
        return false;
    context.window.activateWindow();
    // Focus goes to the slide area, not just to the window.
    context.window.slideArea()->setFocus();
    return true;
}
