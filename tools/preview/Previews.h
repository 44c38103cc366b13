#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// The previews of zuvo-preview, each feature's in a file of its own under
// previews/: a named builder of one window content, as a design-time preview
// builds it, and script actions that feature's previews need.
//
//   ZUVO_PREVIEW("chooser", "the send chooser in send mode") { return new ...; }
//   ZUVO_PREVIEW_ACTION("open") { ... return true; }
//
// A preview's body returns the content (a widget without a parent; the
// program owns it). An action's body sees `argument` (the rest of the line)
// and returns false when it cannot be done. Names are unique: the program
// stops at start when two previews or two actions share one.
namespace Previews {

using Build = std::function<QWidget*()>;
using Action = std::function<bool(const QString& argument)>;

struct Preview {
    QString name;
    QString description;
    Build build;
};

struct Registration {
    Registration(const char* name, const char* description, Build build);
};
struct ActionRegistration {
    ActionRegistration(const char* name, Action action);
};

// Every preview, by name.
const std::vector<Preview>& All();
// The preview of that name, or nullptr.
const Preview* Find(const QString& name);
// The script action of that name (lower case), or nullptr.
const Action* FindAction(const QString& name);

} // namespace Previews

#define ZUVO_PREVIEW_CONCAT2(a, b) a##b
#define ZUVO_PREVIEW_CONCAT(a, b) ZUVO_PREVIEW_CONCAT2(a, b)
#define ZUVO_PREVIEW(name, description)                                                                  \
    static QWidget* ZUVO_PREVIEW_CONCAT(preview, __LINE__)();                                           \
    static const Previews::Registration ZUVO_PREVIEW_CONCAT(previewRegistration, __LINE__)(             \
        name, description, ZUVO_PREVIEW_CONCAT(preview, __LINE__));                                     \
    static QWidget* ZUVO_PREVIEW_CONCAT(preview, __LINE__)()
#define ZUVO_PREVIEW_ACTION(name)                                                                         \
    static bool ZUVO_PREVIEW_CONCAT(previewAction, __LINE__)(const QString& argument);                  \
    static const Previews::ActionRegistration ZUVO_PREVIEW_CONCAT(previewActionRegistration, __LINE__)( \
        name, ZUVO_PREVIEW_CONCAT(previewAction, __LINE__));                                            \
    static bool ZUVO_PREVIEW_CONCAT(previewAction, __LINE__)([[maybe_unused]] const QString& argument)
