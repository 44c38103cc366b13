#pragma once

#include "core/UrlSession.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zuvo {

// One template tile: its name, presentation and picture addresses.
struct TemplateItemModel {
    QString Name; // the presentation's last path segment without extension, decoded
    QUrl PPTX;
    QUrl JPG;

    // Nothing when either text is not a well-formed http(s) address.
    static std::optional<TemplateItemModel> Make(const QString& pptx, const QString& jpg);
    bool operator==(const TemplateItemModel&) const = default;
    // The route of a click: the back end's stored templates need the token.
    bool isAuthorisedRoute() const;
    // The file the download writes: Name, ".", the extension ("pptx" on the
    // authorised route when there is none); nothing when not a plain name.
    std::optional<QString> fileName() const;
};

// The host's insert handler.
using TemplateInsertHandler = void (*)(const char16_t* path, int32_t length);

// The insert-template window's state and behaviour. Lives on the main
// thread; searches run on the template pool and their results come back as
// one step on the main thread, dropped when a source change or a newer pick
// came meanwhile.
class InsertTemplateModel : public QObject {
    Q_OBJECT

public:
    static const QStringList& BuiltInCategories(); // "Click Me" first
    static const QString ClickMe;
    static const QString BuiltInSource;            // "zuvo Templates"
    static const QString CustomSource;             // "Custom Templates"

    InsertTemplateModel(bool hasPermission, const QStringList& onlineCategories, QObject* parent = nullptr);

    const bool hasPermission;
    const QStringList onlineCategories; // "Click Me" first
    const QString& selectedItem() const { return SelectedItem; }
    const QString& selectedSource() const { return SelectedSource; }
    const QStringList& pickerItems() const { return PickerItems; }
    const std::vector<TemplateItemModel>& items() const { return Items; }
    bool isLoading() const { return IsLoading; }
    bool isInserting() const { return IsInserting; }
    bool firstSearchMade() const { return FirstSearchMade; }
    bool onlineTemplates() const { return OnlineTemplates; }

    void setSelectedItem(const QString& item);
    void setSelectedSource(const QString& source);
    void setInserting(bool inserting);

    // A tile's click: downloads the template and hands its path to handler
    // (or "a" and -1 on failure) as one step on the main thread, then ends
    // the inserting state. The handle cancels it: nothing is reported then.
    class Download {
    public:
        void cancel();
        bool isCancelled() const { return cancelled; }

    private:
        friend class InsertTemplateModel;
        std::mutex mutex;
        UrlTask task;
        std::atomic<bool> cancelled{false};
        std::function<void()> whenCancelled; // main thread
    };
    std::shared_ptr<Download> insert(const TemplateItemModel& item, TemplateInsertHandler handler);

    // The window went away: late results and downloads report nothing.
    void close();
    bool isClosed() const { return closed; }

signals:
    void changed();

private:
    void SourceChanged();
    void SelectionChanged();
    void setItems(std::vector<TemplateItemModel> items);

    QString SelectedItem;
    QString SelectedSource;
    QStringList PickerItems;
    std::vector<TemplateItemModel> Items;
    bool IsLoading = false;
    bool IsInserting = false;
    bool FirstSearchMade = false;
    bool OnlineTemplates = false;
    bool closed = false;
    uint64_t searchToken = 0;
};

} // namespace zuvo
