#include "SearchBarMacros.h"

#include "HostWindow.h"

#include <QAction>
#include <QStringList>
#include <QToolBar>

namespace SearchBarMacros {

namespace {

HostContext* program = nullptr;
decltype(&setEnabled) report = nullptr;

// The kinds of setEnabled the macro code reports.
constexpr int32_t IconsCanChange = 0;
constexpr int32_t TextForRewriting = 2;
constexpr int32_t CanAlignAsMatrix = 13;
constexpr int32_t CanGroup = 14;
constexpr int32_t NothingSelected = 15;

void ReportSelection()
{
    if (program == nullptr || report == nullptr)
        return;
    const auto shapes = program->window.slide().shapes().size();
    bool iconsSelected = false;
    for (const SlideShape& shape : program->window.slide().shapes())
        iconsSelected = iconsSelected || (shape.selected && shape.isIcon());
    // A flag first: it clears the context keys reported for the last
    // selection.
    report(IconsCanChange, iconsSelected ? 1 : 0);
    bool textSelected = false;
    for (const SlideShape& shape : program->window.slide().shapes())
        textSelected = textSelected || (shape.selected && shape.hasText());
    report(TextForRewriting, textSelected ? 1 : 0);
    QStringList keys;
    if (iconsSelected)
        keys << QStringLiteral("icons can change");
    if (textSelected)
        keys << QStringLiteral("text for generative rewriting");
    if (shapes == 0) {
        report(NothingSelected, 1);
        keys << QStringLiteral("nothing selected");
    } else if (shapes >= 2) {
        report(CanAlignAsMatrix, 1);
        report(CanGroup, 1);
        keys << QStringLiteral("can align as matrix") << QStringLiteral("can group");
    }
    int selected = 0;
    for (const SlideShape& shape : program->window.slide().shapes())
        selected += shape.selected ? 1 : 0;
    program->report(QStringLiteral("host: the add-in asked for the selection: %1 shapes on the slide, %2 selected (%3)")
                        .arg(shapes)
                        .arg(selected)
                        .arg(keys.isEmpty() ? QStringLiteral("no context") : keys.join(QStringLiteral(", "))));
}

decltype(&SignIn) signIn = nullptr;

void SignInDone(VbaBool success, int32_t result)
{
    if (program != nullptr)
        program->report(QStringLiteral("host: sign-in: success %1, result %2").arg(success).arg(result));
}

void SignInRequested()
{
    if (program == nullptr || signIn == nullptr)
        return;
    program->report(QStringLiteral("host: the add-in asks for a sign-in: SignIn() -> %1").arg(signIn(SignInDone)));
}

} // namespace

void InstallForHand(HostContext& context)
{
    if (!Install(context))
        return;
    auto show = ZUVO_RESOLVE(context.addin, ShowZuvoBar);
    auto setLoginFn = ZUVO_RESOLVE(context.addin, setLogin);
    signIn = ZUVO_RESOLVE(context.addin, SignIn);
    if (setLoginFn != nullptr && signIn != nullptr)
        setLoginFn(SignInRequested);
    if (show != nullptr) {
        QToolBar* bar = context.window.addToolBar(QStringLiteral("Search"));
        QObject::connect(bar->addAction(QStringLiteral("Search Bar")), &QAction::triggered, &context.window,
                         [&context, show] { context.report(QStringLiteral("host: ShowZuvoBar() -> %1").arg(show())); });
        bar->show();
    }
}

bool Install(HostContext& context)
{
    auto store = ZUVO_RESOLVE(context.addin, setSearchBarRecommendations);
    report = ZUVO_RESOLVE(context.addin, setEnabled);
    if (store == nullptr || report == nullptr) {
        context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
        return false;
    }
    program = &context;
    context.report(QStringLiteral("host: setSearchBarRecommendations(report the selection) -> %1").arg(store(ReportSelection)));
    return true;
}

} // namespace SearchBarMacros
