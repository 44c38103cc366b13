#include "widgets/SavePanel.h"

#include "core/MainThread.h"

#include <QApplication>
#include <QFileDialog>

namespace zuvo {

SavePanel::Result SavePanel::Run(const Options& options)
{
    Result result;
    // Widgets need the widget application; a plain core application (or
    // none) has no way to show the panel.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return result;
    StaticHelper::ForceInvokeOnMainThread(true, [&] {
        QFileDialog dialog;
        dialog.setObjectName(QString::fromLatin1(ObjectName));
        // Qt's own panel everywhere: the same widget on every desktop, and
        // one that runs its modal loop in this process.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!options.title.isEmpty())
            dialog.setWindowTitle(options.title);
        if (!options.directory.isEmpty())
            dialog.setDirectory(options.directory);
        if (options.type) {
            dialog.setNameFilter(options.type->nameFilter());
            dialog.setDefaultSuffix(options.type->extension);
        }
        dialog.selectFile(options.fileName);
        if (dialog.exec() != QDialog::Accepted) {
            result.response = Response::Cancel;
            return;
        }
        result.response = Response::OK;
        const QStringList files = dialog.selectedFiles();
        if (!files.isEmpty())
            result.path = files.first();
    });
    return result;
}

namespace {

std::optional<QString> PromptSave(const QString& title, const QString& fileName, const UTType& type)
{
    const SavePanel::Result result = SavePanel::Run({title, QString(), fileName, type});
    if (result.response != SavePanel::Response::OK || result.path.isEmpty())
        return std::nullopt;
    return result.path;
}

} // namespace

std::optional<QString> StaticHelper::promptSavePdfFile()
{
    return PromptSave(QStringLiteral("Choose pdf file name..."), QStringLiteral("file"), UTType::pdf());
}

std::optional<QString> StaticHelper::promptSavePPTXFile()
{
    return PromptSave(QStringLiteral("Choose pptx file..."), QStringLiteral("presentation"), UTType::pptx());
}

} // namespace zuvo
