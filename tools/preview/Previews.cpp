#include "Previews.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace Previews {

namespace {

std::vector<Preview>& List()
{
    static std::vector<Preview> previews;
    return previews;
}

std::map<QString, Action>& Actions()
{
    static std::map<QString, Action> actions;
    return actions;
}

} // namespace

Registration::Registration(const char* name, const char* description, Build build)
{
    // Which of two same-named previews runs would depend on link order.
    const QString key = QString::fromUtf8(name);
    if (Find(key) != nullptr) {
        std::fprintf(stderr, "preview: two previews are named %s\n", name);
        std::abort();
    }
    auto& list = List();
    const auto at = std::lower_bound(list.begin(), list.end(), key,
                                     [](const Preview& preview, const QString& k) { return preview.name < k; });
    list.insert(at, Preview{key, QString::fromUtf8(description), std::move(build)});
}

ActionRegistration::ActionRegistration(const char* name, Action action)
{
    if (!Actions().emplace(QString::fromUtf8(name).toLower(), std::move(action)).second) {
        std::fprintf(stderr, "preview: two script actions are named %s\n", name);
        std::abort();
    }
}

const std::vector<Preview>& All()
{
    return List();
}

const Preview* Find(const QString& name)
{
    for (const Preview& preview : List()) {
        if (preview.name == name)
            return &preview;
    }
    return nullptr;
}

const Action* FindAction(const QString& name)
{
    const auto it = Actions().find(name.toLower());
    return it == Actions().end() ? nullptr : &it->second;
}

} // namespace Previews
